// Journeys of a module whose code page is not the system's: every text the user reads, read back in
// UTF-16, is the module's text decoded with the module's own code page; names made of it too.
#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "tests/driver/JourneySupport.h"
#include "tests/driver/SetupRun.h"
#include "tests/journeys/ModuleTexts.h"

namespace journey {
namespace {

const std::string kProductKey = std::string("Software\\") + SYLV_COMPANY_NAME + "\\Sylv";

const Module kRussian{"russian.lng", 1251};
const Module kJapanese{"japanese.lng", 932};
const Module kKorean{"korean.lng", 949};
// Western modules whose [LangCharSet] names no code page: the locale (French), 1 (German), 255.
const Module kWestern[] = {{"french.lng", 1252}, {"german.lng", 1252}, {"spanish.lng", 1252}, {"portugues_br.lng", 1252}};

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

// The uninstaller reads the module as the setup does: its question and its closing message come in
// the French module's code page on a Russian system too.
TEST(RuJourney, TheUninstallerOfAFrenchInstallationSpeaksFrenchFromWindows1252) {
  const Module french = kWestern[0];
  ModuleTexts texts(french);
  ExpectCompletion(InstallWith(french, texts), texts);
  Process uninstaller(GetString(HKEY_LOCAL_MACHINE, kUninstallEntry, "UninstallString"));
  ASSERT_TRUE(uninstaller.Started());
  std::vector<Box> boxes;
  for (Box box; (box = uninstaller.WaitForBox()).hwnd;) {
    boxes.push_back(box);
    Press(box, ButtonsOf(box) == "Yes/No" ? IDYES : IDOK);  // remove, and keep the settings
  }
  EXPECT_TRUE(uninstaller.WaitForExit(kStateWaitMs));
  ASSERT_EQ(boxes.size(), 3u) << ::testing::PrintToString(Describe(boxes));
  EXPECT_EQ(boxes[0].wideCaption, texts.ShownFirst("uninstcaption"));
  // Every box names the product first, then says the module's text.
  auto endsWith = [](const std::wstring& text, const std::wstring& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
  };
  EXPECT_TRUE(endsWith(boxes[0].wideText, texts.Shown(texts.Block("uninstask"))));
  EXPECT_TRUE(endsWith(boxes[1].wideText, texts.Shown(texts.Block("uninstkeepsettings"))));
  EXPECT_TRUE(endsWith(boxes[2].wideText, texts.Shown(texts.Block("uninstdone"))));
  EXPECT_NE(texts.ShownFirst("uninstcaption").find(L"\u00E9"), std::wstring::npos);
}
// An installation in a folder whose name holds "!", a newer module and a newer archive in it, the French
// module remembered on a Russian system. The modules are compared as anywhere else (only the code table
// "!codes.lng" never is): the newer module is kept after the question, which comes in the built-in Russian
// before any module is read. The question about the archive comes after the wizard, in the French module's
// own code page. Both answered No, both newer files stay.
TEST(RuJourney, TheNewerFilesQuestionsInAFolderWithABangComeInTheirLanguages) {
  const std::string folder = "C:\\Sound!\\Sylv\\";
  Process first("\"" + SetupExe() + "\" /VERYSILENT /DIR=\"" + folder + "\"");
  DWORD code = 1;
  ASSERT_TRUE(first.WaitForExit(120000, &code)) << first.Fate();
  ASSERT_EQ(code, 0u);
  std::string module = ReadBytes(folder + "language\\english.lng");
  const std::string version = "[LangVer]\r\n2871";
  ASSERT_NE(module.find(version), std::string::npos);
  module.replace(module.find(version), version.size(), "[LangVer]\r\n2999");
  WriteBytes(folder + "language\\english.lng", module);
  std::string archive = ReadBytes(folder + "syac.3bs");
  ASSERT_GT(archive.size(), 6u);
  archive[6] = static_cast<char>(archive[6] + 1);
  WriteBytes(folder + "syac.3bs", archive);
  SetString(HKEY_CURRENT_USER, kProductKey, "LangFile", kWestern[0].file);

  ModuleTexts french(kWestern[0]);
  Choices choices;
  choices.runAfterInstall = false;
  Outcome outcome = RunSetup(choices, [](const Box& box) { return ButtonsOf(box) == "Yes/No" ? IDNO : IDOK; });
  ASSERT_EQ(outcome.boxes.size(), 3u) << ::testing::PrintToString(Describe(outcome.boxes));
  EXPECT_EQ(outcome.boxes[0].wideCaption, L"Резонный вопрос");
  EXPECT_NE(outcome.boxes[0].wideText.find(L"C:\\Sound!\\Sylv\\language\\english.lng"), std::wstring::npos);
  EXPECT_EQ(outcome.boxes[1].wideCaption, french.ShownFirst("soundquest"));
  EXPECT_NE(outcome.boxes[1].wideText.find(L"C:\\Sound!\\Sylv\\syac.3bs"), std::wstring::npos);
  EXPECT_NE(outcome.boxes[1].wideText.find(L"d\u00E9j\u00E0 install\u00E9"), std::wstring::npos);
  Outcome done = outcome;
  done.boxes = {outcome.boxes[2]};
  ExpectCompletion(done, french);
  EXPECT_EQ(ReadBytes(folder + "language\\english.lng"), module);
  EXPECT_EQ(ReadBytes(folder + "syac.3bs"), archive);
}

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
