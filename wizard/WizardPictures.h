// The wizard's pictures, drawn for the DPI of the display the form is on.
#pragma once

#include <windows.h>

#include "runtime/GdiObject.h"

namespace setup {

// The scales, in percent, that the pictures are drawn at; the program carries each picture at each.
constexpr int kPictureScales[] = {100, 125, 150, 200};

// The scale of the pictures to show at `dpi`: the smallest drawn scale not below the display's, so
// that a picture is only ever made smaller; the largest beyond 200 %.
int PictureScaleFor(UINT dpi);

// The form's pictures at one DPI; a picture that cannot be loaded stays null and is not drawn.
struct WizardPictures {
  win::GdiObject<HBITMAP> brand, cross, crossDisabled, next, nextDisabled;

  // Loads every picture at its designed size scaled to `dpi`: the nearest drawn scale, made smaller
  // to the size when the display's scale lies between two drawn ones.
  void LoadFor(UINT dpi);
};

}  // namespace setup
