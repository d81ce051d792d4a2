// Test support: pictures of a window drawn by the window itself, written as BMP files a person can open.
// Windows of parallel tests share one screen, so the picture comes from the window's own device
// context, never from the screen.
#include "tests/unit/WizardScreenshot.h"

#include "runtime/Win32.h"

namespace wizard_testing {

namespace {

std::string WindowsPath(std::string unixPath) {
  for (char& c : unixPath)
    if (c == '/') c = '\\';
  return "Z:" + unixPath;
}

template <class T>
void Append(std::vector<char>& bytes, const T& value) {
  const char* p = reinterpret_cast<const char*>(&value);
  bytes.insert(bytes.end(), p, p + sizeof value);
}

int Stride(int width) { return (width * 3 + 3) / 4 * 4; }

BITMAPINFOHEADER HeaderOf(int width, int height) {
  return {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
}

POINT ClientOriginOf(HWND window, const RECT& frame) {
  POINT at{0, 0};
  win::ClientToScreen(window, &at);
  return {at.x - frame.left, at.y - frame.top};
}

}  // namespace

COLORREF WindowPicture::ClientPixel(int x, int y) const {
  int px = client.x + x, py = height - 1 - (client.y + y);
  if (px < 0 || py < 0 || px >= width || py >= height) return CLR_INVALID;
  const uint8_t* p = &bgr[py * Stride(width) + px * 3];
  return RGB(p[2], p[1], p[0]);
}

WindowPicture CaptureWindow(HWND window) {
  WindowPicture picture;
  RECT frame;
  if (!win::GetWindowRect(window, &frame)) return picture;
  picture.width = frame.right - frame.left;
  picture.height = frame.bottom - frame.top;
  picture.client = ClientOriginOf(window, frame);
  BITMAPINFOHEADER header = HeaderOf(picture.width, picture.height);
  void* bits = nullptr;
  HDC dc = win::CreateCompatibleDC(nullptr);
  HBITMAP bitmap = win::CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = win::SelectObject(dc, bitmap);
  HDC own = win::GetWindowDC(window);
  win::BitBlt(dc, 0, 0, picture.width, picture.height, own, 0, 0, SRCCOPY);
  win::ReleaseDC(window, own);
  win::GdiFlush();
  const auto* start = static_cast<const uint8_t*>(bits);
  picture.bgr.assign(start, start + Stride(picture.width) * picture.height);
  win::SelectObject(dc, old);
  win::DeleteObject(bitmap);
  win::DeleteDC(dc);
  return picture;
}

std::string ScreenshotPath(const std::string& name) {
  std::string folder = WindowsPath(std::string(SYLV_BINARY_DIR) + "/screenshots");
  ::CreateDirectoryA(folder.c_str(), nullptr);
  return folder + "\\" + name;
}

bool SavePicture(const WindowPicture& picture, const std::string& path) {
  if (picture.bgr.empty()) return false;
  std::vector<char> bytes;
  BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(14 + 40 + picture.bgr.size()), 0, 0, 14 + 40};
  Append(bytes, file);
  Append(bytes, HeaderOf(picture.width, picture.height));
  bytes.insert(bytes.end(), picture.bgr.begin(), picture.bgr.end());
  HANDLE out = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  BOOL ok = win::WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  win::CloseHandle(out);
  return ok && written == bytes.size();
}

}  // namespace wizard_testing
