// The programs running in the journey's prefix, seen from the driver.
#include "tests/driver/Programs.h"

#include <tlhelp32.h>

#include "tests/driver/Driver.h"

namespace journey {

namespace {

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string WindowsFolder() {
  char folder[MAX_PATH] = {};
  ::GetWindowsDirectoryA(folder, MAX_PATH);
  return Lower(folder) + "\\";
}

// The full path of the process's program, or its file name when the process cannot be asked.
std::string ProgramOf(const PROCESSENTRY32& entry) {
  char path[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
  bool known = process && ::QueryFullProcessImageNameA(process, 0, path, &size);
  if (process) ::CloseHandle(process);
  return known ? std::string(path, size) : entry.szExeFile;
}

}  // namespace

std::vector<std::string> RunningPrograms() {
  std::vector<std::string> programs;
  HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return programs;
  const std::string windows = WindowsFolder();
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = ::Process32First(snapshot, &entry); more; more = ::Process32Next(snapshot, &entry)) {
    if (entry.th32ProcessID == ::GetCurrentProcessId()) continue;
    std::string program = ProgramOf(entry);
    if (Lower(program).rfind(windows, 0) != 0) programs.push_back(program);
  }
  ::CloseHandle(snapshot);
  return programs;
}

bool ProgramRunning(const std::string& path) {
  for (const std::string& program : RunningPrograms())
    if (Lower(program) == Lower(path)) return true;
  return false;
}

std::vector<std::string> WaitForProgramsToEnd(DWORD timeoutMs) {
  std::vector<std::string> running;
  WaitUntil([&] { return (running = RunningPrograms()).empty(); }, timeoutMs);
  return running;
}

}  // namespace journey
