// The pictures of the wizard as the generator in wizard/art wrote them.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "runtime/Win32.h"
#include "runtime/WindowPaint.h"

namespace {

// Checks the generated bitmaps and the icon by loading them from the source tree through GDI and,
// for the icon, by reading the directory at the head of the file as well. ArtFile builds the paths
// on drive Z:, where Wine maps the Unix root by default, and turns the slashes round.
std::string ArtFile(const char* name) {
  std::string path = std::string("Z:") + SYLV_SOURCE_DIR + "/wizard/art/" + name;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

// Each picture at each drawn scale: 100 % has no suffix, the others "_125", "_150", "_200".
TEST(WizardArt, PicturesHaveTheirSizesAtEveryScaleIn256ColoursWithKeyedCorners) {
  struct Case {
    std::string file;
    int size;
  };
  std::vector<Case> cases;
  // Scale is the outer loop, so the five pictures of 100 % fill cases 0 to 4 and those of 125 %
  // start at 5. Adding 50 before the division rounds to the nearest pixel: 18 at 125 % gives (2250
  // + 50) / 100 = 23.
  for (auto [scale, suffix] : {std::pair{100, ""}, std::pair{125, "_125"}, std::pair{150, "_150"}, std::pair{200, "_200"}})
    for (auto [name, designed] : {std::pair{"brand", 64}, std::pair{"cross", 18}, std::pair{"cross_disabled", 18},
                                  std::pair{"next", 16}, std::pair{"next_disabled", 16}})
      cases.push_back({std::string(name) + suffix + ".bmp", (designed * scale + 50) / 100});
  ASSERT_EQ(cases[5].file, "brand_125.bmp");
  EXPECT_EQ(cases[6].size, 23);  // 22.5 pixels, rounded as the form rounds it
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // LR_CREATEDIBSECTION keeps the file's own colour depth; a bitmap converted for the screen
    // would make the 8-bit check below meaningless.
    auto picture = static_cast<HBITMAP>(
        win::LoadImageA(nullptr, ArtFile(c.file.c_str()).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    ASSERT_TRUE(picture);
    DIBSECTION dib{};
    // GetObject fills a whole DIBSECTION just for a DIB section, so the returned size proves that
    // dsBmih is valid.
    ASSERT_EQ(win::GetObjectA(picture, sizeof dib, &dib), static_cast<int>(sizeof dib));
    EXPECT_EQ(dib.dsBmih.biWidth, c.size);
    EXPECT_EQ(dib.dsBmih.biHeight, c.size);
    EXPECT_EQ(dib.dsBmih.biBitCount, 8);
    HDC dc = win::CreateCompatibleDC(nullptr);
    HGDIOBJ old = win::SelectObject(dc, picture);
    for (POINT corner : {POINT{0, 0}, POINT{c.size - 1, 0}, POINT{0, c.size - 1}, POINT{c.size - 1, c.size - 1}})
      EXPECT_EQ(win::GetPixel(dc, corner.x, corner.y), win::kPictureKeyColour);
    EXPECT_NE(win::GetPixel(dc, c.size / 2, c.size / 2), win::kPictureKeyColour);
    // A bitmap cannot be deleted while it is selected into a DC.
    win::SelectObject(dc, old);
    win::DeleteDC(dc);
    win::DeleteObject(picture);
  }
}

TEST(WizardArt, TheIconIs64PixelsFirstIn256ColoursWithATransparentMaskAndHasTheSmallerAndLargerSizes) {
  // LoadImage may stretch another image to 64 pixels, so the size check here does not prove that
  // the file has one; the directory read further down does.
  auto icon = static_cast<HICON>(
      win::LoadImageA(nullptr, ArtFile("sylv.ico").c_str(), IMAGE_ICON, 64, 64, LR_LOADFROMFILE));
  ASSERT_TRUE(icon);
  ICONINFO info{};
  ASSERT_TRUE(::GetIconInfo(icon, &info));
  BITMAP colour{}, mask{};
  win::GetObjectA(info.hbmColor, sizeof colour, &colour);
  win::GetObjectA(info.hbmMask, sizeof mask, &mask);
  EXPECT_EQ(colour.bmWidth, 64);
  EXPECT_EQ(colour.bmHeight, 64);
  HDC dc = win::CreateCompatibleDC(nullptr);
  HGDIOBJ old = win::SelectObject(dc, info.hbmMask);
  EXPECT_EQ(win::GetPixel(dc, 0, 0), RGB(255, 255, 255));    // a corner lets the desktop through
  EXPECT_EQ(win::GetPixel(dc, 32, 32), RGB(0, 0, 0));        // the landscape covers it
  win::SelectObject(dc, old);
  win::DeleteDC(dc);
  // GetIconInfo hands out copies of both bitmaps, which the caller must delete besides the icon.
  win::DeleteObject(info.hbmColor);
  win::DeleteObject(info.hbmMask);
  ::DestroyIcon(icon);
  // The file itself declares 8 bits per pixel.
  HANDLE file = ::CreateFileA(ArtFile("sylv.ico").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // Room for the 6-byte header and 16 directory entries of 16 bytes. After a failed read the zeros
  // give a count of 0, and the comparison of sizes fails.
  unsigned char head[6 + 16 * 16] = {};
  DWORD got = 0;
  win::ReadFile(file, head, sizeof head, &got, nullptr);
  win::CloseHandle(file);
  std::vector<int> sizes;
  for (int i = 0; i < head[4] && i < 16; ++i) {
    const unsigned char* entry = head + 6 + 16 * i;
    // The width is one byte, in which 0 stands for 256.
    sizes.push_back(entry[0] ? entry[0] : 256);
    EXPECT_EQ(entry[6], 8) << "bits per pixel of the image of " << sizes.back();
  }
  // The title bar's and the task bar's sizes at 100 to 200 %, and the designed 64 first.
  EXPECT_EQ(sizes, (std::vector<int>{64, 16, 20, 24, 32, 40, 48, 96, 128}));
}

}  // namespace
