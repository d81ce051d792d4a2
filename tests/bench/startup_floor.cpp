// startup_floor: only what any program must do to show the setup's first window, a topmost window of
// the progress window's size with a progress bar, and nothing else; the start-up benchmark times it as
// it times the setup, so that the setup's figure can be read against what the system itself takes.
// Like the setup it imports only KERNEL32 and msvcrt, takes the other libraries from the system folder
// and carries the setup's manifest, so that the same common controls are loaded.
#include <windows.h>
#include <commctrl.h>

#include "platform/ProgressWindow.h"

namespace {

// It closes itself after this time, so that it never outlives a benchmark that failed to close it.
constexpr UINT kLingerMs = 5000;
const wchar_t* const kClassName = L"SylvStartupFloor";  // the class the benchmark looks for

decltype(&::DefWindowProcW) DefWindowProcW_;
decltype(&::PostQuitMessage) PostQuitMessage_;

HMODULE SystemLibrary(const char* name) { return ::LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32); }

// A function of a system library, which every version of the system has.
template <class F>
F Function(HMODULE library, const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
}

LRESULT CALLBACK FloorProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_DESTROY && msg != WM_TIMER) return DefWindowProcW_(wnd, msg, wParam, lParam);
  PostQuitMessage_(0);
  return 0;
}

bool RegisterFloorClass(HMODULE user32, HMODULE gdi32) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_NOCLOSE;
  wc.lpfnWndProc = FloorProc;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.hCursor = Function<decltype(&::LoadCursorA)>(user32, "LoadCursorA")(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(Function<decltype(&::GetStockObject)>(gdi32, "GetStockObject")(GRAY_BRUSH));
  wc.lpszClassName = kClassName;
  return Function<decltype(&::RegisterClassExW)>(user32, "RegisterClassExW")(&wc) != 0;
}

// The window with its bar, shown; null when it could not be made.
HWND ShowFloorWindow(HMODULE user32) {
  auto create = Function<decltype(&::CreateWindowExW)>(user32, "CreateWindowExW");
  HWND wnd = create(WS_EX_DLGMODALFRAME | WS_EX_TOPMOST | WS_EX_STATICEDGE, kClassName, L"", WS_DLGFRAME, 0, 0,
                    platform::ProgressWidth, platform::ProgressHeight, nullptr, nullptr, nullptr, nullptr);
  DWORD barStyle = WS_CHILD | WS_VISIBLE | WS_THICKFRAME;  // as the setup's bar, drawn the same way
  if (!wnd || !create(0, PROGRESS_CLASSW, L"", barStyle, 2, 24, 400, 20, wnd, nullptr, nullptr, nullptr))
    return nullptr;
  Function<decltype(&::ShowWindow)>(user32, "ShowWindow")(wnd, SW_SHOWNORMAL);
  return wnd;
}

void PumpMessages(HMODULE user32) {
  auto get = Function<decltype(&::GetMessageW)>(user32, "GetMessageW");
  auto dispatch = Function<decltype(&::DispatchMessageW)>(user32, "DispatchMessageW");
  MSG msg;
  while (get(&msg, nullptr, 0, 0) > 0) dispatch(&msg);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  HMODULE user32 = SystemLibrary("user32.dll");
  HMODULE gdi32 = SystemLibrary("gdi32.dll");
  HMODULE comctl32 = SystemLibrary("comctl32.dll");
  if (!user32 || !gdi32 || !comctl32) return 1;
  Function<decltype(&::InitCommonControls)>(comctl32, "InitCommonControls")();
  DefWindowProcW_ = Function<decltype(&::DefWindowProcW)>(user32, "DefWindowProcW");
  PostQuitMessage_ = Function<decltype(&::PostQuitMessage)>(user32, "PostQuitMessage");
  HWND wnd = RegisterFloorClass(user32, gdi32) ? ShowFloorWindow(user32) : nullptr;
  if (!wnd) return 1;
  Function<decltype(&::SetTimer)>(user32, "SetTimer")(wnd, 1, kLingerMs, nullptr);
  PumpMessages(user32);
  return 0;
}
