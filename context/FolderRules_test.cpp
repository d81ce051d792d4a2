// Tests of the folder rules: what may be removed or hold an installation, and which Shell Folders
// values are sound.
#include "context/FolderRules.h"

#include <gtest/gtest.h>

namespace {

TEST(MayRemoveFolder, NeverTheSystemsFoldersARootOrAProfile) {
  install::ProtectedFolders kept;
  kept.folders = {L"C:\\Windows", L"C:\\Program Files", L"C:\\Program Files (x86)\\", L"C:\\Users\\Ann",
                  L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\", L"", L"D:\\\u0419t\u0439"};
  kept.profileRoots = {L"C:\\Users"};
  struct Case {
    const wchar_t* folder;
    bool mayGo;
  } cases[] = {
      {L"C:\\Program Files\\Sylv\\", true},
      {L"C:\\Program Files\\Sylv", true},
      {L"D:\\Sound\\Sylv\\language\\", true},
      {L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Sylv\\", true},
      {L"C:\\Users\\Ann\\Apps\\Sylv\\", true},
      {L"\\\\host\\share\\Sylv\\", true},
      // Drive and share roots, and paths that are not full.
      {L"C:\\", false},
      {L"c:", false},
      {L"\\\\host\\share\\", false},
      {L"\\\\host\\", false},
      {L"Sylv\\", false},
      {L"\\Sylv\\", false},
      {L"", false},
      // The protected folders themselves, in any letter case, and the folders above them.
      {L"C:\\Windows\\", false},
      {L"D:\\\u0439T\u0419\\", false},  // L"Été" of Windows-1252 as L"éTÉ"
      {L"c:\\windows", false},
      {L"C:\\PROGRAM FILES\\", false},
      {L"C:\\Program Files (x86)", false},
      {L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\", false},
      {L"C:\\ProgramData\\Microsoft\\", false},
      // Every profile, and the folder of the profiles.
      {L"C:\\Users\\", false},
      {L"C:\\Users\\Bob\\", false},
      {L"C:\\Users\\Public", false},
      // Other spellings of a folder that the comparisons above would not see.
      {L"C:\\Windows\\System32\\..\\", false},
      {L"C:\\Program Files\\.\\", false},
      {L"C:\\Program Files\\\\Sylv\\", false},
      {L"C:/Windows/", false},
      {L"\\\\?\\C:\\Windows\\", false},
      {L"\\\\.\\C:\\Program Files\\Sylv\\", false},
  };
  for (const Case& c : cases) EXPECT_EQ(install::MayRemoveFolder(c.folder, kept), c.mayGo) << c.folder;
}

// The folder rules of an installation: a previous one from the Uninstall entry, the uninstaller's own. An
// installation that keeps its record may lie inside the user's known folders; none lies in the system's.
TEST(MayHoldInstallation, NamesTheProductAndLiesOutsideEveryoneElsesFoldersOrWithItsRecordOutsideTheSystems) {
  install::ProtectedFolders kept;
  kept.folders = {L"C:\\Program Files", L"C:\\Users\\Ann", L"C:\\ProgramData"};
  kept.systemTrees = {L"C:\\Windows", L"C:\\Windows\\System32", L""};
  kept.trees = {L"C:\\Windows", L"C:\\Windows\\System32", L"C:\\Users\\Ann\\Documents", L"C:\\Users\\Ann\\AppData\\Roaming", L""};
  kept.profileRoots = {L"C:\\Users"};
  struct Case {
    const wchar_t* folder;
    bool holds, holdsRecorded;
  } cases[] = {
      {L"C:\\Program Files\\Sylv\\", true, true},
      {L"c:\\program files\\SYLV", true, true},
      {L"D:\\Sound\\Sylv\\", true, true},
      {L"C:\\Sylvan Sounds\\", true, true},
      {L"C:\\ProgramData\\Sylv\\", true, true},
      {L"C:\\Users\\Ann\\Apps\\Sylv\\", true, true},
      {L"\\\\host\\share\\Sylv\\", true, true},
      // Not the product's name.
      {L"C:\\Program Files\\Other\\", false, false},
      // Inside the system's folders, at any depth: never.
      {L"C:\\Windows\\Sylv\\", false, false},
      {L"C:\\Windows\\System32\\Sylv\\", false, false},
      {L"c:\\WINDOWS\\sylv", false, false},
      // Inside the user's own folders, at any depth: only with its record.
      {L"C:\\Users\\Ann\\Documents\\Sylv\\", false, true},
      {L"c:\\users\\ann\\documents\\old\\sylv\\", false, true},
      {L"C:\\Users\\Ann\\AppData\\Roaming\\Sylv\\", false, true},
      // Roots, protected folders, profiles and what is above them: never.
      {L"C:\\", false, false},
      {L"C:\\Sylv\\..\\", false, false},
      {L"C:\\Users\\Sylv\\", false, false},
      {L"C:\\Users\\", false, false},
      {L"Sylv\\", false, false},
      {L"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(install::MayHoldInstallation(c.folder, kept), c.holds) << c.folder;
    EXPECT_EQ(install::MayHoldRecordedInstallation(c.folder, kept), c.holdsRecorded) << c.folder;
  }
  // A known folder itself is never removed, whatever its name: a user called Sylvia has her own Documents.
  kept.folders.push_back(L"C:\\Users\\Sylvia");
  kept.trees.push_back(L"C:\\Users\\Sylvia\\Documents");
  for (const wchar_t* folder : {L"C:\\Users\\Sylvia\\", L"C:\\Users\\Sylvia\\Documents\\"})
    EXPECT_FALSE(install::MayHoldRecordedInstallation(folder, kept)) << folder;
  EXPECT_TRUE(install::MayHoldRecordedInstallation(L"C:\\Users\\Sylvia\\Documents\\Sounds\\", kept));
}

TEST(IsSoundShellFolder, OnlyItsKnownFolderOrAFolderThatMayGo) {
  const std::wstring programs = L"C:\\Users\\Ann\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs";
  install::ProtectedFolders kept;
  kept.folders = {L"C:\\Program Files", L"C:\\Users\\Ann"};
  kept.trees = {L"C:\\Windows", L"C:\\Users\\Ann\\Documents", programs, programs + L"\\Startup"};
  kept.profileRoots = {L"C:\\Users"};
  const std::wstring installDir = L"C:\\Apps\\Sylv\\";
  struct Case {
    std::wstring value;
    bool sound;
  } cases[] = {
      {programs, true},
      {programs + L"\\", true},
      {L"c:\\users\\ann\\appdata\\roaming\\microsoft\\windows\\start menu\\programs", true},
      {L"D:\\Menus", true},
      {L"C:\\Users\\Ann\\Documents\\Menus", true},
      // A root, a relative or unplainly written path.
      {L"C:\\", false},
      {L"C:", false},
      {L"Programs", false},
      {programs + L"\\..", false},
      {L"C:/Users/Ann/AppData/Roaming/Microsoft/Windows/Start Menu/Programs", false},
      // A folder of the system or the user, or one above them.
      {L"C:\\Users\\Ann\\Documents", false},
      {programs + L"\\Startup", false},
      {L"C:\\Program Files", false},
      {L"C:\\Windows", false},
      {L"C:\\Users", false},
      {L"C:\\Users\\Ann", false},
      // The installation folder and what lies inside it.
      {L"C:\\Apps\\Sylv", false},
      {L"C:\\Apps\\Sylv\\Menu\\", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(install::IsSoundShellFolder(c.value, programs, installDir, kept), c.sound) << c.value;
  EXPECT_TRUE(install::IsSoundShellFolder(L"C:\\Apps\\Sylvan", programs, installDir, kept));
  EXPECT_FALSE(install::IsSoundShellFolder(programs, L"", installDir, kept));  // no longer its own folder
}

}  // namespace
