// The setup sequence: identity, locations, the right to install, the running player, the folder.
#include "setup/SetupSequence.h"

#include "runtime/Win32.h"
#include "setup/SetupContext.h"
#include "setup/SystemLocations.h"

namespace setup {

std::string InitialInstallDir;
bool InstallDirMoved = false;

namespace {

constexpr DWORD kPlayerMappingSize = 64;
constexpr DWORD kPlayerQuitWaitMs = 512;

void SetProductIdentity() {
  ProgVersion = "2.8.7d.202";
  ProgName = "Sylv";
  ProgCaptionEng = ProgName;
  ProgCaptionRus = "Силв";
  VersionMajor = 2;
  VersionMinor = 8;
}

// Nothing checks that the player has ended: the installation pass reports the files it cannot replace.
void AskPlayerToQuit() {
  if (HWND player = win::FindWindowA("TSylvMainForm", nullptr)) win::PostMessageA(player, WM_QUIT, 0, 0);
  win::Sleep(kPlayerQuitWaitMs);
}

bool FolderExists(const std::string& path) {
  DWORD attributes = win::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateInstallDir() {
  if (FolderExists(InstallDir) || win::CreateDirectoryA(InstallDir.c_str(), nullptr)) return true;
  ErrorBox("Can't create " + InstallDir + ".", "Не удаётся создать папку " + InstallDir + ".");
  return false;
}

}  // namespace

bool IsPlayerRunning() {
  HANDLE mapping = win::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kPlayerMappingSize,
                                           "sylv_memfile");
  bool running = win::GetLastError() == ERROR_ALREADY_EXISTS;
  // Closed in every case: a handle kept open would keep the mapping alive after the player quit.
  if (mapping) win::CloseHandle(mapping);
  return running;
}

bool PrepareSetup() {
  SetProductIdentity();
  if (!FindSystemLocations()) return false;
  if (!ProgramFilesOk) {
    ErrorBox("You have no right to install applications!", "У Вас нет права устанавливать программы!");
    return false;
  }
  if (IsPlayerRunning()) AskPlayerToQuit();
  InitialInstallDir = InstallDir;
  if (!CreateInstallDir()) return false;
  return false;
}

void FinishSetup() {}

void RunPlayer() {
  win::SetCurrentDirectoryA(InstallDir.c_str());
  win::ShellExecuteA(nullptr, "open", (ProgName + ".exe").c_str(), "", "", SW_SHOWNORMAL);
}

}  // namespace setup
