// Tests of the resampling of keyed pictures.
#include "runtime/KeyedResample.h"

#include <gtest/gtest.h>

namespace {

using win::Pixels;

constexpr uint32_t kKey = 0xFF00FF;

Pixels Picture(int width, int height, std::vector<uint32_t> data) { return {width, height, std::move(data)}; }

TEST(ResampleKeyed, HalvingAveragesEachBlockOfFourAndKeepsTheKeyWhereItCoversHalf) {
  const uint32_t red = 0xFF0000, blue = 0x0000FF, black = 0;
  Pixels from = Picture(4, 2, {red, blue, kKey, kKey,  //
                               red, blue, kKey, black});
  Pixels to = win::ResampleKeyed(from, 2, 1, kKey);
  ASSERT_EQ(to.data.size(), 2u);
  EXPECT_EQ(to.data[0], 0x800080u);  // red and blue mixed
  EXPECT_EQ(to.data[1], kKey);       // three quarters transparent
  // A quarter transparent: the colour of the rest alone, not darkened or tinted by the key.
  Pixels mostlyRed = Picture(2, 2, {red, red, red, kKey});
  EXPECT_EQ(win::ResampleKeyed(mostlyRed, 1, 1, kKey).data, std::vector<uint32_t>{red});
}

TEST(ResampleKeyed, ScalingByAnUnevenFactorWeighsThePartlyCoveredPixels) {
  // 3 pixels to 2: the middle one is shared half and half.
  Pixels from = Picture(3, 1, {0x000000, 0x0000C0, 0x0000FF});
  Pixels to = win::ResampleKeyed(from, 2, 1, kKey);
  EXPECT_EQ(to.data, (std::vector<uint32_t>{0x000040, 0x0000EA}));  // (0 + 0.5*192)/1.5, (0.5*192 + 255)/1.5
}

TEST(ResampleKeyed, AnEvenColourAndTheSameSizeComeOutAsTheyWent) {
  Pixels grey = Picture(5, 5, std::vector<uint32_t>(25, 0x808080));
  EXPECT_EQ(win::ResampleKeyed(grey, 3, 4, kKey).data, std::vector<uint32_t>(12, 0x808080));
  Pixels mixed = Picture(2, 2, {1, 2, kKey, 4});
  EXPECT_EQ(win::ResampleKeyed(mixed, 2, 2, kKey).data, mixed.data);
  EXPECT_TRUE(win::ResampleKeyed(mixed, 0, 2, kKey).data.empty());
}

TEST(ResampleKeyed, AnAverageEqualToTheKeyStaysVisible) {
  Pixels from = Picture(2, 1, {0xFE00FF, 0xFF00FE});  // averages to 0xFF00FF once rounded
  uint32_t pixel = win::ResampleKeyed(from, 1, 1, kKey).data.at(0);
  EXPECT_NE(pixel, kKey);
  EXPECT_EQ(pixel & 0xFFFF00, 0xFF0000u);
}

}  // namespace
