// Self-removal: the program leaves its folder at once and a command interpreter deletes it after it ended.
#include "uninstall/SelfRemoval.h"

#include "runtime/FileSystem.h"
#include "runtime/HandleOwner.h"
#include "runtime/SystemText.h"
#include "runtime/Win32.h"

namespace uninstall {

std::wstring SystemFolder() {
  std::wstring folder = win::SystemDirectory();
  return folder.empty() ? folder : folder + L"\\";
}

std::wstring MoveOutOfFolder(const std::wstring& self) {
  std::wstring temp = win::TempDirectory();
  if (temp.empty()) return self;
  std::wstring moved = temp + L"~sylv-uninstall-" + std::to_wstring(win::GetCurrentProcessId()) + L".exe";
  return win::MoveFileExW(self.c_str(), moved.c_str(), MOVEFILE_REPLACE_EXISTING) ? moved : self;
}

// The paths reach the interpreter through the environment and stand inside quotation marks, which no
// file name can hold: no character of a name is read as a command, and "%" in a name is not expanded.
bool ScheduleRemoval(const std::wstring& file, const std::wstring& folder) {
  std::wstring system = SystemFolder();
  if (system.empty()) return false;
  win::SetEnvironmentVariableW(L"SYLV_UNINSTALLER", file.c_str());
  std::wstring interpreter = system + L"cmd.exe";
  std::wstring command = L"\"" + interpreter + L"\" /d /v:off /c ping -n 3 127.0.0.1 >nul"
      L" & del /f /q \"%SYLV_UNINSTALLER%\" >nul 2>&1"
      L" & if exist \"%SYLV_UNINSTALLER%\" (ping -n 4 127.0.0.1 >nul & del /f /q \"%SYLV_UNINSTALLER%\" >nul 2>&1)";
  if (!folder.empty()) {
    win::SetEnvironmentVariableW(L"SYLV_FOLDER", fs::WithoutTrailingBackslash(folder).c_str());
    command += L" & rmdir \"%SYLV_FOLDER%\" >nul 2>&1";
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!win::CreateProcessW(interpreter.c_str(), command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                           system.c_str(), &startup, &process))
    return false;
  win::KernelHandle thread(process.hThread), started(process.hProcess);
  return true;
}

}  // namespace uninstall
