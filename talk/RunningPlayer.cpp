// The running player, seen through its mapping "sylv_memfile" and asked to quit through its main window.
#include "talk/RunningPlayer.h"

#include "runtime/HandleOwner.h"
#include "runtime/Win32.h"

namespace setup {

namespace {

constexpr DWORD kPlayerMappingSize = 64;
constexpr DWORD kPlayerQuitWaitMs = 512;

}  // namespace

bool IsPlayerRunning() {
  // Closed in every case: a handle kept open would keep the mapping alive after the player quit.
  win::KernelHandle mapping(win::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                                    kPlayerMappingSize, "sylv_memfile"));
  return win::GetLastError() == ERROR_ALREADY_EXISTS;
}

// Nothing checks that the player has ended: whoever replaces or removes its files reports those that stay.
void AskRunningPlayerToQuit() {
  if (!IsPlayerRunning()) return;
  if (HWND player = win::FindWindowA("TSylvMainForm", nullptr)) win::PostMessageA(player, WM_QUIT, 0, 0);
  win::Sleep(kPlayerQuitWaitMs);
}

bool WaitForPlayerToEnd(unsigned long timeoutMs) {
  for (DWORD start = win::GetTickCount(); win::GetTickCount() - start < timeoutMs; win::Sleep(50))
    if (!IsPlayerRunning()) return true;
  return !IsPlayerRunning();
}

}  // namespace setup
