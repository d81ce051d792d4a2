// Test support: pictures of a window drawn by the window itself, written as BMP files a person can open.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace wizard_testing {

// A window as it has drawn itself, frame included; independent of what else is on the screen.
struct WindowPicture {
  int width = 0, height = 0;
  POINT client{};                // where the client area starts in the picture
  std::vector<uint8_t> bgr;      // bottom-up rows of 24-bit pixels, each row padded to 4 bytes
  // The colour at x, y of the window's client area.
  COLORREF ClientPixel(int x, int y) const;
};

// Copies what the window shows, frame included, into a picture; an empty one when it cannot.
WindowPicture CaptureWindow(HWND window);
// The Windows path of `name` in the build's screenshot folder (made when missing).
std::string ScreenshotPath(const std::string& name);
// Writes the picture as a 24-bit BMP file; false when it cannot.
bool SavePicture(const WindowPicture& picture, const std::string& path);

}  // namespace wizard_testing
