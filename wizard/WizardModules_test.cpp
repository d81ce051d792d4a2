// The wizard with each of the sixteen shipped language modules: on both pages every visible text
// fits its part, lies inside the form and has a glyph for each character in its part's font; on a
// display of 96 dpi and, in suites named for the DPI (run by winerun on a display of that DPI), of
// 120, 144 and 192.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Dpi.h"
#include "runtime/DpiScale.h"
#include "runtime/Window.h"
#include "tests/unit/WizardFixture.h"
#include "tests/unit/WizardScreenshot.h"
#include "wizard/SylvSetupForm.h"

namespace {

using setup::Part;

struct ShippedCase {
  const char* file;
  LCID lcid;
  const char* tag;
};

const ShippedCase kShipped[] = {
    {"english.lng", 1033, "english"},       {"russian.lng", 1049, "russian"},
    {"ukrainian.lng", 1058, "ukrainian"},   {"belarussian.lng", 1059, "belarusian"},
    {"bulgarian.lng", 1026, "bulgarian"},   {"serbian.lng", 3098, "serbian"},
    {"czech.lng", 1029, "czech"},           {"polish.lng", 1045, "polish"},
    {"german.lng", 1031, "german"},         {"french.lng", 1036, "french"},
    {"italian.lng", 1040, "italian"},       {"spanish.lng", 1034, "spanish"},
    {"portugues_br.lng", 1046, "portuguese"}, {"japanese.lng", 1041, "japanese"},
    {"korean.lng", 1042, "korean"},         {"Simplified_Chinese.lng", 2052, "chinese"},
};

void PrintTo(const ShippedCase& c, std::ostream* out) { *out << c.file; }

struct ModuleAtDpi {
  ShippedCase module;
  UINT dpi;
};

void PrintTo(const ModuleAtDpi& c, std::ostream* out) { *out << c.module.file << " at " << c.dpi << " dpi"; }

const char* const kPartNames[] = {
    "TitleLabel",       "BrandImage",  "PreLicenceLabel",     "LicenceMemo", "LicenceCheckBox",
    "BottomPanel",      "CancelBitBtn", "NextBitBtn",         "AdvancedGroupBox", "DesktopIconCheckBox",
    "RunCheckBox",      "PathLabel",   "PathLabeledEdit",     "PathBitBtn",
};

// How a part shows its caption, and so what room the caption needs.
enum class Shows { Nothing, OneLine, Wrapped };

struct CaptionRule {
  Part part;
  Shows shows;
  int room;  // pixels of the part's width that the caption cannot use
};

// At 96 dpi a check box's box and gap take 18 pixels; a picture button's caption sits beside its
// picture (18 or 16 pixels and 4 apart) inside the focus mark, 4 pixels in from each side; a group
// box's caption starts 10 pixels in and has 2 pixels of space after it. All of it scales with the DPI.
const CaptionRule kRules[] = {
    {Part::TitleLabel, Shows::Wrapped, 0},         {Part::PreLicenceLabel, Shows::Wrapped, 0},
    {Part::LicenceMemo, Shows::Nothing, 0},        {Part::LicenceCheckBox, Shows::OneLine, 18},
    {Part::CancelBitBtn, Shows::OneLine, 18 + 4 + 8}, {Part::NextBitBtn, Shows::OneLine, 16 + 4 + 8},
    {Part::AdvancedGroupBox, Shows::OneLine, 12}, {Part::DesktopIconCheckBox, Shows::OneLine, 18},
    {Part::RunCheckBox, Shows::OneLine, 18},       {Part::PathLabel, Shows::OneLine, 0},
    {Part::PathLabeledEdit, Shows::Nothing, 0},    {Part::PathBitBtn, Shows::OneLine, 8},
};

std::string Hex(unsigned value) {
  char text[16];
  snprintf(text, sizeof text, "U+%04X", value);
  return text;
}

// The size of `text` drawn in `font`: on one line, or word-wrapped and centred `width` pixels wide.
SIZE Measure(HFONT font, const std::wstring& text, Shows shows, int width) {
  HDC dc = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, font);
  RECT r{0, 0, width, 0};
  UINT flags = shows == Shows::Wrapped ? DT_CENTER | DT_WORDBREAK : DT_SINGLELINE;
  ::DrawTextW(dc, text.data(), static_cast<int>(text.size()), &r, flags | DT_NOPREFIX | DT_CALCRECT);
  ::SelectObject(dc, old);
  ::ReleaseDC(nullptr, dc);
  return {r.right - r.left, r.bottom - r.top};
}

// The characters of `text` that `font` has no glyph for.
std::vector<unsigned> MissingGlyphs(HFONT font, const std::wstring& text) {
  std::wstring shown;
  for (wchar_t c : text)
    if (c >= 0x20) shown += c;
  std::vector<WORD> glyphs(shown.size());
  HDC dc = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, font);
  DWORD got = ::GetGlyphIndicesW(dc, shown.data(), static_cast<int>(shown.size()), glyphs.data(),
                                 GGI_MARK_NONEXISTING_GLYPHS);
  ::SelectObject(dc, old);
  ::ReleaseDC(nullptr, dc);
  std::vector<unsigned> missing;
  if (got == GDI_ERROR) return {0xFFFF};
  for (size_t i = 0; i < shown.size(); ++i)
    if (glyphs[i] == 0xFFFF) missing.push_back(shown[i]);
  return missing;
}

class WizardModules : public wizard_testing::WizardTest, public ::testing::WithParamInterface<ModuleAtDpi> {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    ASSERT_EQ(win::SystemDpi(), GetParam().dpi) << "the display of this test is not of its DPI";
    UseShippedModule(GetParam().module.file, GetParam().module.lcid);
    OpenWizard();
    ASSERT_EQ(Wizard().Dpi(), GetParam().dpi);
  }

  // What is wrong with the visible texts of the page shown, one line for each fault.
  std::vector<std::string> Faults() {
    std::vector<std::string> faults;
    RECT client;
    ::GetClientRect(Form(), &client);
    ::MapWindowPoints(Form(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    for (int i = 0; i < setup::kPartCount; ++i) {
      HWND part = PartOf(static_cast<Part>(i));
      if (!::IsWindowVisible(part)) continue;
      std::string name = kPartNames[i];
      RECT r;
      ::GetWindowRect(part, &r);
      if (r.left < client.left || r.top < client.top || r.right > client.right || r.bottom > client.bottom)
        faults.push_back(name + " lies outside the form");
      std::wstring text = win::WideWindowText(part);
      if (text.empty()) continue;
      HFONT font = win::FontOf(part);
      std::string missing;
      for (unsigned c : MissingGlyphs(font, text)) missing += " " + Hex(c);
      if (!missing.empty()) faults.push_back(name + " has no glyph for" + missing);
      for (const CaptionRule& rule : kRules) {
        if (rule.part != static_cast<Part>(i) || rule.shows == Shows::Nothing) continue;
        int width = r.right - r.left, height = r.bottom - r.top;
        SIZE need = Measure(font, text, rule.shows, width);
        int room = win::Scaled(rule.room, GetParam().dpi);
        if (need.cx + room > width)
          faults.push_back(name + " is " + std::to_string(width) + " wide for a caption of " +
                           std::to_string(need.cx) + " and " + std::to_string(room));
        if (need.cy > height)
          faults.push_back(name + " is " + std::to_string(height) + " high for a caption of " +
                           std::to_string(need.cy));
      }
    }
    return faults;
  }

  // The share of the licence text's area that shows the window colour of a text box.
  double LicenceAreaInWindowColour(const wizard_testing::WindowPicture& picture) {
    win::Box memo = win::BoxOf(PartOf(Part::LicenceMemo));
    int white = 0, all = 0;
    for (int y = memo.y + 4; y < memo.y + memo.height - 4; y += 3)
      for (int x = memo.x + 4; x < memo.x + memo.width - 24; x += 3, ++all)
        white += picture.ClientPixel(x, y) == ::GetSysColor(COLOR_WINDOW);
    return all ? static_cast<double>(white) / all : 0;
  }
};

TEST_P(WizardModules, BothPagesShowEveryTextWholeWithItsGlyphs) {
  std::string name = std::string("wizard-") + GetParam().module.tag;
  if (GetParam().dpi != win::kDesignDpi) name += "-" + std::to_string(GetParam().dpi) + "dpi";
  EXPECT_EQ(Faults(), std::vector<std::string>{}) << "licence page";
  wizard_testing::WindowPicture licence = Screenshot(name + "-licence.bmp");
  EXPECT_GT(LicenceAreaInWindowColour(licence), 0.5) << "the saved licence page shows no licence text";
  GoToOptions();
  EXPECT_EQ(Faults(), std::vector<std::string>{}) << "options page";
  wizard_testing::WindowPicture options = Screenshot(name + "-options.bmp");
  // Only the folder field is white there now.
  EXPECT_LT(LicenceAreaInWindowColour(options), 0.2) << "the saved options page still shows the licence text";
}

std::vector<ModuleAtDpi> AtDpi(UINT dpi) {
  std::vector<ModuleAtDpi> cases;
  for (const ShippedCase& module : kShipped) cases.push_back({module, dpi});
  return cases;
}

std::string TagOf(const ::testing::TestParamInfo<ModuleAtDpi>& info) { return info.param.module.tag; }

INSTANTIATE_TEST_SUITE_P(Shipped, WizardModules, ::testing::ValuesIn(AtDpi(96)), TagOf);
INSTANTIATE_TEST_SUITE_P(Dpi120, WizardModules, ::testing::ValuesIn(AtDpi(120)), TagOf);
INSTANTIATE_TEST_SUITE_P(Dpi144, WizardModules, ::testing::ValuesIn(AtDpi(144)), TagOf);
INSTANTIATE_TEST_SUITE_P(Dpi192, WizardModules, ::testing::ValuesIn(AtDpi(192)), TagOf);

}  // namespace
