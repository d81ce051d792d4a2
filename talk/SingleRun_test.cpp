// Tests of the mark of the one run: held by the real file in the Windows folder, and, through the seam,
// a mark that Windows refuses to open.
#include "talk/SingleRun.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/Win32.h"

namespace {

using setup::ClaimSingleRun;
using setup::RunKind;

bool MarkExists() {
  wchar_t folder[MAX_PATH] = {};
  ::GetSystemWindowsDirectoryW(folder, MAX_PATH);
  return ::GetFileAttributesW((std::wstring(folder) + L"\\Sylv.Setup.Running").c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A second run of either kind meets the first and learns its kind; the mark goes with the first run.
TEST(SingleRun, ASecondRunMeetsTheFirstUntilItEnds) {
  for (RunKind first : {RunKind::Setup, RunKind::Uninstaller})
    for (RunKind second : {RunKind::Setup, RunKind::Uninstaller}) {
      SCOPED_TRACE(std::string(1, static_cast<char>(first)) + " then " + static_cast<char>(second));
      {
        setup::SingleRun held = ClaimSingleRun(first);
        ASSERT_TRUE(held.mayRun);
        setup::SingleRun met = ClaimSingleRun(second);
        EXPECT_FALSE(met.mayRun);
        EXPECT_EQ(met.other, first);
        EXPECT_FALSE(met.mark.Valid());
      }
      EXPECT_FALSE(MarkExists()) << "the mark outlived its run";
      EXPECT_TRUE(ClaimSingleRun(second).mayRun);
    }
}

DWORD refusal = 0;
HANDLE WINAPI RefuseTheMark(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES attributes, DWORD creation,
                            DWORD flags, HANDLE templateFile) {
  if (std::wstring(path).ends_with(L"\\Sylv.Setup.Running")) return ::SetLastError(refusal), INVALID_HANDLE_VALUE;
  return ::CreateFileW(path, access, share, attributes, creation, flags, templateFile);
}

// A mark that may not be opened belongs to another user's run and is never taken as free; only a mark
// Windows cannot make at all lets the run go on without one.
TEST(SingleRun, AMarkThatCannotBeOpenedIsARunningSetup) {
  win::Hook<decltype(&::CreateFileW)> refuse{win::CreateFileW, RefuseTheMark};
  const struct {
    DWORD error;
    bool mayRun;
  } cases[] = {{ERROR_ACCESS_DENIED, false}, {ERROR_SHARING_VIOLATION, false}, {ERROR_PATH_NOT_FOUND, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    refusal = c.error;
    setup::SingleRun run = ClaimSingleRun(RunKind::Setup);
    EXPECT_EQ(run.mayRun, c.mayRun);
    EXPECT_EQ(run.other, RunKind::Setup);
  }
}

int sleeps = 0;
setup::SingleRun* released = nullptr;
void WINAPI EndTheOtherRun(DWORD) {
  ++sleeps;
  released->mark.Reset();
}

// The removal of an old folder after a move ends by itself and is waited for; any other run is not,
// unless the caller asks to wait (the uninstaller that a setup starts after a move).
TEST(SingleRun, OnlyTheRemovalOfAnOldFolderIsWaitedFor) {
  const struct {
    RunKind holder;
    DWORD waitMs;  // ClaimSingleRunWithin's; none: ClaimSingleRun
    bool mayRun;
  } cases[] = {{RunKind::OldFolderRemoval, 0, true}, {RunKind::Setup, 0, false}, {RunKind::Uninstaller, 0, false},
               {RunKind::Setup, 30000, true}};
  win::Hook<decltype(&::Sleep)> sleep{win::Sleep, EndTheOtherRun};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c.holder)) + " " + std::to_string(c.waitMs));
    setup::SingleRun other = ClaimSingleRun(c.holder);
    ASSERT_TRUE(other.mayRun);
    released = &other;
    sleeps = 0;
    setup::SingleRun run = c.waitMs ? setup::ClaimSingleRunWithin(RunKind::Setup, c.waitMs) : ClaimSingleRun(RunKind::Setup);
    EXPECT_EQ(run.mayRun, c.mayRun);
    EXPECT_EQ(sleeps, c.mayRun ? 1 : 0);
  }
}

PROCESS_INFORMATION started{};
BOOL inherited = FALSE;
DWORD startFlags = 0;
BOOL WINAPI StartAsThisProcess(LPCWSTR, LPWSTR, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL inherit, DWORD flags,
                               LPVOID, LPCWSTR, LPSTARTUPINFOW, LPPROCESS_INFORMATION process) {
  inherited = inherit;
  startFlags = flags;
  *process = started;
  return TRUE;
}

// The old folder's uninstaller inherits the setup's mark, held before it runs: it finds the mark handed to
// it as its own, while every other run still meets a removal.
TEST(SingleRun, TheOldFoldersUninstallerTakesOverTheSetupsMark) {
  setup::SingleRun setupRun = ClaimSingleRun(RunKind::Setup);
  ASSERT_TRUE(setupRun.mayRun);
  started = {nullptr, nullptr, ::GetCurrentProcessId(), 0};
  win::Hook<decltype(&::CreateProcessW)> start{win::CreateProcessW, StartAsThisProcess};
  STARTUPINFOW startup{sizeof startup};
  PROCESS_INFORMATION process{};
  wchar_t commandLine[] = L"uninstall.exe silentcurdir";
  ASSERT_TRUE(setup::StartOldFolderRemoval(setupRun, L"uninstall.exe", commandLine, startup, process));
  EXPECT_TRUE(inherited);
  EXPECT_EQ(startFlags, static_cast<DWORD>(CREATE_SUSPENDED));
  EXPECT_TRUE(setup::ClaimSingleRunWithin(RunKind::OldFolderRemoval, 0).mayRun);
  setup::SingleRun other = setup::ClaimSingleRunWithin(RunKind::Uninstaller, 0);
  EXPECT_FALSE(other.mayRun);
  EXPECT_EQ(other.other, RunKind::OldFolderRemoval);
}

}  // namespace
