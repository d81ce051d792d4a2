// The DPI of the displays, through the functions each Windows version has.
#include "runtime/Dpi.h"

#include "runtime/DpiScale.h"
#include "runtime/Win32.h"

namespace win {

namespace {

// True when the awareness is set now, or was set before this call (by the manifest, or Windows).
bool SetContext(DPI_AWARENESS_CONTEXT context) {
  return SetProcessDpiAwarenessContext(context) || GetLastError() == ERROR_ACCESS_DENIED;
}

UINT MonitorDpi(HWND window) {
  if (!GetDpiForMonitor.Available() || !MonitorFromWindow.Available()) return 0;
  UINT x = 0, y = 0;
  HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
  return monitor && SUCCEEDED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &x, &y)) ? y : 0;
}

}  // namespace

void DeclareDpiAwareness() {
  if (SetProcessDpiAwarenessContext.Available() &&
      (SetContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) || SetContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE)))
    return;
  if (SetProcessDpiAwareness.Available()) {
    HRESULT result = SetProcessDpiAwareness(PROCESS_PER_MONITOR_DPI_AWARE);
    if (SUCCEEDED(result) || result == E_ACCESSDENIED) return;
  }
  if (SetProcessDPIAware.Available()) SetProcessDPIAware();
}

UINT SystemDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : kDesignDpi;
}

UINT DpiOfWindow(HWND window) {
  if (!window) return SystemDpi();
  UINT dpi = GetDpiForWindow.Available() ? GetDpiForWindow(window) : 0;
  if (dpi == 0) dpi = MonitorDpi(window);
  return dpi != 0 ? dpi : SystemDpi();
}

}  // namespace win
