// The DPI of the displays: the process's awareness of it, and the DPI a window is shown at.
#pragma once

#include <windows.h>

namespace win {

// Makes the process per-monitor DPI aware (v2 where Windows has it, v1 on Windows 8.1, system aware
// on Windows 7) unless its manifest or Windows has decided already; a refusal leaves it as it was.
void DeclareDpiAwareness();
// The DPI of the system (the primary display's when the user logged on); 96 when it cannot be read.
UINT SystemDpi();
// The DPI of the display that `window` is on; the system's where Windows tells no DPI per display
// (Windows 7 and 8), or when `window` is null.
UINT DpiOfWindow(HWND window);

}  // namespace win
