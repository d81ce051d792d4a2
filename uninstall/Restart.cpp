// The restart: pending deletions through MoveFileExW, the restart through the process's shutdown right.
#include "uninstall/Restart.h"

#include "runtime/HandleOwner.h"
#include "runtime/Win32.h"

namespace uninstall {

namespace {

bool EnableShutdownRight() {
  win::KernelHandle token;
  if (!win::OpenProcessToken(win::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token.Put()))
    return false;
  TOKEN_PRIVILEGES privileges{};
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  if (!win::LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid)) return false;
  // The call succeeds even when the right was not granted; only the last error tells.
  return win::AdjustTokenPrivileges(token.Get(), FALSE, &privileges, 0, nullptr, nullptr) &&
         win::GetLastError() == ERROR_SUCCESS;
}

}  // namespace

bool DeleteAtRestart(const std::wstring& path) {
  return !path.empty() && win::MoveFileExW(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != FALSE;
}

bool RestartWindows() {
  EnableShutdownRight();  // without it Windows answers for itself
  return win::ExitWindowsEx(EWX_REBOOT, SHTDN_REASON_MAJOR_APPLICATION | SHTDN_REASON_MINOR_INSTALLATION |
                                            SHTDN_REASON_FLAG_PLANNED) != FALSE;
}

}  // namespace uninstall
