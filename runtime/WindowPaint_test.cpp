// Tests of the painting helpers of the wizard.
#include "runtime/WindowPaint.h"

#include <gtest/gtest.h>

namespace {

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(LayOutButtonFace, CentresPictureAndCaptionAsOnePair) {
  struct Case {
    const char* name;
    RECT face;
    SIZE picture, caption;
    bool pictureRight;
    RECT expectedPicture, expectedCaption;
  } cases[] = {
      {"picture left", {0, 0, 113, 25}, {18, 18}, {40, 15}, false, {25, 3, 43, 21}, {47, 5, 87, 20}},
      {"picture right", {0, 0, 113, 25}, {16, 16}, {30, 15}, true, {65, 4, 81, 20}, {31, 5, 61, 20}},
      {"no picture", {0, 0, 49, 24}, {0, 0}, {11, 15}, false, {19, 12, 19, 12}, {19, 4, 30, 19}},
      {"no caption", {0, 0, 113, 25}, {18, 18}, {0, 0}, false, {47, 3, 65, 21}, {65, 12, 65, 12}},
      {"offset face", {10, 20, 123, 45}, {18, 18}, {40, 15}, false, {35, 23, 53, 41}, {57, 25, 97, 40}},
  };
  for (const Case& c : cases) {
    win::ButtonFace face = win::LayOutButtonFace(c.face, c.picture, c.caption, c.pictureRight, 4);
    EXPECT_TRUE(Same(face.picture, c.expectedPicture)) << c.name;
    EXPECT_TRUE(Same(face.caption, c.expectedCaption)) << c.name;
  }
}

// A focused default button drawn for a display of 96 and of 192 dpi: the black frame and the dotted
// focus mark are as thick, and the mark as far in, as the scale makes of them.
TEST(DrawPictureButton, TheFrameAndTheFocusMarkScaleWithTheDpi) {
  struct Case { UINT dpi; int frame, focusInset, focusLines; } cases[] = {{96, 1, 4, 1}, {192, 2, 8, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    const int width = 113 * c.dpi / 96, height = 25 * c.dpi / 96;
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP canvas = ::CreateCompatibleBitmap(screen, width, height);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(dc, canvas);
    DRAWITEMSTRUCT item{};
    item.hDC = dc;
    item.rcItem = {0, 0, width, height};
    item.itemState = ODS_FOCUS;
    win::DrawPictureButton(item, {L"", nullptr, nullptr, nullptr, false, true, c.dpi});
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    auto rowIsMarked = [&](int y) {
      for (int x = width / 3; x < width / 2; ++x)
        if (::GetPixel(dc, x, y) != face) return true;
      return false;
    };
    for (int y = 0; y < c.frame; ++y) EXPECT_EQ(::GetPixel(dc, width / 2, y), RGB(0, 0, 0)) << "frame row " << y;
    EXPECT_NE(::GetPixel(dc, width / 2, c.frame), RGB(0, 0, 0));
    EXPECT_FALSE(rowIsMarked(c.focusInset - 1));
    for (int y = c.focusInset; y < c.focusInset + c.focusLines; ++y) EXPECT_TRUE(rowIsMarked(y)) << "focus row " << y;
    EXPECT_FALSE(rowIsMarked(c.focusInset + c.focusLines));
    ::SelectObject(dc, old);
    ::DeleteObject(canvas);
    ::DeleteDC(dc);
  }
}

}  // namespace
