// The pictures of the wizard as the generator in setup/art wrote them.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "runtime/Win32.h"
#include "runtime/WindowPaint.h"

namespace {

std::string ArtFile(const char* name) {
  std::string path = std::string("Z:") + SYLV_SOURCE_DIR + "/setup/art/" + name;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

TEST(WizardArt, PicturesHaveTheirSizesIn256ColoursWithKeyedCorners) {
  struct Case {
    const char* file;
    int size;
    bool keyedCorners;
  } cases[] = {
      {"brand.bmp", 64, true},          {"cross.bmp", 18, true},         {"cross_disabled.bmp", 18, true},
      {"next.bmp", 16, true},           {"next_disabled.bmp", 16, true},
  };
  for (const Case& c : cases) {
    auto picture = static_cast<HBITMAP>(
        win::LoadImageA(nullptr, ArtFile(c.file).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    ASSERT_TRUE(picture) << c.file;
    DIBSECTION dib{};
    ASSERT_EQ(win::GetObjectA(picture, sizeof dib, &dib), static_cast<int>(sizeof dib)) << c.file;
    EXPECT_EQ(dib.dsBmih.biWidth, c.size) << c.file;
    EXPECT_EQ(dib.dsBmih.biHeight, c.size) << c.file;
    EXPECT_EQ(dib.dsBmih.biBitCount, 8) << c.file;
    HDC dc = win::CreateCompatibleDC(nullptr);
    HGDIOBJ old = win::SelectObject(dc, picture);
    for (POINT corner : {POINT{0, 0}, POINT{c.size - 1, 0}, POINT{0, c.size - 1}, POINT{c.size - 1, c.size - 1}})
      EXPECT_EQ(win::GetPixel(dc, corner.x, corner.y), win::kPictureKeyColour) << c.file;
    EXPECT_NE(win::GetPixel(dc, c.size / 2, c.size / 2), win::kPictureKeyColour) << c.file;
    win::SelectObject(dc, old);
    win::DeleteDC(dc);
    win::DeleteObject(picture);
  }
}

TEST(WizardArt, TheIconIs64PixelsIn256ColoursWithATransparentMask) {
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
  win::DeleteObject(info.hbmColor);
  win::DeleteObject(info.hbmMask);
  ::DestroyIcon(icon);
  // The file itself declares 8 bits per pixel.
  HANDLE file = win::CreateFileA(ArtFile("sylv.ico").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  unsigned char head[22] = {};
  DWORD got = 0;
  win::ReadFile(file, head, sizeof head, &got, nullptr);
  win::CloseHandle(file);
  EXPECT_EQ(head[6], 64);
  EXPECT_EQ(head[12], 8);  // bits per pixel of the one image
}

}  // namespace
