// Windows functions newer than Windows 7, which the headers hide at the version this program targets.
// Only their types are taken here: the seam binds each at run time where the running Windows has it.
#pragma once

#include <windows.h>
#include <shellscalingapi.h>

extern "C" {
#if WINVER < 0x0605
WINUSERAPI WINBOOL WINAPI SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT value);
WINUSERAPI UINT WINAPI GetDpiForWindow(HWND hwnd);
WINUSERAPI WINBOOL WINAPI AdjustWindowRectExForDpi(LPRECT rect, DWORD style, WINBOOL menu, DWORD exStyle, UINT dpi);
WINUSERAPI WINBOOL WINAPI SystemParametersInfoForDpi(UINT action, UINT param, PVOID data, UINT winIni, UINT dpi);
#endif
#if NTDDI_VERSION < NTDDI_WINBLUE
STDAPI GetDpiForMonitor(HMONITOR monitor, MONITOR_DPI_TYPE dpiType, UINT* dpiX, UINT* dpiY);
STDAPI SetProcessDpiAwareness(PROCESS_DPI_AWARENESS value);
#endif
}
