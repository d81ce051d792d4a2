// The wizard form's layout: its parts as designed, and where they go once their captions are measured.
#pragma once

#include <windows.h>

#include <array>

#include "runtime/Window.h"

namespace setup {

// The parts of the form, in their order of creation (which is also the tab order).
enum class Part {
  TitleLabel,
  BrandImage,
  PreLicenceLabel,
  LicenceMemo,
  LicenceCheckBox,
  BottomPanel,
  CancelBitBtn,
  NextBitBtn,
  AdvancedGroupBox,
  DesktopIconCheckBox,
  RunCheckBox,
  PathLabel,  // the label above PathLabeledEdit
  PathLabeledEdit,
  PathBitBtn,
  Count
};
constexpr int kPartCount = static_cast<int>(Part::Count);
// The parent of the parts placed directly on the form.
constexpr Part kForm = Part::Count;

// The client area as designed; the form only ever grows beyond it.
constexpr int kDesignedClientWidth = 553;
constexpr int kDesignedClientHeight = 301;

enum class FontKind { None, Designed, Normal, Bold, Italic };
enum class Behaviour { Plain, HandCursor, PushButton };

// One part as designed: its window class, styles, place in its parent, font and behaviour.
struct PartDesign {
  Part parent;
  const char* className;
  DWORD style;
  DWORD exStyle;
  win::Box box;
  FontKind font;
  Behaviour behaviour;
};

// The designed part; never fails for a part below Part::Count.
const PartDesign& DesignOf(Part part);

// Width in pixels of each part's caption as the part's font draws it on one line; 0 for none.
using CaptionWidths = std::array<int, kPartCount>;

// The form's client size and every part's place in its parent's client area.
struct FormLayout {
  SIZE client;
  std::array<win::Box, kPartCount> boxes;
  const win::Box& Of(Part part) const { return boxes[static_cast<int>(part)]; }
};

// Places every part so that each caption fits its part: a part too narrow for its caption grows,
// and the form grows with its widest part, the parts along its right edge keeping their distance
// to it. Never narrower than designed. Every designed measure is taken at `dpi` (the widths are
// pixels of fonts of that DPI); at 96 dpi the layout is the designed one.
FormLayout LayOutForm(const CaptionWidths& widths, UINT dpi = 96);

}  // namespace setup
