// Small helpers for raw Win32 windows: child controls, fonts, texts, measures and subclassing.
#include "runtime/Window.h"

#include <algorithm>
#include <vector>

#include "runtime/DpiScale.h"
#include "runtime/Dpi.h"
#include "runtime/WideText.h"
#include "runtime/Win32.h"

namespace win {

HWND CreateChild(HWND parent, const char* className, DWORD style, DWORD exStyle, Box box, int id) {
  return CreateWindowExW(exStyle, text::WideFromCodePage(className, CP_ACP).c_str(), L"", style | WS_CHILD, box.x, box.y, box.width, box.height,
                         parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr),
                         nullptr);
}

HFONT CreateArialFont(BYTE charSet, bool bold, bool italic, UINT dpi) {
  return CreateFontA(Scaled(-13, dpi), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, FALSE, FALSE, charSet, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Arial");
}

HFONT CreateMessageFont(UINT dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (SystemParametersInfoForDpi.Available() &&
      SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi))
    return CreateFontIndirectW(&metrics.lfMessageFont);
  // Before Windows 10 the metrics are those of the system's DPI.
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return nullptr;
  LONG& height = metrics.lfMessageFont.lfHeight;
  height = static_cast<LONG>(static_cast<long long>(height) * static_cast<int>(dpi) / static_cast<int>(SystemDpi()));
  return CreateFontIndirectW(&metrics.lfMessageFont);
}

void SetFont(HWND window, HFONT font) { SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE); }

HFONT FontOf(HWND window) { return reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)); }

namespace {

// The text in the form of `Char`, read with the length and text functions of that form.
template <class Char, class Length, class Text>
std::basic_string<Char> TextOfWindow(HWND window, Length length, Text text) {
  int size = length(window);
  if (size <= 0) return {};
  std::vector<Char> buffer(size + 1);
  int got = text(window, buffer.data(), size + 1);
  return std::basic_string<Char>(buffer.data(), std::max(got, 0));
}

}  // namespace

std::string WindowText(HWND window) { return TextOfWindow<char>(window, GetWindowTextLengthA, GetWindowTextA); }

std::wstring WideWindowText(HWND window) {
  return TextOfWindow<wchar_t>(window, GetWindowTextLengthW, GetWindowTextW);
}

int TextWidth(HFONT font, const std::wstring& text) {
  HDC dc = GetDC(nullptr);
  if (!dc) return 0;
  HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
  SIZE size{};
  BOOL ok = GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return ok ? size.cx : 0;
}

Box BoxOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  HWND parent = GetParent(window);
  if (parent && (GetWindowLongA(window, GWL_STYLE) & WS_CHILD))
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void Place(HWND window, Box box) { MoveWindow(window, box.x, box.y, box.width, box.height, TRUE); }

SIZE OuterSize(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi) {
  RECT r{0, 0, clientWidth, clientHeight};
  bool adjusted = AdjustWindowRectExForDpi.Available() ? AdjustWindowRectExForDpi(&r, style, FALSE, exStyle, dpi)
                                                       : AdjustWindowRectEx(&r, style, FALSE, exStyle);
  if (!adjusted) return {clientWidth, clientHeight};
  return {r.right - r.left, r.bottom - r.top};
}

POINT CentredIn(SIZE area, SIZE size) { return {(area.cx - size.cx) / 2, (area.cy - size.cy) / 2}; }

int CentredTop(RECT box, int textHeight) {
  return box.top + std::max(0, static_cast<int>(box.bottom - box.top - textHeight) / 2);
}

void Subclass(HWND window, WNDPROC proc) {
  LONG previous = SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG>(proc));
  SetWindowLongW(window, GWL_USERDATA, previous);
}

LRESULT CallPrevious(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto previous = reinterpret_cast<WNDPROC>(GetWindowLongW(window, GWL_USERDATA));
  if (!previous) return DefWindowProcW(window, msg, wParam, lParam);
  return CallWindowProcW(previous, window, msg, wParam, lParam);
}

}  // namespace win
