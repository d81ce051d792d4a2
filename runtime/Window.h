// Small helpers for raw Win32 windows: child controls, fonts, texts, measures and subclassing.
#pragma once

#include <windows.h>

#include <string>

namespace win {

// A rectangle by its top-left corner and size, in a parent's client coordinates.
struct Box {
  int x, y, width, height;
};

// Creates a child window of `parent` with the control id `id`, a Unicode window so that it keeps texts
// of any code page; null when Windows refuses it.
HWND CreateChild(HWND parent, const char* className, DWORD style, DWORD exStyle, Box box, int id);

// Arial of 13 pixels character height at 96 dpi, scaled to `dpi`, in `charSet`; null when the font
// cannot be made.
HFONT CreateArialFont(BYTE charSet, bool bold, bool italic, UINT dpi = 96);
// The system's font of message texts at `dpi`; null when the font cannot be made.
HFONT CreateMessageFont(UINT dpi);
// Gives `window` the font and redraws it; a null font brings back the system font.
void SetFont(HWND window, HFONT font);
// The font that `window` draws with; null for the system font.
HFONT FontOf(HWND window);

// The window's text in the system's code page, as the ANSI functions hand it out; empty when it has none.
std::string WindowText(HWND window);
// The window's text in UTF-16; empty when it has none.
std::wstring WideWindowText(HWND window);
// Width in pixels of `text` drawn in `font`; 0 when it cannot be measured.
int TextWidth(HFONT font, const std::wstring& text);

// The window's rectangle in its parent's client coordinates (the screen for a top-level window).
Box BoxOf(HWND window);
// Moves and sizes `window` to `box` in its parent's client coordinates.
void Place(HWND window, Box box);

// The outer size of a window of these styles whose client area is clientWidth x clientHeight, with
// the frame and caption of `dpi` where Windows can tell them (else of the system's DPI); the client
// size itself when Windows cannot compute it.
SIZE OuterSize(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi);
// Top-left corner that centres `size` within `area` (may be negative when it does not fit).
POINT CentredIn(SIZE area, SIZE size);
// Top of a text block `textHeight` high centred within `box`; never above the box's top.
int CentredTop(RECT box, int textHeight);

// Replaces the window procedure of `window` by `proc`, keeping the one before for CallPrevious; the
// window stays a Unicode window. Its GWL_USERDATA holds the old procedure, so the window must not use
// that slot itself.
void Subclass(HWND window, WNDPROC proc);
// Hands a message on to the procedure that Subclass replaced (DefWindowProcW when there is none).
LRESULT CallPrevious(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace win
