// Tests of the removal steps on a scratch installation, with the registry sent to scratch keys.
#include "uninstall/Removal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context/FolderRules.h"
#include "context/SetupContext.h"
#include "install/Shortcuts.h"
#include "install/SystemLocations.h"
#include "runtime/WideText.h"
#include "runtime/Win32.h"
#include "talk/RunLog.h"
#include "tests/unit/BoxRecorder.h"
#include "tests/unit/RegistrySandbox.h"
#include "tests/unit/ScratchFolder.h"
#include "tests/unit/ShippedFiles.h"
#include "uninstall/RemovalRules.h"

namespace {

using testing_support::Exists;
using testing_support::RegistrySandbox;
using testing_support::ScratchFolder;

class UninstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::CoInitialize(nullptr);
    ::CreateDirectoryA(folder_.c_str(), nullptr);
    ::CreateDirectoryA((folder_ + "language").c_str(), nullptr);
    for (const std::string& file : testing_support::InstalledProductFiles(folder_)) testing_support::WriteAll(file, "x");
    setup::ProgName = "Sylv";
  }
  void TearDown() override {
    ::CoUninitialize();
  }
  std::wstring Link(const std::wstring& folder, const std::wstring& name, const std::string& target) {
    ::CreateDirectoryW(folder.c_str(), nullptr);
    EXPECT_TRUE(install::CreateShellLink(Wide(target), folder + name, L"", 0, L"Forest ambient sounds"));
    return folder + name;
  }
  std::wstring Wide(const std::string& path) const { return text::WideFromCodePage(path, CP_ACP); }
  std::vector<std::wstring> Installed() const {
    return uninstall::InstalledFiles(Wide(folder_));
  }

  ScratchFolder scratch_{"SylvUninstall"};
  std::string folder_ = scratch_ / "Sylv\\";
  std::string self_ = folder_ + "uninstall.exe";
  RegistrySandbox sandbox_;
};

// Wine as root deletes a read-only file only after its attribute is cleared, as Windows does for everyone.
TEST_F(UninstallTest, FilesGoEvenReadOnlyButTheUsersAndTheRunningProgramStay) {
  ::SetFileAttributesA((folder_ + "Sylv.exe").c_str(), FILE_ATTRIBUTE_READONLY);
  testing_support::WriteAll(folder_ + "keep.txt", "mine");
  testing_support::WriteAll(folder_ + "language\\mine.lng", "mine");

  EXPECT_EQ(uninstall::RemoveInstalledFiles(Installed(), Wide(folder_), Wide(self_)), std::vector<std::wstring>{});
  EXPECT_FALSE(Exists(folder_ + "Sylv.exe"));
  EXPECT_FALSE(Exists(folder_ + "language\\!codes.lng"));
  EXPECT_FALSE(Exists(folder_ + "sysrvc.exe"));
  EXPECT_TRUE(Exists(self_));
  EXPECT_TRUE(Exists(folder_ + "keep.txt"));
  EXPECT_TRUE(Exists(folder_ + "language\\mine.lng"));
  install::ProtectedFolders none;
  EXPECT_FALSE(uninstall::RemoveFolderWhenEmpty(Wide(folder_ + "language\\"), none));
  ::DeleteFileA((folder_ + "language\\mine.lng").c_str());
  EXPECT_TRUE(uninstall::RemoveFolderWhenEmpty(Wide(folder_ + "language\\"), none));
  // A folder that may not be removed stays even when empty.
  std::string empty = scratch_ / "Empty\\";
  ::CreateDirectoryA(empty.c_str(), nullptr);
  install::ProtectedFolders kept{{Wide(empty)}, {}, {}, {}};
  EXPECT_FALSE(uninstall::RemoveFolderWhenEmpty(Wide(empty), kept));
  EXPECT_TRUE(Exists(empty));
}

BOOL WINAPI DeleteLeavingBassDll(LPCWSTR path) {
  const std::wstring name = path;
  if (name.size() >= 9 && name.compare(name.size() - 9, 9, L"\\bass.dll") == 0) return TRUE;  // the file stays
  return ::DeleteFileW(path);
}

// A file that stays is reported as one left behind, and the others still go: one held open by another
// program, and one whose deletion answered success while it stayed (as Wine's server and a deletion
// that Windows defers both do).
TEST_F(UninstallTest, AFileThatStaysIsReportedAndTheOthersStillGo) {
  for (bool heldOpen : {true, false}) {
    SCOPED_TRACE(heldOpen ? "held open" : "deletion answered success");
    for (const std::string& file : testing_support::InstalledProductFiles(folder_)) testing_support::WriteAll(file, "x");
    HANDLE held = heldOpen ? ::CreateFileA((folder_ + "bass.dll").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                           OPEN_EXISTING, 0, nullptr)
                           : INVALID_HANDLE_VALUE;
    ASSERT_EQ(held != INVALID_HANDLE_VALUE, heldOpen);
    {
      win::Hook<decltype(&::DeleteFileW)> deletion{win::DeleteFileW, heldOpen ? win::DeleteFileW.real : DeleteLeavingBassDll};
      EXPECT_EQ(uninstall::RemoveInstalledFiles(Installed(), Wide(folder_), Wide(self_)),
                std::vector<std::wstring>{Wide(folder_ + "bass.dll")});
    }
    if (heldOpen) ::CloseHandle(held);
    EXPECT_TRUE(Exists(folder_ + "bass.dll"));
    EXPECT_FALSE(Exists(folder_ + "bassflac.dll"));
  }
}

std::vector<std::wstring> pendingDeletions;
BOOL WINAPI RecordDeletionAtRestart(LPCWSTR from, LPCWSTR to, DWORD flags) {
  if (to || flags != MOVEFILE_DELAY_UNTIL_REBOOT) return ::MoveFileExW(from, to, flags);
  pendingDeletions.push_back(from);
  return TRUE;
}

// Windows takes the pending deletions in their order and removes only an empty folder: the held files
// come first, then the language folder that held a module, then the installation folder.
TEST_F(UninstallTest, TheRestartRemovesTheHeldFilesThenTheLanguageFolderThenTheFolder) {
  pendingDeletions.clear();
  win::Hook<decltype(&::MoveFileExW)> record{win::MoveFileExW, RecordDeletionAtRestart};
  const std::vector<std::wstring> held{Wide(folder_ + "language\\english.lng"), Wide(folder_ + "bass.dll")};
  const std::vector<std::wstring> folders{Wide(folder_ + "language\\"), Wide(folder_)};
  EXPECT_EQ(uninstall::RemoveAtRestart(held, folders, install::ProtectedFolders{}), std::vector<std::wstring>{});
  EXPECT_EQ(pendingDeletions,
            (std::vector<std::wstring>{held[0], held[1], Wide(folder_ + "language"), Wide(scratch_ / "Sylv")}));
}

// The menu folder and its shortcuts are named in Japanese, outside the system's code page of this prefix.
TEST_F(UninstallTest, OnlyTheProductsShortcutsGoAndTheirFolderWhenThatEmptiedIt) {
  const std::wstring menu = Wide(scratch_ / "Programs\\") + L"\u30b7\u30eb\u30d5\\";
  const std::wstring shared = Wide(scratch_ / "Programs\\Other\\"), desktop = Wide(scratch_ / "Desktop\\");
  ::CreateDirectoryA((scratch_ / "Programs").c_str(), nullptr);
  Link(menu, L"\u30b7\u30eb\u30d5.lnk", folder_ + "Sylv.exe");
  Link(menu, L"\u30a2\u30f3\u30a4\u30f3\u30b9\u30c8\u30fc\u30eb.lnk", self_);
  std::wstring ours = Link(shared, L"Sylv.lnk", folder_ + "Sylv.exe");
  std::wstring another = Link(shared, L"Sylv elsewhere.lnk", scratch_ / "Sylv2\\Sylv.exe");
  std::wstring onDesktop = Link(desktop, L"Sylv.lnk", folder_ + "Sylv.exe");
  std::wstring notOurs = Link(desktop, L"Notes.lnk", scratch_ / "notes.txt");
  // The user's shortcuts to a file of their own in the installation folder, and to another program there.
  std::wstring usersNotes = Link(desktop, L"My notes.lnk", folder_ + "notes.txt");
  std::wstring volume = Link(desktop, L"Volume.lnk", folder_ + "volwake.exe");
  install::ProtectedFolders kept{{Wide(scratch_ / "Desktop\\")}, {}, {}, {}};

  for (const std::wstring& links : {menu, shared, desktop})
    EXPECT_EQ(uninstall::RemoveShortcutsInto(links, Wide(folder_), kept), std::vector<std::wstring>{});
  EXPECT_FALSE(Exists(menu));
  EXPECT_FALSE(Exists(ours));
  EXPECT_TRUE(Exists(another));
  EXPECT_FALSE(Exists(onDesktop));
  EXPECT_TRUE(Exists(notOurs));
  EXPECT_TRUE(Exists(usersNotes));
  EXPECT_TRUE(Exists(volume));
  // An empty desktop is still the desktop.
  for (const std::wstring& link : {notOurs, usersNotes, volume}) ::DeleteFileW(link.c_str());
  Link(desktop, L"Sylv.lnk", folder_ + "Sylv.exe");
  uninstall::RemoveShortcutsInto(desktop, Wide(folder_), kept);
  EXPECT_TRUE(Exists(desktop));
}

// A record's shortcuts go only when they still lead to the product: a file the user put under such a name
// stays, and so does the folder it keeps.
TEST_F(UninstallTest, ARecordsShortcutsGoOnlyWhenTheyAreStillTheProducts) {
  const std::wstring menu = Wide(scratch_ / "Programs\\Sylv\\"), desktop = Wide(scratch_ / "Desktop\\");
  ::CreateDirectoryA((scratch_ / "Programs").c_str(), nullptr);
  const std::wstring player = Link(menu, L"Sylv.lnk", folder_ + "Sylv.exe");
  const std::wstring remover = Link(menu, L"Uninstall.lnk", self_);
  const std::wstring usersOwn = Link(desktop, L"Sylv.lnk", folder_ + "notes.txt");
  install::ProtectedFolders kept{{desktop}, {}, {}, {}};
  EXPECT_EQ(uninstall::RemoveListedShortcuts({player, remover, usersOwn, desktop + L"Gone.lnk"}, Wide(folder_), kept),
            std::vector<std::wstring>{});
  EXPECT_FALSE(Exists(menu));
  EXPECT_TRUE(Exists(usersOwn));
}

// The removal's file operations as the sweep below makes them fail, one call at a time: a deletion that
// answers success and leaves the file (as Wine's server does), or one refused; a folder that cannot be
// removed; a deletion at the next restart that Windows refuses. A deletion at restart that is granted is
// only recorded, so that nothing of the prefix goes at its next start.
struct RemovalFaults {
  int chosen = -1, calls = 0;
  std::vector<std::wstring> atRestart;
};
RemovalFaults removalFaults;

bool RemovalCallFails() { return removalFaults.calls++ == removalFaults.chosen; }
BOOL WINAPI SweptDelete(LPCWSTR path) {
  if (!RemovalCallFails()) return ::DeleteFileW(path);
  if (removalFaults.chosen % 2) return TRUE;  // the file stays all the same
  return ::SetLastError(ERROR_ACCESS_DENIED), FALSE;
}
BOOL WINAPI SweptMove(LPCWSTR from, LPCWSTR to, DWORD flags) {
  if (RemovalCallFails()) return ::SetLastError(ERROR_ACCESS_DENIED), FALSE;
  if (!(flags & MOVEFILE_DELAY_UNTIL_REBOOT)) return ::MoveFileExW(from, to, flags);
  removalFaults.atRestart.push_back(from);
  return TRUE;
}
BOOL WINAPI SweptRemoveFolderW(LPCWSTR path) { return RemovalCallFails() ? FALSE : ::RemoveDirectoryW(path); }

bool Listed(const std::vector<std::wstring>& paths, const std::wstring& path) {
  for (const std::wstring& listed : paths)
    if (::lstrcmpiW(listed.c_str(), path.c_str()) == 0) return true;
  return false;
}

// Every file operation of the removal of the files and of the menu shortcuts fails once, one after the
// other: a file or shortcut that stays is reported (left behind, or to the next start of Windows), the log
// says "Removed: " only of what is gone, and the user's file and shortcut stay.
TEST_F(UninstallTest, EveryFailedOperationOfARemovalIsReportedAndTheUsersFilesStay) {
  const std::wstring menu = Wide(scratch_ / "Programs\\Sylv\\");
  const std::string log = scratch_ / "removal.log", usersFile = folder_ + "my notes.txt";
  const install::ProtectedFolders kept{{Wide(scratch_ / "Programs\\")}, {}, {}};
  ::CreateDirectoryA((scratch_ / "Programs").c_str(), nullptr);
  int operations = 0;
  for (int point = -1; point < operations; ++point) {
    SCOPED_TRACE(point < 0 ? std::string("no fault") : "operation " + std::to_string(point) + " fails");
    ::CreateDirectoryA(folder_.c_str(), nullptr);
    ::CreateDirectoryA((folder_ + "language").c_str(), nullptr);
    for (const std::string& file : testing_support::InstalledProductFiles(folder_)) testing_support::WriteAll(file, "x");
    testing_support::WriteAll(usersFile, "mine");
    const std::vector<std::wstring> links{Link(menu, L"Sylv.lnk", folder_ + "Sylv.exe"),
                                          Link(menu, L"Uninstall the program.lnk", self_)};
    const std::wstring usersLink = Link(menu, L"My notes.lnk", usersFile);
    removalFaults = RemovalFaults{point, 0, {}};
    setup::OpenRunLog(Wide(log));
    std::vector<std::wstring> held, refused, stayedLinks;
    {
      win::Hook<decltype(&::DeleteFileW)> deletion{win::DeleteFileW, SweptDelete};
      win::Hook<decltype(&::MoveFileExW)> move{win::MoveFileExW, SweptMove};
      win::Hook<decltype(&::RemoveDirectoryW)> folderW{win::RemoveDirectoryW, SweptRemoveFolderW};
      held = uninstall::RemoveInstalledFiles(Installed(), Wide(folder_), Wide(self_));
      uninstall::RemoveFolderWhenEmpty(Wide(folder_ + "language\\"), kept);
      refused = uninstall::RemoveAtRestart(held, {Wide(folder_ + "language\\"), Wide(folder_)}, kept);
      stayedLinks = uninstall::RemoveShortcutsInto(menu, Wide(folder_), kept);
    }
    setup::CloseRunLog();
    if (point < 0) operations = removalFaults.calls;
    for (const std::string& file : testing_support::InstalledProductFiles(folder_)) {
      if (file == self_) continue;
      EXPECT_EQ(Exists(file), Listed(held, Wide(file))) << file;
      if (Listed(held, Wide(file)))
        EXPECT_TRUE(Listed(refused, Wide(file)) || Listed(removalFaults.atRestart, Wide(file)))
            << file << " is neither left to the restart nor named as left behind";
    }
    for (const std::wstring& link : links) EXPECT_EQ(Exists(link), Listed(stayedLinks, link));
    EXPECT_TRUE(Exists(usersFile));
    EXPECT_TRUE(Exists(usersLink));
    const std::string said = testing_support::ReadAll(log);
    for (size_t at = said.find("Removed: "); at != std::string::npos; at = said.find("Removed: ", at + 1)) {
      const std::string removed = said.substr(at + 9, said.find("\r\n", at) - at - 9);
      EXPECT_FALSE(Exists(removed)) << "logged as removed, but still there: " << removed;
    }
    if (HasFailure()) return;  // one point's failures say enough
  }
  EXPECT_GT(operations, 40);
}

TEST_F(UninstallTest, TheEntryGoesOnlyWhenItNamesThisUninstallerAndThePlayersCompatibilityEntryGoes) {
  const std::string entry = setup::UninstallKey + "Sylv";
  const std::string player = folder_ + "Sylv.exe", otherPlayer = "C:\\Sound\\Sylv\\Sylv.exe";
  RegistrySandbox::SetString(HKEY_LOCAL_MACHINE, entry, "UninstallString", "C:\\Sound\\Sylv\\uninstall.exe");
  RegistrySandbox::SetString(HKEY_LOCAL_MACHINE, setup::CompatibilityKey, player, "DisableNXShowUI");
  RegistrySandbox::SetString(HKEY_LOCAL_MACHINE, setup::CompatibilityKey, otherPlayer, "DisableNXShowUI");

  EXPECT_EQ(uninstall::RemoveRegistration(Wide(folder_), Wide(self_)), std::vector<std::wstring>{});
  EXPECT_TRUE(RegistrySandbox::KeyExists(HKEY_LOCAL_MACHINE, entry));
  bool found = true;
  RegistrySandbox::GetString(HKEY_LOCAL_MACHINE, setup::CompatibilityKey, player, &found);
  EXPECT_FALSE(found);
  EXPECT_EQ(RegistrySandbox::GetString(HKEY_LOCAL_MACHINE, setup::CompatibilityKey, otherPlayer), "DisableNXShowUI");

  RegistrySandbox::SetString(HKEY_LOCAL_MACHINE, entry, "UninstallString", self_);
  RegistrySandbox::SetString(HKEY_LOCAL_MACHINE, entry + "\\Extra", "Note", "x");
  EXPECT_EQ(uninstall::RemoveRegistration(Wide(folder_), Wide(self_)), std::vector<std::wstring>{});
  EXPECT_FALSE(RegistrySandbox::KeyExists(HKEY_LOCAL_MACHINE, entry));
}

// The user's folders that cannot be read end the search for the system's folders with its box; the
// uninstaller goes on all the same, and the entry it removes is still the product's in the Uninstall key,
// never a key of the product's name elsewhere.
TEST_F(UninstallTest, WithTheUsersFoldersUnreadableOnlyTheEntryInTheUninstallKeyThatNamesThisUninstallerGoes) {
  const std::string shellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
  const std::string entry = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Sylv";
  RegistrySandbox::SetString(HKEY_CURRENT_USER, shellFolders, "Programs", scratch_ / "Programs");
  RegistrySandbox::SetDword(HKEY_CURRENT_USER, shellFolders, "Startup", 1);  // no text: cannot be read
  RegistrySandbox::SetString(HKEY_LOCAL_MACHINE, "Sylv", "UninstallString", self_);
  struct Case { std::string named; bool goes; };
  for (const Case& c : {Case{"C:\\Sound\\Sylv\\uninstall.exe", false}, Case{self_, true}}) {
    SCOPED_TRACE(c.named);
    RegistrySandbox::SetString(HKEY_LOCAL_MACHINE, entry, "UninstallString", c.named);
    testing_support::BoxRecorder boxes;
    setup::SystemLocations locations;
    ASSERT_FALSE(setup::FindSystemLocations(locations));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"No access to system registry"});
    EXPECT_EQ(uninstall::RemoveRegistration(Wide(folder_), Wide(self_)), std::vector<std::wstring>{});
    EXPECT_EQ(RegistrySandbox::KeyExists(HKEY_LOCAL_MACHINE, entry), !c.goes);
    EXPECT_EQ(RegistrySandbox::GetString(HKEY_LOCAL_MACHINE, "Sylv", "UninstallString"), self_);
  }
}

}  // namespace
