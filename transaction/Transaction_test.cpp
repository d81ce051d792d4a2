// Tests of the run's transaction against Wine's files and a scratch registry: a run cut short at any of
// its steps is settled back to the installation as it was (forward once it completed), and a run that
// fails while it is still here puts everything back itself.
#include "transaction/Transaction.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "context/SetupContext.h"
#include "runtime/FileSystem.h"
#include "runtime/Win32.h"
#include "tests/driver/FolderLink.h"
#include "tests/unit/BegunRun.h"
#include "tests/unit/RegistrySandbox.h"
#include "tests/unit/ScratchFolder.h"
#include "transaction/FolderSnapshot.h"
#include "transaction/Journal.h"
#include "transaction/RegistrySnapshot.h"

namespace {

using install::JournalStep;
using install::Recovery;
using install::StepKind;
using testing_support::Exists;
using testing_support::ReadAll;
using testing_support::ScratchFolder;
using testing_support::WriteAll;

const char* const kScratchPrefix = "sylv_transaction_";

std::wstring Wide(const std::string& s) {
  std::wstring wide(s.size(), L'\0');
  wide.resize(::MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), wide.data(),
                                    static_cast<int>(wide.size())));
  return wide;
}

// The names of everything directly in a folder, sub-folders with a final "\".
std::vector<std::string> Listing(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA entry;
  HANDLE find = ::FindFirstFileA((folder + "*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    std::string name = entry.cFileName;
    if (name == "." || name == "..") continue;
    names.push_back(name + ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? "\\" : ""));
  } while (::FindNextFileA(find, &entry));
  ::FindClose(find);
  return names;
}

void Append(const std::string& path, const std::string& bytes) {
  HANDLE file = ::CreateFileA(path.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
  DWORD written = 0;
  ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  ::CloseHandle(file);
}

// A small run in an installed folder, as the effects it has on the disk in the order it has them:
// each step's journal line, then what the step does. A crash leaves the first so many of them.
class CrashPoints : public ::testing::Test {
 protected:
  struct Effect {
    std::string what;
    std::function<void()> apply;
  };

  void SetUp() override { ASSERT_TRUE(folder_.Created()); }

  std::string Path(const std::string& name) const { return folder_ / name; }

  Effect Record(const std::string& what, const JournalStep& step) {
    return {"record " + what, [this, step] { Append(Path("~setup.journal"), install::EncodeStep(step)); }};
  }
  // The same line as far as its middle: the run stopped while it wrote it.
  Effect RecordCutShort(const std::string& what, const JournalStep& step) {
    std::string line = install::EncodeStep(step);
    return {"half a record of " + what, [this, line] { Append(Path("~setup.journal"), line.substr(0, line.size() / 2)); }};
  }
  Effect Do(const std::string& what, std::function<void()> apply) { return {what, std::move(apply)}; }
  Effect Write(const std::string& name, const std::string& bytes) {
    return Do("write " + name, [this, name, bytes] { WriteAll(Path(name), bytes); });
  }
  Effect Rename(const std::string& from, const std::string& to) {
    return Do("rename " + from + " to " + to,
              [this, from, to] { ASSERT_TRUE(::MoveFileExA(Path(from).c_str(), Path(to).c_str(), 0)) << from; });
  }
  Effect Delete(const std::string& name) {
    return Do("delete " + name, [this, name] { ASSERT_TRUE(::DeleteFileA(Path(name).c_str())) << name; });
  }

  JournalStep Replace(const std::string& name) {
    return {StepKind::Replace, {Wide(Path(name)), Wide(Path("~" + name)), Wide(Path("~" + name + ".kept"))}, {}};
  }

  std::vector<Effect> Run() {
    const JournalStep folder{StepKind::Folder, {Wide(Path("language\\"))}, {}};
    const JournalStep added{StepKind::NewFile, {Wide(Path("language\\added.lng"))}, {}};
    return {
        Do("journal header", [this] { Append(Path("~setup.journal"), install::JournalHeader()); }),
        RecordCutShort("the language folder", folder),
        Record("the language folder", folder),
        Do("create the language folder", [this] { ::CreateDirectoryA(Path("language").c_str(), nullptr); }),
        Record("a new module", added),
        Write("language\\added.lng", "new mod"),  // cut short
        Write("language\\added.lng", "new module"),
        Record("bass.dll", Replace("bass.dll")),
        Write("~bass.dll", "new bass"),
        Rename("bass.dll", "~bass.dll.kept"),
        Rename("~bass.dll", "bass.dll"),
        RecordCutShort("Sylv.exe", Replace("Sylv.exe")),
        Record("Sylv.exe", Replace("Sylv.exe")),
        Write("~Sylv.exe", "new player"),
        Rename("Sylv.exe", "~Sylv.exe.kept"),
        Rename("~Sylv.exe", "Sylv.exe"),
        Record("the commit", {StepKind::Commit, {}, {}}),
        Delete("~bass.dll.kept"),
        Delete("~Sylv.exe.kept"),
    };
  }

  ScratchFolder folder_{kScratchPrefix};
};

// Whichever effect the run had last, the next run leaves the old set (the new one once the commit
// was recorded), with no copy, kept file, journal or folder of the run's own.
TEST_F(CrashPoints, EveryPointRecoversToOneWholeSet) {
  const std::vector<Effect> run = Run();
  // Lines cut short replace their whole line; they are not effects of their own in the sequence.
  for (size_t crash = 0; crash <= run.size(); ++crash) {
    const std::string last = crash ? run[crash - 1].what : "nothing";
    if (crash < run.size() && run[crash].what.rfind("half", 0) == 0) continue;  // cut short below instead
    SCOPED_TRACE("the run's last effect: " + last);
    for (const std::string& name : Listing(folder_.Path())) {
      if (name == "language\\") {
        for (const std::string& module : Listing(Path("language\\"))) ::DeleteFileA(Path("language\\" + module).c_str());
        ::RemoveDirectoryA(Path("language").c_str());
      } else {
        ::DeleteFileA(Path(name).c_str());
      }
    }
    WriteAll(Path("bass.dll"), "old bass");
    WriteAll(Path("Sylv.exe"), "old player");
    bool committed = false;
    for (size_t i = 0; i < crash; ++i) {
      if (run[i].what.rfind("half", 0) == 0 && i + 1 != crash) continue;  // only the last line can be cut short
      run[i].apply();
      committed = committed || run[i].what == "record the commit";
    }
    const Recovery settled = install::RecoverInterruptedRun(Wide(folder_.Path()));
    EXPECT_EQ(settled, crash == 0 ? Recovery::None : committed ? Recovery::Completed : Recovery::Undone);
    if (committed) {
      EXPECT_EQ(Listing(folder_.Path()), (std::vector<std::string>{"bass.dll", "language\\", "Sylv.exe"}));
      EXPECT_EQ(ReadAll(Path("bass.dll")), "new bass");
      EXPECT_EQ(ReadAll(Path("Sylv.exe")), "new player");
      EXPECT_EQ(ReadAll(Path("language\\added.lng")), "new module");
    } else {
      EXPECT_EQ(Listing(folder_.Path()), (std::vector<std::string>{"bass.dll", "Sylv.exe"}));
      EXPECT_EQ(ReadAll(Path("bass.dll")), "old bass");
      EXPECT_EQ(ReadAll(Path("Sylv.exe")), "old player");
    }
  }
}

// A journal whose header is not as written is reported and nothing is touched, the journal included.
TEST_F(CrashPoints, AnUnreadableJournalIsLeftAlone) {
  WriteAll(Path("bass.dll"), "old bass");
  const std::vector<Effect> run = Run();
  for (size_t i = 0; i < 11; ++i)
    if (run[i].what.rfind("half", 0) != 0) run[i].apply();
  std::string journal = ReadAll(Path("~setup.journal"));
  journal[journal.find("journal") + 2] ^= 1;
  WriteAll(Path("~setup.journal"), journal);
  const std::vector<std::string> before = Listing(folder_.Path());
  EXPECT_EQ(install::RecoverInterruptedRun(Wide(folder_.Path())), Recovery::Unreadable);
  EXPECT_EQ(Listing(folder_.Path()), before);
  EXPECT_EQ(ReadAll(Path("~setup.journal")), journal);
  EXPECT_EQ(ReadAll(Path("~bass.dll.kept")), "old bass");
}

// One write of two records, of which the power loss kept the later line and tore the earlier one:
// neither step was taken, and the journal is settled up to the torn line.
TEST_F(CrashPoints, ATornMiddleLineEndsTheJournal) {
  WriteAll(Path("bass.dll"), "old bass");
  const std::vector<Effect> run = Run();
  for (size_t i = 0; i < 7; ++i)
    if (run[i].what.rfind("half", 0) != 0) run[i].apply();
  std::string torn = install::EncodeStep(Replace("bass.dll"));
  torn[torn.size() / 2] = '\0';
  Append(Path("~setup.journal"), torn + install::EncodeStep(Replace("Sylv.exe")));
  EXPECT_EQ(install::RecoverInterruptedRun(Wide(folder_.Path())), Recovery::Undone);
  EXPECT_EQ(Listing(folder_.Path()), (std::vector<std::string>{"bass.dll"}));
  EXPECT_EQ(ReadAll(Path("bass.dll")), "old bass");
}

// The journal a move leaves in the new folder only leads to the one in the old folder, which is
// settled; then the pointer goes as well.
TEST_F(CrashPoints, APointerLeadsToTheJournalItNames) {
  ScratchFolder moved{"sylv_transaction_moved_"};
  const std::string pointer = moved / "~setup.journal";
  WriteAll(Path("bass.dll"), "old bass");
  const std::vector<Effect> run = Run();
  for (size_t i = 0; i < 11; ++i)
    if (run[i].what.rfind("half", 0) != 0) run[i].apply();
  Append(Path("~setup.journal"), install::EncodeStep({StepKind::Pointer, {Wide(pointer)}, {}}));
  WriteAll(pointer, install::PointerJournal(Wide(Path("~setup.journal"))));
  EXPECT_EQ(install::RecoverInterruptedRun(Wide(moved.Path())), Recovery::Undone);
  EXPECT_FALSE(Exists(pointer));
  EXPECT_EQ(Listing(folder_.Path()), (std::vector<std::string>{"bass.dll"}));
  EXPECT_EQ(ReadAll(Path("bass.dll")), "old bass");
}

// A journal planted in the folder, well-formed, with one step outside the folder: nothing is carried
// out, the journal included, and the report names the step's path.
TEST_F(CrashPoints, AJournalWithAStepOutsideTheFolderIsNotCarriedOut) {
  ScratchFolder elsewhere{"sylv_transaction_elsewhere_"};
  WriteAll(elsewhere / "victim.txt", "the user's");
  WriteAll(Path("bass.dll"), "old bass");
  const std::string journal = install::JournalHeader() +
                              install::EncodeStep({StepKind::NewFile, {Wide(Path("bass.dll"))}, {}}) +
                              install::EncodeStep({StepKind::NewFile, {Wide(elsewhere / "victim.txt")}, {}});
  WriteAll(Path("~setup.journal"), journal);
  install::RecoveryReport report;
  EXPECT_EQ(install::RecoverInterruptedRun(Wide(folder_.Path()), {}, &report), Recovery::Foreign);
  EXPECT_EQ(report.outside, Wide(elsewhere / "victim.txt"));
  EXPECT_EQ(ReadAll(elsewhere / "victim.txt"), "the user's");
  EXPECT_EQ(ReadAll(Path("bass.dll")), "old bass");
  EXPECT_EQ(ReadAll(Path("~setup.journal")), journal);
}

// A step inside the folder that passes a folder link would act where the link leads.
TEST_F(CrashPoints, AStepThroughAFolderLinkIsNotCarriedOut) {
  ScratchFolder elsewhere{"sylv_transaction_linked_"};
  WriteAll(elsewhere / "victim.txt", "the user's");
  ASSERT_TRUE(journey::MakeLink(Path("language"), elsewhere.Path().substr(0, elsewhere.Path().size() - 1)));
  const std::string journal =
      install::JournalHeader() + install::EncodeStep({StepKind::NewFile, {Wide(Path("language\\victim.txt"))}, {}});
  WriteAll(Path("~setup.journal"), journal);
  install::RecoveryReport report;
  EXPECT_EQ(install::RecoverInterruptedRun(Wide(folder_.Path()), {}, &report), Recovery::Foreign);
  EXPECT_EQ(report.outside, Wide(Path("language\\victim.txt")));
  EXPECT_EQ(ReadAll(elsewhere / "victim.txt"), "the user's");
  EXPECT_EQ(ReadAll(Path("~setup.journal")), journal);
  EXPECT_TRUE(journey::RemoveLink(Path("language")));
}

// The journal of a run that is still going is held open by it: a recovery leaves it and all it names.
TEST_F(CrashPoints, TheJournalOfARunStillGoingIsLeftToIt) {
  install::Run run = testing_support::BeginRunIn(Wide(folder_.Path()));
  ASSERT_TRUE(run.Active());
  ASSERT_TRUE(run.RecordNewFile(Wide(Path("Sylv.exe"))));
  WriteAll(Path("Sylv.exe"), "new player");
  EXPECT_EQ(install::RecoverInterruptedRun(Wide(folder_.Path())), Recovery::InUse);
  EXPECT_EQ(ReadAll(Path("Sylv.exe")), "new player");
  EXPECT_TRUE(run.Active());
  EXPECT_TRUE(run.RollBack());
  EXPECT_FALSE(Exists(Path("Sylv.exe")));
}

// A pointer is settled only towards a journal of the run's: one on a drive that is not attached stays
// with its pointer, and one that does not name the pointer back (nor lies in a folder the product
// names) is none of the run's.
TEST_F(CrashPoints, APointerLeadsOnlyToTheRunsJournal) {
  ScratchFolder other{"sylv_transaction_other_"};
  WriteAll(other / "~setup.journal", install::JournalHeader() +
                                         install::EncodeStep({StepKind::NewFile, {Wide(other / "victim.txt")}, {}}));
  WriteAll(other / "victim.txt", "the user's");
  WriteAll(other / "notes.txt", install::JournalHeader());
  const struct {
    const char* what;
    std::wstring leadsTo;
    Recovery recovery;
  } cases[] = {
      {"a drive that is not attached", L"Q:\\Sylv\\~setup.journal", Recovery::Unreachable},
      {"a journal that does not name the pointer", Wide(other / "~setup.journal"), Recovery::Foreign},
      {"a file that is no journal's", Wide(other / "notes.txt"), Recovery::Foreign},
      {"a relative path", L"..\\~setup.journal", Recovery::Foreign},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string pointer = install::PointerJournal(c.leadsTo);
    WriteAll(Path("~setup.journal"), pointer);
    EXPECT_EQ(install::RecoverInterruptedRun(Wide(folder_.Path())), c.recovery);
    EXPECT_EQ(ReadAll(Path("~setup.journal")), pointer);
    EXPECT_EQ(ReadAll(other / "victim.txt"), "the user's");
    EXPECT_TRUE(Exists(other / "~setup.journal"));
  }
}

// The run's own roll-back and commit, with the registry entries and folders it snapshots.
class RunTransaction : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.Created());
    Sandbox::SetString(HKEY_LOCAL_MACHINE, kEntry, "DisplayVersion", "2.8.6");
    Sandbox::SetDword(HKEY_LOCAL_MACHINE, kEntry, "EstimatedSize", 600);
    Sandbox::SetString(HKEY_LOCAL_MACHINE, kEntry, "Comments", "left by the user");
    HKEY key = nullptr;
    ::RegCreateKeyExW(HKEY_LOCAL_MACHINE, Wide(kEntry).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    const std::wstring cyrillic = L"Силв";
    ::RegSetValueExW(key, L"DisplayName", 0, REG_SZ, reinterpret_cast<const BYTE*>(cyrillic.c_str()),
                     static_cast<DWORD>((cyrillic.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(key);
    ::CreateDirectoryA((folder_ / "menu").c_str(), nullptr);
    ::CreateDirectoryA((folder_ / "menu\\Sylv").c_str(), nullptr);
    ::CreateDirectoryA((folder_ / "menu\\Sylv\\Extras").c_str(), nullptr);
    WriteAll(folder_ / "menu\\Sylv\\Sylv.lnk", "old link");
    WriteAll(folder_ / "menu\\Sylv\\Extras\\Help.url", "old help");
    WriteAll(folder_ / "Desktop.lnk", "old desktop link");
    WriteAll(folder_ / "bass.dll", "old bass");
  }
  void TearDown() override {
    run_.RollBack();
  }

  // What the registration does to them: values written and added, a value set, the menu folder
  // cleared and made anew with a new link, the desktop link overwritten, a file replaced, one added.
  void ChangeEverything() {
    run_ = testing_support::BeginRunIn(Wide(folder_.Path()));
    ASSERT_TRUE(run_.Active());
    ASSERT_TRUE(run_.RecordSnapshot(install::SnapshotKey(kEntry)));
    ASSERT_TRUE(run_.RecordSnapshot(install::SnapshotValue(kLayers, Wide(folder_ / "Sylv.exe"))));
    ASSERT_TRUE(run_.RecordSnapshot(install::SnapshotTree(Wide(folder_ / "menu\\Sylv\\"))));
    ASSERT_TRUE(run_.RecordSnapshot(install::SnapshotFile(Wide(folder_ / "Desktop.lnk"))));
    Sandbox::SetString(HKEY_LOCAL_MACHINE, kEntry, "DisplayVersion", "2.8.7d.202");
    Sandbox::SetString(HKEY_LOCAL_MACHINE, kEntry, "InstallDate", "20261231");
    Sandbox::SetString(HKEY_LOCAL_MACHINE, kLayers, folder_ / "Sylv.exe", "DisableNXShowUI");
    for (const char* name : {"menu\\Sylv\\Extras\\Help.url", "menu\\Sylv\\Sylv.lnk"}) ::DeleteFileA((folder_ / name).c_str());
    ::RemoveDirectoryA((folder_ / "menu\\Sylv\\Extras").c_str());
    ASSERT_TRUE(run_.RecordNewFile(Wide(folder_ / "menu\\Sylv\\Uninstall.lnk")));
    WriteAll(folder_ / "menu\\Sylv\\Uninstall.lnk", "new link");
    ASSERT_TRUE(run_.RecordNewFile(Wide(folder_ / "Desktop.lnk")));
    WriteAll(folder_ / "Desktop.lnk", "new desktop link");
    ASSERT_TRUE(run_.RecordReplacement(Wide(folder_ / "~bass.dll"), Wide(folder_ / "bass.dll")));
    WriteAll(folder_ / "~bass.dll", "new bass");
    ASSERT_TRUE(run_.ReplaceKeeping(Wide(folder_ / "~bass.dll"), Wide(folder_ / "bass.dll")));
    ASSERT_TRUE(run_.RecordNewFile(Wide(folder_ / "Sylv.exe")));
    WriteAll(folder_ / "Sylv.exe", "new player");
  }

  // The product's places that ChangeEverything changes, as the programs give them to a recovery.
  install::ProductPlaces Places() const {
    install::ProductPlaces places;
    places.fixed.keys = {Wide(kEntry)};
    places.fixed.compatibilityKey = Wide(kLayers);
    places.fixed.playerName = L"Sylv.exe";
    places.fixed.menuFolders = {Wide(folder_ / "menu\\Sylv\\")};
    places.fixed.shortcutFiles = {Wide(folder_ / "Desktop.lnk")};
    return places;
  }

  using Sandbox = testing_support::RegistrySandbox;
  static constexpr const char* kEntry = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Sylv";
  static constexpr const char* kLayers = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers";
  Sandbox sandbox_;
  ScratchFolder folder_{kScratchPrefix};
  install::Run run_;  // the test's run, none until it begins one
};

std::wstring WideValue(const char* key, const wchar_t* name) {
  HKEY opened = nullptr;
  wchar_t data[256] = {};
  DWORD size = sizeof data - sizeof(wchar_t);
  if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, Wide(key).c_str(), 0, KEY_READ, &opened)) return L"<no key>";
  LONG result = ::RegQueryValueExW(opened, name, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size);
  ::RegCloseKey(opened);
  return result ? L"<missing>" : data;
}

TEST_F(RunTransaction, ARollBackPutsEverythingBackByteForByte) {
  ChangeEverything();
  EXPECT_TRUE(run_.FoundInstallation());
  EXPECT_TRUE(run_.RollBack());
  EXPECT_FALSE(run_.Active());
  bool found = false;
  EXPECT_EQ(Sandbox::GetString(HKEY_LOCAL_MACHINE, kEntry, "DisplayVersion"), "2.8.6");
  EXPECT_EQ(Sandbox::GetString(HKEY_LOCAL_MACHINE, kEntry, "Comments"), "left by the user");
  EXPECT_EQ(WideValue(kEntry, L"DisplayName"), L"Силв");
  DWORD size = 0, bytes = sizeof size;
  ::RegGetValueA(HKEY_LOCAL_MACHINE, kEntry, "EstimatedSize", RRF_RT_REG_DWORD, nullptr, &size, &bytes);
  EXPECT_EQ(size, 600u);
  Sandbox::GetString(HKEY_LOCAL_MACHINE, kEntry, "InstallDate", &found);
  EXPECT_FALSE(found) << "a value the run added stays";
  Sandbox::GetString(HKEY_LOCAL_MACHINE, kLayers, folder_ / "Sylv.exe", &found);
  EXPECT_FALSE(found) << "the compatibility entry stays";
  EXPECT_EQ(Listing(folder_ / "menu\\Sylv\\"), (std::vector<std::string>{"Extras\\", "Sylv.lnk"}));
  EXPECT_EQ(ReadAll(folder_ / "menu\\Sylv\\Sylv.lnk"), "old link");
  EXPECT_EQ(ReadAll(folder_ / "menu\\Sylv\\Extras\\Help.url"), "old help");
  EXPECT_EQ(ReadAll(folder_ / "Desktop.lnk"), "old desktop link");
  EXPECT_EQ(ReadAll(folder_ / "bass.dll"), "old bass");
  EXPECT_EQ(Listing(folder_.Path()), (std::vector<std::string>{"bass.dll", "Desktop.lnk", "menu\\"}));
}

TEST_F(RunTransaction, ACommitKeepsTheNewAndRemovesWhatWasKept) {
  ChangeEverything();
  EXPECT_TRUE(run_.Commit());
  EXPECT_FALSE(run_.Active());
  EXPECT_EQ(Sandbox::GetString(HKEY_LOCAL_MACHINE, kEntry, "DisplayVersion"), "2.8.7d.202");
  EXPECT_EQ(ReadAll(folder_ / "bass.dll"), "new bass");
  EXPECT_EQ(Listing(folder_.Path()), (std::vector<std::string>{"bass.dll", "Desktop.lnk", "menu\\", "Sylv.exe"}));
  EXPECT_TRUE(run_.RollBack());  // nothing left to undo
  EXPECT_EQ(ReadAll(folder_ / "Sylv.exe"), "new player");
}

std::wstring heldTarget;  // no move may put anything in its place, as while another program uses it
BOOL WINAPI RefuseMoveOntoHeld(LPCWSTR from, LPCWSTR to, DWORD flags) {
  if (to && ::lstrcmpiW(to, heldTarget.c_str()) == 0) return ::SetLastError(ERROR_SHARING_VIOLATION), FALSE;
  return ::MoveFileExW(from, to, flags);
}

// The installed file cannot be put back while the undo runs: the roll-back says so and keeps its journal
// and the kept copy, and so does a settlement at the next start while the file is still taken. Once it is
// free, the next settlement finishes the undo: the installation is whole and old again.
TEST_F(RunTransaction, AnUndoThatFailsKeepsItsJournalUntilTheNextRunFinishesIt) {
  ChangeEverything();
  heldTarget = Wide(folder_ / "bass.dll");
  {
    win::Hook<decltype(&::MoveFileExW)> held{win::MoveFileExW, RefuseMoveOntoHeld};
    EXPECT_FALSE(run_.RollBack());
    EXPECT_FALSE(run_.Active());
    ASSERT_TRUE(Exists(folder_ / "~setup.journal")) << "the next run would find nothing to undo";
    EXPECT_EQ(install::RecoverInterruptedRun(Wide(folder_.Path()), Places()), Recovery::Incomplete);
    ASSERT_TRUE(Exists(folder_ / "~setup.journal"));
  }
  EXPECT_EQ(install::RecoverInterruptedRun(Wide(folder_.Path()), Places()), Recovery::Undone);
  EXPECT_EQ(ReadAll(folder_ / "bass.dll"), "old bass");
  EXPECT_EQ(ReadAll(folder_ / "Desktop.lnk"), "old desktop link");
  EXPECT_EQ(Sandbox::GetString(HKEY_LOCAL_MACHINE, kEntry, "DisplayVersion"), "2.8.6");
  EXPECT_EQ(Listing(folder_ / "menu\\Sylv\\"), (std::vector<std::string>{"Extras\\", "Sylv.lnk"}));
  EXPECT_EQ(Listing(folder_.Path()), (std::vector<std::string>{"bass.dll", "Desktop.lnk", "menu\\"}));
}

// A kept file that another program opened meanwhile cannot go now: it is left to the next start of
// Windows, and the commit tells which, so that the run can say a restart completes it.
TEST_F(RunTransaction, ACommitLeavesAKeptFileInUseForTheRestartAndSaysSo) {
  ChangeEverything();
  const std::string kept = folder_ / "~bass.dll.kept";
  HANDLE held = ::CreateFileA(kept.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::vector<std::wstring> leftForRestart;
  EXPECT_TRUE(run_.Commit(&leftForRestart));
  ::CloseHandle(held);
  EXPECT_EQ(leftForRestart, std::vector<std::wstring>{Wide(kept)});
  EXPECT_EQ(ReadAll(folder_ / "bass.dll"), "new bass");
  ::DeleteFileA(kept.c_str());

  ChangeEverything();
  leftForRestart = {L"stale"};
  EXPECT_TRUE(run_.Commit(&leftForRestart));
  EXPECT_TRUE(leftForRestart.empty());
}

// The run handed on is the one that records and is undone: the run it was moved from is none, and what
// it is asked to record goes into no journal.
TEST_F(RunTransaction, ARunHandedOnLeavesNoneBehind) {
  install::Run begun = testing_support::BeginRunIn(Wide(folder_.Path()));
  ASSERT_TRUE(begun.Active());
  run_ = std::move(begun);
  EXPECT_FALSE(begun.Active());
  EXPECT_TRUE(begun.RecordNewFile(Wide(folder_ / "stray.exe")));
  EXPECT_TRUE(begun.RollBack());
  ASSERT_TRUE(run_.RecordNewFile(Wide(folder_ / "Sylv.exe")));
  WriteAll(folder_ / "Sylv.exe", "new player");
  WriteAll(folder_ / "stray.exe", "not the run's");
  EXPECT_EQ(ReadAll(folder_ / "~setup.journal").find("stray.exe"), std::string::npos);
  EXPECT_TRUE(run_.RollBack());
  EXPECT_FALSE(Exists(folder_ / "Sylv.exe"));
  EXPECT_EQ(ReadAll(folder_ / "stray.exe"), "not the run's");
  EXPECT_FALSE(Exists(folder_ / "~setup.journal"));
}

// A key that did not exist goes again; a run that found neither the key nor a file found no installation.
TEST_F(RunTransaction, AnEntryThatWasAbsentIsDeletedAgain) {
  run_ = testing_support::BeginRunIn(Wide(folder_.Path()));
  ASSERT_TRUE(run_.Active());
  const std::string entry = std::string(kEntry) + "2";
  ASSERT_TRUE(run_.RecordSnapshot(install::SnapshotKey(entry)));
  Sandbox::SetString(HKEY_LOCAL_MACHINE, entry, "DisplayName", "Sylv");
  EXPECT_FALSE(run_.FoundInstallation());
  EXPECT_TRUE(run_.RollBack());
  EXPECT_FALSE(Sandbox::KeyExists(HKEY_LOCAL_MACHINE, entry));
}

// The snapshots and their undo open keys of their own: a key another caller holds open, under another
// root, is still open and written afterwards.
TEST_F(RunTransaction, SnapshotsAndTheirUndoLeaveAnotherCallersKeyAlone) {
  const char* const held = "Software\\Sylv Test Key";
  setup::RegKey key = setup::RegKey::Create(HKEY_CURRENT_USER, held, KEY_ALL_ACCESS);
  ASSERT_TRUE(key.IsOpen());
  run_ = testing_support::BeginRunIn(Wide(folder_.Path()));
  ASSERT_TRUE(run_.Active());
  ASSERT_TRUE(run_.RecordSnapshot(install::SnapshotKey(kEntry)));
  ASSERT_TRUE(run_.RecordSnapshot(install::SnapshotValue(kLayers, Wide(folder_ / "Sylv.exe"))));
  EXPECT_TRUE(key.WriteString("Taken", "before the undo"));
  Sandbox::SetString(HKEY_LOCAL_MACHINE, kEntry, "DisplayVersion", "2.8.7d.202");
  EXPECT_TRUE(run_.RollBack());
  EXPECT_TRUE(key.WriteString("Kept", "after the undo"));
  EXPECT_EQ(key.ReadString("Taken"), "before the undo");
  EXPECT_EQ(Sandbox::GetString(HKEY_LOCAL_MACHINE, kEntry, "DisplayVersion"), "2.8.6");
  key = setup::RegKey();
  setup::DeleteKeyTree(HKEY_CURRENT_USER, held, KEY_ALL_ACCESS);
}

// The uninstaller is replaced before the wizard and again after it: the roll-back brings back the file
// as it was before the run, not the run's first copy.
TEST_F(RunTransaction, AFileReplacedTwiceComesBackAsItWasBeforeTheRun) {
  run_ = testing_support::BeginRunIn(Wide(folder_.Path()));
  ASSERT_TRUE(run_.Active());
  for (const char* bytes : {"first new bass", "second new bass"}) {
    ASSERT_TRUE(run_.RecordReplacement(Wide(folder_ / "~bass.dll"), Wide(folder_ / "bass.dll")));
    WriteAll(folder_ / "~bass.dll", bytes);
    ASSERT_TRUE(run_.ReplaceKeeping(Wide(folder_ / "~bass.dll"), Wide(folder_ / "bass.dll")));
  }
  EXPECT_EQ(ReadAll(folder_ / "bass.dll"), "second new bass");
  EXPECT_EQ(run_.FileBytesBelow(Wide(folder_.Path())),
            ReadAll(folder_ / "~bass.dll.kept").size() + ReadAll(folder_ / "~setup.journal").size());
  EXPECT_TRUE(run_.RollBack());
  EXPECT_EQ(ReadAll(folder_ / "bass.dll"), "old bass");
  EXPECT_EQ(Listing(folder_.Path()), (std::vector<std::string>{"bass.dll", "Desktop.lnk", "menu\\"}));
}

// A kept copy that an earlier run left behind is none of this run's: the installed file is kept all the
// same, and the roll-back brings it back.
TEST_F(RunTransaction, AKeptFileFromBeforeTheRunStillKeepsTheInstalledFile) {
  WriteAll(folder_ / "~bass.dll.kept", "left from before");
  run_ = testing_support::BeginRunIn(Wide(folder_.Path()));
  ASSERT_TRUE(run_.Active());
  ASSERT_TRUE(run_.RecordReplacement(Wide(folder_ / "~bass.dll"), Wide(folder_ / "bass.dll")));
  WriteAll(folder_ / "~bass.dll", "new bass");
  ASSERT_TRUE(run_.ReplaceKeeping(Wide(folder_ / "~bass.dll"), Wide(folder_ / "bass.dll")));
  EXPECT_EQ(ReadAll(folder_ / "~bass.dll.kept"), "old bass");
  EXPECT_TRUE(run_.RollBack());
  EXPECT_EQ(ReadAll(folder_ / "bass.dll"), "old bass");
  EXPECT_EQ(Listing(folder_.Path()), (std::vector<std::string>{"bass.dll", "Desktop.lnk", "menu\\"}));
}

int flushes = 0;
BOOL WINAPI CountFlush(HANDLE file) { return ++flushes, ::FlushFileBuffers(file); }

// The uninstaller of the prepare step is the run's own file: its replacement keeps nothing aside, so
// the commit of a first installation only removes the journal and waits for no disk; the roll-back
// still removes it.
TEST_F(RunTransaction, AFileTheRunMadeIsReplacedWithoutAKeptCopy) {
  for (bool commit : {true, false}) {
    SCOPED_TRACE(commit ? "committed" : "rolled back");
    run_ = testing_support::BeginRunIn(Wide(folder_.Path()));
    ASSERT_TRUE(run_.Active());
    ASSERT_TRUE(run_.RecordNewFile(Wide(folder_ / "uninstall.exe")));
    WriteAll(folder_ / "uninstall.exe", "prepared uninstaller");
    ASSERT_TRUE(run_.RecordReplacement(Wide(folder_ / "~uninstall.exe"), Wide(folder_ / "uninstall.exe")));
    WriteAll(folder_ / "~uninstall.exe", "installed uninstaller");
    ASSERT_TRUE(run_.ReplaceKeeping(Wide(folder_ / "~uninstall.exe"), Wide(folder_ / "uninstall.exe")));
    EXPECT_EQ(ReadAll(folder_ / "uninstall.exe"), "installed uninstaller");
    EXPECT_FALSE(Exists(folder_ / "~uninstall.exe.kept"));
    EXPECT_FALSE(run_.FoundInstallation());
    flushes = 0;
    win::Hook<decltype(&::FlushFileBuffers)> count{win::FlushFileBuffers, CountFlush};
    EXPECT_TRUE(commit ? run_.Commit() : run_.RollBack());
    EXPECT_EQ(flushes, 0);
    EXPECT_EQ(Exists(folder_ / "uninstall.exe"), commit);
    std::vector<std::string> left{"bass.dll", "Desktop.lnk", "menu\\"};
    if (commit) left.push_back("uninstall.exe");
    EXPECT_EQ(Listing(folder_.Path()), left);
  }
}

HANDLE heldFile = INVALID_HANDLE_VALUE;
std::wstring refusedMove;
BOOL WINAPI RefuseOneMove(LPCWSTR from, LPCWSTR to, DWORD flags) {
  if (refusedMove == from) return ::SetLastError(ERROR_ACCESS_DENIED), FALSE;
  return ::MoveFileExW(from, to, flags);
}

// A file in use is not renamed aside (it could be, but not replaced); a copy that cannot take the
// kept file's place puts the kept file back. Either way the installed file is as it was.
TEST_F(RunTransaction, AReplacementThatCannotBeMadeLeavesTheInstalledFile) {
  run_ = testing_support::BeginRunIn(Wide(folder_.Path()));
  ASSERT_TRUE(run_.Active());
  for (bool inUse : {true, false}) {
    SCOPED_TRACE(inUse ? "in use" : "the copy's move refused");
    ASSERT_TRUE(run_.RecordReplacement(Wide(folder_ / "~bass.dll"), Wide(folder_ / "bass.dll")));
    WriteAll(folder_ / "~bass.dll", "new bass");
    if (inUse) {
      heldFile = ::CreateFileA((folder_ / "bass.dll").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
      EXPECT_FALSE(run_.ReplaceKeeping(Wide(folder_ / "~bass.dll"), Wide(folder_ / "bass.dll")));
      ::CloseHandle(heldFile);
    } else {
      refusedMove = Wide(folder_ / "~bass.dll");
      win::Hook<decltype(&::MoveFileExW)> move{win::MoveFileExW, RefuseOneMove};
      EXPECT_FALSE(run_.ReplaceKeeping(Wide(folder_ / "~bass.dll"), Wide(folder_ / "bass.dll")));
    }
    EXPECT_EQ(ReadAll(folder_ / "bass.dll"), "old bass");
    EXPECT_FALSE(Exists(folder_ / "~bass.dll.kept"));
    ::DeleteFileA((folder_ / "~bass.dll").c_str());
  }
  EXPECT_FALSE(run_.FoundInstallation());
}

std::wstring undeletable;
std::vector<std::wstring> atRestart;
BOOL WINAPI RefuseDeletion(LPCWSTR path) {
  if (undeletable == path) return ::SetLastError(ERROR_ACCESS_DENIED), FALSE;
  return ::DeleteFileW(path);
}
BOOL WINAPI NoteRestartMove(LPCWSTR from, LPCWSTR to, DWORD flags) {
  if (flags & MOVEFILE_DELAY_UNTIL_REBOOT) return atRestart.push_back(to ? L"?" : from), TRUE;
  return ::MoveFileExW(from, to, flags);
}

// A file of the run that is in use when the run is undone leaves its name for one of its own, and only
// that name goes at the restart: a file installed later under the old name stays.
TEST_F(RunTransaction, AFileInUseIsRenamedBeforeItsDeletionAtRestart) {
  run_ = testing_support::BeginRunIn(Wide(folder_.Path()));
  ASSERT_TRUE(run_.Active());
  ASSERT_TRUE(run_.RecordNewFile(Wide(folder_ / "volwake.exe")));
  WriteAll(folder_ / "volwake.exe", "running helper");
  undeletable = Wide(folder_ / "volwake.exe");
  atRestart.clear();
  {
    win::Hook<decltype(&::DeleteFileW)> refuse{win::DeleteFileW, RefuseDeletion};
    win::Hook<decltype(&::MoveFileExW)> note{win::MoveFileExW, NoteRestartMove};
    EXPECT_TRUE(run_.RollBack());
  }
  ASSERT_EQ(atRestart.size(), 1u);
  const std::wstring aside = atRestart[0];
  EXPECT_EQ(aside.rfind(undeletable + L".", 0), 0u) << "not beside the file";
  EXPECT_NE(aside, undeletable);
  EXPECT_FALSE(Exists(folder_ / "volwake.exe"));
  HANDLE found = ::CreateFileW(aside.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(found, INVALID_HANDLE_VALUE) << "the file was not kept under its new name";
  ::CloseHandle(found);
  ::DeleteFileW(aside.c_str());
}

}  // namespace
