// Journeys of a module whose code page is not the system's: every text the user reads, read back in
// UTF-16, is the module's text decoded with the module's own code page; names made of it too.
#include <gtest/gtest.h>

#include <algorithm>

#include "BuildSettings.h"
#include "tests/driver/JourneySupport.h"
#include "tests/driver/SetupRun.h"

namespace journey {
namespace {

const std::string kProductKey = std::string("Software\\") + SYLV_COMPANY_NAME + "\\Sylv";

// A shipped module as this test reads it: its file, and the code page its texts are written in.
struct Module {
  const char* file;
  UINT codePage;
};
const Module kRussian{"russian.lng", 1251};
const Module kJapanese{"japanese.lng", 932};
const Module kKorean{"korean.lng", 949};
// Western modules whose [LangCharSet] names no code page: the locale (French), 1 (German), 255.
const Module kWestern[] = {{"french.lng", 1252}, {"german.lng", 1252}, {"spanish.lng", 1252}, {"portugues_br.lng", 1252}};

std::wstring Decoded(const std::string& bytes, UINT codePage) {
  std::wstring wide(bytes.size(), L'\0');
  int length = ::MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(),
                                     static_cast<int>(wide.size()));
  wide.resize(length > 0 ? length : 0);
  return wide;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
  return text;
}

bool EndsBlock(const std::string& line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
}

// The lines of the key's entry in the module file, up to the first empty line.
std::vector<std::string> Entry(const std::string& bytes, const std::string& key) {
  std::vector<std::string> lines, entry;
  for (size_t start = 0; start <= bytes.size();) {
    size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  const std::string head = "[" + key + "]";
  auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return Lower(l).rfind(head, 0) == 0; });
  for (auto line = found == lines.end() ? found : found + 1; line != lines.end() && !EndsBlock(*line); ++line)
    entry.push_back(*line);
  return entry;
}

std::string Joined(const std::vector<std::string>& lines, size_t from = 0) {
  std::string text;
  for (size_t i = from; i < lines.size(); ++i) text += (i > from ? "\r\n" : "") + lines[i];
  return text;
}

std::string Filled(std::string text, const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    size_t at = text.find("%" + std::to_string(i + 1));
    if (at == std::string::npos) break;
    text.replace(at, 2, args[i]);
  }
  return text;
}

// The module's texts as the wizard and the boxes must show them, taken from the file itself.
class ModuleTexts {
 public:
  explicit ModuleTexts(const Module& module)
      : bytes_(ReadBytes(WinPath(SYLV_SOURCE_DIR "/payload/lang/" + std::string(module.file)))),
        codePage_(module.codePage) {}
  std::string First(const std::string& key) const {
    std::vector<std::string> entry = Entry(bytes_, key);
    return entry.empty() ? "" : entry.front();
  }
  std::string Block(const std::string& key, size_t from = 0) const { return Joined(Entry(bytes_, key), from); }
  std::wstring Shown(const std::string& bytes) const { return Decoded(bytes, codePage_); }
  std::wstring ShownFirst(const std::string& key) const { return Shown(First(key)); }

 private:
  std::string bytes_;
  UINT codePage_;
};

// Every text of one wizard page, compared with the module's.
void ExpectPage(HWND form, bool optionsPage, const ModuleTexts& m) {
  const std::string name = m.First("progname");
  EXPECT_EQ(WideTextOf(form), m.Shown(name));
  const std::string description = Filled(m.Block("progdescr0"), {"2.8.7d.202"});
  EXPECT_EQ(WideTextOf(Part(form, kTitleLabel)),
            m.Shown(Filled(m.First("prelicence"), {name + " 2.8.7d.202", description})));
  EXPECT_EQ(WideTextOf(Part(form, kCancelBitBtn)), m.ShownFirst("cancel"));
  EXPECT_EQ(WideTextOf(Part(form, kNextBitBtn)), m.ShownFirst("next"));
  if (!optionsPage) {
    EXPECT_EQ(WideTextOf(Part(form, kPreLicenceLabel)), m.Shown(m.Block("prelicence", 1)));
    EXPECT_EQ(WideTextOf(Part(form, kLicenceMemo)), m.Shown(m.Block("licencetext")));
    EXPECT_EQ(WideTextOf(Part(form, kLicenceCheckBox)), m.ShownFirst("postlicence"));
    return;
  }
  EXPECT_EQ(WideTextOf(Part(form, kAdvancedGroupBox)), m.ShownFirst("installoptions"));
  EXPECT_EQ(WideTextOf(Part(form, kPathLabel)), m.ShownFirst("sylvfolder"));
  EXPECT_EQ(WideTextOf(Part(form, kDesktopIconCheckBox)), m.ShownFirst("desktopshortcut"));
  EXPECT_EQ(WideTextOf(Part(form, kRunCheckBox)), m.ShownFirst("runafterinstall"));
}

// Runs a whole installation with the module chosen and checks both pages of the wizard on the way.
Outcome InstallWith(const Module& module, const ModuleTexts& texts) {
  SetString(HKEY_CURRENT_USER, kProductKey, "LangFile", module.file);
  Choices choices;
  choices.runAfterInstall = false;
  int pages = 0;
  choices.onPage = [&](HWND form, bool optionsPage) {
    ++pages;
    ExpectPage(form, optionsPage, texts);
  };
  Outcome outcome = RunSetup(choices);
  EXPECT_EQ(pages, 2);
  EXPECT_TRUE(outcome.ended);
  return outcome;
}

// The completion message: the module's text with the product, in the module's box language.
void ExpectCompletion(const Outcome& outcome, const ModuleTexts& m) {
  ASSERT_EQ(outcome.boxes.size(), 1u);
  std::string product = m.First("progname") + " 2.8.7d.202\r\n" + m.First("progdescr0");
  EXPECT_EQ(outcome.boxes[0].wideText, m.Shown(Filled(m.First("installdone"), {product})));
  EXPECT_EQ(outcome.boxes[0].wideCaption, L"Sylv");
}

// The product's two Start-menu shortcuts bear the module's names, decoded as the user reads them. Their
// folder is named before any module is read, in the built-in language: "Силв" on a Russian system.
void ExpectMenuShortcuts(const ModuleTexts& m, const std::wstring& folder = L"Sylv") {
  std::wstring menu = Decoded(ShellFolder(HKEY_LOCAL_MACHINE, "Common Programs"), CP_ACP) + folder + L"\\";
  for (const char* key : {"uninstall", "progname"}) {
    std::wstring link = menu + m.ShownFirst(key) + L".lnk";
    EXPECT_NE(::GetFileAttributesW(link.c_str()), INVALID_FILE_ATTRIBUTES) << key;
  }
}

// On a system whose code page is not theirs, each Western module shows, names and reports its texts
// in Windows-1252, in one prefix after the other.
void ExpectWesternModulesRight(const std::wstring& menuFolder = L"Sylv") {
  for (const Module& module : kWestern) {
    SCOPED_TRACE(module.file);
    ModuleTexts texts(module);
    ExpectCompletion(InstallWith(module, texts), texts);
    ExpectMenuShortcuts(texts, menuFolder);
  }
}

TEST(RuJourney, WesternModulesOnARussianSystemShowTheirTextsFromWindows1252) { ExpectWesternModulesRight(L"Силв"); }
TEST(JaJourney, WesternModulesOnAJapaneseSystemShowTheirTextsFromWindows1252) { ExpectWesternModulesRight(); }
TEST(KoJourney, WesternModulesOnAKoreanSystemShowTheirTextsFromWindows1252) { ExpectWesternModulesRight(); }

TEST(EnJourney, TheRussianModuleOnAWesternSystemShowsAndNamesEverythingInCyrillic) {
  ModuleTexts texts(kRussian);
  Outcome outcome = InstallWith(kRussian, texts);
  ExpectCompletion(outcome, texts);
  ExpectMenuShortcuts(texts);
  EXPECT_EQ(texts.ShownFirst("uninstall"), L"Удаление программы");
  EXPECT_EQ(outcome.progressCaptions.size(), 2u);
}

TEST(EnJourney, TheJapaneseModuleOnAWesternSystemShowsItsTextsFromShiftJis) {
  ModuleTexts texts(kJapanese);
  ExpectCompletion(InstallWith(kJapanese, texts), texts);
}

TEST(EnJourney, TheKoreanModuleOnAWesternSystemShowsItsTextsFromItsCodePage) {
  ModuleTexts texts(kKorean);
  ExpectCompletion(InstallWith(kKorean, texts), texts);
}

// A Russian system: the built-in texts are Russian, the chosen Korean module still shows as Korean.
TEST(RuJourney, TheKoreanModuleOnARussianSystemShowsItsTextsFromItsCodePage) {
  ModuleTexts texts(kKorean);
  ExpectCompletion(InstallWith(kKorean, texts), texts);
}

}  // namespace
}  // namespace journey
