// Tests of shell links written and read back, and of the Startup shortcut's removal.
#include "install/Shortcuts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "context/SetupContext.h"
#include "install/SystemLocations.h"
#include "runtime/WideText.h"
#include "runtime/Win32.h"
#include "tests/unit/BoxRecorder.h"
#include "tests/unit/ScratchFolder.h"
#include "tests/unit/ShellLinkReader.h"
#include "transaction/Transaction.h"

namespace {

// Gives each test an empty folder of its own and a thread with COM entered, which CreateShellLink
// needs because it does not enter COM itself.
class ShortcutsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::CoInitialize(nullptr);
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    // The process id keeps test processes that run at the same time out of each other's folder.
    // The closing backslash lets tests append file names directly.
    root_ = std::string(temp) + "SylvShortcuts" + std::to_string(::GetCurrentProcessId()) + "\\";
    testing_support::RemoveFolderTree(root_);  // a leftover of an ended test process of the same id
    ::CreateDirectoryA(root_.c_str(), nullptr);
  }
  // Balances SetUp: the folder goes with whatever the test left in it, then COM is left on the
  // same thread.
  void TearDown() override {
    testing_support::RemoveFolderTree(root_);
    ::CoUninitialize();
  }
  // The stream is a temporary, so the file is closed by the end of the statement. Two bytes will
  // do, since nothing runs the target.
  void MakeFile(const std::string& path) { std::ofstream(path, std::ios::binary) << "MZ"; }
  static bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
  static bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
  // root_ comes from GetTempPathA and is therefore in the system's code page, the one to widen it
  // from.
  std::wstring Wide(const std::string& path) const { return text::WideFromCodePage(path, CP_ACP); }

  std::string root_;
};

using testing_support::LinkContents;
using testing_support::ReadLink;

// Paths are compared without regard to case, as Windows treats them.
TEST_F(ShortcutsTest, WritesALinkThatReadsBackWithEverySetting) {
  const std::string target = root_ + "Sylv.exe";
  MakeFile(target);
  ASSERT_TRUE(install::CreateShellLink(Wide(target), Wide(root_ + "Sylv.lnk"), L"", 0, L"Forest sounds"));
  LinkContents link = ReadLink(root_ + "Sylv.lnk");
  EXPECT_TRUE(::lstrcmpiA(link.path.c_str(), target.c_str()) == 0) << link.path;
  // The working folder is not passed in: FillLink derives it from the target, closing backslash
  // included.
  EXPECT_TRUE(::lstrcmpiA(link.folder.c_str(), root_.c_str()) == 0) << link.folder;
  EXPECT_EQ(link.description, "Forest sounds");
  EXPECT_EQ(link.arguments, "");
  EXPECT_TRUE(::lstrcmpiA(link.iconPath.c_str(), target.c_str()) == 0) << link.iconPath;
  EXPECT_EQ(link.icon, 0);
  EXPECT_EQ(link.showCmd, static_cast<DWORD>(SW_SHOW));
}

// Names and descriptions in another alphabet than the system's code page has stay whole.
TEST_F(ShortcutsTest, KeepsArgumentsIconIndexAndUnicodeNamesAndDescriptions) {
  const std::string target = root_ + "uninstall.exe";
  MakeFile(target);
  // None of these names fits a western code page, so a narrow conversion on the way would damage
  // the file name or the description.
  for (const wchar_t* name : {L"Удаление программы", L"アンインストール", L"제거"}) {
    const std::wstring linkPath = Wide(root_) + name + L".lnk";
    const std::wstring description = std::wstring(L"Описание ") + name;
    ASSERT_TRUE(install::CreateShellLink(Wide(target), linkPath, L"silentcurdir", 2, description));
    EXPECT_TRUE(Exists(linkPath));
    LinkContents link = ReadLink(linkPath);
    EXPECT_EQ(link.arguments, "silentcurdir");
    // The target holds no icons at all; the index is stored as given and not checked against the
    // file.
    EXPECT_EQ(link.icon, 2);
    EXPECT_EQ(link.wideDescription, description);
  }
}

// Stands in for a system without the shell link class: no object, and a failure code that
// SUCCEEDED rejects.
HRESULT WINAPI NoComObject(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID* out) {
  *out = nullptr;
  return REGDB_E_CLASSNOTREG;
}

TEST_F(ShortcutsTest, FailsWithoutMessageWhenTheLinkCannotBeMadeOrSaved) {
  const std::string target = root_ + "Sylv.exe";
  MakeFile(target);
  // Here the link object is filled without trouble and the save fails, because no step creates the
  // missing folder.
  EXPECT_FALSE(install::CreateShellLink(Wide(target), Wide(root_ + "missing\\Sylv.lnk"), L"", 0, L""));
  {
    // The block limits the hook to this one call, which fails before there is a link to save.
    win::Hook<decltype(&::CoCreateInstance)> hook{win::CoCreateInstance, NoComObject};
    EXPECT_FALSE(install::CreateShellLink(Wide(target), Wide(root_ + "Sylv.lnk"), L"", 0, L""));
  }
  EXPECT_FALSE(Exists(root_ + "Sylv.lnk"));
}

// Written at once on threads of their own, each link is told apart: one that cannot be saved fails
// alone, and the others are whole.
TEST_F(ShortcutsTest, LinksWrittenAtOnceAreEachWholeAndEachFailureIsItsOwn) {
  const std::string target = root_ + "Sylv.exe";
  MakeFile(target);
  // The failing request stands between two good ones, so a result put in the wrong place would
  // show.
  const std::vector<install::ShellLinkRequest> links{
      {Wide(target), Wide(root_ + "Sylv.lnk"), L"", 0, L"Forest sounds"},
      {Wide(target), Wide(root_ + "missing\\Sylv.lnk"), L"", 0, L""},
      {Wide(target), Wide(root_) + L"Удаление программы.lnk", L"silentcurdir", 2, L"Описание"},
  };
  // Results follow the order of the requests, whichever thread ends first, because each thread
  // writes into its own job.
  EXPECT_EQ(install::CreateShellLinks(links), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(ReadLink(root_ + "Sylv.lnk").description, "Forest sounds");
  LinkContents third = ReadLink(links[2].linkPath);
  EXPECT_EQ(third.arguments, "silentcurdir");
  EXPECT_EQ(third.icon, 2);
  EXPECT_EQ(third.wideDescription, L"Описание");
  {
    // The threads create their objects through the same win:: function, so the hook reaches them
    // too. Sylv.lnk exists from the first round, which is why the returned value is checked and
    // not the file.
    win::Hook<decltype(&::CoCreateInstance)> hook{win::CoCreateInstance, NoComObject};
    EXPECT_EQ(install::CreateShellLinks({links[0]}), std::vector<bool>{false});
  }
  // No requests mean no threads and an empty result.
  EXPECT_TRUE(install::CreateShellLinks({}).empty());
}

// Uses the scratch folder as the Startup folder, so the player's link is root_ + "Sylv.lnk".
class StartupShortcut : public ShortcutsTest {
 protected:
  void SetUp() override {
    // The base has to run first, since it sets the root_ that startup_ is made from.
    // RemoveStartupShortcut appends the name without a separator and relies on the closing
    // backslash.
    ShortcutsTest::SetUp();
    setup::UseRussian = false;
    setup::ProgName = "Sylv";
    startup_ = Wide(root_);
  }
  testing_support::BoxRecorder boxes_;
  install::Run run_;  // none: outside a run the shortcut is deleted
  std::wstring startup_;
};

TEST_F(StartupShortcut, RemovesOnlyThePlayersShortcut) {
  MakeFile(root_ + "Sylv.lnk");
  MakeFile(root_ + "Other.lnk");
  install::RemoveStartupShortcut(run_, startup_);
  EXPECT_FALSE(Exists(root_ + "Sylv.lnk"));
  EXPECT_TRUE(Exists(root_ + "Other.lnk"));
  install::RemoveStartupShortcut(run_, startup_);  // nothing left to remove is no failure
  EXPECT_TRUE(boxes_.Boxes().empty());
}

// Windows refuses to delete a read-only file, which makes the failure. The attribute is taken off
// at the end so that TearDown meets an ordinary file.
TEST_F(StartupShortcut, PassesOverADeleteThatFails) {
  MakeFile(root_ + "Sylv.lnk");
  ::SetFileAttributesA((root_ + "Sylv.lnk").c_str(), FILE_ATTRIBUTE_READONLY);
  install::RemoveStartupShortcut(run_, startup_);
  EXPECT_TRUE(Exists(root_ + "Sylv.lnk"));
  EXPECT_TRUE(boxes_.Boxes().empty());
  ::SetFileAttributesA((root_ + "Sylv.lnk").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The scratch folder becomes the current folder, so an empty Startup path joined with "Sylv.lnk"
// would name exactly the file made here. The early return for an empty path is what keeps it.
TEST_F(StartupShortcut, AnUnknownStartupFolderTouchesNothing) {
  char current[MAX_PATH];
  ::GetCurrentDirectoryA(MAX_PATH, current);
  ::SetCurrentDirectoryA(root_.c_str());
  MakeFile(root_ + "Sylv.lnk");
  // The old current folder is restored right after the call, because Windows does not remove a
  // folder that is a process's current one and TearDown has to delete it.
  install::RemoveStartupShortcut(run_, L"");
  ::SetCurrentDirectoryA(current);
  EXPECT_TRUE(Exists(root_ + "Sylv.lnk"));
}

}  // namespace
