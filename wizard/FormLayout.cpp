// The wizard form's layout: its parts as designed, and where they go once their captions are measured.
#include "wizard/FormLayout.h"

#include <algorithm>

#include <commctrl.h>

#include "runtime/DpiScale.h"

namespace setup {

namespace {

constexpr DWORD kShown = WS_VISIBLE;
constexpr DWORD kCheckBox = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kOwnerButton = BS_OWNERDRAW | WS_TABSTOP | kShown;
constexpr int kPathLabelSpacing = 3;
constexpr int kPanelTop = kDesignedClientHeight - 41;  // the panel is aligned to the form's bottom
constexpr const char* kPanelClass = "SylvSetupPanel";
constexpr const char* kGroupClass = "SylvSetupGroup";

// Every part in its order of creation; the order among siblings is also the tab order.
constexpr PartDesign kParts[kPartCount] = {
    {kForm, "STATIC", SS_OWNERDRAW | kShown, 0, {64, 0, 489, 17}, FontKind::Bold, Behaviour::Plain},
    {kForm, "STATIC", SS_OWNERDRAW | kShown, 0, {0, 0, 64, 64}, FontKind::None, Behaviour::Plain},
    {kForm, "STATIC", SS_OWNERDRAW | kShown, 0, {64, 24, 489, 41}, FontKind::Normal, Behaviour::Plain},
    {kForm, "EDIT", ES_MULTILINE | ES_READONLY | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP | kShown, WS_EX_CLIENTEDGE,
     {8, 64, 537, 148}, FontKind::Italic, Behaviour::Plain},
    {kForm, "BUTTON", kCheckBox | kShown, 0, {8, 232, 512, 17}, FontKind::Normal, Behaviour::HandCursor},
    {kForm, kPanelClass, kShown, WS_EX_CONTROLPARENT, {0, kPanelTop, 553, 41}, FontKind::None,
     Behaviour::Plain},
    {Part::BottomPanel, "BUTTON", kOwnerButton, 0, {8, 8, 113, 25}, FontKind::Normal, Behaviour::PushButton},
    {Part::BottomPanel, "BUTTON", kOwnerButton | WS_DISABLED, 0, {432, 8, 113, 25}, FontKind::Normal,
     Behaviour::PushButton},
    // The group box ends where the bottom panel begins, so that its frame shows whole.
    {kForm, kGroupClass, WS_DISABLED, WS_EX_CONTROLPARENT, {0, 64, 553, kPanelTop - 64}, FontKind::Normal,
     Behaviour::Plain},
    {Part::AdvancedGroupBox, "BUTTON", kCheckBox | kShown | WS_DISABLED, 0, {8, 32, 540, 17}, FontKind::Normal,
     Behaviour::HandCursor},
    {Part::AdvancedGroupBox, "BUTTON", kCheckBox | kShown | WS_DISABLED, 0, {8, 64, 540, 17}, FontKind::Normal,
     Behaviour::HandCursor},
    {Part::AdvancedGroupBox, "STATIC", SS_OWNERDRAW | kShown, 0, {8, 136 - 16 - kPathLabelSpacing, 95, 16},
     FontKind::Normal, Behaviour::Plain},
    {Part::AdvancedGroupBox, "EDIT", ES_AUTOHSCROLL | WS_TABSTOP | kShown | WS_DISABLED, WS_EX_CLIENTEDGE,
     {8, 136, 481, 24}, FontKind::Designed, Behaviour::Plain},
    {Part::AdvancedGroupBox, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP | kShown | WS_DISABLED, 0, {496, 136, 49, 24},
     FontKind::Designed, Behaviour::PushButton},
};

// The distance the designed parts keep to the form's right edge, and between neighbouring buttons.
constexpr int kEdgeMargin = 8;
// A check box: the box itself and the gap before its caption.
constexpr int kCheckBoxMargin = 24;

// How a part follows the form's width when the form grows.
enum class Anchor {
  Left,     // keeps its place and width
  Stretch,  // keeps both its edges' distances to the form's edges
  Right,    // keeps its distance to the form's right edge
};

// How a part's width follows its caption.
enum class Fit {
  None,     // the caption wraps, scrolls or is not there
  Exact,    // exactly the caption and `extra`
  AtLeast,  // as designed, wider when the caption and `extra` need more
};

struct PartFit {
  Anchor anchor;
  Fit fit;
  int extra;
};

// The buttons' caption sits beside its picture (18 or 16 pixels, 4 apart) inside the focus mark.
constexpr int kCancelButtonExtra = 18 + 4 + 2 * 6;
constexpr int kNextButtonExtra = 16 + 4 + 2 * 6;
constexpr int kPlainButtonExtra = 2 * 6;
// A group box's caption starts 8 pixels in, with 2 pixels of space on either side of it.
constexpr int kGroupCaptionExtra = 8 + 4 + kEdgeMargin;

constexpr PartFit kFits[kPartCount] = {
    {Anchor::Stretch, Fit::AtLeast, 0},                 // TitleLabel: one line, the licence page has room for no more
    {Anchor::Left, Fit::None, 0},                       // BrandImage
    {Anchor::Stretch, Fit::None, 0},                    // PreLicenceLabel
    {Anchor::Stretch, Fit::None, 0},                    // LicenceMemo
    {Anchor::Left, Fit::Exact, kCheckBoxMargin},        // LicenceCheckBox
    {Anchor::Stretch, Fit::None, 0},                    // BottomPanel
    {Anchor::Left, Fit::AtLeast, kCancelButtonExtra},   // CancelBitBtn
    {Anchor::Right, Fit::AtLeast, kNextButtonExtra},    // NextBitBtn
    {Anchor::Stretch, Fit::AtLeast, kGroupCaptionExtra},  // AdvancedGroupBox
    {Anchor::Left, Fit::Exact, kCheckBoxMargin},        // DesktopIconCheckBox
    {Anchor::Left, Fit::Exact, kCheckBoxMargin},        // RunCheckBox
    {Anchor::Left, Fit::AtLeast, 0},                    // PathLabel
    {Anchor::Stretch, Fit::None, 0},                    // PathLabeledEdit
    {Anchor::Right, Fit::AtLeast, kPlainButtonExtra},   // PathBitBtn
};

const PartFit& FitOf(Part part) { return kFits[static_cast<int>(part)]; }

// The designed part and measures at the DPI of the layout.
struct Scale {
  UINT dpi;
  int operator()(int designed) const { return win::Scaled(designed, dpi); }
  win::Box BoxOf(Part part) const { return win::ScaledBox(DesignOf(part).box, dpi); }
  int FormWidth() const { return win::Scaled(kDesignedClientWidth, dpi); }
};

int WidthFor(Part part, int captionWidth, const Scale& scale) {
  const PartFit& fit = FitOf(part);
  int designed = scale.BoxOf(part).width;
  switch (fit.fit) {
    case Fit::Exact: return captionWidth + scale(fit.extra);
    case Fit::AtLeast: return std::max(designed, captionWidth + scale(fit.extra));
    default: return designed;
  }
}

// The left edge of a part's parent in the form's client area (the panel and the group start at 0).
int ParentLeft(Part part, const Scale& scale) {
  Part parent = DesignOf(part).parent;
  return parent == kForm ? 0 : scale.BoxOf(parent).x;
}

// The form width that a part of `width` needs: a part on the left ends a margin before the right
// edge; a stretching part widens the form by as much as it widens. A part on the right widens to
// the left, into the room beside it.
int FormWidthFor(Part part, int width, const Scale& scale) {
  const win::Box designed = scale.BoxOf(part);
  switch (FitOf(part).anchor) {
    case Anchor::Left: return ParentLeft(part, scale) + designed.x + width + scale(kEdgeMargin);
    case Anchor::Stretch: return scale.FormWidth() + width - designed.width;
    default: return scale.FormWidth();
  }
}

// Cancel widens to the right and Next to the left: together they need the panel's width.
int ButtonRowWidth(const CaptionWidths& widths, const Scale& scale) {
  const win::Box cancel = scale.BoxOf(Part::CancelBitBtn);
  return cancel.x + WidthFor(Part::CancelBitBtn, widths[static_cast<int>(Part::CancelBitBtn)], scale) +
         scale(kEdgeMargin) + WidthFor(Part::NextBitBtn, widths[static_cast<int>(Part::NextBitBtn)], scale) +
         scale(kEdgeMargin);
}

int FormWidth(const CaptionWidths& widths, const Scale& scale) {
  int width = std::max(scale.FormWidth(), ButtonRowWidth(widths, scale));
  for (int i = 0; i < kPartCount; ++i) {
    auto part = static_cast<Part>(i);
    if (FitOf(part).fit != Fit::None)
      width = std::max(width, FormWidthFor(part, WidthFor(part, widths[i], scale), scale));
  }
  return width;
}

win::Box Placed(Part part, int captionWidth, int growth, const Scale& scale) {
  win::Box box = scale.BoxOf(part);
  int width = WidthFor(part, captionWidth, scale);
  switch (FitOf(part).anchor) {
    case Anchor::Left: box.width = width; break;
    case Anchor::Stretch: box.width = std::max(width, box.width + growth); break;
    case Anchor::Right: box.x += growth + box.width - width; box.width = width; break;
  }
  return box;
}

}  // namespace

const PartDesign& DesignOf(Part part) { return kParts[static_cast<int>(part)]; }

FormLayout LayOutForm(const CaptionWidths& widths, UINT dpi) {
  const Scale scale{dpi};
  FormLayout layout{};
  int width = FormWidth(widths, scale);
  layout.client = {width, scale(kDesignedClientHeight)};
  int growth = width - scale.FormWidth();
  for (int i = 0; i < kPartCount; ++i) layout.boxes[i] = Placed(static_cast<Part>(i), widths[i], growth, scale);
  // The folder field gives way to its button, which stays its designed gap away.
  const win::Box designedEdit = scale.BoxOf(Part::PathLabeledEdit);
  int gap = scale.BoxOf(Part::PathBitBtn).x - (designedEdit.x + designedEdit.width);
  win::Box& edit = layout.boxes[static_cast<int>(Part::PathLabeledEdit)];
  edit.width = layout.Of(Part::PathBitBtn).x - gap - edit.x;
  return layout;
}

}  // namespace setup
