// Scaling of the designed layout (pixels at 96 dpi) to the pixels of a display of another DPI.
#pragma once

#include <windows.h>

#include "runtime/Window.h"

namespace win {

// The DPI that every designed position, size and font height is given in.
constexpr UINT kDesignDpi = 96;

// `value`, designed at 96 dpi, in pixels at `dpi`: rounded to the nearest, halves away from zero, so
// that a negative font height scales as its size does.
int Scaled(int value, UINT dpi);
// A designed rectangle at `dpi`: its edges are scaled, not its size, so that parts that meet or keep a
// gap at 96 dpi still do.
Box ScaledBox(Box box, UINT dpi);

}  // namespace win
