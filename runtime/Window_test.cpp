// Tests of the window helpers: placement, sizes, text measuring.
#include "runtime/Window.h"

#include <gtest/gtest.h>

#include "runtime/Dpi.h"
#include "runtime/Win32.h"

namespace {

TEST(CentredIn, PlacesTheMiddleOnTheMiddle) {
  struct Case {
    SIZE area, size;
    POINT expected;
  } cases[] = {
      {{1024, 768}, {559, 330}, {232, 219}},
      {{100, 100}, {100, 100}, {0, 0}},
      {{100, 50}, {200, 70}, {-50, -10}},
  };
  for (const Case& c : cases) {
    POINT at = win::CentredIn(c.area, c.size);
    EXPECT_EQ(at.x, c.expected.x) << c.size.cx;
    EXPECT_EQ(at.y, c.expected.y) << c.size.cy;
  }
}

TEST(CentredTop, CentresAndNeverRisesAboveTheBox) {
  struct Case {
    RECT box;
    int textHeight, expected;
  } cases[] = {
      {{0, 0, 489, 41}, 15, 13},
      {{0, 10, 489, 85}, 30, 32},
      {{0, 0, 489, 17}, 17, 0},
      {{0, 0, 489, 17}, 45, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(win::CentredTop(c.box, c.textHeight), c.expected) << c.textHeight;
}

TEST(OuterSize, AddsTheFrameOfTheStyles) {
  SIZE plain = win::OuterSize(553, 301, WS_CHILD, 0, win::SystemDpi());
  EXPECT_EQ(plain.cx, 553);
  EXPECT_EQ(plain.cy, 301);
  SIZE framed = win::OuterSize(553, 301, WS_CAPTION | WS_SYSMENU, WS_EX_TOPMOST, win::SystemDpi());
  EXPECT_GT(framed.cx, 553);
  EXPECT_GT(framed.cy, 301 + framed.cx - 553);  // the caption bar lies above the client area
  // Where Windows tells the frame per DPI, the caption of a 200 % display is the taller one.
  if (!win::AdjustWindowRectExForDpi.Available()) return;
  SIZE at96 = win::OuterSize(553, 301, WS_CAPTION | WS_SYSMENU, WS_EX_TOPMOST, 96);
  SIZE at192 = win::OuterSize(553, 301, WS_CAPTION | WS_SYSMENU, WS_EX_TOPMOST, 192);
  EXPECT_GT(at192.cy - 301, at96.cy - 301);
}

TEST(TextWidth, GrowsWithTheTextInTheGivenFont) {
  HFONT font = win::CreateArialFont(DEFAULT_CHARSET, false, false);
  HFONT bold = win::CreateArialFont(DEFAULT_CHARSET, true, false);
  ASSERT_TRUE(font && bold);
  EXPECT_EQ(win::TextWidth(font, L""), 0);
  int word = win::TextWidth(font, L"Cancel");
  EXPECT_GT(word, 0);
  EXPECT_GT(win::TextWidth(font, L"Cancel Cancel"), word);
  EXPECT_GT(win::TextWidth(bold, L"bdmpqbdmpq"), win::TextWidth(font, L"bdmpqbdmpq"));
  win::DeleteObject(font);
  win::DeleteObject(bold);
}

LRESULT CALLBACK PassOn(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  return win::CallPrevious(window, msg, wParam, lParam);
}

// Texts outside the system's code page survive only in Unicode windows: a child made here, and one
// whose procedure was replaced, keep them whole.
TEST(CreateChild, KeepsTextsOfEveryCodePage) {
  HWND parent = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(parent);
  for (const char* className : {"BUTTON", "STATIC", "EDIT"}) {
    HWND child = win::CreateChild(parent, className, 0, 0, {0, 0, 50, 20}, 1);
    ASSERT_TRUE(child) << className;
    for (bool subclassed : {false, true}) {
      if (subclassed) win::Subclass(child, PassOn);
      for (const wchar_t* text : {L"Отмена", L"キャンセル", L"취소"}) {
        ::SetWindowTextW(child, text);
        EXPECT_EQ(win::WideWindowText(child), text) << className << (subclassed ? " subclassed" : "");
      }
    }
    ::DestroyWindow(child);
  }
  ::DestroyWindow(parent);
}

int FontHeight(HFONT font) {
  LOGFONTW info{};
  ::GetObjectW(font, sizeof info, &info);
  ::DeleteObject(font);
  return info.lfHeight < 0 ? -info.lfHeight : info.lfHeight;
}

// The message font of a display of 192 dpi is twice as large as at 96, also where Windows tells the
// metrics only for the system's DPI (before Windows 10), here 96.
TEST(CreateMessageFont, FollowsTheDpiWithAndWithoutMetricsPerDpi) {
  ASSERT_EQ(win::SystemDpi(), 96u);
  int at96 = FontHeight(win::CreateMessageFont(96));
  ASSERT_GT(at96, 0);
  if (win::SystemParametersInfoForDpi.Available()) EXPECT_EQ(FontHeight(win::CreateMessageFont(192)), 2 * at96);
  auto real = win::SystemParametersInfoForDpi.real;
  win::SystemParametersInfoForDpi.real = nullptr;
  EXPECT_EQ(FontHeight(win::CreateMessageFont(192)), 2 * at96);
  EXPECT_EQ(FontHeight(win::CreateMessageFont(96)), at96);
  win::SystemParametersInfoForDpi.real = real;
}

}  // namespace
