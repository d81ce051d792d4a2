// Drawing of owner-drawn parts: texts centred both ways, keyed pictures and picture buttons.
#include "runtime/WindowPaint.h"

#include <algorithm>
#include <vector>

#include "runtime/DpiScale.h"
#include "runtime/KeyedResample.h"
#include "runtime/Win32.h"
#include "runtime/Window.h"

namespace win {

namespace {

constexpr UINT kWrapFlags = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;

int CentredStart(LONG from, LONG to, int length) { return static_cast<int>(from + (to - from - length) / 2); }

RECT RectAt(int x, int y, SIZE size) { return {x, y, x + size.cx, y + size.cy}; }

// Height of the wrapped text when drawn `width` pixels wide.
int WrappedHeight(HDC dc, const std::wstring& text, int width) {
  RECT measure{0, 0, width, 0};
  DrawTextW(dc, text.data(), static_cast<int>(text.size()), &measure, kWrapFlags | DT_CALCRECT);
  return measure.bottom - measure.top;
}

SIZE CaptionSize(HDC dc, const std::wstring& caption) {
  SIZE size{};
  if (!caption.empty()) GetTextExtentPoint32W(dc, caption.data(), static_cast<int>(caption.size()), &size);
  return size;
}

void DrawFace(HDC dc, RECT r, const DRAWITEMSTRUCT& item, bool framed, UINT dpi) {
  for (int line = framed ? Scaled(1, dpi) : 0; line > 0; --line) {
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&r, -1, -1);
  }
  UINT state = DFCS_BUTTONPUSH | ((item.itemState & ODS_SELECTED) ? DFCS_PUSHED : 0u);
  DrawFrameControl(dc, &r, DFC_BUTTON, state);
}

}  // namespace

ButtonFace LayOutButtonFace(RECT face, SIZE picture, SIZE caption, bool pictureRight, int spacing) {
  int gap = (picture.cx > 0 && caption.cx > 0) ? spacing : 0;
  int left = CentredStart(face.left, face.right, picture.cx + gap + caption.cx);
  int pictureX = pictureRight ? left + caption.cx + gap : left;
  int captionX = pictureRight ? left : left + picture.cx + gap;
  return {RectAt(pictureX, CentredStart(face.top, face.bottom, picture.cy), picture),
          RectAt(captionX, CentredStart(face.top, face.bottom, caption.cy), caption)};
}

void DrawCentredText(HDC dc, RECT box, const std::wstring& text, HFONT font, COLORREF colour) {
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  RECT r = box;
  r.top = CentredTop(box, WrappedHeight(dc, text, box.right - box.left));
  DrawTextW(dc, text.data(), static_cast<int>(text.size()), &r, kWrapFlags);
  SelectObject(dc, old);
}

SIZE PictureSize(HBITMAP picture) {
  BITMAP info{};
  if (!picture || !GetObjectA(picture, sizeof info, &info)) return {0, 0};
  return {info.bmWidth, info.bmHeight};
}

namespace {

BITMAPINFO TopDownRgb(SIZE size) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = size.cx;
  info.bmiHeader.biHeight = -size.cy;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

bool ReadPixels(HBITMAP picture, Pixels& pixels) {
  SIZE size = PictureSize(picture);
  BITMAPINFO info = TopDownRgb(size);
  pixels = {size.cx, size.cy, std::vector<uint32_t>(static_cast<size_t>(size.cx) * size.cy)};
  HDC screen = GetDC(nullptr);
  int rows = screen ? GetDIBits(screen, picture, 0, size.cy, pixels.data.data(), &info, DIB_RGB_COLORS) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  for (uint32_t& pixel : pixels.data) pixel &= 0xFFFFFF;
  return rows == size.cy;
}

}  // namespace

HBITMAP ResizedPicture(HBITMAP picture, SIZE size) {
  Pixels from;
  if (!picture || size.cx <= 0 || size.cy <= 0 || !ReadPixels(picture, from)) return nullptr;
  const uint32_t key = GetRValue(kPictureKeyColour) << 16 | GetGValue(kPictureKeyColour) << 8 | GetBValue(kPictureKeyColour);
  Pixels to = ResampleKeyed(from, size.cx, size.cy, key);
  BITMAPINFO info = TopDownRgb(size);
  void* bits = nullptr;
  HBITMAP copy = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!copy || !bits) return copy;
  std::copy(to.data.begin(), to.data.end(), static_cast<uint32_t*>(bits));
  return copy;
}

void DrawKeyedPicture(HDC dc, HBITMAP picture, int x, int y) {
  SIZE size = PictureSize(picture);
  if (size.cx == 0) return;
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, picture);
  GdiTransparentBlt(dc, x, y, size.cx, size.cy, source, 0, 0, size.cx, size.cy, kPictureKeyColour);
  SelectObject(source, old);
  DeleteDC(source);
}

void DrawGroupFrame(HDC dc, RECT client, const std::wstring& caption, HFONT font, bool enabled, UINT dpi) {
  HGDIOBJ old = SelectObject(dc, font);
  SIZE text = CaptionSize(dc, caption);
  if (caption.empty()) {
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    text.cy = metrics.tmHeight;
  }
  RECT frame = client;
  frame.top += text.cy / 2;
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  if (!caption.empty()) {
    int indent = Scaled(8, dpi), space = Scaled(2, dpi);
    RECT label{client.left + indent, client.top, client.left + indent + text.cx + 2 * space, client.top + text.cy};
    FillRect(dc, &label, GetSysColorBrush(COLOR_BTNFACE));
    label.left += space;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    DrawTextW(dc, caption.data(), static_cast<int>(caption.size()), &label, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
  }
  SelectObject(dc, old);
}

void DrawPictureButton(const DRAWITEMSTRUCT& item, const PictureButton& button) {
  HDC dc = item.hDC;
  bool disabled = (item.itemState & ODS_DISABLED) != 0;
  DrawFace(dc, item.rcItem, item, button.isDefault || (item.itemState & ODS_FOCUS), button.dpi);
  HBITMAP picture = (disabled && button.disabledPicture) ? button.disabledPicture : button.picture;
  HGDIOBJ oldFont = SelectObject(dc, button.font);
  ButtonFace face = LayOutButtonFace(item.rcItem, PictureSize(picture), CaptionSize(dc, button.caption),
                                     button.pictureRight, Scaled(4, button.dpi));
  int shift = (item.itemState & ODS_SELECTED) ? Scaled(1, button.dpi) : 0;
  OffsetRect(&face.picture, shift, shift);
  OffsetRect(&face.caption, shift, shift);
  DrawKeyedPicture(dc, picture, face.picture.left, face.picture.top);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  DrawTextW(dc, button.caption.data(), static_cast<int>(button.caption.size()), &face.caption,
            DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
  SelectObject(dc, oldFont);
  if (item.itemState & ODS_FOCUS) {
    // The dotted mark is as many pixels thick as the display's scale makes of one.
    RECT focus = item.rcItem;
    InflateRect(&focus, -Scaled(4, button.dpi), -Scaled(4, button.dpi));
    for (int line = Scaled(1, button.dpi); line > 0; --line, InflateRect(&focus, -1, -1)) DrawFocusRect(dc, &focus);
  }
}

}  // namespace win
