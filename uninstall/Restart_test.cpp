// Tests of the restart: the flags Windows gets, and the right to shut down asked for first.
#include "uninstall/Restart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Win32.h"

namespace {

// Runs the restart code with Win32 function pointers swapped for recorders, which add one line of
// text per call to this shared list and report success, so no restart and no pending deletion
// reaches Windows. Each test clears the list before it acts and then compares it whole, so a
// missing, extra or misplaced call fails it.
std::vector<std::string> calls;

BOOL WINAPI RecordAdjust(HANDLE, BOOL disableAll, PTOKEN_PRIVILEGES privileges, DWORD, PTOKEN_PRIVILEGES, PDWORD) {
  calls.push_back("adjust " + std::to_string(privileges->PrivilegeCount) + " " +
                  std::to_string(privileges->Privileges[0].Attributes) + (disableAll ? " all off" : ""));
  return TRUE;
}
BOOL WINAPI RecordExit(UINT flags, DWORD reason) {
  // The major reason sits in bits 16 to 23: 0x00040000 gives 4. The mask cuts off the planned
  // flag, the top bit, which is told in words instead.
  calls.push_back("exit " + std::to_string(flags) + " " + std::to_string((reason >> 16) & 0xFF) +
                  ((reason & SHTDN_REASON_FLAG_PLANNED) ? " planned" : ""));
  return TRUE;
}
BOOL WINAPI RecordMove(LPCWSTR from, LPCWSTR to, DWORD flags) {
  calls.push_back("move " + std::to_string(from[0] == L'C') + (to ? " to" : " nowhere") + " " + std::to_string(flags));
  return TRUE;
}

TEST(Restart, EnablesTheShutdownRightThenRestartsForAnInstallation) {
  win::Hook<decltype(&::AdjustTokenPrivileges)> adjust{win::AdjustTokenPrivileges, RecordAdjust};
  win::Hook<decltype(&::ExitWindowsEx)> exit{win::ExitWindowsEx, RecordExit};
  calls.clear();
  EXPECT_TRUE(uninstall::RestartWindows());
  EXPECT_EQ(calls, (std::vector<std::string>{"adjust 1 2", "exit 2 4 planned"}));  // SE_PRIVILEGE_ENABLED, EWX_REBOOT, application
}

TEST(Restart, ADeletionAtRestartIsAPendingMoveToNowhere) {
  win::Hook<decltype(&::MoveFileExW)> move{win::MoveFileExW, RecordMove};
  calls.clear();
  EXPECT_TRUE(uninstall::DeleteAtRestart(L"C:\\Sylv\\bass.dll"));
  // An empty path is refused before Windows is called, so the list holds one move only.
  EXPECT_FALSE(uninstall::DeleteAtRestart(L""));
  EXPECT_EQ(calls, (std::vector<std::string>{"move 1 nowhere 4"}));  // MOVEFILE_DELAY_UNTIL_REBOOT
}

}  // namespace
