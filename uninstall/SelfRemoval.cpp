// Self-removal: the program leaves its folder at once and a command interpreter deletes it after it ended.
#include "uninstall/SelfRemoval.h"

#include "runtime/FileSystem.h"
#include "runtime/HandleOwner.h"
#include "runtime/SystemText.h"
#include "runtime/Win32.h"

namespace uninstall {

std::string SystemFolder() {
  std::string folder = win::SystemDirectory();
  return folder.empty() ? folder : folder + "\\";
}

std::string MoveOutOfFolder(const std::string& self) {
  std::string temp = win::TempDirectory();
  if (temp.empty()) return self;
  std::string moved = temp + "~sylv-uninstall-" + std::to_string(win::GetCurrentProcessId()) + ".exe";
  return win::MoveFileExA(self.c_str(), moved.c_str(), MOVEFILE_REPLACE_EXISTING) ? moved : self;
}

// The paths reach the interpreter through the environment and stand inside quotation marks, which no
// file name can hold: no character of a name is read as a command, and "%" in a name is not expanded.
bool ScheduleRemoval(const std::string& file, const std::string& folder) {
  std::string system = SystemFolder();
  if (system.empty()) return false;
  win::SetEnvironmentVariableA("SYLV_UNINSTALLER", file.c_str());
  std::string interpreter = system + "cmd.exe";
  std::string command = "\"" + interpreter + "\" /d /v:off /c ping -n 3 127.0.0.1 >nul"
      " & del /f /q \"%SYLV_UNINSTALLER%\" >nul 2>&1"
      " & if exist \"%SYLV_UNINSTALLER%\" (ping -n 4 127.0.0.1 >nul & del /f /q \"%SYLV_UNINSTALLER%\" >nul 2>&1)";
  if (!folder.empty()) {
    win::SetEnvironmentVariableA("SYLV_FOLDER", fs::WithoutTrailingBackslash(folder).c_str());
    command += " & rmdir \"%SYLV_FOLDER%\" >nul 2>&1";
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!win::CreateProcessA(interpreter.c_str(), command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                           system.c_str(), &startup, &process))
    return false;
  win::KernelHandle thread(process.hThread), started(process.hProcess);
  return true;
}

}  // namespace uninstall
