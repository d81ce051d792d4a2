// Tests of the uninstaller's decisions: its mode and the files of an installation.
#include "uninstall/RemovalRules.h"

#include <gtest/gtest.h>

#include "tests/unit/ShippedFiles.h"

namespace {

using uninstall::UninstallMode;

TEST(ModeOf, OnlyTheSingleArgumentSilentcurdirIsSilent) {
  const std::wstring self = L"C:\\Program Files\\Sylv\\uninstall.exe";
  struct Case {
    const wchar_t* commandLine;
    UninstallMode mode;
  } cases[] = {
      // The Uninstall entry's value as written: unquoted, with blanks in the path.
      {L"C:\\Program Files\\Sylv\\uninstall.exe", UninstallMode::Ask},
      {L"c:\\program files\\sylv\\UNINSTALL.EXE  ", UninstallMode::Ask},
      {L"\"C:\\Program Files\\Sylv\\uninstall.exe\"", UninstallMode::Ask},
      // As the setup starts it after a move.
      {L"\"C:\\Program Files\\Sylv\\uninstall.exe\" silentcurdir", UninstallMode::Silent},
      {L"C:\\Program Files\\Sylv\\uninstall.exe SilentCurDir", UninstallMode::Silent},
      {L"c:\\program files\\sylv\\UNINSTALL.EXE silentcurdir", UninstallMode::Silent},
      {L"uninstall.exe silentcurdir", UninstallMode::Silent},
      // Anything else asks: nothing is removed without the user's word.
      {L"\"C:\\Program Files\\Sylv\\uninstall.exe\" silentcurdir now", UninstallMode::Ask},
      {L"\"C:\\Program Files\\Sylv\\uninstall.exe\" /S", UninstallMode::Ask},
      {L"\"C:\\Program Files\\Sylv\\uninstall.exe\"silentcurdirx", UninstallMode::Ask},
      {L"C:\\Program Files\\Sylv\\uninstall.exesilentcurdir", UninstallMode::Ask},
      {L"", UninstallMode::Ask},
  };
  for (const Case& c : cases) EXPECT_EQ(uninstall::ModeOf(c.commandLine, self), c.mode) << c.commandLine;
  // The own path as Windows gives it, in letters of no one code page.
  const std::wstring elsewhere = L"C:\\\u0141\u00F3d\u017A \u041F\u0440\u043E\\Sylv\\uninstall.exe";
  EXPECT_EQ(uninstall::ModeOf(elsewhere + L" silentcurdir", elsewhere), UninstallMode::Silent);
  EXPECT_EQ(uninstall::ModeOf(elsewhere, elsewhere), UninstallMode::Ask);
}

TEST(InstalledFiles, AreBothManifestsTheServiceAndTheModulesInTheFolder) {
  std::vector<std::wstring> expected;
  for (const std::string& file : testing_support::InstalledProductFiles("D:\\Sound\\Sylv\\"))
    expected.push_back(std::wstring(file.begin(), file.end()));  // the product's names are ASCII
  EXPECT_EQ(uninstall::InstalledFiles(L"D:\\Sound\\Sylv\\"), expected);
}

TEST(NamesUninstaller, ComparesTheWholeValueWithTheOwnPath) {
  const std::wstring self = L"C:\\Program Files\\Sylv\\uninstall.exe";
  struct Case {
    const wchar_t* value;
    bool names;
  } cases[] = {
      {L"C:\\Program Files\\Sylv\\uninstall.exe", true},
      {L"\"C:\\Program Files\\Sylv\\uninstall.exe\"", true},
      {L" C:\\PROGRAM FILES\\SYLV\\UNINSTALL.EXE ", true},
      // After a move the entry belongs to the new folder.
      {L"C:\\Sound\\Sylv\\uninstall.exe", false},
      {L"C:\\Program Files\\Sylv\\uninstall.exe silentcurdir", false},
      {L"C:\\Program Files\\Sylv\\", false},
      {L"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(uninstall::NamesUninstaller(c.value, self), c.names) << c.value;
  EXPECT_FALSE(uninstall::NamesUninstaller(L"", L""));
}

TEST(IsProductShortcutTarget, OnlyThePlayerAndTheUninstallerOfTheFolder) {
  const std::wstring folder = L"C:\\Program Files\\Sylv\\";
  struct Case {
    const wchar_t* target;
    bool ours;
  } cases[] = {
      {L"C:\\Program Files\\Sylv\\Sylv.exe", true},
      {L"c:\\program files\\sylv\\SYLV.EXE", true},
      {L"C:\\Program Files\\Sylv\\uninstall.exe", true},
      // Another file in the folder is the user's, or another program's of the product.
      {L"C:\\Program Files\\Sylv\\notes.txt", false},
      {L"C:\\Program Files\\Sylv\\volwake.exe", false},
      {L"C:\\Program Files\\Sylv\\language\\Sylv.exe", false},
      {L"C:\\Program Files\\Sylv2\\Sylv.exe", false},
      {L"C:\\Sound\\Sylv\\Sylv.exe", false},
      {L"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(uninstall::IsProductShortcutTarget(c.target, folder, L"Sylv"), c.ours) << c.target;
  EXPECT_TRUE(uninstall::IsProductShortcutTarget(L"C:\\Program Files\\Sylv\\Sylv.exe", L"C:\\Program Files\\Sylv", L"Sylv"));
  EXPECT_FALSE(uninstall::IsProductShortcutTarget(L"Sylv.exe", L"", L"Sylv"));
}

}  // namespace
