// Test double of the running player: holds the player's mapping and, unless told otherwise, its main window.
// Arguments: --no-window (mapping only), --ignore-quit (keeps running after WM_QUIT).
#include <windows.h>

#include <cstring>

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

void CreateMainWindow(HINSTANCE instance) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = "TSylvMainForm";
  RegisterClassA(&windowClass);
  HWND window = CreateWindowExA(0, "TSylvMainForm", "Sylv", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                instance, nullptr);
  ShowWindow(window, SW_SHOWNOACTIVATE);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 64, "sylv_memfile");
  if (!std::strstr(commandLine, "--no-window")) CreateMainWindow(instance);
  bool ignoreQuit = std::strstr(commandLine, "--ignore-quit") != nullptr;
  MSG message;
  for (;;) {
    BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == 0 && !ignoreQuit) break;
    if (got > 0) DispatchMessageA(&message);
  }
  CloseHandle(mapping);
  return 0;
}
