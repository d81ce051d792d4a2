// Tests of the window helpers: placement, sizes, text measuring.
#include "runtime/Window.h"

#include <gtest/gtest.h>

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
  SIZE plain = win::OuterSize(553, 301, WS_CHILD, 0);
  EXPECT_EQ(plain.cx, 553);
  EXPECT_EQ(plain.cy, 301);
  SIZE framed = win::OuterSize(553, 301, WS_CAPTION | WS_SYSMENU, WS_EX_TOPMOST);
  EXPECT_GT(framed.cx, 553);
  EXPECT_GT(framed.cy, 301 + framed.cx - 553);  // the caption bar lies above the client area
}

TEST(TextWidth, GrowsWithTheTextInTheGivenFont) {
  HFONT font = win::CreateArialFont(DEFAULT_CHARSET, false, false);
  HFONT bold = win::CreateArialFont(DEFAULT_CHARSET, true, false);
  ASSERT_TRUE(font && bold);
  EXPECT_EQ(win::TextWidth(font, ""), 0);
  int word = win::TextWidth(font, "Cancel");
  EXPECT_GT(word, 0);
  EXPECT_GT(win::TextWidth(font, "Cancel Cancel"), word);
  EXPECT_GT(win::TextWidth(bold, "bdmpqbdmpq"), win::TextWidth(font, "bdmpqbdmpq"));
  win::DeleteObject(font);
  win::DeleteObject(bold);
}

}  // namespace
