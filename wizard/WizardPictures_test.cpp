// Tests of the choice of the wizard's pictures for a display's DPI.
#include "wizard/WizardPictures.h"

#include <gtest/gtest.h>

#include "runtime/WindowPaint.h"

namespace {

TEST(PictureScaleFor, TakesTheSmallestDrawnScaleNotBelowTheDisplays) {
  struct Case { UINT dpi; int scale; } cases[] = {
      {72, 100},  {96, 100},  {97, 125},  {120, 125}, {121, 150},
      {144, 150}, {168, 200}, {192, 200}, {240, 200}, {288, 200},
  };
  for (const Case& c : cases) EXPECT_EQ(setup::PictureScaleFor(c.dpi), c.scale) << c.dpi;
}

// At a scale between two drawn ones (175 %) the larger pictures are made smaller to the scaled size.
TEST(PicturesForDpi, EachPictureHasItsDesignedSizeAtTheDisplaysScale) {
  if (!::FindResourceA(nullptr, "BRANDIMAGE200", RT_BITMAP)) GTEST_SKIP() << "the art resources are not linked";
  for (UINT dpi : {96u, 120u, 144u, 168u, 192u}) {
    SCOPED_TRACE(dpi);
    setup::WizardPictures pictures;
    pictures.LoadFor(dpi);
    int brand = (64 * static_cast<int>(dpi) + 48) / 96, cross = (18 * static_cast<int>(dpi) + 48) / 96;
    EXPECT_EQ(win::PictureSize(pictures.brand.Get()).cx, brand);
    EXPECT_EQ(win::PictureSize(pictures.brand.Get()).cy, brand);
    EXPECT_EQ(win::PictureSize(pictures.crossDisabled.Get()).cx, cross);
    EXPECT_EQ(win::PictureSize(pictures.next.Get()).cy, (16 * static_cast<int>(dpi) + 48) / 96);
  }
}

// The picture made smaller keeps its transparent corners and its opaque middle.
TEST(PicturesForDpi, APictureMadeSmallerKeepsItsKeyedCorners) {
  if (!::FindResourceA(nullptr, "BRANDIMAGE200", RT_BITMAP)) GTEST_SKIP() << "the art resources are not linked";
  setup::WizardPictures pictures;
  pictures.LoadFor(168);
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, pictures.brand.Get());
  EXPECT_EQ(::GetPixel(dc, 0, 0), win::kPictureKeyColour);
  EXPECT_EQ(::GetPixel(dc, 111, 111), win::kPictureKeyColour);
  COLORREF middle = ::GetPixel(dc, 56, 56);
  EXPECT_NE(middle, win::kPictureKeyColour);
  EXPECT_NE(middle, CLR_INVALID);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
}

}  // namespace
