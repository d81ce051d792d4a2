// Tests of the uninstaller's decisions: its mode and the files of an installation.
#include "uninstall/RemovalRules.h"

#include <gtest/gtest.h>

#include "tests/unit/ShippedFiles.h"

namespace {

using uninstall::UninstallMode;

TEST(ModeOf, OnlyTheSingleArgumentSilentcurdirIsSilent) {
  const std::string self = "C:\\Program Files\\Sylv\\uninstall.exe";
  struct Case {
    const char* commandLine;
    UninstallMode mode;
  } cases[] = {
      // The Uninstall entry's value as written: unquoted, with blanks in the path.
      {"C:\\Program Files\\Sylv\\uninstall.exe", UninstallMode::Ask},
      {"c:\\program files\\sylv\\UNINSTALL.EXE  ", UninstallMode::Ask},
      {"\"C:\\Program Files\\Sylv\\uninstall.exe\"", UninstallMode::Ask},
      // As the setup starts it after a move.
      {"\"C:\\Program Files\\Sylv\\uninstall.exe\" silentcurdir", UninstallMode::Silent},
      {"C:\\Program Files\\Sylv\\uninstall.exe SilentCurDir", UninstallMode::Silent},
      {"c:\\program files\\sylv\\UNINSTALL.EXE silentcurdir", UninstallMode::Silent},
      {"uninstall.exe silentcurdir", UninstallMode::Silent},
      // Anything else asks: nothing is removed without the user's word.
      {"\"C:\\Program Files\\Sylv\\uninstall.exe\" silentcurdir now", UninstallMode::Ask},
      {"\"C:\\Program Files\\Sylv\\uninstall.exe\" /S", UninstallMode::Ask},
      {"\"C:\\Program Files\\Sylv\\uninstall.exe\"silentcurdirx", UninstallMode::Ask},
      {"C:\\Program Files\\Sylv\\uninstall.exesilentcurdir", UninstallMode::Ask},
      {"", UninstallMode::Ask},
  };
  for (const Case& c : cases) EXPECT_EQ(uninstall::ModeOf(c.commandLine, self), c.mode) << c.commandLine;
}

TEST(InstalledFiles, AreBothManifestsTheServiceAndTheModulesInTheFolder) {
  EXPECT_EQ(uninstall::InstalledFiles("D:\\Sound\\Sylv\\"), testing_support::InstalledProductFiles("D:\\Sound\\Sylv\\"));
}

TEST(NamesUninstaller, ComparesTheWholeValueWithTheOwnPath) {
  const std::string self = "C:\\Program Files\\Sylv\\uninstall.exe";
  struct Case {
    const char* value;
    bool names;
  } cases[] = {
      {"C:\\Program Files\\Sylv\\uninstall.exe", true},
      {"\"C:\\Program Files\\Sylv\\uninstall.exe\"", true},
      {" C:\\PROGRAM FILES\\SYLV\\UNINSTALL.EXE ", true},
      // After a move the entry belongs to the new folder.
      {"C:\\Sound\\Sylv\\uninstall.exe", false},
      {"C:\\Program Files\\Sylv\\uninstall.exe silentcurdir", false},
      {"C:\\Program Files\\Sylv\\", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(uninstall::NamesUninstaller(c.value, self), c.names) << c.value;
  EXPECT_FALSE(uninstall::NamesUninstaller("", ""));
}

TEST(IsProductShortcutTarget, OnlyThePlayerAndTheUninstallerOfTheFolder) {
  const std::string folder = "C:\\Program Files\\Sylv\\";
  struct Case {
    const char* target;
    bool ours;
  } cases[] = {
      {"C:\\Program Files\\Sylv\\Sylv.exe", true},
      {"c:\\program files\\sylv\\SYLV.EXE", true},
      {"C:\\Program Files\\Sylv\\uninstall.exe", true},
      // Another file in the folder is the user's, or another program's of the product.
      {"C:\\Program Files\\Sylv\\notes.txt", false},
      {"C:\\Program Files\\Sylv\\volwake.exe", false},
      {"C:\\Program Files\\Sylv\\language\\Sylv.exe", false},
      {"C:\\Program Files\\Sylv2\\Sylv.exe", false},
      {"C:\\Sound\\Sylv\\Sylv.exe", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(uninstall::IsProductShortcutTarget(c.target, folder, "Sylv"), c.ours) << c.target;
  EXPECT_TRUE(uninstall::IsProductShortcutTarget("C:\\Program Files\\Sylv\\Sylv.exe", "C:\\Program Files\\Sylv", "Sylv"));
  EXPECT_FALSE(uninstall::IsProductShortcutTarget("Sylv.exe", "", "Sylv"));
}

}  // namespace
