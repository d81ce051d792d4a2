// Test fixture: records every message box the code under test shows and answers it without a window.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/Win32.h"

namespace testing_support {

// One box as it was asked for.
struct RecordedBox {
  bool extended;  // shown with MessageBoxExW or MessageBoxExA
  std::string text, caption;  // as Windows-1251 bytes (the built-in Cyrillic texts' code page)
  UINT style;
  WORD language;  // 0 for the plain box
  bool wide = false;  // shown through a W function
  std::wstring wideText, wideCaption;  // the texts exactly as shown
};

// What a test expects of one box: the texts as Windows-1251 bytes, as RecordedBox keeps them.
struct ExpectedBox {
  bool extended;
  std::string text, caption;
  UINT style;
  WORD language;
};

// Adds a test failure for each field of `box` that is not as `expected` says.
void ExpectBox(const RecordedBox& box, const ExpectedBox& expected);

class BoxRecorder {
 public:
  // Chooses the button a box is answered with; called after the box is recorded.
  using Answer = std::function<int(const RecordedBox&)>;

  // Hooks the A and W forms of MessageBox and MessageBoxEx for the recorder's lifetime; every box is
  // answered IDOK.
  BoxRecorder();
  // Puts back the hooks and the recorder that were active before.
  ~BoxRecorder();
  BoxRecorder(const BoxRecorder&) = delete;
  BoxRecorder& operator=(const BoxRecorder&) = delete;

  // Answers every later box with `button`.
  void SetAnswer(int button);
  // Answers every later box with what `answer` gives for it.
  void SetAnswer(Answer answer);
  // Forgets the boxes recorded so far.
  void Clear() { boxes_.clear(); }
  // The boxes recorded so far, in the order they were shown.
  const std::vector<RecordedBox>& Boxes() const { return boxes_; }
  // Just the texts of the boxes recorded so far, in order.
  std::vector<std::string> Texts() const;

 private:
  static int WINAPI RecordBox(HWND, LPCSTR text, LPCSTR caption, UINT style);
  static int WINAPI RecordBoxEx(HWND, LPCSTR text, LPCSTR caption, UINT style, WORD language);
  static int WINAPI RecordWideBox(HWND, LPCWSTR text, LPCWSTR caption, UINT style);
  static int WINAPI RecordWideBoxEx(HWND, LPCWSTR text, LPCWSTR caption, UINT style, WORD language);
  int Record(RecordedBox box);

  std::vector<RecordedBox> boxes_;
  Answer answer_;
  BoxRecorder* outer_;
  win::Hook<decltype(&::MessageBoxA)> box_{win::MessageBoxA, RecordBox};
  win::Hook<decltype(&::MessageBoxExA)> boxEx_{win::MessageBoxExA, RecordBoxEx};
  win::Hook<decltype(&::MessageBoxW)> wideBox_{win::MessageBoxW, RecordWideBox};
  win::Hook<decltype(&::MessageBoxExW)> wideBoxEx_{win::MessageBoxExW, RecordWideBoxEx};
};

}  // namespace testing_support
