// Rectangles: outlines and filled boxes made of horizontal and vertical lines, each clipped to
// the drawing window and written a byte at a time.
#include <algorithm>

#include "viewer/screen/screen.h"
#include "viewer/screen/video_memory.h"

namespace {

constexpr int ScreenLeft = 0;
constexpr int ScreenTop = 0;

// The pixels of a byte from pixel `first` (0..3) to pixel `last` (first..3).
uint8_t PixelRunMask(int first, int last) {
  const unsigned from_first = 0xFFu >> (BitsPerPixel * first);
  const unsigned to_last = 0xFFu << (BitsPerPixel * (PixelsPerByte - 1 - last));
  return static_cast<uint8_t>(from_first & to_last);
}

// Line y from x1 to x2 (in either order); left out when y is off the screen, ends clipped.
void HorizontalLine(int y, int x1, int x2, uint8_t color) {
  if (y < ScreenTop || y > ScreenBottom) return;
  const int left = std::max(std::min(x1, x2), ScreenLeft);
  const int right = std::min(std::max(x1, x2), static_cast<int>(ScreenRight));
  if (left > right) return;
  const uint8_t value = ColorByte(color);
  const uint16_t line = LineOffset(static_cast<int16_t>(y));
  const int first_byte = left / PixelsPerByte;
  const int last_byte = right / PixelsPerByte;
  const int first_pixel = left % PixelsPerByte;
  const int last_pixel = right % PixelsPerByte;
  if (first_byte == last_byte) {
    PutMasked(static_cast<uint16_t>(line + first_byte), PixelRunMask(first_pixel, last_pixel), value);
    return;
  }
  PutMasked(static_cast<uint16_t>(line + first_byte), PixelRunMask(first_pixel, PixelsPerByte - 1), value);
  const int whole_bytes = last_byte - first_byte - 1;
  if (whole_bytes > 0) {
    pc::far_fill(ScreenByte(static_cast<uint16_t>(line + first_byte + 1)), value, static_cast<uint16_t>(whole_bytes));
  }
  PutMasked(static_cast<uint16_t>(line + last_byte), PixelRunMask(0, last_pixel), value);
}

// Column x from y1 to y2 (in either order); left out when x is off the screen, ends clipped.
void VerticalLine(int x, int y1, int y2, uint8_t color) {
  if (x < ScreenLeft || x > ScreenRight) return;
  const int top = std::max(std::min(y1, y2), ScreenTop);
  const int bottom = std::min(std::max(y1, y2), static_cast<int>(ScreenBottom));
  if (top > bottom) return;
  const uint8_t value = ColorByte(color);
  const int pixel = x % PixelsPerByte;
  const uint8_t mask = PixelRunMask(pixel, pixel);
  uint16_t offset = static_cast<uint16_t>(LineOffset(static_cast<int16_t>(top)) + x / PixelsPerByte);
  for (int y = top; y <= bottom; ++y) {
    PutMasked(offset, mask, value);
    offset = NextLineOffset(offset, static_cast<int16_t>(y));
  }
}

}  // namespace

void DrawBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t color, bool filled) {
  if (filled) {
    // Lines off the screen would be left out anyway; only the visible ones are visited.
    const int top = std::max(static_cast<int>(std::min(y1, y2)), ScreenTop);
    const int bottom = std::min(static_cast<int>(std::max(y1, y2)), static_cast<int>(ScreenBottom));
    for (int y = top; y <= bottom; ++y) HorizontalLine(y, x1, x2, color);
    return;
  }
  HorizontalLine(y1, x1, x2, color);
  VerticalLine(x2, y1, y2, color);
  HorizontalLine(y2, x1, x2, color);
  VerticalLine(x1, y1, y2, color);
}

void ClearGraphicsScreen() { DrawBox(0, 0, ScreenRight, ScreenBottom, 0, true); }
