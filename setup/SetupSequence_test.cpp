// Tests of the end of a confirmed run.
#include "setup/SetupSequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "context/SetupContext.h"
#include "install/InstallEngine.h"
#include "install/Manifest.h"
#include "install/Payload.h"
#include "lang/LangUnit.h"
#include "runtime/Text.h"
#include "runtime/WideText.h"
#include "runtime/Win32.h"
#include "talk/Dialogue.h"
#include "tests/unit/BegunRun.h"
#include "tests/unit/BoxRecorder.h"
#include "tests/unit/RegistrySandbox.h"
#include "tests/unit/ScratchFolder.h"
#include "tests/unit/ShippedFiles.h"
#include "transaction/RegistrySnapshot.h"
#include "transaction/Transaction.h"
#include "wizard/SylvSetupForm.h"

namespace {

std::vector<std::wstring> started;
HINSTANCE WINAPI RecordStart(HWND, LPCWSTR, LPCWSTR file, LPCWSTR parameters, LPCWSTR, INT) {
  started.push_back(std::wstring(file) + L" " + parameters);
  return reinterpret_cast<HINSTANCE>(33);
}
BOOL WINAPI StayInFolder(LPCWSTR) { return TRUE; }
BOOL WINAPI RecordProcess(LPCWSTR program, LPWSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL, DWORD,
                          LPVOID, LPCWSTR folder, LPSTARTUPINFOW startup, LPPROCESS_INFORMATION) {
  started.push_back(std::wstring(program) + L" | " + commandLine + L" | " + (folder ? folder : L"(current)") + L" | " +
                    std::to_wstring(startup->wShowWindow));
  return FALSE;
}
BOOL WINAPI RefuseMove(LPCWSTR, LPCWSTR, DWORD) { return ::SetLastError(ERROR_ACCESS_DENIED), FALSE; }

// The main pass's items: the product's, the service's on a server, the modules first after a move; the
// uninstaller is left out only where the prepare step of a run that shows nothing wrote it into the
// same folder.
TEST(MainPassManifest, TheUninstallerIsWrittenOnceWhereTheSameFolderHasItFromThisRun) {
  struct Case {
    bool server, moved, uninstallerInPlace;
    bool service, modules, uninstaller;
  };
  const Case cases[] = {
      {false, false, false, false, false, true}, {false, false, true, false, false, false},
      {true, false, true, true, false, false},   {true, false, false, true, false, true},
      {false, true, true, false, true, true},    {true, true, false, true, true, true},
  };
  const size_t products = text::CountOf(install::MainFileList, ';'), modules = text::CountOf(install::LanguageFileList, ';');
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.server) + std::to_string(c.moved) + std::to_string(c.uninstallerInPlace));
    const std::string manifest = setup::MainPassManifest(c.server, c.moved, c.uninstallerInPlace);
    EXPECT_EQ(manifest.find("sysrvc.exe;") != std::string::npos, c.service);
    EXPECT_EQ(manifest.rfind(install::LanguageFileList, 0) == 0, c.modules);
    EXPECT_EQ((";" + manifest).find(";uninstall.exe;") != std::string::npos, c.uninstaller);
    EXPECT_EQ(text::CountOf(manifest, ';'), products + c.service + (c.modules ? modules : 0) - !c.uninstaller);
    EXPECT_NE(manifest.find(";volwake.exe;Sylv.exe;syac.3bs;"), std::string::npos);
  }
}

// Only a complete installation is announced as done and starts the player and the old uninstaller; one
// that did not complete is undone, and the message says what the user has now.
TEST(ConcludeInstallation, AnIncompleteInstallationIsUndoneAndSaysWhatIsLeft) {
  using testing_support::ExpectedBox;
  enum Run { None, ReplacedAFile, CannotBeUndone };
  struct Case {
    bool complete, russian;
    Run run;
    ExpectedBox box;
    std::vector<std::wstring> started;
  } cases[] = {
      {false, false, None,
       {false, "The installation of Sylv 2.8.7d.202 could not be completed. Nothing was installed.", "Sylv",
        0x00200010, 0},
       {}},
      {false, true, None,
       {true, "Установку Силв 2.8.7d.202 не удалось завершить. Ничего не установлено.", "Силв", 0x00200010, 0x19},
       {}},
      {false, false, ReplacedAFile,
       {false, "The installation of Sylv 2.8.7d.202 could not be completed. Your previous installation is unchanged.",
        "Sylv", 0x00200010, 0},
       {}},
      {false, true, ReplacedAFile,
       {true, "Установку Силв 2.8.7d.202 не удалось завершить. Ваша прежняя установка не изменена.", "Силв",
        0x00200010, 0x19},
       {}},
      // Only when the roll-back itself failed is the user asked to run the setup again.
      {false, false, CannotBeUndone,
       {false, "The installation of Sylv 2.8.7d.202 is not complete. Please run the setup again.", "Sylv", 0x00200010,
        0},
       {}},
      // No module is selected: the completion text is empty, in the module's box language.
      {true, false, ReplacedAFile, {true, "", "Sylv", 0x42040, 0x0409},
       {L"Sylv.exe ", L"D:\\\u0141\u00F3d\u017A\\Sylv\\uninstall.exe | \"D:\\\u0141\u00F3d\u017A\\Sylv\\uninstall.exe\" silentcurdir | "
                      L"(current) | 1"}},
  };
  win::Hook<decltype(&::ShellExecuteW)> start{win::ShellExecuteW, RecordStart};
  win::Hook<decltype(&::SetCurrentDirectoryW)> folder{win::SetCurrentDirectoryW, StayInFolder};
  win::Hook<decltype(&::CreateProcessW)> process{win::CreateProcessW, RecordProcess};
  setup::ProgName = setup::ProgCaptionEng = "Sylv";
  setup::ProgCaptionRus = "Силв";
  setup::ProgVersion = "2.8.7d.202";
  // The old folder's uninstaller is started by its name as it is, in letters of no one code page.
  setup::SetupState state;
  state.initialFolder = L"D:\\\u0141\u00F3d\u017A\\Sylv\\";
  setup::InstallDir = L"C:\\Program Files\\Sylv\\";
  state.moved = true;
  lang::LangMsgBoxId = 0x04090409;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.complete ? "complete" : "incomplete") + (c.russian ? " ru " : " en ") +
                 std::to_string(c.run));
    testing_support::ScratchFolder scratch{"sylv_conclude_"};
    const std::string installed = scratch / "bass.dll";
    install::Run run;
    if (c.run != None) {
      testing_support::WriteAll(installed, "old");
      run = testing_support::BeginRunIn(testing_support::Wide(scratch.Path()));
      ASSERT_TRUE(run.Active());
      ASSERT_TRUE(run.RecordReplacement(testing_support::Wide(scratch / "~bass.dll"), testing_support::Wide(installed)));
      testing_support::WriteAll(scratch / "~bass.dll", "new");
      ASSERT_TRUE(run.ReplaceKeeping(testing_support::Wide(scratch / "~bass.dll"), testing_support::Wide(installed)));
    }
    testing_support::BoxRecorder boxes;
    started.clear();
    setup::UseRussian = c.russian;
    {
      win::Hook<decltype(&::MoveFileExW)> move{win::MoveFileExW, c.run == CannotBeUndone ? RefuseMove : win::MoveFileExW.real};
      setup::ConcludeInstallation(run, state, c.complete, true);
    }
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    testing_support::ExpectBox(boxes.Boxes()[0], c.box);
    EXPECT_EQ(started, c.started);
    EXPECT_FALSE(run.Active());
    if (c.run == ReplacedAFile) EXPECT_EQ(testing_support::ReadAll(installed), c.complete ? "new" : "old");
  }
  setup::UseRussian = false;
  lang::ResetLanguageState();
}

std::string faultyItem;
HANDLE WINAPI FaultyCreate(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD disposition,
                           DWORD flags, HANDLE model) {
  if (std::wstring(path).find(testing_support::Wide(faultyItem)) != std::wstring::npos)
    return ::SetLastError(ERROR_DISK_FULL), INVALID_HANDLE_VALUE;
  return ::CreateFileW(path, access, share, security, disposition, flags, model);
}

// A fault in a pass makes the pass fail and leaves the run's transaction open (the programs raise no
// exceptions: every fault is such a failure); the end of the run finds it so and puts back everything,
// and says that nothing changed.
TEST(UndoUnfinishedRun, AFaultInThePassIsRolledBack) {
  setup::ProgName = setup::ProgCaptionEng = "Sylv";
  setup::ProgVersion = "2.8.7d.202";
  setup::UseRussian = false;
  install::Run run;
  setup::SetupState state;
  {
    testing_support::ScratchFolder scratch{"sylv_unfinished_"};
    setup::InstallDir = testing_support::Wide(scratch.Path());
    const std::string installed = testing_support::PayloadBytes("syac", "3bs") + "installed";
    testing_support::WriteAll(scratch / "syac.3bs", installed);
    run = testing_support::BeginRunIn(testing_support::Wide(scratch.Path()));
    ASSERT_TRUE(run.Active());
    testing_support::BoxRecorder boxes;
    faultyItem = "sych.ics";
    std::string manifest = "syac.3bs;sych.ics;";
    {
      win::Hook<decltype(&::CreateFileW)> create{win::CreateFileW, FaultyCreate};
      install::RunInstallPass(run, manifest);
      EXPECT_EQ(install::FailedItemCount(), 1);
    }
    EXPECT_EQ(testing_support::ReadAll(scratch / "syac.3bs"), installed.substr(0, installed.size() - 9))
        << "the pass did not replace the archive first";
    ASSERT_TRUE(run.Active());
    state.result = setup::RunResult::Installed;  // as the finish step set it before a fault
    EXPECT_TRUE(setup::UndoUnfinishedRun(run, state));
    EXPECT_FALSE(run.Active());
    EXPECT_EQ(state.result, setup::RunResult::Incomplete);
    EXPECT_EQ(testing_support::ReadAll(scratch / "syac.3bs"), installed);
    EXPECT_FALSE(testing_support::Exists(scratch / "sych.ics"));
    ASSERT_FALSE(boxes.Texts().empty());
    // The item that failed is named after a blank line.
    EXPECT_EQ(boxes.Texts().back(),
              "The installation of Sylv 2.8.7d.202 could not be completed. Your previous installation is unchanged."
              "\r\n\r\nCan't install file " + scratch.Path() + "sych.ics");
  }
  testing_support::BoxRecorder none;
  EXPECT_FALSE(setup::UndoUnfinishedRun(run, state));  // a run that ended by itself is left as it ended
  EXPECT_TRUE(none.Texts().empty());
}

// What the end of a run does to the disk and the old folder, in order: "flush NAME" for a file made to
// reach the disk (its name alone), "flush key", "commit" for the journal's commit record, "delete NAME" for
// a kept file, "start" for the old folder's uninstaller.
std::vector<std::string> order;
std::string NameOf(HANDLE file) {
  wchar_t path[1024] = {};
  std::wstring name(path, ::GetFinalPathNameByHandleW(file, path, 1024, 0));
  return text::NarrowToCodePage(name.substr(name.rfind(L'\\') + 1), CP_ACP);
}
BOOL WINAPI RecordFlush(HANDLE file) { return order.push_back("flush " + NameOf(file)), ::FlushFileBuffers(file); }
BOOL WINAPI RecordCommit(HANDLE file, LPCVOID bytes, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
  if (std::string_view(static_cast<const char*>(bytes), size).ends_with("\tcommit\n")) order.push_back("commit");
  return ::WriteFile(file, bytes, size, written, overlapped);
}
LONG WINAPI RecordKeyFlush(HKEY key) { return order.push_back("flush key"), ::RegFlushKey(key); }
BOOL WINAPI RecordKeptDeletion(LPCWSTR path) {
  std::wstring name(path);
  if (name.ends_with(L".kept")) order.push_back("delete " + text::NarrowToCodePage(name.substr(name.rfind(L'\\') + 1), CP_ACP));
  return ::DeleteFileW(path);
}
BOOL WINAPI RecordOldFolderStart(LPCWSTR, LPWSTR, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL, DWORD, LPVOID,
                                 LPCWSTR, LPSTARTUPINFOW, LPPROCESS_INFORMATION) {
  return order.push_back("start"), FALSE;
}

// An upgrade that kept files aside, and a move: everything the run wrote without waiting for the disk (a
// new item, a shortcut) and the entry it changed reach the disk before the commit record; only after the
// record do the kept files and the old folder go. (The replaced archive's copy was written through when
// it was made.)
TEST(ConcludeInstallation, WhatTheRunWroteIsOnTheDiskBeforeItsCommitAndTheOldFolderGoesAfter) {
  const std::string entry = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Sylv";
  testing_support::RegistrySandbox sandbox;
  setup::ProgName = setup::ProgCaptionEng = "Sylv";
  setup::ProgVersion = "2.8.7d.202";
  setup::RunQuietness = setup::Quietness::VerySilent;
  for (bool move : {false, true}) {
    SCOPED_TRACE(move ? "a move" : "an upgrade");
    testing_support::ScratchFolder old{"sylv_durable_old_"}, moved{"sylv_durable_new_"};
    testing_support::WriteAll(old / "syac.3bs", testing_support::PayloadBytes("syac", "3bs") + "installed");
    install::Run run = testing_support::BeginRunIn(testing_support::Wide(old.Path()));
    ASSERT_TRUE(run.RecordSnapshot(install::SnapshotKey(entry)));
    testing_support::RegistrySandbox::SetString(HKEY_LOCAL_MACHINE, entry, "DisplayVersion", "2.8.7d.202");
    setup::SetupState state;
    state.initialFolder = testing_support::Wide(old.Path());
    setup::InstallDir = testing_support::Wide(move ? moved.Path() : old.Path());
    state.moved = move;
    if (move) ASSERT_TRUE(run.PointToRunFrom(testing_support::Wide(moved.Path())));
    std::string manifest = "syac.3bs;sych.ics;";
    ASSERT_TRUE(install::RunInstallPass(run, manifest));
    ASSERT_TRUE(run.RecordNewFile(setup::InstallDir + L"Sylv.lnk"));
    testing_support::WriteAll((move ? moved : old) / "Sylv.lnk", "the shell's shortcut");
    testing_support::BoxRecorder boxes;
    order.clear();
    {
      win::Hook<decltype(&::FlushFileBuffers)> flush{win::FlushFileBuffers, RecordFlush};
      win::Hook<decltype(&::WriteFile)> write{win::WriteFile, RecordCommit};
      win::Hook<decltype(&::RegFlushKey)> flushKey{win::RegFlushKey, RecordKeyFlush};
      win::Hook<decltype(&::DeleteFileW)> remove{win::DeleteFileW, RecordKeptDeletion};
      win::Hook<decltype(&::CreateProcessW)> start{win::CreateProcessW, RecordOldFolderStart};
      setup::ConcludeInstallation(run, state, true, false);
    }
    EXPECT_FALSE(run.Active());
    auto commit = std::find(order.begin(), order.end(), "commit");
    ASSERT_NE(commit, order.end());
    std::vector<std::string> before(order.begin(), commit), after(commit + 1, order.end());
    std::sort(before.begin(), before.end());
    std::vector<std::string> written{"flush Sylv.lnk", "flush key", "flush sych.ics"};
    if (move) written.insert(written.begin() + 2, "flush syac.3bs");
    EXPECT_EQ(before, written);
    std::vector<std::string> then{"flush ~setup.journal"};
    if (!move) then.push_back("delete ~syac.3bs.kept");
    if (move) then.push_back("start");
    EXPECT_EQ(after, then);
  }
  setup::RunQuietness = setup::Quietness::Shown;
}

}  // namespace
