// Tests of the scaling of designed pixels to a display's DPI.
#include "runtime/DpiScale.h"

#include <gtest/gtest.h>

namespace {

TEST(DpiScale, ValuesScaleToTheNearestPixelAndStayExactAt96) {
  struct Case { int value; UINT dpi; int scaled; } cases[] = {
      {553, 96, 553}, {13, 96, 13},  {-13, 96, -13},
      {553, 120, 691}, {13, 120, 16}, {-13, 144, -20},  // 16.25 and -19.5
      {17, 144, 26},   {1, 144, 2},   {1, 120, 1},      // 25.5 and 1.5 round up, 1.25 down
      {301, 192, 602}, {0, 192, 0},   {-13, 192, -26},
  };
  for (const Case& c : cases) EXPECT_EQ(win::Scaled(c.value, c.dpi), c.scaled) << c.value << " at " << c.dpi;
}

// Neighbours that meet at 96 dpi meet at every DPI, whatever the rounding of their sizes.
TEST(DpiScale, BoxesScaleTheirEdgesSoThatNeighboursStillMeet) {
  const win::Box title{64, 0, 489, 17}, below{64, 17, 489, 41};
  for (UINT dpi : {96u, 120u, 144u, 168u, 192u}) {
    win::Box a = win::ScaledBox(title, dpi), b = win::ScaledBox(below, dpi);
    EXPECT_EQ(a.y + a.height, b.y) << dpi;
    EXPECT_EQ(a.x + a.width, win::Scaled(553, dpi)) << dpi;
  }
  win::Box at120 = win::ScaledBox({8, 232, 512, 17}, 120);
  EXPECT_EQ(at120.x, 10);
  EXPECT_EQ(at120.y, 290);
  EXPECT_EQ(at120.width, 640);   // 650 - 10
  EXPECT_EQ(at120.height, 21);   // 311 - 290
}

}  // namespace
