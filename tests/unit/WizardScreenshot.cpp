// Test support: writes what a window shows on the screen into a BMP file a person can open.
#include "tests/unit/WizardScreenshot.h"

#include <vector>

#include "runtime/Win32.h"

namespace wizard_testing {

namespace {

std::string WindowsPath(std::string unixPath) {
  for (char& c : unixPath)
    if (c == '/') c = '\\';
  return "Z:" + unixPath;
}

bool WriteAll(const std::string& path, const std::vector<char>& bytes) {
  HANDLE file = win::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  BOOL ok = win::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  win::CloseHandle(file);
  return ok && written == bytes.size();
}

template <class T>
void Append(std::vector<char>& bytes, const T& value) {
  const char* p = reinterpret_cast<const char*>(&value);
  bytes.insert(bytes.end(), p, p + sizeof value);
}

}  // namespace

std::string ScreenshotPath(const std::string& name) {
  std::string folder = WindowsPath(std::string(SYLV_BINARY_DIR) + "/screenshots");
  win::CreateDirectoryA(folder.c_str(), nullptr);
  return folder + "\\" + name;
}

bool SaveWindowPicture(HWND window, const std::string& path) {
  RECT r;
  if (!win::GetWindowRect(window, &r)) return false;
  int width = r.right - r.left, height = r.bottom - r.top;
  BITMAPINFOHEADER header{sizeof header, width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC screen = win::GetDC(nullptr);
  HBITMAP picture = win::CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits,
                                       nullptr, 0);
  HDC memory = win::CreateCompatibleDC(screen);
  HGDIOBJ old = win::SelectObject(memory, picture);
  BOOL ok = win::BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  int stride = (width * 3 + 3) / 4 * 4;
  std::vector<char> bytes;
  BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(14 + 40 + stride * height), 0, 0, 14 + 40};
  Append(bytes, file);
  Append(bytes, header);
  if (ok) bytes.insert(bytes.end(), static_cast<char*>(bits), static_cast<char*>(bits) + stride * height);
  win::SelectObject(memory, old);
  win::DeleteDC(memory);
  win::DeleteObject(picture);
  win::ReleaseDC(nullptr, screen);
  return ok && WriteAll(path, bytes);
}

COLORREF ClientPixel(HWND window, int x, int y) {
  POINT at{x, y};
  win::ClientToScreen(window, &at);
  HDC screen = win::GetDC(nullptr);
  COLORREF colour = win::GetPixel(screen, at.x, at.y);
  win::ReleaseDC(nullptr, screen);
  return colour;
}

}  // namespace wizard_testing
