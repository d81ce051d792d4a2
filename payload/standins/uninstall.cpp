// Stand-in of the product's uninstaller: with "silentcurdir" it removes the product from its own folder.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "install/Manifest.h"

namespace {

std::string OwnPath() {
  char path[MAX_PATH] = {};
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  return length == 0 || length >= MAX_PATH ? std::string() : std::string(path, length);
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('\\') + 1); }

void RemoveFile(const std::string& path) {
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileA(path.c_str());
}

// Deletes every file a setup installs into `folder` (with its final "\"), but the running program.
void RemoveManifest(const std::string& manifest, const std::string& folder, const std::string& self) {
  size_t start = 0;
  for (size_t end; (end = manifest.find(';', start)) != std::string::npos; start = end + 1) {
    std::string target = install::SplitItem(manifest.substr(start, end - start), folder).targetPath;
    if (lstrcmpiA(target.c_str(), self.c_str()) != 0) RemoveFile(target);
  }
}

std::string SystemFolder() {
  char folder[MAX_PATH] = {};
  UINT length = GetSystemDirectoryA(folder, MAX_PATH);
  return length == 0 || length >= MAX_PATH ? std::string() : std::string(folder, length);
}

// A running program cannot delete its own file, but it can move it: the file goes to the temporary
// folder, which frees the product folder at once. A hidden command interpreter deletes the moved file
// (and the folder, when the move was impossible) a few seconds after this process has ended. The paths
// reach it through the environment and stand inside quotes, so no character of a name is read as a command.
bool ScheduleRemoval(const std::string& file, const std::string& folder) {
  std::string system = SystemFolder();
  if (system.empty()) return false;
  SetEnvironmentVariableA("SYLV_UNINSTALLER", file.c_str());
  SetEnvironmentVariableA("SYLV_FOLDER", folder.substr(0, folder.size() - 1).c_str());
  std::string interpreter = system + "\\cmd.exe";
  std::string command = "\"" + interpreter + "\" /d /v:off /c ping -n 3 127.0.0.1 >nul"
      " & del /f /q \"%SYLV_UNINSTALLER%\" >nul 2>&1"
      " & if exist \"%SYLV_UNINSTALLER%\" (ping -n 4 127.0.0.1 >nul & del /f /q \"%SYLV_UNINSTALLER%\" >nul 2>&1)"
      " & rmdir \"%SYLV_FOLDER%\" >nul 2>&1";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(interpreter.c_str(), command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                      system.c_str(), &startup, &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

// Moves the running program into the temporary folder; gives its new path, or the old one when it stays.
std::string MoveOutOfFolder(const std::string& self) {
  char temp[MAX_PATH] = {};
  DWORD length = GetTempPathA(MAX_PATH, temp);
  if (length == 0 || length >= MAX_PATH) return self;
  std::string moved = std::string(temp) + "~sylv-uninstall-" + std::to_string(GetCurrentProcessId()) + ".exe";
  return MoveFileExA(self.c_str(), moved.c_str(), MOVEFILE_REPLACE_EXISTING) ? moved : self;
}

void UninstallSilently() {
  std::string self = OwnPath();
  if (self.empty()) return;
  std::string folder = FolderOf(self);
  RemoveManifest(install::MainFileList, folder, self);
  RemoveManifest("sysrvc.exe;", folder, self);
  RemoveManifest(install::LanguageFileList, folder, self);
  RemoveDirectoryA((folder + "language").c_str());
  // This process must not hold the folder as its current one while the folder is removed.
  std::string system = SystemFolder();
  if (!system.empty()) SetCurrentDirectoryA(system.c_str());
  std::string moved = MoveOutOfFolder(self);
  RemoveDirectoryA(folder.substr(0, folder.size() - 1).c_str());
  ScheduleRemoval(moved, folder);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (__argc == 2 && lstrcmpiA(__argv[1], "silentcurdir") == 0) {
    UninstallSilently();
    return 0;
  }
  MessageBoxA(nullptr, "This is the uninstaller of Sylv.\r\n\r\nSylv is removed when its setup starts it.", "Sylv",
              MB_OK | MB_ICONINFORMATION);
  return 0;
}
