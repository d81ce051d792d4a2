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

}  // namespace
