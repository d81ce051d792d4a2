// The progress window: a plain Win32 window on its own thread; the pass's label and bar updates are
// posted to it, so that the pass never waits for the window's thread.
#include "platform/ProgressWindow.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "runtime/Dpi.h"
#include "runtime/DpiScale.h"
#include "runtime/GdiObject.h"
#include "runtime/SlimLock.h"
#include "runtime/Undestroyed.h"
#include "runtime/Win32.h"
#include "runtime/Window.h"

namespace platform {

namespace {

// The state below belongs to the process's one progress window. It is process-wide because the window
// thread's procedures, which Windows calls with no parameter of ours, and the pass's calls on the main
// thread both reach it.
//
// The window thread's state: written by it once each (the centre, the windows, ready) and read by the
// main thread's operations; the DPI changes only on the window thread.
std::atomic<int> ProgressLeft{0};
std::atomic<int> ProgressTop{0};
std::atomic<int> ProgressOuterWidth{ProgressWidth};
std::atomic<int> ProgressOuterHeight{ProgressHeight};
std::atomic<UINT> ProgressDpi{win::kDesignDpi};
// Set once by the window thread after the window and both children exist.
std::atomic<bool> ProgressReady{false};
// True from the start of a window thread until its body returns (the window could not be made, or it
// was destroyed).
std::atomic<bool> ProgressThreadRunning{false};
std::atomic<HWND> ProgressWnd{nullptr};
std::atomic<HWND> ProgressLabel{nullptr};
std::atomic<HWND> ProgressBar{nullptr};
// Caption and label for the window while it is not yet ready.
// This state, the ready caption, the label's text and its font below are never destroyed: nothing waits
// for the window thread, which may still be handling a message while the main thread runs the program's
// exit.
win::Undestroyed<std::wstring> PendingTitle;
win::Undestroyed<std::wstring> PendingText;
// Whether a ShowProgress came before the window was ready (its thread then shows it at once), and whether
// the window has been shown at all: a window made ahead stays hidden until the first ShowProgress.
bool ShowWhenReady = false;
bool EverShown = false;
// The caption of the window once it is ready: one it has already is not set again, which would only
// make its thread draw the same title bar anew while the pass waits for it.
win::Undestroyed<std::wstring> ReadyTitle;

// The window class keeps the name that the program's windows are known by.
const wchar_t* const kClassName = L"PlainWindow";

// Signalled while no window thread is starting: set at first, reset when a thread starts, and set again
// once its window is ready or it has ended without one. Made once, it lives as long as the process, as
// the window thread may.
HANDLE StartupSettled() {
  static HANDLE settled = win::CreateEventA(nullptr, TRUE, TRUE, nullptr);
  return settled;
}

// Guards the pending texts, which both threads read and write until the window is ready.
// Held only around plain string work and the window thread's calls on its own windows.
win::SlimLock PendingLock;

// The label's font, of the window's DPI; only the window thread touches it.
win::Undestroyed<win::GdiObject<HFONT>> LabelFont;

HINSTANCE ModuleInstance() { return win::GetModuleHandleA(nullptr); }

// Where the label (row 0) or the bar (row 1) goes: across the whole client area but for a margin of 2
// pixels at 96 dpi, 20 pixels high, one below the other.
win::Box ChildBox(HWND wnd, int row) {
  UINT dpi = ProgressDpi;
  RECT client{};
  win::GetClientRect(wnd, &client);
  int margin = win::Scaled(2, dpi);
  win::Box designed = win::ScaledBox({2, 2 + 22 * row, 0, 20}, dpi);
  return {margin, designed.y, static_cast<int>(client.right) - 2 * margin, designed.height};
}

HWND CreateChild(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, int row) {
  win::Box box = ChildBox(parent, row);
  return win::CreateWindowExW(0, className, text, style, box.x, box.y, box.width, box.height, parent, nullptr,
                              ModuleInstance(), nullptr);
}

// The label's font and both children's places for the window's DPI and size.
void LayOutChildren(HWND wnd) {
  HWND label = ProgressLabel.load(), bar = ProgressBar.load();
  if (label) {
    HFONT font = win::CreateMessageFont(ProgressDpi);
    win::SetFont(label, font);
    LabelFont->Reset(font);
    win::Place(label, ChildBox(wnd, 0));
  }
  if (bar) win::Place(bar, ChildBox(wnd, 1));
}

// The common bar repaints itself inside PBM_SETPOS, and the label inside WM_SETTEXT, so the caller's
// synchronous call would wait for the drawing (the themed bar redraws whole, the label measures and
// draws its path, several milliseconds each under Wine). Here the new position or text is set with
// drawing held back and the control is only marked for repainting: the call returns as soon as the
// control holds it, and this thread paints it as soon as it is idle.
LRESULT SetWithPaintDeferred(HWND control, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Holding the drawing back also drops what was waiting to be drawn: the whole control is marked again.
  win::CallPrevious(control, WM_SETREDRAW, FALSE, 0);
  LRESULT previous = win::CallPrevious(control, msg, wParam, lParam);
  win::CallPrevious(control, WM_SETREDRAW, TRUE, 0);
  win::InvalidateRect(control, nullptr, TRUE);
  return previous;
}

LRESULT CALLBACK DeferredPaintBarProc(HWND bar, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != PBM_SETPOS || win::CallPrevious(bar, PBM_GETPOS, 0, 0) == static_cast<LRESULT>(wParam))
    return win::CallPrevious(bar, msg, wParam, lParam);
  return SetWithPaintDeferred(bar, msg, wParam, lParam);
}

// The label's latest text from the pass, taken by the window thread when it handles kTakeLabelText.
win::SlimLock LabelTextLock;
win::Undestroyed<std::wstring> LabelText;
constexpr UINT kTakeLabelText = WM_APP + 1;

// A message still on its way then shows this text, not an older one.
void KeepLabelText(const std::wstring& text) {
  std::lock_guard<win::SlimLock> lock(LabelTextLock);
  *LabelText = text;
}

LRESULT CALLBACK DeferredPaintLabelProc(HWND label, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kTakeLabelText) {
    std::wstring text;
    {
      std::lock_guard<win::SlimLock> lock(LabelTextLock);
      text = *LabelText;
    }
    return SetWithPaintDeferred(label, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  if (msg != WM_SETTEXT) return win::CallPrevious(label, msg, wParam, lParam);
  return SetWithPaintDeferred(label, msg, wParam, lParam);
}

// The label shows a path: an "&" in it is a character, and a path too long for it loses its middle.
void CreateChildren(HWND wnd) {
  std::lock_guard<win::SlimLock> lock(PendingLock);
  HWND label = CreateChild(wnd, L"STATIC", PendingText->c_str(), WS_CHILD | WS_VISIBLE | SS_NOPREFIX | SS_PATHELLIPSIS, 0);
  if (label) win::Subclass(label, DeferredPaintLabelProc);
  ProgressLabel = label;
  HWND bar = CreateChild(wnd, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE | WS_THICKFRAME, 1);
  if (bar) win::Subclass(bar, DeferredPaintBarProc);
  ProgressBar = bar;
  LayOutChildren(wnd);
}

// A move to a display of another DPI takes the size Windows suggests, and the children follow.
void ChangeDpi(HWND wnd, UINT dpi, const RECT& suggested) {
  ProgressDpi = dpi;
  win::SetWindowPos(wnd, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                    suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  LayOutChildren(wnd);
}

LRESULT CALLBACK ProgressWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) {
    CreateChildren(wnd);
    return 0;
  }
  if (msg == WM_DPICHANGED) {
    ChangeDpi(wnd, HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
    return 0;
  }
  if (msg == WM_DESTROY) {
    win::PostQuitMessage(0);
    return 0;
  }
  return win::DefWindowProcW(wnd, msg, wParam, lParam);
}

// The window opens on the primary display, whose DPI the system's is.
void CentreOnScreen() {
  ProgressDpi = win::SystemDpi();
  ProgressOuterWidth = win::Scaled(ProgressWidth, ProgressDpi);
  ProgressOuterHeight = win::Scaled(ProgressHeight, ProgressDpi);
  ProgressLeft = (win::GetSystemMetrics(SM_CXSCREEN) - ProgressOuterWidth) / 2;
  ProgressTop = (win::GetSystemMetrics(SM_CYSCREEN) - ProgressOuterHeight) / 2;
}

bool RegisterPlainWindowClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_NOCLOSE;
  wc.lpfnWndProc = ProgressWndProc;
  wc.hInstance = ModuleInstance();
  wc.hCursor = win::LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(win::GetStockObject(GRAY_BRUSH));
  wc.lpszClassName = kClassName;
  return win::RegisterClassExW(&wc) != 0;
}

HWND CreateProgressWindow() {
  std::wstring title;
  {
    std::lock_guard<win::SlimLock> lock(PendingLock);
    title = *PendingTitle;
  }
  return win::CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_TOPMOST | WS_EX_STATICEDGE, kClassName, title.c_str(),
                              WS_DLGFRAME, ProgressLeft, ProgressTop, ProgressOuterWidth, ProgressOuterHeight, nullptr,
                              nullptr, ModuleInstance(), nullptr);
}

// Texts that arrived while the window was being made are applied before it counts as ready,
// so that none is lost between the two threads. True when a ShowProgress has asked for the window.
bool PublishWindow(HWND wnd) {
  std::lock_guard<win::SlimLock> lock(PendingLock);
  win::SetWindowTextW(wnd, PendingTitle->c_str());
  *ReadyTitle = *PendingTitle;
  win::SetWindowTextW(ProgressLabel.load(), PendingText->c_str());
  ProgressWnd = wnd;
  ProgressReady = true;
  EverShown = ShowWhenReady;
  win::SetEvent(StartupSettled());
  return ShowWhenReady;
}

void PumpMessages() {
  MSG msg;
  while (win::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    win::TranslateMessage(&msg);
    win::DispatchMessageW(&msg);
  }
}

void RunProgressWindow() {
  CentreOnScreen();
  if (win::BindCommonControls()) win::InitCommonControls();
  HWND wnd = RegisterPlainWindowClass() ? CreateProgressWindow() : nullptr;
  if (wnd != nullptr) {
    if (PublishWindow(wnd)) win::ShowWindow(wnd, SW_SHOWNORMAL);
    PumpMessages();
  }
  ProgressThreadRunning = false;
  win::SetEvent(StartupSettled());
}

DWORD WINAPI WindowThreadBody(void*) {
  RunProgressWindow();
  return 0;
}

// The window runs on a thread of its own, which nothing waits for. A thread that cannot be started
// leaves no window: the passes go on without one, as after a window that could not be made.
void StartWindowThread() {
  if (ProgressThreadRunning.exchange(true)) return;
  win::ResetEvent(StartupSettled());
  HANDLE thread = win::CreateThread(nullptr, 0, WindowThreadBody, nullptr, 0, nullptr);
  if (thread != nullptr) {
    win::CloseHandle(thread);
    return;
  }
  ProgressThreadRunning = false;
  win::SetEvent(StartupSettled());
}

// Keeps texts for the window to come, which is to be shown once ready when `show`; false when the
// window is already up.
bool StorePending(const std::wstring& caption, const std::wstring* text, bool show) {
  std::lock_guard<win::SlimLock> lock(PendingLock);
  if (ProgressReady) return false;
  *PendingTitle = caption;
  if (text != nullptr) *PendingText = *text;
  ShowWhenReady = ShowWhenReady || show;
  return true;
}

// True when the ready window's caption is to become `caption`, which it is from now on.
bool TitleChanges(const std::wstring& caption) {
  std::lock_guard<win::SlimLock> lock(PendingLock);
  if (*ReadyTitle == caption) return false;
  *ReadyTitle = caption;
  return true;
}

// True once: for the first showing of a window that was made ahead, hidden.
bool FirstShowing() {
  std::lock_guard<win::SlimLock> lock(PendingLock);
  return !std::exchange(EverShown, true);
}

void PlaceAtCentre(UINT showOrHide) {
  win::SetWindowPos(ProgressWnd.load(), HWND_TOPMOST, ProgressLeft, ProgressTop, ProgressOuterWidth,
                    ProgressOuterHeight, showOrHide);
}

}  // namespace

ProgressWindows PublishedProgressWindows() {
  return {ProgressWnd.load(), ProgressLabel.load(), ProgressBar.load(), ProgressReady.load(), ProgressThreadRunning.load()};
}

void PrepareProgress() { StartWindowThread(); }

void ShowProgress(const std::wstring& caption, const std::wstring& text) {
  if (StorePending(caption, &text, true)) {
    StartWindowThread();
    return;
  }
  SetProgressTitle(caption);
  // The window comes back with its new label, not with the last one of the pass before.
  KeepLabelText(text);
  win::SetWindowTextW(ProgressLabel.load(), text.c_str());
  // A window made ahead is shown as its thread shows a window it has just made.
  if (FirstShowing()) win::ShowWindow(ProgressWnd.load(), SW_SHOWNORMAL);
  else PlaceAtCentre(SWP_SHOWWINDOW);
}

void SetProgressTitle(const std::wstring& caption) {
  if (StorePending(caption, nullptr, false) || !TitleChanges(caption)) return;
  win::SetWindowTextW(ProgressWnd.load(), caption.c_str());
}

// Handed over without waiting: the window thread takes the latest text when it comes to the message.
void SetProgressText(const std::wstring& text) {
  HWND label = ProgressLabel.load();
  if (!label) return;
  KeepLabelText(text);
  win::PostMessageA(label, kTakeLabelText, 0, 0);
}

// A starting window has its bar once its start has settled; one synchronous call then sets the range.
void SetProgressRange(int max) {
  win::WaitForSingleObject(StartupSettled(), INFINITE);
  win::SendMessageA(ProgressBar.load(), PBM_SETRANGE32, 0, max);
}

void SetProgressPos(int pos) { win::PostMessageA(ProgressBar.load(), PBM_SETPOS, pos, 0); }

void HideProgress() { PlaceAtCentre(SWP_HIDEWINDOW); }

}  // namespace platform
