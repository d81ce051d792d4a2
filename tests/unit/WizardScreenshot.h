// Test support: writes what a window shows on the screen into a BMP file a person can open.
#pragma once

#include <windows.h>

#include <string>

namespace wizard_testing {

// The Windows path of `name` in the build's screenshot folder (made when missing).
std::string ScreenshotPath(const std::string& name);
// Writes the window as it is on the screen, frame included, as a 24-bit BMP; false when it cannot.
bool SaveWindowPicture(HWND window, const std::string& path);
// The colour of the pixel at x, y of the window's client area as it is on the screen.
COLORREF ClientPixel(HWND window, int x, int y);

}  // namespace wizard_testing
