// Drawing of owner-drawn parts: texts centred both ways, keyed pictures and picture buttons.
#pragma once

#include <windows.h>

#include <string>

namespace win {

// Pixels of this colour in a picture are left out when it is drawn (they show what lies beneath).
constexpr COLORREF kPictureKeyColour = RGB(255, 0, 255);

// Where a button's picture and caption go: side by side, the pair centred on the face.
struct ButtonFace {
  RECT picture;
  RECT caption;
};

// Lays out a picture of `picture` size and a caption of `caption` size `spacing` apart on `face`,
// the picture to the right of the caption when pictureRight; a zero picture size gives the caption alone.
ButtonFace LayOutButtonFace(RECT face, SIZE picture, SIZE caption, bool pictureRight, int spacing);

// Draws `text` in `font` word-wrapped, centred horizontally and vertically within `box`.
void DrawCentredText(HDC dc, RECT box, const std::wstring& text, HFONT font, COLORREF colour);

// Draws `picture` with its top-left corner at x, y, leaving out its key-colour pixels; nothing for null.
void DrawKeyedPicture(HDC dc, HBITMAP picture, int x, int y);
// The size of a picture; 0 x 0 for null.
SIZE PictureSize(HBITMAP picture);
// A copy of `picture` at `size`, resampled so that its key-colour pixels stay transparent and nothing
// else turns so; null when `picture` is null or the copy cannot be made.
HBITMAP ResizedPicture(HBITMAP picture, SIZE size);

// Draws a group frame over `client` (etched, its top through the middle of the caption) with the
// caption at its top left, greyed when not enabled; its indent and spacing follow `dpi`.
void DrawGroupFrame(HDC dc, RECT client, const std::wstring& caption, HFONT font, bool enabled, UINT dpi);

// What an owner-drawn push button shows.
struct PictureButton {
  std::wstring caption;
  HFONT font;
  HBITMAP picture;          // null for none
  HBITMAP disabledPicture;  // shown while the button is disabled; null to keep `picture`
  bool pictureRight;
  bool isDefault;           // framed as the button that Enter presses
  UINT dpi = 96;            // the DPI that the frames, the spacing and the focus mark follow
};

// Draws the button of an owner-draw request: face, frame, picture, caption and focus mark.
void DrawPictureButton(const DRAWITEMSTRUCT& item, const PictureButton& button);

}  // namespace win
