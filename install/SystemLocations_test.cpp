// Tests of the system locations and the previous installation, in a registry sandbox.
#include "install/SystemLocations.h"

#include <gtest/gtest.h>

#include <vector>

#include "context/SetupContext.h"
#include "runtime/FileSystem.h"
#include "runtime/Win32.h"
#include "tests/unit/BoxRecorder.h"
#include "tests/unit/RegistrySandbox.h"

namespace {

using testing_support::RegistrySandbox;

// The key paths are written out in full, so that the tests do not take them from the code they
// check. The last part of both Uninstall paths has to equal the ProgName set in SetUp, because
// PreviousInstallDir appends ProgName to the key it is given.
const char* const kCurrentVersion = "Software\\Microsoft\\Windows\\CurrentVersion";
const char* const kShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char* const kUninstall = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Sylv";
// Wow6432UninstallKey must arrive at this path: it puts "WOW6432Node\" right after the first
// backslash, so "Software\Microsoft\..." becomes "Software\WOW6432Node\Microsoft\...".
const char* const kWowUninstall = "Software\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Sylv";


// Each test starts from a complete set of folder values and no Uninstall entry, changes what it is
// about, and then calls FindSystemLocations, which clears found_ and sets InstallDir anew. That is
// why one test can call it several times.
class SystemLocationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setup::ProgName = setup::ProgCaptionEng = "Sylv";
    setup::ProgCaptionRus = "Силв";
    setup::RunningWindows.win64 = true;  // the run's keys in the 64-bit view
    RegistrySandbox::SetString(HKEY_LOCAL_MACHINE, kCurrentVersion, "ProgramFilesDir", "C:\\Program Files");
    RegistrySandbox::SetString(HKEY_LOCAL_MACHINE, kShellFolders, "Common Desktop", "C:\\users\\Public\\Desktop");
    RegistrySandbox::SetString(HKEY_LOCAL_MACHINE, kShellFolders, "Common Programs", "C:\\ProgramData\\Programs");
    // This value alone already ends with a backslash; the expected "Programs\Sylv\" shows that a
    // second one is not added, while the other values get theirs on reading.
    RegistrySandbox::SetString(HKEY_CURRENT_USER, kShellFolders, "Programs", "C:\\users\\me\\Programs\\");
    RegistrySandbox::SetString(HKEY_CURRENT_USER, kShellFolders, "Startup", "C:\\users\\me\\Startup");
  }
  // Both flags are globals that outlive the fixture, so a test that runs later would inherit them.
  void TearDown() override {
    setup::RunningWindows.win64 = false;
    setup::UseRussian = false;
  }
  RegistrySandbox sandbox_;
  testing_support::BoxRecorder boxes_;
  setup::SystemLocations found_;
};

TEST_F(SystemLocationsTest, FindsTheFoldersOfAFreshSystem) {
  ASSERT_TRUE(setup::FindSystemLocations(found_));
  EXPECT_TRUE(setup::IsDrivePath(found_.programFiles));
  EXPECT_EQ(setup::InstallDir, L"C:\\Program Files\\Sylv\\");
  EXPECT_EQ(found_.commonDesktop, L"C:\\users\\Public\\Desktop\\");
  EXPECT_EQ(found_.startup, L"C:\\users\\me\\Startup\\");
  // The Cyrillic caption stays Cyrillic in the names made with the W functions.
  EXPECT_EQ(found_.menuFolder, L"C:\\ProgramData\\Programs\\Sylv\\");
  // Both user folders are filled whatever the interface language is; UseRussian decides only the
  // caption in menuFolder.
  EXPECT_EQ(found_.userMenuFolderEng, L"C:\\users\\me\\Programs\\Sylv\\");
  EXPECT_EQ(found_.userMenuFolderRus, L"C:\\users\\me\\Programs\\Силв\\");
  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(SystemLocationsTest, RussianMenuFolderAndTheUsersProgramsWhenCommonIsMissing) {
  setup::UseRussian = true;
  ::RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, kShellFolders, "Common Programs");
  ASSERT_TRUE(setup::FindSystemLocations(found_));
  // The missing common folder is replaced by the user's Programs before the menu folders are
  // named, and UseRussian then picks the Cyrillic caption.
  EXPECT_EQ(found_.menuFolder, L"C:\\users\\me\\Programs\\Силв\\");
}

// Folders and a previous installation outside the system's code page keep every letter (set as UTF-16,
// as Windows keeps them): a look-alike would name folders that are not there.
void SetWide(HKEY root, const char* key, const wchar_t* name, const std::wstring& value) {
  HKEY opened = nullptr;
  // The 64-bit view has to match win64 in SetUp, or a 32-bit test program would write where the
  // run does not look. A failed assertion leaves only this helper, not the test that called it.
  ASSERT_EQ(::RegCreateKeyExA(root, key, 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, &opened, nullptr),
            ERROR_SUCCESS);
  ::RegSetValueExW(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  ::RegCloseKey(opened);
}

TEST_F(SystemLocationsTest, FoldersOfAnyLettersStayAsWindowsNamesThem) {
  // Polish and Cyrillic letters together: no legacy Windows code page holds both, so a detour
  // through narrow text would spoil at least one of the paths.
  const std::wstring menu = L"C:\\users\\\u0141ukasz\\Menu \u0141ukasza\\Programy";
  const std::wstring previous = L"D:\\\u041F\u0440\u043E\u0433\u0440\u0430\u043C\u043C\u044B\\Sylv\\";
  SetWide(HKEY_LOCAL_MACHINE, kShellFolders, L"Common Programs", menu);
  SetWide(HKEY_CURRENT_USER, kShellFolders, L"Startup", L"C:\\users\\\u0141ukasz\\Autostart");
  SetWide(HKEY_LOCAL_MACHINE, kUninstall, L"UninstallString", previous + L"uninstall.exe");
  ASSERT_TRUE(setup::FindSystemLocations(found_));
  EXPECT_EQ(found_.menuFolder, menu + L"\\Sylv\\");
  EXPECT_EQ(found_.startup, L"C:\\users\\\u0141ukasz\\Autostart\\");
  EXPECT_EQ(setup::InstallDir, previous);
}

TEST_F(SystemLocationsTest, WithoutTheStartMenuFoldersTheMenuFoldersAreUnknown) {
  for (const char* programs : {"<missing>", ""}) {
    SCOPED_TRACE(programs);
    ::RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, kShellFolders, "Common Programs");
    // "<missing>" is only a marker for deleting the value, while "" stores an empty one.
    // ReadUserFolder turns both into an empty folder, which is not a failure, so the search still
    // succeeds and just leaves the menu folders empty.
    if (std::string(programs) == "<missing>")
      ::RegDeleteKeyValueA(HKEY_CURRENT_USER, kShellFolders, "Programs");
    else
      RegistrySandbox::SetString(HKEY_CURRENT_USER, kShellFolders, "Programs", programs);
    ASSERT_TRUE(setup::FindSystemLocations(found_));
    EXPECT_EQ(found_.menuFolder, L"");
    EXPECT_EQ(found_.userMenuFolderEng, L"");
    EXPECT_EQ(found_.userMenuFolderRus, L"");
  }
  // The all-users folder alone still gives the product's menu folder.
  RegistrySandbox::SetString(HKEY_LOCAL_MACHINE, kShellFolders, "Common Programs", "C:\\ProgramData\\Programs");
  // Programs is still the empty value from the last pass of the loop, so the user's menu folders
  // stay unknown here.
  ASSERT_TRUE(setup::FindSystemLocations(found_));
  EXPECT_EQ(found_.menuFolder, L"C:\\ProgramData\\Programs\\Sylv\\");
  EXPECT_EQ(found_.userMenuFolderEng, L"");
}

TEST_F(SystemLocationsTest, ProgramFilesMustBeADrivePath) {
  struct Case { const char* value; bool ok; };
  // Only a ":\" at index 1 counts: "CC:\x" has it at index 2, and the share and the relative path
  // have none.
  for (Case c : {Case{"C:\\Program Files", true}, Case{"\\\\server\\share\\Programs", false}, Case{"", false},
                 Case{"Program Files", false}, Case{"CC:\\x", false}}) {
    RegistrySandbox::SetString(HKEY_LOCAL_MACHINE, kCurrentVersion, "ProgramFilesDir", c.value);
    // An unusable program files folder does not fail the search; the caller learns of it only
    // through IsDrivePath.
    ASSERT_TRUE(setup::FindSystemLocations(found_));
    EXPECT_EQ(setup::IsDrivePath(found_.programFiles), c.ok) << c.value;
  }
  ::RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, kCurrentVersion, "ProgramFilesDir");
  ASSERT_TRUE(setup::FindSystemLocations(found_));
  EXPECT_FALSE(setup::IsDrivePath(found_.programFiles));
  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(SystemLocationsTest, PreviousInstallationFromEitherUninstallKey) {
  ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, "Software\\WOW6432Node");
  RegistrySandbox::SetString(HKEY_LOCAL_MACHINE, kWowUninstall, "UninstallString", "E:\\Old\\Sylv\\uninstall.exe");
  ASSERT_TRUE(setup::FindSystemLocations(found_));
  EXPECT_EQ(setup::InstallDir, L"E:\\Old\\Sylv\\");
  // The entry under WOW6432Node is still there; it is not looked at once the native key has given
  // a folder.
  RegistrySandbox::SetString(HKEY_LOCAL_MACHINE, kUninstall, "UninstallString", "D:\\Sound\\Sylv\\uninstall.exe");
  ASSERT_TRUE(setup::FindSystemLocations(found_));
  EXPECT_EQ(setup::InstallDir, L"D:\\Sound\\Sylv\\");  // the native view's entry wins
}

TEST_F(SystemLocationsTest, UnusableUninstallStringsLeaveTheDefaultFolder) {
  // With no backslash in the value there is no folder to take, so both lookups end empty and
  // InstallDir keeps program files plus ProgName.
  RegistrySandbox::SetString(HKEY_LOCAL_MACHINE, kUninstall, "UninstallString", "uninstall.exe");
  ASSERT_TRUE(setup::FindSystemLocations(found_));
  EXPECT_EQ(setup::InstallDir, L"C:\\Program Files\\Sylv\\");
  // A number in a machine-wide value is read as missing and shows no box, unlike one in the user's
  // folders, which stops the search.
  RegistrySandbox::SetDword(HKEY_LOCAL_MACHINE, kUninstall, "UninstallString", 5);
  ASSERT_TRUE(setup::FindSystemLocations(found_));
  EXPECT_EQ(setup::InstallDir, L"C:\\Program Files\\Sylv\\");
  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(SystemLocationsTest, UnreadableUserFoldersStopWithAMessage) {
  // The value exists but is no text, so ReadUserFolder returns nothing rather than an empty
  // folder, and that is what makes ReadUserFolders fail.
  RegistrySandbox::SetDword(HKEY_CURRENT_USER, kShellFolders, "Startup", 1);
  EXPECT_FALSE(setup::FindSystemLocations(found_));
  ::RegDeleteTreeA(HKEY_CURRENT_USER, kShellFolders);
  ::RegDeleteKeyA(HKEY_CURRENT_USER, kShellFolders);
  // Now the key itself cannot be opened, which leaves both folders unset and leads to the same
  // message; hence two equal texts below, one for each call.
  EXPECT_FALSE(setup::FindSystemLocations(found_));
  EXPECT_EQ(boxes_.Texts(), (std::vector<std::string>{"No access to system registry", "No access to system registry"}));
}

// The search for the backslash starts at the last character but one. "C:\Apps\Sylv\" has 13
// characters, so it starts at index 11, skips the final backslash at 12 and finds the one at 7,
// giving "C:\Apps\". Texts shorter than two characters are turned away first, since size() - 2
// would wrap around. In the row with /D= the cut at the closing quote matters: otherwise a
// backslash among the arguments would be found.
TEST(UninstallStringFolder, TakesTheFolderBeforeTheLastCharacter) {
  struct Case { const wchar_t* value; const wchar_t* folder; };
  const Case cases[] = {
      {L"C:\\Apps\\Sylv\\uninstall.exe", L"C:\\Apps\\Sylv\\"},
      {L"\"C:\\Apps\\Sylv\\uninstall.exe\"", L"C:\\Apps\\Sylv\\"},
      {L"\"C:\\Apps\\Sylv\\uninstall.exe\" /S", L"C:\\Apps\\Sylv\\"},
      {L"\"C:\\Program Files\\Sylv\\uninstall.exe\" /S /D=\"C:\\Other\\\"", L"C:\\Program Files\\Sylv\\"},
      {L"\"C:\\Apps\\Sylv\\uninstall.exe", L""},
      {L"\"\" C:\\Apps\\Sylv\\uninstall.exe", L""},
      {L"C:\\Apps\\Sylv\\", L"C:\\Apps\\"},
      {L"%ProgramFiles%\\Sylv\\u.exe", L"%ProgramFiles%\\Sylv\\"},
      {L"uninstall.exe", L""},
      {L"\\", L""},
      {L"", L""},
      {L"\"", L""},
      {L"\"C:\\\u0141\u00F3d\u017A\\Sylv\\uninstall.exe\"", L"C:\\\u0141\u00F3d\u017A\\Sylv\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(setup::UninstallStringFolder(c.value), c.folder) << c.value;
}

}  // namespace
