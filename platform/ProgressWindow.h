// The always-on-top progress window of the installation passes, with a thread of its own.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>

namespace platform {

// Outer size of the window, caption and frame included, at 96 dpi; it scales with the display's DPI.
constexpr int ProgressWidth = 408;
constexpr int ProgressHeight = 76;

// The centre of the primary screen, and the window's outer size there, taken once by the window thread
// when it starts, at the system's DPI.
extern std::atomic<int> ProgressLeft;
extern std::atomic<int> ProgressTop;
extern std::atomic<int> ProgressOuterWidth;
extern std::atomic<int> ProgressOuterHeight;
// The DPI of the display the window is on, which its label, bar and font follow.
extern std::atomic<UINT> ProgressDpi;
// Set once by the window thread after the window and both children exist.
extern std::atomic<bool> ProgressReady;
// True from the start of a window thread until its body returns (the window could not be
// made, or it was destroyed).
extern std::atomic<bool> ProgressThreadRunning;
extern std::atomic<HWND> ProgressWnd;
extern std::atomic<HWND> ProgressLabel;
extern std::atomic<HWND> ProgressBar;
// Caption and label for the window while it is not yet ready.
extern std::wstring PendingTitle;
extern std::wstring PendingText;

// The window thread (it shares only its name with the wizard's form). It runs the window's body
// on a thread of its own, started at once, and frees itself when the body returns.
class TSetupForm {
 public:
  // Starts the thread; the object deletes itself when the window's message loop has ended.
  static TSetupForm* Start();

 private:
  TSetupForm() = default;
  void Execute();
};
// The thread of the first pass; nothing reads it (the thread frees itself).
extern TSetupForm* ProgressThread;

// First use starts the window thread with these texts; later uses set both texts and show the
// window, topmost, at the centre. The texts are Unicode, so that any language shows on any system.
// Failures are ignored.
void ShowProgress(const std::wstring& caption, const std::wstring& text);
// Sets the caption, or keeps it for the window to come while it is not ready; never fails.
void SetProgressTitle(const std::wstring& caption);
// Sets the label; no effect before the label exists.
void SetProgressText(const std::wstring& text);
// Sets the bar's range to 0..max and returns once the bar reports it, or once the window thread
// has ended without a window.
void SetProgressRange(int max);
// Moves the bar; no effect before the bar exists.
void SetProgressPos(int pos);
// Hides the window at the centre; no effect before the window exists.
void HideProgress();

}  // namespace platform
