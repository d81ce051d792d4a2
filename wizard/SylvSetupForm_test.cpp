// Tests of the wizard form, driven in process under Wine and Xvfb.
#include "wizard/SylvSetupForm.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "context/SetupContext.h"
#include "install/SystemLocations.h"
#include "runtime/DpiScale.h"
#include "runtime/FileSystem.h"
#include "runtime/Window.h"
#include "runtime/WindowPaint.h"
#include "tests/unit/ScratchFolder.h"
#include "tests/unit/WizardFixture.h"
#include "tests/unit/WizardScreenshot.h"
#include "wizard/FolderChoice.h"

namespace {

using setup::Part;
using testing_support::Wide;
using wizard_testing::Language;
using wizard_testing::WizardTest;

// ---- the form and its parts

// A text of the English fixture module, as the wizard must show it.
std::string English(const char* key) { return wizard_testing::FixtureText(Language::English, key); }

// Gives a test the wizard opened on the licence page with English texts; the tests drive that one
// form through the helpers of WizardTest.
class WizardEnglish : public WizardTest {
 protected:
  // The language has to be chosen before OpenWizard, because the form takes its texts when it is
  // created and a later change would not reach the captions.
  void SetUp() override {
    WizardTest::SetUp();
    UseLanguage(Language::English);
    OpenWizard();
  }
};

// One row of the designed layout at 96 DPI. The box is relative to the parent's client area, so
// NextBitBtn at y 8 in BottomPanel, which itself sits at y 260, is 268 pixels down the form.
struct PlacedPart {
  Part part;
  Part parent;  // Part::Count for the form
  const char* className;
  // A width of -1 marks a part whose width depends on its caption; the tests compare widths only
  // when this is zero or more.
  win::Box box;
};

// Check boxes and the folder label are measured by their captions; their designed width is not kept.
const PlacedPart kPlaced[] = {
    {Part::TitleLabel, Part::Count, "Static", {64, 0, 489, 17}},
    {Part::BrandImage, Part::Count, "Static", {0, 0, 64, 64}},
    {Part::PreLicenceLabel, Part::Count, "Static", {64, 24, 489, 41}},
    {Part::LicenceMemo, Part::Count, "Edit", {8, 64, 537, 148}},
    {Part::LicenceCheckBox, Part::Count, "Button", {8, 232, -1, 17}},
    {Part::BottomPanel, Part::Count, "SylvSetupPanel", {0, 260, 553, 41}},
    {Part::CancelBitBtn, Part::BottomPanel, "Button", {8, 8, 113, 25}},
    {Part::NextBitBtn, Part::BottomPanel, "Button", {432, 8, 113, 25}},
    {Part::AdvancedGroupBox, Part::Count, "SylvSetupGroup", {0, 64, 553, 196}},
    {Part::DesktopIconCheckBox, Part::AdvancedGroupBox, "Button", {8, 32, -1, 17}},
    {Part::RunCheckBox, Part::AdvancedGroupBox, "Button", {8, 64, -1, 17}},
    {Part::PathLabel, Part::AdvancedGroupBox, "Static", {8, 117, -1, 16}},
    {Part::PathLabeledEdit, Part::AdvancedGroupBox, "Edit", {8, 136, 481, 24}},
    {Part::PathBitBtn, Part::AdvancedGroupBox, "Button", {496, 136, 49, 24}},
};

// Walks the table and compares window class, parent and box of a part with its row. The part's
// number is added to the failure text because the loop would otherwise not tell which row failed.
TEST_F(WizardEnglish, EveryPartSitsAtItsDesignedPlaceInItsParent) {
  for (const PlacedPart& p : kPlaced) {
    HWND part = PartOf(p.part);
    ASSERT_TRUE(part) << static_cast<int>(p.part);
    char className[64] = {};
    ::GetClassNameA(part, className, sizeof className);
    EXPECT_STRCASEEQ(className, p.className) << static_cast<int>(p.part);
    // Part::Count is no real part and must not reach PartOf; it is turned into the form's own
    // handle first.
    EXPECT_EQ(::GetParent(part), p.parent == Part::Count ? Form() : PartOf(p.parent)) << static_cast<int>(p.part);
    win::Box box = win::BoxOf(part);
    EXPECT_EQ(box.x, p.box.x) << static_cast<int>(p.part);
    EXPECT_EQ(box.y, p.box.y) << static_cast<int>(p.part);
    EXPECT_EQ(box.height, p.box.height) << static_cast<int>(p.part);
    if (p.box.width >= 0) {
      EXPECT_EQ(box.width, p.box.width) << static_cast<int>(p.part);
    }
  }
  // The table gives no width for the folder label, so a lower bound stands in for it and catches a
  // label that was left unsized.
  EXPECT_GE(win::BoxOf(PartOf(Part::PathLabel)).width, 95);
}

// A move to a display of another DPI (WM_DPICHANGED) lays every part out at its scale, where Windows
// suggests; the move back gives the very layout of before.
TEST_F(WizardEnglish, AMoveToADisplayOfAnotherDpiLaysTheFormOutAgainAtItsScale) {
  // On the options page the title already fills the preamble's room, so the move also has to keep
  // that page's special placing and not fall back to the licence page's.
  GoToOptions();
  std::vector<win::Box> before;
  for (int i = 0; i < setup::kPartCount; ++i) before.push_back(win::BoxOf(PartOf(static_cast<Part>(i))));
  // Only the corner (40, 30) is expected to be taken over. The suggested size of 860 x 570 differs
  // from the outer size computed below, so a form that simply adopted the rectangle would fail.
  RECT suggested{40, 30, 900, 600};
  ::SendMessageW(Form(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  Pump();
  EXPECT_EQ(Wizard().Dpi(), 144u);
  // The outer size has the frame and caption of the new display (this one keeps its own, so only the
  // width of the client area can be compared).
  RECT client, outer;
  ::GetClientRect(Form(), &client);
  EXPECT_EQ(client.right, win::Scaled(553, 144));
  ::GetWindowRect(Form(), &outer);
  // The outer size is worked out from the scaled client size and the window's actual styles, since
  // frame and caption widths depend on both the styles and the DPI.
  SIZE expected = win::OuterSize(win::Scaled(553, 144), win::Scaled(301, 144), ::GetWindowLongA(Form(), GWL_STYLE),
                                 ::GetWindowLongA(Form(), GWL_EXSTYLE), 144);
  EXPECT_EQ(outer.right - outer.left, expected.cx);
  EXPECT_EQ(outer.bottom - outer.top, expected.cy);
  EXPECT_EQ(outer.left, 40);
  EXPECT_EQ(outer.top, 30);
  for (const PlacedPart& p : kPlaced) {
    // The table holds the title's licence page height of 17, while here it spans title and
    // preamble, 17 + 41. At 144 DPI these are 25.5 and 61.5, rounded up one by one to 26 and 62,
    // together 88; scaling the sum of 58 at once would give 87.
    if (p.part == Part::TitleLabel) continue;
    // Scaling the designed box itself, not the box measured before the move, keeps rounding errors
    // of an earlier layout out of the expectation.
    win::Box box = win::BoxOf(PartOf(p.part)), scaled = win::ScaledBox(p.box, 144);
    EXPECT_EQ(box.x, scaled.x) << static_cast<int>(p.part);
    EXPECT_EQ(box.y, scaled.y) << static_cast<int>(p.part);
    EXPECT_EQ(box.height, scaled.height) << static_cast<int>(p.part);
    if (p.box.width >= 0) EXPECT_EQ(box.width, scaled.width) << static_cast<int>(p.part);
  }
  // The options page's title keeps the preamble's room, at the new scale.
  EXPECT_EQ(win::BoxOf(PartOf(Part::TitleLabel)).height, 26 + 62);
  LOGFONTA font{};
  ::GetObjectA(win::FontOf(PartOf(Part::RunCheckBox)), sizeof font, &font);
  // The font is 13 pixels high at 96 DPI; 13 * 1.5 is 19.5, rounded to 20. The minus sign tells
  // Windows that the height is that of the characters without the internal leading.
  EXPECT_EQ(font.lfHeight, -20);
  // The title bar's icon is loaded anew at its size for the scale.
  ICONINFO icon{};
  // GetIconInfo hands out copies of the icon's two bitmaps, which belong to the caller; that is
  // why both are deleted below, while the icon itself stays the form's.
  ASSERT_TRUE(::GetIconInfo(reinterpret_cast<HICON>(::SendMessageW(Form(), WM_GETICON, ICON_SMALL, 0)), &icon));
  BITMAP colour{};
  ::GetObjectA(icon.hbmColor, sizeof colour, &colour);
  // The small icon of 16 pixels at 96 DPI becomes 16 * 1.5 = 24; a stretched or kept icon would
  // still report its old bitmap width.
  EXPECT_EQ(colour.bmWidth, 24);
  ::DeleteObject(icon.hbmColor);
  ::DeleteObject(icon.hbmMask);
  ::SendMessageW(Form(), WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&suggested));
  Pump();
  // Part boxes are relative to their parents, so they can be compared exactly although the form
  // itself now sits at the suggested corner and no longer in the screen's centre. A layout scaled
  // from the current sizes would drift here by its rounding.
  for (int i = 0; i < setup::kPartCount; ++i) {
    win::Box box = win::BoxOf(PartOf(static_cast<Part>(i)));
    EXPECT_TRUE(box.x == before[i].x && box.y == before[i].y && box.width == before[i].width &&
                box.height == before[i].height) << i;
  }
}

// Windows keeps sibling windows in a z-order, and the dialog functions follow that same order for
// Tab. Creating a part earlier or later therefore changes the keyboard order even when its place
// on the form stays the same.
TEST_F(WizardEnglish, PartsAreCreatedInTheirOrderSoTheTabOrderFollows) {
  std::vector<HWND> formChildren;
  for (HWND child = ::GetWindow(Form(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    formChildren.push_back(child);
  // Buttons inside the bottom panel and options inside the group box are grandchildren of the
  // form, so they do not appear in this list.
  std::vector<HWND> expected = {PartOf(Part::TitleLabel),      PartOf(Part::BrandImage),
                                PartOf(Part::PreLicenceLabel), PartOf(Part::LicenceMemo),
                                PartOf(Part::LicenceCheckBox), PartOf(Part::BottomPanel),
                                PartOf(Part::AdvancedGroupBox)};
  EXPECT_EQ(formChildren, expected);
}

TEST_F(WizardEnglish, FormIsATopmostWindowWithOnlyACloseBoxCentredOnTheScreen) {
  char className[64] = {};
  ::GetClassNameA(Form(), className, sizeof className);
  EXPECT_STREQ(className, "TSetupForm");
  RECT client, outer;
  ::GetClientRect(Form(), &client);
  EXPECT_EQ(client.right, 553);
  EXPECT_EQ(client.bottom, 301);
  LONG style = ::GetWindowLongA(Form(), GWL_STYLE), exStyle = ::GetWindowLongA(Form(), GWL_EXSTYLE);
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
  // No thick frame means the user cannot resize the form, which suits a layout computed from fixed
  // designed boxes.
  EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
  EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
  // WS_EX_CONTROLPARENT lets the dialog functions step into child windows when they look for the
  // next tab stop; the same style is what makes nested buttons reachable by Tab.
  EXPECT_TRUE(exStyle & WS_EX_CONTROLPARENT);
  ::GetWindowRect(Form(), &outer);
  // One pixel of tolerance allows for the integer halving of an odd outer size or screen size.
  EXPECT_NEAR((outer.left + outer.right) / 2, ::GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  EXPECT_NEAR((outer.top + outer.bottom) / 2, ::GetSystemMetrics(SM_CYSCREEN) / 2, 1);
  // A window class names a system colour as its background by the colour's index plus one, so that
  // index 0 can be told from no brush.
  EXPECT_EQ(::GetClassLongA(Form(), GCL_HBRBACKGROUND), COLOR_BTNFACE + 1);
}

// Checks the state straight after opening, before any click: the licence is not accepted, so Next
// and the options are disabled, while both wishes for the finish step are already on.
TEST_F(WizardEnglish, PartsStartAsDesigned) {
  LONG memo = ::GetWindowLongA(PartOf(Part::LicenceMemo), GWL_STYLE);
  // ES_WANTRETURN keeps Enter inside the licence text; without it the key would go to the dialog's
  // default button, which is Cancel while the text has the focus.
  EXPECT_EQ(memo & (ES_MULTILINE | ES_READONLY | WS_VSCROLL | ES_WANTRETURN),
            ES_MULTILINE | ES_READONLY | WS_VSCROLL | ES_WANTRETURN);
  EXPECT_FALSE(IsChecked(Part::LicenceCheckBox));
  EXPECT_TRUE(IsChecked(Part::DesktopIconCheckBox));
  EXPECT_TRUE(IsChecked(Part::RunCheckBox));
  EXPECT_FALSE(::IsWindowVisible(PartOf(Part::AdvancedGroupBox)));
  for (Part part : {Part::AdvancedGroupBox, Part::DesktopIconCheckBox, Part::RunCheckBox, Part::PathLabeledEdit,
                    Part::PathBitBtn, Part::NextBitBtn})
    EXPECT_FALSE(::IsWindowEnabled(PartOf(part))) << static_cast<int>(part);
  EXPECT_TRUE(::IsWindowEnabled(PartOf(Part::CancelBitBtn)));
  EXPECT_EQ(TextOf(Part::PathBitBtn), "...");
  // setup::InstallDir is a global that the form shares with other code; at the start the folder
  // field shows exactly its value.
  EXPECT_EQ(Wide(TextOf(Part::PathLabeledEdit)), setup::InstallDir);
  ::SetActiveWindow(Form());
  Pump();
  // Once the form is active, the focus rests on the licence text, so the arrow and page keys
  // scroll it without a click first.
  EXPECT_EQ(::GetFocus(), PartOf(Part::LicenceMemo));
  EXPECT_FALSE(Wizard().Choices().confirmed);
  EXPECT_TRUE(Wizard().Choices().desktopShortcut);
  EXPECT_TRUE(Wizard().Choices().runAfterInstall);
}

// Sends the message Windows sends when the mouse moves over a window, with the hit code for the
// client area, and then looks at which cursor is set.
TEST_F(WizardEnglish, ButtonsAndCheckBoxesShowTheHandCursor) {
  HCURSOR hand = ::LoadCursorA(nullptr, IDC_HAND);
  for (Part part : {Part::LicenceCheckBox, Part::CancelBitBtn, Part::NextBitBtn, Part::DesktopIconCheckBox,
                    Part::RunCheckBox, Part::PathBitBtn}) {
    ::SetCursor(nullptr);
    ::SendMessageA(PartOf(part), WM_SETCURSOR, reinterpret_cast<WPARAM>(PartOf(part)), MAKELPARAM(HTCLIENT, 0));
    // The cursor was cleared before the message, so a hand left over from the previous part cannot
    // make this one pass.
    EXPECT_EQ(::GetCursor(), hand) << static_cast<int>(part);
  }
}

// Reads the text back from the tooltip window itself, which shows that the tool was really
// registered and not just that the text was looked up.
TEST_F(WizardEnglish, TheHintOfTheFolderFieldIsTheFolderDemand) {
  char buffer[1024] = {};
  TOOLINFOA tool{};
  // The V1 size leaves out the structure's last member, which the older common controls do not
  // know; they refuse a tool whose size they do not recognise.
  tool.cbSize = TTTOOLINFOA_V1_SIZE;
  // A tooltip finds a tool by this pair of owner window and id. The owner is the field's parent,
  // the group box, and the id is the field's handle; with the form as owner the lookup would find
  // nothing.
  tool.hwnd = PartOf(Part::AdvancedGroupBox);
  tool.uId = reinterpret_cast<UINT_PTR>(PartOf(Part::PathLabeledEdit));
  tool.lpszText = buffer;
  ASSERT_TRUE(Wizard().Hint());
  ::SendMessageA(Wizard().Hint(), TTM_GETTEXTA, sizeof buffer, reinterpret_cast<LPARAM>(&tool));
  EXPECT_EQ(std::string(buffer), English("pathdemand"));
}

// ---- the two pages

// How many pixels of the button's caption are in the normal and in the disabled text colour, as the
// button drew itself; the caption sits beside the 16 x 16 picture, the pair centred on the face.
struct CaptionInk {
  int normal = 0, greyed = 0;
};
// Measures the caption in the button's own font, lets the same layout function place picture and
// caption on the face, then counts pixels of a captured picture inside the caption's rectangle.
CaptionInk InkOfCaption(HWND button, bool pictureRight) {
  ::UpdateWindow(button);
  std::wstring caption = win::WideWindowText(button);
  HDC dc = ::GetDC(button);
  HGDIOBJ old = ::SelectObject(dc, win::FontOf(button));
  SIZE size{};
  ::GetTextExtentPoint32W(dc, caption.data(), static_cast<int>(caption.size()), &size);
  ::SelectObject(dc, old);
  ::ReleaseDC(button, dc);
  RECT face;
  ::GetClientRect(button, &face);
  // Restricting the count to the caption keeps the picture and the button's frame out of it, whose
  // pixels could share a text colour.
  RECT area = win::LayOutButtonFace(face, {16, 16}, size, pictureRight, 4).caption;
  wizard_testing::WindowPicture picture = wizard_testing::CaptureWindow(button);
  CaptionInk ink;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      COLORREF pixel = picture.ClientPixel(x, y);
      // A comparison adds 1 or 0. Only exact matches count, so pixels blended by font smoothing
      // are left out, and the callers test for more than zero and not for a certain number.
      ink.normal += pixel == ::GetSysColor(COLOR_BTNTEXT);
      ink.greyed += pixel == ::GetSysColor(COLOR_GRAYTEXT);
    }
  return ink;
}

TEST_F(WizardEnglish, NextIsEnabledExactlyWhileTheLicenceIsAcceptedAndLooksIt) {
  // With a colour scheme that gives both texts the same colour the two counts could not be told
  // apart, and the test would say nothing.
  ASSERT_NE(::GetSysColor(COLOR_BTNTEXT), ::GetSysColor(COLOR_GRAYTEXT));
  const Part options[] = {Part::AdvancedGroupBox, Part::DesktopIconCheckBox, Part::RunCheckBox,
                          Part::PathLabeledEdit,  Part::PathBitBtn,          Part::NextBitBtn};
  // The first round checks the untouched form without a click; the later ones go through
  // accepting, withdrawing and accepting again, so both directions of the change are covered.
  for (bool accepted : {false, true, false, true}) {
    if (accepted != IsChecked(Part::LicenceCheckBox)) Click(Part::LicenceCheckBox);
    EXPECT_EQ(IsChecked(Part::LicenceCheckBox), accepted);
    for (Part part : options) EXPECT_EQ(::IsWindowEnabled(PartOf(part)) != FALSE, accepted) << static_cast<int>(part);
    // A disabled Next must not look like one that can be pressed.
    CaptionInk ink = InkOfCaption(PartOf(Part::NextBitBtn), true);
    EXPECT_EQ(ink.normal > 0, accepted) << "accepted " << accepted << ": " << ink.normal << " normal pixels";
    EXPECT_EQ(ink.greyed > 0, !accepted) << "accepted " << accepted << ": " << ink.greyed << " greyed pixels";
  }
  // Accepting the licence enables the options but does not show them; showing the page is left to
  // Next.
  EXPECT_FALSE(::IsWindowVisible(PartOf(Part::AdvancedGroupBox)));
}

TEST_F(WizardEnglish, NextLeadsToTheOptionsPage) {
  GoToOptions();
  EXPECT_FALSE(::IsWindowVisible(PartOf(Part::PreLicenceLabel)));
  win::Box title = win::BoxOf(PartOf(Part::TitleLabel));
  // On this page the title has its own 17 pixels and the preamble's 41. Starting at y 0 it ends at
  // 58, which leaves 6 pixels before the group box at 64.
  EXPECT_EQ(title.height, 17 + 41);
  EXPECT_LE(title.y + title.height, win::BoxOf(PartOf(Part::AdvancedGroupBox)).y);
  EXPECT_TRUE(::IsWindowEnabled(PartOf(Part::AdvancedGroupBox)));
  EXPECT_FALSE(::IsWindowVisible(PartOf(Part::LicenceMemo)));
  EXPECT_FALSE(::IsWindowVisible(PartOf(Part::LicenceCheckBox)));
  EXPECT_TRUE(WizardOpen());
  // The first press of Next only changes the page; confirmation comes from a second press with an
  // accepted folder.
  EXPECT_FALSE(Wizard().Choices().confirmed);
}

TEST_F(WizardEnglish, TabRunsThroughTheOptionsInTheirOrder) {
  GoToOptions();
  std::vector<HWND> order;
  // Starting at Cancel makes the six steps a full circle: five other stops and then Cancel again.
  // A hidden licence part that still took part would show up as an extra stop and shift the rest.
  HWND at = PartOf(Part::CancelBitBtn);
  for (int i = 0; i < 6; ++i) order.push_back(at = ::GetNextDlgTabItem(Form(), at, FALSE));
  // Next comes directly after Cancel and before the options because the bottom panel precedes the
  // group box in the form's z-order.
  std::vector<HWND> expected = {PartOf(Part::NextBitBtn),      PartOf(Part::DesktopIconCheckBox),
                                PartOf(Part::RunCheckBox),     PartOf(Part::PathLabeledEdit),
                                PartOf(Part::PathBitBtn),      PartOf(Part::CancelBitBtn)};
  EXPECT_EQ(order, expected);
}

// Each click is checked at once, without Next: the choices follow the boxes directly, and neither
// box touches the other's wish.
TEST_F(WizardEnglish, CheckBoxesSetTheWishesOfTheFinishStep) {
  GoToOptions();
  Click(Part::DesktopIconCheckBox);
  EXPECT_FALSE(Wizard().Choices().desktopShortcut);
  EXPECT_TRUE(Wizard().Choices().runAfterInstall);
  Click(Part::RunCheckBox);
  EXPECT_FALSE(Wizard().Choices().runAfterInstall);
  Click(Part::DesktopIconCheckBox);
  EXPECT_TRUE(Wizard().Choices().desktopShortcut);
}

// ---- how the frame and the buttons look

// The colour of the middle of a part's top edge in a picture of the form.
COLORREF TopEdgeColour(const wizard_testing::WindowPicture& picture, HWND form, HWND part) {
  // The part may be nested in a panel, so its screen rectangle is mapped to the form's client
  // area; the RECT is passed as its two corner points, hence the count of 2.
  RECT r;
  ::GetWindowRect(part, &r);
  ::MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
  // The middle of the edge is sampled to stay away from the corners, where two edges meet.
  return picture.ClientPixel((r.left + r.right) / 2, r.top);
}

// The picture buttons draw a black default frame themselves; the folder button is a standard one,
// which Windows frames while it has the default-button style.
bool ShowsDefaultFrame(const wizard_testing::WindowPicture& picture, HWND form, HWND button) {
  // Button types are numbers in the low bits, not separate flags, so the mask must come before the
  // comparison: BS_OWNERDRAW is 0x0B and BS_DEFPUSHBUTTON 0x01, and a plain test for bit 0 would
  // take the first for the second.
  if ((::GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK) != BS_OWNERDRAW)
    return (::GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  return TopEdgeColour(picture, form, button) == RGB(0, 0, 0);
}

TEST_F(WizardEnglish, OnlyTheFocusedButtonOrElseCancelShowsTheDefaultFrame) {
  const struct {
    // Licence page cases must stay ahead of options page cases: the loop presses Next once to
    // change the page and does not go back.
    bool options;
    Part focus;
    Part framed;
  } cases[] = {
      {false, Part::LicenceMemo, Part::CancelBitBtn}, {false, Part::NextBitBtn, Part::NextBitBtn},
      {false, Part::LicenceCheckBox, Part::CancelBitBtn}, {true, Part::PathBitBtn, Part::PathBitBtn},
      {true, Part::PathLabeledEdit, Part::CancelBitBtn}, {true, Part::CancelBitBtn, Part::CancelBitBtn},
      {true, Part::NextBitBtn, Part::NextBitBtn},
  };
  // Next has to be enabled before the loop, both to take the focus in the second case and to lead
  // to the options page later.
  Click(Part::LicenceCheckBox);
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.focus));
    // The visibility check makes this click happen once; another press of Next on the options page
    // would try to confirm the folder.
    if (c.options && !::IsWindowVisible(PartOf(Part::AdvancedGroupBox))) Click(Part::NextBitBtn);
    ::SetActiveWindow(Form());
    ::SetFocus(PartOf(c.focus));
    Pump();
    ::RedrawWindow(Form(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Stops before the picture is judged when the focus did not arrive, since the expected frame
    // depends on it.
    ASSERT_EQ(::GetFocus(), PartOf(c.focus));
    wizard_testing::WindowPicture picture = wizard_testing::CaptureWindow(Form());
    for (Part button : {Part::CancelBitBtn, Part::NextBitBtn, Part::PathBitBtn}) {
      // The folder button counts as invisible while its parent group box is hidden, so it is left
      // out on the licence page.
      if (!::IsWindowVisible(PartOf(button))) continue;
      EXPECT_EQ(ShowsDefaultFrame(picture, Form(), PartOf(button)), button == c.framed)
          << "button " << static_cast<int>(button);
    }
  }
}

TEST_F(WizardEnglish, TheGroupFrameIsDrawnWhole) {
  GoToOptions();
  ::UpdateWindow(Form());
  win::Box group = win::BoxOf(PartOf(Part::AdvancedGroupBox));
  // The group box reaches down to 64 + 196 = 260, exactly where the bottom panel starts; if it
  // went further, the panel could cover the frame's last line.
  EXPECT_LE(group.y + group.height, win::BoxOf(PartOf(Part::BottomPanel)).y);
  // The etched bottom line: a shadow row above a highlight row.
  wizard_testing::WindowPicture picture = wizard_testing::CaptureWindow(Form());
  int bottom = group.y + group.height;
  // The lower bound is exclusive, so with a bottom of 260 the shadow is read from row 258 and the
  // highlight from row 259, at the middle of the width.
  EXPECT_EQ(picture.ClientPixel(group.width / 2, bottom - 2), ::GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(picture.ClientPixel(group.width / 2, bottom - 1), ::GetSysColor(COLOR_BTNHIGHLIGHT));
}

// At every scale the group box draws its caption as the form's DPI asks: the frame's top line stops at
// the caption's indent and goes on after the space that follows the caption, both scaled.
TEST_F(WizardEnglish, TheGroupCaptionsIndentAndSpaceFollowTheFormsDpi) {
  GoToOptions();
  // The sequence ends at 96, so the return to the designed scale is checked as well as the steps
  // up.
  for (UINT dpi : {120u, 144u, 192u, 96u}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    RECT suggested{0, 0, 1200, 800};
    ::SendMessageW(Form(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    Pump();
    ASSERT_EQ(Wizard().Dpi(), dpi);
    HWND group = PartOf(Part::AdvancedGroupBox);
    const std::wstring caption = win::WideWindowText(group);
    // Without a caption the frame would have no gap, and the four pixel checks below would have
    // nothing to find.
    ASSERT_FALSE(caption.empty());
    SIZE text{};
    HDC dc = ::GetDC(group);
    // Text is measured in whatever font the device context holds, so the group's own font goes in
    // first; the old one is put back before the context is released.
    HGDIOBJ old = ::SelectObject(dc, win::FontOf(group));
    ::GetTextExtentPoint32W(dc, caption.data(), static_cast<int>(caption.size()), &text);
    ::SelectObject(dc, old);
    ::ReleaseDC(group, dc);
    const win::Box box = win::BoxOf(group);
    // The frame's top line runs through half the caption's height. At 144 DPI the gap starts 8 *
    // 1.5 = 12 pixels from the left edge.
    const int line = box.y + text.cy / 2, start = box.x + win::Scaled(8, dpi);
    // The gap covers the caption and a scaled space on both sides, 2 * 3 = 6 pixels at 144 DPI.
    // The space is scaled first and then doubled, so its rounding counts twice; at 120 DPI, 2
    // becomes 2.5 before rounding.
    const int end = start + text.cx + 2 * win::Scaled(2, dpi);
    ::RedrawWindow(Form(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const wizard_testing::WindowPicture picture = wizard_testing::CaptureWindow(Form());
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW), face = ::GetSysColor(COLOR_BTNFACE);
    // Start is the gap's first pixel and end the first one after it, so the four checks bracket
    // both borders to the pixel.
    EXPECT_EQ(picture.ClientPixel(start - 1, line), shadow) << "the line stops before the caption's indent";
    EXPECT_EQ(picture.ClientPixel(start, line), face) << "the line goes on past the caption's indent";
    EXPECT_EQ(picture.ClientPixel(end - 1, line), face) << "the line comes back before the caption's space ends";
    EXPECT_EQ(picture.ClientPixel(end, line), shadow) << "the line does not come back after the caption's space";
  }
}

// ---- the folder

struct FolderCase {
  const char* name;
  std::string path;  // "*" stands for the scratch folder
  const char* warningKey;  // nullptr when the folder is accepted
};

// Searching backwards from position 0 can match only at the very start, which makes this a prefix
// test. "*Music\\SYLV" becomes the scratch folder followed by "Music\\SYLV"; a path without the
// star, the empty one included, stays as it is.
std::string Expand(const std::string& path, const std::string& scratch) {
  return path.rfind("*", 0) == 0 ? scratch + path.substr(1) : path;
}

// Finds a letter without a drive from the bit mask Windows returns, where bit 0 stands for A, so Q
// is bit 16 and Y bit 24.
char MissingDrive() {
  DWORD drives = ::GetLogicalDrives();
  for (char letter = 'Q'; letter <= 'Y'; ++letter)
    if (!(drives & (1u << (letter - 'A')))) return letter;
  return 'Q';
}

TEST_F(WizardEnglish, NextOnTheOptionsPageTakesOnlyAUsableFolder) {
  // The product word is accepted in capitals and inside a longer word. The paths expected to give
  // "badfolder" contain it as well, so they get past that demand and are refused for the folder
  // itself.
  const FolderCase cases[] = {
      {"capitals", "*Music\\SYLV", nullptr},
      {"no product word", "*Music\\Forest", "pathdemand"},
      {"word inside a longer one", "*Sylvester\\", nullptr},
      {"empty", "", "pathdemand"},
      {"question mark", "*Music\\Sylv?", "badfolder"},
      {"missing drive", std::string(1, MissingDrive()) + ":\\Sylv", "badfolder"},
      {"a name alone", "Sylv", "badfolder"},
      {"a path from the current drive's root", "\\Sylv", "badfolder"},
  };
  for (const FolderCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is shared by the rounds, and the check below expects exactly one warning from this
    // round.
    Warnings.clear();
    // A fresh form is needed per case because an accepted folder closes the form. It is given no
    // run, so the folders it makes are not recorded.
    setup::TSetupForm form;
    ASSERT_TRUE(form.Create());
    form.Show();
    ::SendMessageA(form.PartHandle(Part::LicenceCheckBox), BM_CLICK, 0, 0);
    ::SendMessageA(form.PartHandle(Part::NextBitBtn), BM_CLICK, 0, 0);
    std::string path = Expand(c.path, Scratch);
    ::SetWindowTextA(form.PartHandle(Part::PathLabeledEdit), path.c_str());
    ::SendMessageA(form.PartHandle(Part::NextBitBtn), BM_CLICK, 0, 0);
    // InstallDir is expected to hold the typed path with its final backslash in refused cases too,
    // so its value alone does not mean that the folder was accepted; that is what confirmed tells.
    std::wstring typed = Wide(path);
    fs::WithTrailingBackslash(typed);
    EXPECT_EQ(setup::InstallDir, typed);
    if (c.warningKey) {
      EXPECT_EQ(Warnings, std::vector<std::wstring>{Shown(English(c.warningKey))});
      EXPECT_FALSE(form.Choices().confirmed);
    } else {
      EXPECT_TRUE(Warnings.empty());
      EXPECT_TRUE(form.Choices().confirmed);
      EXPECT_TRUE(fs::FolderExists(typed));
    }
  }
}

TEST_F(WizardEnglish, ANewFolderIsMadeWithAllItsLevelsAndConfirmsTheInstallation) {
  GoToOptions();
  // Several levels are missing below the scratch folder, so making just the last one would fail.
  std::string path = Scratch + "One\\Two\\Sylv";
  NextWithPath(path);
  EXPECT_TRUE(wizard_testing::FolderExists(path));
  EXPECT_TRUE(Warnings.empty());
  // The choices belong to the form object and not to its window, so they can still be read after
  // the window has closed.
  EXPECT_TRUE(Wizard().Choices().confirmed);
  EXPECT_EQ(setup::InstallDir, Wide(path + "\\"));
  EXPECT_TRUE(Wizard().Choices().desktopShortcut);
  EXPECT_TRUE(Wizard().Choices().runAfterInstall);
  EXPECT_FALSE(WizardOpen());
}

TEST_F(WizardEnglish, AFolderThatCannotBeMadeLeavesNothingConfirmedForCancel) {
  GoToOptions();
  NextWithPath(Scratch + "Sylv?");
  EXPECT_EQ(Warnings, std::vector<std::wstring>{Shown(English("badfolder"))});
  // A refused folder leaves the form open, so the user can correct the path or, as here, give up.
  EXPECT_TRUE(WizardOpen());
  Click(Part::CancelBitBtn);
  EXPECT_FALSE(WizardOpen());
  EXPECT_FALSE(Wizard().Choices().confirmed);
}

// ---- the folder dialog

struct DialogRecord {
  int calls = 0;
  // This starts as true, and the owner below as a handle that is not null, so the values the test
  // expects can only come from a call of FakeBrowse and not from the defaults.
  bool wizardVisible = true;
  std::wstring title;
  std::wstring preselected;
  UINT flags = 0;
  HWND owner = reinterpret_cast<HWND>(1);
  // Not owned: the test's string must live until the dialog call is over.
  const wchar_t* answer = nullptr;  // nullptr: the user cancels
};
// A global, because the fakes have the signatures of the shell functions and get no pointer to the
// test.
DialogRecord dialog;

// Stands in for the shell's folder dialog: notes what the wizard asked for and answers at once,
// with null for a cancel.
LPITEMIDLIST WINAPI FakeBrowse(LPBROWSEINFOW info) {
  ++dialog.calls;
  // Looks the form up by its window class while the call is under way, the one moment when it is
  // expected to be hidden.
  dialog.wizardVisible = ::IsWindowVisible(::FindWindowA("TSetupForm", nullptr));
  dialog.title = info->lpszTitle ? info->lpszTitle : L"";
  // The path is copied here, since the pointer need not stay valid after the call.
  dialog.preselected = info->lParam ? reinterpret_cast<const wchar_t*>(info->lParam) : L"";
  dialog.flags = info->ulFlags;
  dialog.owner = info->hwndOwner;
  if (!dialog.answer) return nullptr;
  // Two bytes hold just the terminating item with size 0, an empty item list. It must come from
  // the COM task allocator, because whoever calls SHBrowseForFolder has to free the result with
  // it.
  auto* item = static_cast<LPITEMIDLIST>(::CoTaskMemAlloc(2));
  item->mkid.cb = 0;
  return item;
}

// Ignores the item list and gives the prepared answer. It is reached only after FakeBrowse
// returned a list, which it does only when an answer is set.
BOOL WINAPI FakePathOf(PCIDLIST_ABSOLUTE, LPWSTR path) {
  ::lstrcpyW(path, dialog.answer);
  return TRUE;
}

class WizardFolderDialog : public WizardEnglish {
 protected:
  void SetUp() override {
    // The record is global and would otherwise carry the calls and the answer of the previous test
    // into this one.
    dialog = DialogRecord{};
    WizardEnglish::SetUp();
    GoToOptions();
  }
  // As members, both hooks are set up before SetUp runs and go with the fixture, so they cover the
  // whole test.
  win::Hook<decltype(&::SHBrowseForFolderW)> browse_{win::SHBrowseForFolderW, FakeBrowse};
  win::Hook<decltype(&::SHGetPathFromIDListW)> pathOf_{win::SHGetPathFromIDListW, FakePathOf};
};

TEST_F(WizardFolderDialog, TheChosenFolderIsShownWithoutItsFinalBackslashAndNextAddsIt) {
  // The letters come from outside a single Western code page, so a path passed through ANSI
  // functions on the way would not come back unchanged. The name ends in Sylv to satisfy the
  // folder demand.
  std::wstring chosen = Wide(Scratch) + L"Chosen \u0141\u00F3d\u017A Sylv";  // a folder of any letters
  ASSERT_TRUE(::CreateDirectoryW(chosen.c_str(), nullptr));
  dialog.answer = chosen.c_str();
  // Kept before the click, because choosing a folder may change the global that the dialog's
  // starting folder is compared with.
  std::wstring opened = setup::InstallDir;
  Click(Part::PathBitBtn);
  EXPECT_EQ(dialog.calls, 1);
  EXPECT_FALSE(dialog.wizardVisible);
  EXPECT_TRUE(::IsWindowVisible(Form()));
  EXPECT_EQ(dialog.title, Shown(English("sylvfolder")));
  EXPECT_EQ(dialog.flags, 0x41u);
  // The form is hidden during the dialog and does not act as its owner.
  EXPECT_EQ(dialog.owner, nullptr);
  EXPECT_EQ(dialog.preselected, opened);
  EXPECT_EQ(WideTextOf(Part::PathLabeledEdit), chosen);
  Click(Part::NextBitBtn);
  EXPECT_TRUE(Wizard().Choices().confirmed);
  EXPECT_EQ(setup::InstallDir, chosen + L"\\");
}

TEST_F(WizardFolderDialog, AFolderThatIsNotThereOpensTheDialogWithoutSelection) {
  // The refused path stays in the field, which gives the button a folder that does not exist to
  // start from.
  NextWithPath(Scratch + "Sylv?");
  ASSERT_FALSE(Wizard().Choices().confirmed);
  Click(Part::PathBitBtn);
  EXPECT_EQ(dialog.calls, 1);
  EXPECT_EQ(dialog.preselected, L"");
  // The missing folder empties the global, and the cancel does not restore it. The field keeps the
  // typed text, and Next takes the path from there again.
  EXPECT_EQ(setup::InstallDir, L"");
  EXPECT_EQ(TextOf(Part::PathLabeledEdit), Scratch + "Sylv?");
}

HRESULT WINAPI NoAllocator(IMalloc**) { return E_FAIL; }

// The allocator is asked for before the dialog opens; when that fails the function returns false,
// shows nothing and leaves the caller's folder as it was.
TEST_F(WizardFolderDialog, WithoutTheShellAllocatorThereIsNoDialog) {
  win::Hook<decltype(&::SHGetMalloc)> noAllocator{win::SHGetMalloc, NoAllocator};
  std::wstring folder = Wide(Scratch);
  EXPECT_FALSE(setup::BrowseForFolder(L"title", folder));
  EXPECT_EQ(dialog.calls, 0);
  EXPECT_EQ(folder, Wide(Scratch));
}

BFFCALLBACK savedCallback = nullptr;
LPARAM savedData = 0;

// Keeps the callback and its data for the test to call by hand, then returns null as a cancelled
// dialog does.
LPITEMIDLIST WINAPI KeepCallback(LPBROWSEINFOW info) {
  savedCallback = info->lpfn;
  savedData = info->lParam;
  return nullptr;
}

struct SelectionMessage {
  UINT msg = 0;
  WPARAM wParam = 0;
  std::wstring path;
};
SelectionMessage selection;

// Takes the place of SendMessageW, so nothing is sent to the made-up dialog handle. Other messages
// are ignored, and one about the selection would overwrite an earlier one.
LRESULT WINAPI RecordSelection(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == BFFM_SETSELECTIONW) selection = {msg, wParam, reinterpret_cast<const wchar_t*>(lParam)};
  return 0;
}

TEST_F(WizardFolderDialog, TheDialogOpensAtTheCurrentFolderAndACancelChangesNothing) {
  win::Hook<decltype(&::SHBrowseForFolderW)> keep{win::SHBrowseForFolderW, KeepCallback};
  std::wstring folder = Wide(Scratch);
  EXPECT_FALSE(setup::BrowseForFolder(L"title", folder));
  EXPECT_EQ(folder, Wide(Scratch));
  ASSERT_TRUE(savedCallback);
  // Set only now, after BrowseForFolder has returned, so that just the callback's own messages are
  // caught.
  win::Hook<decltype(&::SendMessageW)> send{win::SendMessageW, RecordSelection};
  selection = {};
  // Plays the dialog's first notification. The callback runs after BrowseForFolder returned, so
  // the path behind savedData must still be alive here.
  EXPECT_EQ(savedCallback(reinterpret_cast<HWND>(1), BFFM_INITIALIZED, 0, savedData), 0);
  EXPECT_EQ(selection.msg, static_cast<UINT>(BFFM_SETSELECTIONW));
  // TRUE says that the selection is given as a path string; FALSE would make the dialog read the
  // pointer as an item list.
  EXPECT_EQ(selection.wParam, static_cast<WPARAM>(TRUE));
  EXPECT_EQ(selection.path, Wide(Scratch));
}

// ---- the keyboard

// A form of its own per case, on the licence page or the options page.
void OpenForm(setup::TSetupForm& form, bool options) {
  // A failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_TRUE(form.Create());
  form.Show();
  if (!options) return;
  ::SendMessageA(form.PartHandle(Part::LicenceCheckBox), BM_CLICK, 0, 0);
  ::SendMessageA(form.PartHandle(Part::NextBitBtn), BM_CLICK, 0, 0);
}

// Presses `key` on the focused part as the wizard's loop would, and handles what follows.
void PressOn(setup::TSetupForm& form, Part part, WORD key) {
  ::SetFocus(form.PartHandle(part));
  // A disabled or hidden part does not take the focus, and the key would then test something else.
  ASSERT_EQ(::GetFocus(), form.PartHandle(part));
  // The message is built by hand, not posted, so it is handled before anything already waiting in
  // the queue; the 1 is the key's repeat count.
  MSG down{form.PartHandle(part), WM_KEYDOWN, key, 1, 0, {}};
  if (!form.HandleDialogKey(down)) {
    ::TranslateMessage(&down);
    ::DispatchMessageA(&down);
  }
  MSG msg;
  // Taking WM_QUIT off the queue ends the loop and also clears it, so the quit of one closed form
  // does not reach the next form's loop.
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT) {
    // The key may have closed the form, after which there is no window whose dialog keys could be
    // handled.
    if (form.Handle() && form.HandleDialogKey(msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

// Neither part is a button that Enter can press, so the key goes to the default one, which is
// Cancel even on the options page.
TEST_F(WizardEnglish, EnterOnTheFolderFieldOrACheckBoxCancels) {
  for (Part part : {Part::PathLabeledEdit, Part::DesktopIconCheckBox}) {
    SCOPED_TRACE(static_cast<int>(part));
    setup::TSetupForm form;
    OpenForm(form, true);
    ::SetWindowTextA(form.PartHandle(Part::PathLabeledEdit), (Scratch + "Sylv").c_str());
    PressOn(form, part, VK_RETURN);
    EXPECT_FALSE(::IsWindow(form.Handle()));
    EXPECT_FALSE(form.Choices().confirmed);
    EXPECT_FALSE(wizard_testing::FolderExists(Scratch + "Sylv"));
  }
}

TEST_F(WizardEnglish, EnterOnTheLicenceCheckBoxCancels) {
  PressKey(Part::LicenceCheckBox, VK_RETURN);
  EXPECT_FALSE(WizardOpen());
  EXPECT_FALSE(Wizard().Choices().confirmed);
}

TEST_F(WizardEnglish, EnterOnAFocusedButtonPressesThatButton) {
  // Next is disabled until the licence is accepted and could not take the focus.
  Click(Part::LicenceCheckBox);
  PressKey(Part::NextBitBtn, VK_RETURN);
  EXPECT_TRUE(WizardOpen());
  EXPECT_TRUE(::IsWindowVisible(PartOf(Part::AdvancedGroupBox)));
  SetText(Part::PathLabeledEdit, Scratch + "Keys\\Sylv");
  PressKey(Part::NextBitBtn, VK_RETURN);
  EXPECT_FALSE(WizardOpen());
  EXPECT_TRUE(Wizard().Choices().confirmed);
}

// The text is read-only, so the kept Enter must neither close the form nor add a line to it.
TEST_F(WizardEnglish, TheLicenceTextKeepsEnterForItself) {
  PressKey(Part::LicenceMemo, VK_RETURN);
  EXPECT_TRUE(WizardOpen());
  EXPECT_EQ(TextOf(Part::LicenceMemo), English("licencetext"));
}

TEST_F(WizardEnglish, EscapeCancelsFromEveryPage) {
  // The flag says whether the case runs on the options page; the parts there cannot have the focus
  // before that page is shown.
  const std::pair<Part, bool> cases[] = {
      {Part::LicenceMemo, false}, {Part::LicenceCheckBox, false}, {Part::RunCheckBox, true},
      {Part::PathLabeledEdit, true}, {Part::NextBitBtn, true},
  };
  for (const auto& [part, options] : cases) {
    SCOPED_TRACE(static_cast<int>(part));
    setup::TSetupForm form;
    OpenForm(form, options);
    ::SetWindowTextA(form.PartHandle(Part::PathLabeledEdit), (Scratch + "Sylv").c_str());
    PressOn(form, part, VK_ESCAPE);
    EXPECT_FALSE(::IsWindow(form.Handle()));
    EXPECT_FALSE(form.Choices().confirmed);
    EXPECT_FALSE(wizard_testing::FolderExists(Scratch + "Sylv"));
  }
}

TEST_F(WizardEnglish, TheCloseBoxCancels) {
  GoToOptions();
  ::SendMessageA(Form(), WM_SYSCOMMAND, SC_CLOSE, 0);
  Pump();
  EXPECT_FALSE(WizardOpen());
  EXPECT_FALSE(Wizard().Choices().confirmed);
}

// A wizard made ahead for a run that ends before it shows goes without a trace: the boxes that may
// follow on the same thread are not ended at once by a quit meant for the wizard's loop.
TEST_F(WizardEnglish, AWizardMadeAheadAndNeverShownLeavesNoQuitBehind) {
  {
    // Make creates the window without showing it, so when the object goes at the end of this block
    // its window must go without posting a quit.
    setup::TSetupForm unseen;
    ASSERT_TRUE(unseen.Make());
  }
  MSG msg;
  // Both bounds of the filter are WM_QUIT, so other waiting messages are neither taken nor
  // mistaken for it.
  EXPECT_FALSE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  {
    setup::TSetupForm shown;
    ASSERT_TRUE(shown.Create());
    shown.Show();
  }
  // The counterpart: a form that was shown does post the quit when it is destroyed. Removing it
  // here also keeps it from later tests on this thread.
  EXPECT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// ---- texts and character sets in three languages

struct LanguageCase {
  Language language;
  const char* tag;
  // The character set expected in the fonts of the parts that show the module's texts.
  BYTE charSet;
  const char* title;  // the licence page's heading, placeholders filled in
};

// Runs the tests below once per LanguageCase, with the wizard opened in that case's language.
class WizardLanguages : public WizardTest, public ::testing::WithParamInterface<LanguageCase> {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    UseLanguage(GetParam().language);
    OpenWizard();
  }
  LOGFONTA FontOf(Part part) {
    LOGFONTA font{};
    ::GetObjectA(win::FontOf(PartOf(part)), sizeof font, &font);
    return font;
  }
};

// Every text reads back in UTF-16 as the module's bytes decoded with the module's own code page,
// whatever the system's code page is.
TEST_P(WizardLanguages, EveryTextComesFromTheLookupsInTheModulesCodePage) {
  Language language = GetParam().language;
  wchar_t caption[256] = {};
  ::GetWindowTextW(Form(), caption, 256);
  EXPECT_EQ(caption, Shown(wizard_testing::FixtureText(language, "progname")));
  EXPECT_EQ(WideTextOf(Part::TitleLabel), Shown(GetParam().title));
  EXPECT_EQ(WideTextOf(Part::PreLicenceLabel), Shown(wizard_testing::FixtureText(language, "prelicence", 1)));
  EXPECT_EQ(WideTextOf(Part::LicenceMemo), Shown(wizard_testing::FixtureText(language, "licencetext")));
  // These parts show a text of the module unchanged; the heading and the preamble are compared
  // apart, as their texts are not plain lookups.
  const std::pair<Part, const char*> single[] = {
      {Part::LicenceCheckBox, "postlicence"},     {Part::AdvancedGroupBox, "installoptions"},
      {Part::PathLabel, "sylvfolder"},            {Part::DesktopIconCheckBox, "desktopshortcut"},
      {Part::RunCheckBox, "runafterinstall"},     {Part::CancelBitBtn, "cancel"},
      {Part::NextBitBtn, "next"},
  };
  for (const auto& [part, key] : single) {
    // A key missing from the fixture could otherwise compare equal to a caption that was left
    // empty.
    EXPECT_FALSE(wizard_testing::FixtureText(language, key).empty()) << key;
    EXPECT_EQ(WideTextOf(part), Shown(wizard_testing::FixtureText(language, key))) << key;
  }
}

TEST_P(WizardLanguages, PartsDrawInTheModulesCharacterSet) {
  // The folder field and its button are not listed: they show no text of the module, and some
  // parts of the form keep the designed character set.
  for (Part part : {Part::TitleLabel, Part::PreLicenceLabel, Part::LicenceMemo, Part::LicenceCheckBox,
                    Part::CancelBitBtn, Part::NextBitBtn, Part::AdvancedGroupBox, Part::DesktopIconCheckBox,
                    Part::RunCheckBox, Part::PathLabel}) {
    LOGFONTA font = FontOf(part);
    EXPECT_EQ(font.lfCharSet, GetParam().charSet) << static_cast<int>(part);
    EXPECT_STREQ(font.lfFaceName, "Arial") << static_cast<int>(part);
    EXPECT_EQ(font.lfHeight, -13) << static_cast<int>(part);
  }
  EXPECT_EQ(FontOf(Part::TitleLabel).lfWeight, FW_BOLD);
  EXPECT_EQ(FontOf(Part::PreLicenceLabel).lfWeight, FW_NORMAL);
  EXPECT_TRUE(FontOf(Part::LicenceMemo).lfItalic);
  EXPECT_FALSE(FontOf(Part::LicenceCheckBox).lfItalic);
}

TEST_P(WizardLanguages, CheckBoxesAreAsWideAsTheirCaptions) {
  for (Part part : {Part::LicenceCheckBox, Part::DesktopIconCheckBox, Part::RunCheckBox}) {
    std::wstring caption = WideTextOf(part);
    HDC dc = ::GetDC(nullptr);
    // The extent depends on the selected font, so the part's own font is measured and not the
    // default one of the screen's device context.
    HGDIOBJ old = win::SelectObject(dc, win::FontOf(PartOf(part)));
    SIZE size{};
    win::GetTextExtentPoint32W(dc, caption.data(), static_cast<int>(caption.size()), &size);
    win::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    // A failed measurement leaves the width at 0, and the next check would then accept a check box
    // without room for a caption.
    EXPECT_GT(size.cx, 0);
    // At 96 DPI the box is 24 pixels wider than its caption, so a caption of 200 pixels makes a
    // part of 224. A translation of another length changes the width without any change to the
    // layout table.
    EXPECT_EQ(win::BoxOf(PartOf(part)).width, size.cx + 24) << static_cast<int>(part);
  }
}

// The last argument names the instances after their tag, such as "ru"; the names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modules, WizardLanguages,
                         // The English module declares 255 (not known): its font takes Windows-1252's set.
                         ::testing::Values(LanguageCase{Language::English, "en", ANSI_CHARSET,
                                                        "Preparation for Sylv 2.8.7d.202 setup"},
                                           LanguageCase{Language::Russian, "ru", 204,
                                                        "Подготовка к установке программы Силв 2.8.7d.202"},
                                           LanguageCase{Language::Japanese, "ja", 128,
                                                        "Sylv 2.8.7d.202 (\x90X\x82\xCC\x8A\xC2\x8B\xAB\x89\xB9) "
                                                        "\x82\xCC\x83Z\x83\x62\x83g\x83\x41\x83\x62\x83v\x82\xCC"
                                                        "\x8F\x80\x94\xF5"}),
                         [](const auto& info) { return std::string(info.param.tag); });

// ---- pictures

bool ArtIsLinked() { return ::FindResourceA(nullptr, "BRANDIMAGE", RT_BITMAP) != nullptr; }

TEST_F(WizardEnglish, ThePicturesAreOnTheForm) {
  // Skipping, not failing, keeps the remaining tests usable in a program built without the art.
  if (!ArtIsLinked()) GTEST_SKIP() << "the art resources are not linked into this program";
  EXPECT_TRUE(::SendMessageA(Form(), WM_GETICON, ICON_BIG, 0));
  Pump();
  ::UpdateWindow(Form());
  // The brand picture's corner shows the form beneath it; its middle shows the landscape.
  wizard_testing::WindowPicture picture = wizard_testing::CaptureWindow(Form());
  // The brand picture covers the form's first 64 x 64 pixels, so both points lie within it: (0, 0)
  // at its corner and (32, 20) well inside.
  EXPECT_EQ(picture.ClientPixel(0, 0), ::GetSysColor(COLOR_BTNFACE));
  EXPECT_NE(picture.ClientPixel(32, 20), ::GetSysColor(COLOR_BTNFACE));
}

}  // namespace
