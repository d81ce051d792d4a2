// The wizard's pictures, drawn for the DPI of the display the form is on.
#include "wizard/WizardPictures.h"

#include <string>

#include "runtime/DpiScale.h"
#include "runtime/Win32.h"
#include "runtime/WindowPaint.h"

namespace setup {

namespace {

// A picture's resource name at 100 % (the other scales add theirs, "BRANDIMAGE150") and its designed size.
struct Picture {
  const char* name;
  int size;
};

constexpr Picture kBrand{"BRANDIMAGE", 64}, kCross{"CROSSGLYPH", 18}, kCrossOff{"CROSSGLYPHOFF", 18},
    kNext{"NEXTGLYPH", 16}, kNextOff{"NEXTGLYPHOFF", 16};

HBITMAP LoadResourcePicture(const std::string& name) {
  return static_cast<HBITMAP>(
      win::LoadImageA(win::GetModuleHandleA(nullptr), name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

HBITMAP Load(const Picture& picture, UINT dpi) {
  int scale = PictureScaleFor(dpi);
  std::string name = picture.name;
  if (scale != 100) name += std::to_string(scale);
  HBITMAP drawn = LoadResourcePicture(name);
  int size = win::Scaled(picture.size, dpi);
  SIZE got = win::PictureSize(drawn);
  if (!drawn || (got.cx == size && got.cy == size)) return drawn;
  HBITMAP resized = win::ResizedPicture(drawn, {size, size});
  if (!resized) return drawn;
  win::DeleteObject(drawn);
  return resized;
}

}  // namespace

int PictureScaleFor(UINT dpi) {
  for (int scale : kPictureScales)
    if (static_cast<long long>(scale) * win::kDesignDpi >= static_cast<long long>(dpi) * 100) return scale;
  return kPictureScales[std::size(kPictureScales) - 1];
}

void WizardPictures::LoadFor(UINT dpi) {
  brand.Reset(Load(kBrand, dpi));
  cross.Reset(Load(kCross, dpi));
  crossDisabled.Reset(Load(kCrossOff, dpi));
  next.Reset(Load(kNext, dpi));
  nextDisabled.Reset(Load(kNextOff, dpi));
}

}  // namespace setup
