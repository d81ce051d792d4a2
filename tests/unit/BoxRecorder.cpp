// Message-box recorder of the unit tests: the hooks reach the innermost live recorder.
#include "tests/unit/BoxRecorder.h"

#include <gtest/gtest.h>

#include <utility>

namespace testing_support {

namespace {

// The hooks are plain functions, so the recorder they report to is kept here.
BoxRecorder* active = nullptr;

constexpr UINT kCyrillicCodePage = 1251;

// Null, empty and unconvertible text all give "". The length passed as -1 makes the API count the
// terminating null: "Sylv" measures 5, fills 5 bytes and is cut back to 4. A failed measurement
// gives 0, so one byte is allocated for that cut to remove.
std::string Narrow(LPCWSTR text) {
  if (!text || !*text) return "";
  int length = ::WideCharToMultiByte(kCyrillicCodePage, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string narrow(length > 0 ? length : 1, '\0');
  ::WideCharToMultiByte(kCyrillicCodePage, 0, text, -1, narrow.data(), length, nullptr, nullptr);
  narrow.resize(narrow.size() - 1);
  return narrow;
}

// Keeps the text in both forms, since characters outside the Cyrillic code page do not survive
// narrowing.
RecordedBox WideBox(bool extended, LPCWSTR text, LPCWSTR caption, UINT style, WORD language) {
  return {extended, Narrow(text), Narrow(caption), style, language, true, text ? text : L"", caption ? caption : L""};
}

}  // namespace

void ExpectBox(const RecordedBox& box, const ExpectedBox& expected) {
  EXPECT_EQ(box.extended, expected.extended);
  EXPECT_EQ(box.text, expected.text);
  EXPECT_EQ(box.caption, expected.caption);
  EXPECT_EQ(box.style, expected.style);
  EXPECT_EQ(box.language, expected.language);
}

// The initializer reads `active` before the body replaces it, so recorders nest and must end in
// reverse order of creation.
BoxRecorder::BoxRecorder() : answer_([](const RecordedBox&) { return IDOK; }), outer_(active) { active = this; }

BoxRecorder::~BoxRecorder() { active = outer_; }

void BoxRecorder::SetAnswer(int button) {
  answer_ = [button](const RecordedBox&) { return button; };
}

void BoxRecorder::SetAnswer(Answer answer) { answer_ = std::move(answer); }

std::vector<std::string> BoxRecorder::Texts() const {
  std::vector<std::string> texts;
  for (const RecordedBox& box : boxes_) texts.push_back(box.text);
  return texts;
}

// A recorder must be live whenever a hook runs. Language 0 marks a call that carries none.
int WINAPI BoxRecorder::RecordBox(HWND, LPCSTR text, LPCSTR caption, UINT style) {
  return active->Record({false, text ? text : "", caption ? caption : "", style, 0});
}

int WINAPI BoxRecorder::RecordBoxEx(HWND, LPCSTR text, LPCSTR caption, UINT style, WORD language) {
  return active->Record({true, text ? text : "", caption ? caption : "", style, language});
}

int WINAPI BoxRecorder::RecordWideBox(HWND, LPCWSTR text, LPCWSTR caption, UINT style) {
  return active->Record(WideBox(false, text, caption, style, 0));
}

int WINAPI BoxRecorder::RecordWideBoxEx(HWND, LPCWSTR text, LPCWSTR caption, UINT style, WORD language) {
  return active->Record(WideBox(true, text, caption, style, language));
}

// Stored before the answer is chosen, so an answer function that looks at the recorder already
// finds this box last.
int BoxRecorder::Record(RecordedBox box) {
  boxes_.push_back(std::move(box));
  return answer_(boxes_.back());
}

}  // namespace testing_support
