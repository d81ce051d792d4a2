// Tests of the DPI of the displays: the functions of the newer Windows versions first, the older ones
// where those are missing, as on Windows 7.
#include "runtime/Dpi.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/Win32.h"

namespace {

// Leaves a function of the seam unbound while it lives, as on a Windows that lacks it.
template <class F>
class Unbound {
 public:
  explicit Unbound(win::Fn<F>& fn) : fn_(fn), real_(fn.real), hook_(fn.hook) { fn.real = nullptr, fn.hook = nullptr; }
  ~Unbound() { fn_.real = real_, fn_.hook = hook_; }
  Unbound(const Unbound&) = delete;
  Unbound& operator=(const Unbound&) = delete;

 private:
  win::Fn<F>& fn_;
  F real_, hook_;
};

UINT WINAPI Window144(HWND) { return 144; }
UINT WINAPI WindowUnknown(HWND) { return 0; }
HRESULT WINAPI Monitor120(HMONITOR, MONITOR_DPI_TYPE, UINT* x, UINT* y) { return *x = *y = 120, S_OK; }

TEST(DpiOfWindow, TakesTheWindowsThenTheDisplaysThenTheSystemsDpi) {
  HWND window = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(window);
  {
    win::Hook<decltype(&::GetDpiForWindow)> hook(win::GetDpiForWindow, Window144);
    EXPECT_EQ(win::DpiOfWindow(window), 144u);
  }
  {
    win::Hook<decltype(&::GetDpiForWindow)> hook(win::GetDpiForWindow, WindowUnknown);  // Windows 8.1
    win::Hook<decltype(&::GetDpiForMonitor)> monitor(win::GetDpiForMonitor, Monitor120);
    EXPECT_EQ(win::DpiOfWindow(window), 120u);
  }
  {
    Unbound<decltype(&::GetDpiForWindow)> before10(win::GetDpiForWindow);  // Windows 7
    Unbound<decltype(&::GetDpiForMonitor)> before81(win::GetDpiForMonitor);
    EXPECT_EQ(win::DpiOfWindow(window), win::SystemDpi());
  }
  EXPECT_EQ(win::DpiOfWindow(nullptr), win::SystemDpi());
  ::DestroyWindow(window);
}

std::vector<int> declared;  // the awareness each call asked for: -4, -3 (contexts), 2 (shcore), 1 (Vista's)

BOOL WINAPI RefuseContext(DPI_AWARENESS_CONTEXT context) {
  declared.push_back(static_cast<int>(reinterpret_cast<INT_PTR>(context)));
  ::SetLastError(ERROR_INVALID_PARAMETER);  // a Windows 10 before v2 knows no such context
  return FALSE;
}
BOOL WINAPI AlreadyDeclared(DPI_AWARENESS_CONTEXT context) {
  declared.push_back(static_cast<int>(reinterpret_cast<INT_PTR>(context)));
  ::SetLastError(ERROR_ACCESS_DENIED);  // the manifest declared it
  return FALSE;
}
HRESULT WINAPI SetMonitorAware(PROCESS_DPI_AWARENESS awareness) { return declared.push_back(awareness), S_OK; }
BOOL WINAPI SetSystemAware() { return declared.push_back(1), TRUE; }

TEST(DeclareDpiAwareness, AsksForPerMonitorV2ThenV1ThenWhatTheOlderWindowsHave) {
  win::Hook<decltype(&::SetProcessDpiAwareness)> shcore(win::SetProcessDpiAwareness, SetMonitorAware);
  win::Hook<decltype(&::SetProcessDPIAware)> vista(win::SetProcessDPIAware, SetSystemAware);
  {
    win::Hook<decltype(&::SetProcessDpiAwarenessContext)> hook(win::SetProcessDpiAwarenessContext, AlreadyDeclared);
    declared.clear();
    win::DeclareDpiAwareness();
    EXPECT_EQ(declared, std::vector<int>{-4}) << "a declared awareness stays as it is";
  }
  {
    win::Hook<decltype(&::SetProcessDpiAwarenessContext)> hook(win::SetProcessDpiAwarenessContext, RefuseContext);
    declared.clear();
    win::DeclareDpiAwareness();
    EXPECT_EQ(declared, (std::vector<int>{-4, -3, 2}));
  }
  Unbound<decltype(&::SetProcessDpiAwarenessContext)> before10(win::SetProcessDpiAwarenessContext);
  declared.clear();
  win::DeclareDpiAwareness();
  EXPECT_EQ(declared, std::vector<int>{2}) << "Windows 8.1";
  Unbound<decltype(&::SetProcessDpiAwareness)> before81(win::SetProcessDpiAwareness);
  declared.clear();
  win::DeclareDpiAwareness();
  EXPECT_EQ(declared, std::vector<int>{1}) << "Windows 7";
}

}  // namespace
