// Tests of the wizard form's layout: every caption fits its part, and the form grows with its widest part.
#include "wizard/FormLayout.h"

#include <gtest/gtest.h>

#include "runtime/DpiScale.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using setup::CaptionWidths;
using setup::FormLayout;
using setup::Part;

// Caption widths of the English wizard (Arial 13), well inside the designed parts.
CaptionWidths Short() {
  // Zero-filled, so the picture, the preamble, the memo, the panel and the folder field stay at 0.
  // Each of them has Fit::None, which means LayOutForm never takes their caption width into
  // account.
  CaptionWidths widths{};
  widths[static_cast<int>(Part::TitleLabel)] = 240;
  // A check box takes its caption plus 24, so 420 gives 444, and 8 + 444 + 8 = 460 stays below the
  // designed 553.
  widths[static_cast<int>(Part::LicenceCheckBox)] = 420;
  widths[static_cast<int>(Part::CancelBitBtn)] = 36;
  widths[static_cast<int>(Part::NextBitBtn)] = 26;
  widths[static_cast<int>(Part::AdvancedGroupBox)] = 110;
  widths[static_cast<int>(Part::DesktopIconCheckBox)] = 270;
  widths[static_cast<int>(Part::RunCheckBox)] = 200;
  // Wider than the label's designed 95, so the label itself grows to 140 while the form keeps its
  // width.
  widths[static_cast<int>(Part::PathLabel)] = 140;
  widths[static_cast<int>(Part::PathBitBtn)] = 12;
  return widths;
}

// Starts from the short captions, so a case names only what it changes and the form's width
// follows from those parts alone. If a part is listed twice, the last width wins.
CaptionWidths With(std::vector<std::pair<Part, int>> changes) {
  CaptionWidths widths = Short();
  for (auto [part, width] : changes) widths[static_cast<int>(part)] = width;
  return widths;
}

// Visible only inside this test's namespace. The tests therefore write EXPECT_TRUE(a == b):
// EXPECT_EQ compares within gtest's own templates, where this operator would not be found.
bool operator==(const win::Box& a, const win::Box& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Gives "x,y widthxheight", such as "8,232 444x17", because EXPECT_TRUE alone would print only
// that the comparison was false.
std::string Describe(const win::Box& box) {
  return std::to_string(box.x) + "," + std::to_string(box.y) + " " + std::to_string(box.width) + "x" +
         std::to_string(box.height);
}

// Widths and expected boxes are in pixels at 96 dpi, and each box is relative to its part's
// parent, not to the form.
struct LayoutCase {
  const char* name;
  CaptionWidths widths;
  int clientWidth;
  std::vector<std::pair<Part, win::Box>> boxes;  // the parts this case is about
};

// Expected numbers follow from the widest part. A licence caption of 532 needs 8 + (532 + 24) + 8
// = 572, a growth of 19, so Next moves from 432 to 451. A folder button of 60 + 12 = 72 keeps its
// right edge at 545 and starts at 473; the field stops 7 before it, leaving 473 - 7 - 8 = 458.
const LayoutCase kCases[] = {
    {"captions that fit keep the designed form; check boxes follow their captions",
     Short(),
     553,
     {{Part::TitleLabel, {64, 0, 489, 17}},
      {Part::LicenceMemo, {8, 64, 537, 148}},
      {Part::LicenceCheckBox, {8, 232, 444, 17}},
      {Part::BottomPanel, {0, 260, 553, 41}},
      {Part::CancelBitBtn, {8, 8, 113, 25}},
      {Part::NextBitBtn, {432, 8, 113, 25}},
      {Part::AdvancedGroupBox, {0, 64, 553, 196}},
      {Part::DesktopIconCheckBox, {8, 32, 294, 17}},
      {Part::PathLabel, {8, 117, 140, 16}},
      {Part::PathLabeledEdit, {8, 136, 481, 24}},
      {Part::PathBitBtn, {496, 136, 49, 24}}}},
    {"a short folder label keeps its designed width", With({{Part::PathLabel, 60}}), 553,
     {{Part::PathLabel, {8, 117, 95, 16}}}},
    {"a licence box wider than the form widens it, the right-hand parts move with its edge",
     With({{Part::LicenceCheckBox, 532}}),
     572,
     {{Part::LicenceCheckBox, {8, 232, 556, 17}},
      {Part::TitleLabel, {64, 0, 508, 17}},
      {Part::PreLicenceLabel, {64, 24, 508, 41}},
      {Part::LicenceMemo, {8, 64, 556, 148}},
      {Part::BottomPanel, {0, 260, 572, 41}},
      {Part::CancelBitBtn, {8, 8, 113, 25}},
      {Part::NextBitBtn, {451, 8, 113, 25}},
      {Part::AdvancedGroupBox, {0, 64, 572, 196}},
      {Part::PathLabeledEdit, {8, 136, 500, 24}},
      {Part::PathBitBtn, {515, 136, 49, 24}}}},
    {"a check box in the group widens the group and the form", With({{Part::RunCheckBox, 600}}), 640,
     {{Part::RunCheckBox, {8, 64, 624, 17}}, {Part::AdvancedGroupBox, {0, 64, 640, 196}},
      {Part::NextBitBtn, {519, 8, 113, 25}}}},
    {"the widest part sets the width", With({{Part::RunCheckBox, 600}, {Part::LicenceCheckBox, 532}}), 640,
     {{Part::LicenceCheckBox, {8, 232, 556, 17}}, {Part::LicenceMemo, {8, 64, 624, 148}}}},
    {"a title wider than its part widens the form rather than wrap", With({{Part::TitleLabel, 600}}), 664,
     {{Part::TitleLabel, {64, 0, 600, 17}}, {Part::PreLicenceLabel, {64, 24, 600, 41}},
      {Part::NextBitBtn, {543, 8, 113, 25}}}},
    {"a long group caption widens the group", With({{Part::AdvancedGroupBox, 560}}), 580,
     {{Part::AdvancedGroupBox, {0, 64, 580, 196}}}},
    {"a long Cancel widens to the right into the room beside it", With({{Part::CancelBitBtn, 150}}), 553,
     {{Part::CancelBitBtn, {8, 8, 184, 25}}, {Part::NextBitBtn, {432, 8, 113, 25}}}},
    {"a long Next widens to the left and keeps its right edge", With({{Part::NextBitBtn, 150}}), 553,
     {{Part::NextBitBtn, {363, 8, 182, 25}}}},
    {"Cancel and Next too wide together widen the form", With({{Part::CancelBitBtn, 250}, {Part::NextBitBtn, 250}}),
     8 + 284 + 8 + 282 + 8, {{Part::CancelBitBtn, {8, 8, 284, 25}}, {Part::NextBitBtn, {300, 8, 282, 25}}}},
    {"a wider folder button narrows the field beside it", With({{Part::PathBitBtn, 60}}), 553,
     {{Part::PathBitBtn, {473, 136, 72, 24}}, {Part::PathLabeledEdit, {8, 136, 458, 24}}}},
};

TEST(LayOutForm, PartsFollowTheirCaptions) {
  for (const LayoutCase& c : kCases) {
    SCOPED_TRACE(c.name);
    FormLayout layout = setup::LayOutForm(c.widths);
    EXPECT_EQ(layout.client.cx, c.clientWidth);
    // Only the width follows the captions; the height is the designed one in every case.
    EXPECT_EQ(layout.client.cy, 301);
    for (const auto& [part, box] : c.boxes)
      EXPECT_TRUE(layout.Of(part) == box) << static_cast<int>(part) << ": " << Describe(layout.Of(part));
  }
}

// How much room a part needs beside its caption: the box of a check box, the picture of a button.
struct CaptionRoom {
  Part part;
  // In pixels at 96 dpi; the test scales it to the DPI it checks.
  int room;  // the part's width less its caption's must be at least this
};

// Captions measured in fonts of another DPI are as much wider as the fonts are larger.
CaptionWidths ScaledWidths(const CaptionWidths& widths, UINT dpi) {
  CaptionWidths scaled{};
  for (int i = 0; i < setup::kPartCount; ++i) scaled[i] = win::Scaled(widths[i], dpi);
  return scaled;
}

// The short captions fit at 96 dpi and grow in step with the parts, so no part should force the
// form beyond its scaled width.
TEST(LayOutForm, AtAnotherDpiTheDesignedFormScalesWithItsCaptions) {
  for (UINT dpi : {120u, 144u, 192u}) {
    SCOPED_TRACE(dpi);
    FormLayout layout = setup::LayOutForm(ScaledWidths(Short(), dpi), dpi);
    EXPECT_EQ(layout.client.cx, win::Scaled(553, dpi));
    EXPECT_EQ(layout.client.cy, win::Scaled(301, dpi));
    for (auto [part, designed] : {std::pair{Part::TitleLabel, win::Box{64, 0, 489, 17}},
                                  std::pair{Part::BrandImage, win::Box{0, 0, 64, 64}},
                                  std::pair{Part::BottomPanel, win::Box{0, 260, 553, 41}},
                                  std::pair{Part::NextBitBtn, win::Box{432, 8, 113, 25}},
                                  std::pair{Part::PathLabeledEdit, win::Box{8, 136, 481, 24}}})
      EXPECT_TRUE(layout.Of(part) == win::ScaledBox(designed, dpi)) << static_cast<int>(part) << ": "
                                                                     << Describe(layout.Of(part));
    // Caption and box margin are scaled separately, as WidthFor adds them: at 120 dpi, 525 + 30 =
    // 555.
    EXPECT_EQ(layout.Of(Part::LicenceCheckBox).width, win::Scaled(420, dpi) + win::Scaled(24, dpi));
  }
  // A caption too long for the scaled part widens the form by the same rule as at 96 dpi.
  FormLayout wide = setup::LayOutForm(With({{Part::RunCheckBox, 900}}), 144);
  // The 900 is already in pixels of 144 dpi and is not scaled again; only the designed 24 becomes
  // 36.
  EXPECT_EQ(wide.Of(Part::RunCheckBox).width, 900 + 36);
  // The part's left offset and the edge margin, 8 each, become 12: 960 in all, above the scaled
  // form.
  EXPECT_EQ(wide.client.cx, 12 + 900 + 36 + 12);
}

// Checks rules instead of exact boxes, so it covers every case at every DPI, including parts a
// case does not list.
TEST(LayOutForm, EveryCaptionFitsAndEveryPartLiesInsideItsParent) {
  // Lower bounds, smaller than what the layout adds for the buttons and the group: Cancel gets 34,
  // of which 22 are picture and gap.
  const CaptionRoom rooms[] = {
      {Part::TitleLabel, 0},           {Part::LicenceCheckBox, 24}, {Part::DesktopIconCheckBox, 24},
      {Part::RunCheckBox, 24},         {Part::PathLabel, 0},        {Part::CancelBitBtn, 18 + 4},
      {Part::NextBitBtn, 16 + 4},      {Part::AdvancedGroupBox, 8 + 4},
  };
  for (UINT dpi : {96u, 120u, 144u, 192u})
  for (const LayoutCase& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(dpi) + " dpi");
    CaptionWidths widths = ScaledWidths(c.widths, dpi);
    FormLayout layout = setup::LayOutForm(widths, dpi);
    for (const CaptionRoom& room : rooms)
      EXPECT_GE(layout.Of(room.part).width - widths[static_cast<int>(room.part)], win::Scaled(room.room, dpi))
          << static_cast<int>(room.part);
    for (int i = 0; i < setup::kPartCount; ++i) {
      Part parent = setup::DesignOf(static_cast<Part>(i)).parent;
      // Boxes are relative to their parent, so only the area's width and height count below, not
      // its position.
      win::Box area = parent == setup::kForm ? win::Box{0, 0, layout.client.cx, layout.client.cy} : layout.Of(parent);
      const win::Box& box = layout.boxes[i];
      EXPECT_GE(box.x, 0) << i;
      EXPECT_GE(box.y, 0) << i;
      // Touching the edge is allowed: the title ends at 64 + 489 = 553, exactly the form's width.
      EXPECT_LE(box.x + box.width, area.width) << i;
      EXPECT_LE(box.y + box.height, area.height) << i;
    }
    const win::Box& cancel = layout.Of(Part::CancelBitBtn);
    // Both buttons share the panel, so their positions compare directly. With captions of 250
    // each, Cancel ends at 292 and Next starts at 300.
    EXPECT_LT(cancel.x + cancel.width, layout.Of(Part::NextBitBtn).x);
    const win::Box& edit = layout.Of(Part::PathLabeledEdit);
    EXPECT_LT(edit.x + edit.width, layout.Of(Part::PathBitBtn).x);
    const win::Box& group = layout.Of(Part::AdvancedGroupBox);
    // Equality is the designed state: 64 + 196 = 260, where the panel begins. Growth in width
    // leaves it unchanged, so this mainly guards the rounding at other DPIs.
    EXPECT_LE(group.y + group.height, layout.Of(Part::BottomPanel).y) << "the panel hides the group's frame";
  }
}

}  // namespace
