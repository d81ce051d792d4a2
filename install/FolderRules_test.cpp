// Tests of the folder rules: what may be removed or hold an installation, and which Shell Folders
// values are sound.
#include "install/FolderRules.h"

#include <gtest/gtest.h>

namespace {

TEST(MayRemoveFolder, NeverTheSystemsFoldersARootOrAProfile) {
  install::ProtectedFolders kept;
  kept.folders = {"C:\\Windows", "C:\\Program Files", "C:\\Program Files (x86)\\", "C:\\Users\\Ann",
                  "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\", "", "D:\\\xC9t\xE9"};
  kept.profileRoots = {"C:\\Users"};
  struct Case {
    const char* folder;
    bool mayGo;
  } cases[] = {
      {"C:\\Program Files\\Sylv\\", true},
      {"C:\\Program Files\\Sylv", true},
      {"D:\\Sound\\Sylv\\language\\", true},
      {"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Sylv\\", true},
      {"C:\\Users\\Ann\\Apps\\Sylv\\", true},
      {"\\\\host\\share\\Sylv\\", true},
      // Drive and share roots, and paths that are not full.
      {"C:\\", false},
      {"c:", false},
      {"\\\\host\\share\\", false},
      {"\\\\host\\", false},
      {"Sylv\\", false},
      {"\\Sylv\\", false},
      {"", false},
      // The protected folders themselves, in any letter case, and the folders above them.
      {"C:\\Windows\\", false},
      {"D:\\\xE9T\xC9\\", false},  // "Été" of Windows-1252 as "éTÉ"
      {"c:\\windows", false},
      {"C:\\PROGRAM FILES\\", false},
      {"C:\\Program Files (x86)", false},
      {"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\", false},
      {"C:\\ProgramData\\Microsoft\\", false},
      // Every profile, and the folder of the profiles.
      {"C:\\Users\\", false},
      {"C:\\Users\\Bob\\", false},
      {"C:\\Users\\Public", false},
      // Other spellings of a folder that the comparisons above would not see.
      {"C:\\Windows\\System32\\..\\", false},
      {"C:\\Program Files\\.\\", false},
      {"C:\\Program Files\\\\Sylv\\", false},
      {"C:/Windows/", false},
      {"\\\\?\\C:\\Windows\\", false},
      {"\\\\.\\C:\\Program Files\\Sylv\\", false},
  };
  for (const Case& c : cases) EXPECT_EQ(install::MayRemoveFolder(c.folder, kept), c.mayGo) << c.folder;
}

// The folder rules of an installation: a previous one from the Uninstall entry, the uninstaller's own. An
// installation that keeps its record may lie inside the user's known folders; none lies in the system's.
TEST(MayHoldInstallation, NamesTheProductAndLiesOutsideEveryoneElsesFoldersOrWithItsRecordOutsideTheSystems) {
  install::ProtectedFolders kept;
  kept.folders = {"C:\\Program Files", "C:\\Users\\Ann", "C:\\ProgramData"};
  kept.systemTrees = {"C:\\Windows", "C:\\Windows\\System32", ""};
  kept.trees = {"C:\\Windows", "C:\\Windows\\System32", "C:\\Users\\Ann\\Documents", "C:\\Users\\Ann\\AppData\\Roaming", ""};
  kept.profileRoots = {"C:\\Users"};
  struct Case {
    const char* folder;
    bool holds, holdsRecorded;
  } cases[] = {
      {"C:\\Program Files\\Sylv\\", true, true},
      {"c:\\program files\\SYLV", true, true},
      {"D:\\Sound\\Sylv\\", true, true},
      {"C:\\Sylvan Sounds\\", true, true},
      {"C:\\ProgramData\\Sylv\\", true, true},
      {"C:\\Users\\Ann\\Apps\\Sylv\\", true, true},
      {"\\\\host\\share\\Sylv\\", true, true},
      // Not the product's name.
      {"C:\\Program Files\\Other\\", false, false},
      // Inside the system's folders, at any depth: never.
      {"C:\\Windows\\Sylv\\", false, false},
      {"C:\\Windows\\System32\\Sylv\\", false, false},
      {"c:\\WINDOWS\\sylv", false, false},
      // Inside the user's own folders, at any depth: only with its record.
      {"C:\\Users\\Ann\\Documents\\Sylv\\", false, true},
      {"c:\\users\\ann\\documents\\old\\sylv\\", false, true},
      {"C:\\Users\\Ann\\AppData\\Roaming\\Sylv\\", false, true},
      // Roots, protected folders, profiles and what is above them: never.
      {"C:\\", false, false},
      {"C:\\Sylv\\..\\", false, false},
      {"C:\\Users\\Sylv\\", false, false},
      {"C:\\Users\\", false, false},
      {"Sylv\\", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(install::MayHoldInstallation(c.folder, kept), c.holds) << c.folder;
    EXPECT_EQ(install::MayHoldRecordedInstallation(c.folder, kept), c.holdsRecorded) << c.folder;
  }
  // A known folder itself is never removed, whatever its name: a user called Sylvia has her own Documents.
  kept.folders.push_back("C:\\Users\\Sylvia");
  kept.trees.push_back("C:\\Users\\Sylvia\\Documents");
  for (const char* folder : {"C:\\Users\\Sylvia\\", "C:\\Users\\Sylvia\\Documents\\"})
    EXPECT_FALSE(install::MayHoldRecordedInstallation(folder, kept)) << folder;
  EXPECT_TRUE(install::MayHoldRecordedInstallation("C:\\Users\\Sylvia\\Documents\\Sounds\\", kept));
}

TEST(IsSoundShellFolder, OnlyItsKnownFolderOrAFolderThatMayGo) {
  const std::string programs = "C:\\Users\\Ann\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs";
  install::ProtectedFolders kept;
  kept.folders = {"C:\\Program Files", "C:\\Users\\Ann"};
  kept.trees = {"C:\\Windows", "C:\\Users\\Ann\\Documents", programs, programs + "\\Startup"};
  kept.profileRoots = {"C:\\Users"};
  const std::string installDir = "C:\\Apps\\Sylv\\";
  struct Case {
    std::string value;
    bool sound;
  } cases[] = {
      {programs, true},
      {programs + "\\", true},
      {"c:\\users\\ann\\appdata\\roaming\\microsoft\\windows\\start menu\\programs", true},
      {"D:\\Menus", true},
      {"C:\\Users\\Ann\\Documents\\Menus", true},
      // A root, a relative or unplainly written path.
      {"C:\\", false},
      {"C:", false},
      {"Programs", false},
      {programs + "\\..", false},
      {"C:/Users/Ann/AppData/Roaming/Microsoft/Windows/Start Menu/Programs", false},
      // A folder of the system or the user, or one above them.
      {"C:\\Users\\Ann\\Documents", false},
      {programs + "\\Startup", false},
      {"C:\\Program Files", false},
      {"C:\\Windows", false},
      {"C:\\Users", false},
      {"C:\\Users\\Ann", false},
      // The installation folder and what lies inside it.
      {"C:\\Apps\\Sylv", false},
      {"C:\\Apps\\Sylv\\Menu\\", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(install::IsSoundShellFolder(c.value, programs, installDir, kept), c.sound) << c.value;
  EXPECT_TRUE(install::IsSoundShellFolder("C:\\Apps\\Sylvan", programs, installDir, kept));
  EXPECT_FALSE(install::IsSoundShellFolder(programs, "", installDir, kept));  // no longer its own folder
}

}  // namespace
