// The always-on-top progress window of the installation passes, with a thread of its own.
#pragma once

#include <windows.h>

#include <string>

namespace platform {

// Outer size of the window, caption and frame included, at 96 dpi; it scales with the display's DPI.
constexpr int ProgressWidth = 408;
constexpr int ProgressHeight = 76;

// The windows the window thread has made (null until made, and after a failed start), and whether the
// window is ready and its thread still runs; for callers that must reach the windows. Never fails.
struct ProgressWindows {
  HWND window = nullptr;
  HWND label = nullptr;
  HWND bar = nullptr;
  bool ready = false;
  bool threadRunning = false;
};
ProgressWindows PublishedProgressWindows();

// Starts the window thread ahead, its window made hidden, so that the first ShowProgress needs only show
// it; nothing when a window thread runs already. Failures are ignored (ShowProgress then tries again).
void PrepareProgress();
// First use starts the window thread with these texts (or shows the window made ahead with them); later uses set both texts and show the
// window, topmost, at the centre. The texts are Unicode, so that any language shows on any system.
// Failures are ignored.
void ShowProgress(const std::wstring& caption, const std::wstring& text);
// Sets the caption, or keeps it for the window to come while it is not ready; never fails.
void SetProgressTitle(const std::wstring& caption);
// Sets the label without waiting for the window's thread, which shows it once it handles the
// message; no effect before the label exists.
void SetProgressText(const std::wstring& text);
// Waits until a window thread that is starting has its window or has ended without one, then sets the
// bar's range to 0..max; no effect on the bar when there is no window.
void SetProgressRange(int max);
// Moves the bar without waiting for the window's thread, as SetProgressText; no effect before the
// bar exists.
void SetProgressPos(int pos);
// Hides the window at the centre; no effect before the window exists.
void HideProgress();

}  // namespace platform
