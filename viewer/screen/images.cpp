// Two-bit images: the ScreenImage record in far memory, drawing it combined with the screen in
// one of five ways, and turning one-bit pictures into that form.
#include <algorithm>

#include "viewer/screen/screen.h"
#include "viewer/screen/video_memory.h"

namespace {

constexpr uint16_t HeightField = 2;
constexpr uint16_t DrawRunBytes = 96;  // more than a screen line's 80 bytes

// Combines `count` image bytes into the screen bytes at `screen` in one of the five ways.
void Combine(uint8_t operation, uint8_t* screen, const uint8_t* image, uint16_t count) {
  switch (operation) {
    case OpCopy: std::copy_n(image, count, screen); return;
    case OpInvert:
      for (uint16_t i = 0; i < count; ++i) screen[i] = static_cast<uint8_t>(~image[i]);
      return;
    case OpXor:
      for (uint16_t i = 0; i < count; ++i) screen[i] = static_cast<uint8_t>(screen[i] ^ image[i]);
      return;
    case OpAnd:
      for (uint16_t i = 0; i < count; ++i) screen[i] = static_cast<uint8_t>(screen[i] & image[i]);
      return;
    case OpOr:
      for (uint16_t i = 0; i < count; ++i) screen[i] = static_cast<uint8_t>(screen[i] | image[i]);
      return;
    default: return;
  }
}

// Two equal bits for each of four: the screen byte of a nibble of one-bit pixels.
constexpr uint8_t ExpandNibble(unsigned nibble) {
  unsigned expanded = 0;
  for (unsigned bit = 0; bit < 4; ++bit) {
    if ((nibble & (8u >> bit)) != 0) expanded |= 0xC0u >> (BitsPerPixel * bit);
  }
  return static_cast<uint8_t>(expanded);
}

constexpr uint8_t ExpandedNibbles[16] = {
    ExpandNibble(0),  ExpandNibble(1),  ExpandNibble(2),  ExpandNibble(3),  ExpandNibble(4),  ExpandNibble(5),
    ExpandNibble(6),  ExpandNibble(7),  ExpandNibble(8),  ExpandNibble(9),  ExpandNibble(10), ExpandNibble(11),
    ExpandNibble(12), ExpandNibble(13), ExpandNibble(14), ExpandNibble(15),
};

}  // namespace

ScreenImage ReadImageHeader(pc::FarPtr image) {
  return ScreenImage{pc::peekw(image), pc::peekw(pc::far_offset(image, HeightField))};
}

void WriteImageHeader(pc::FarPtr image, ScreenImage header) {
  pc::pokew(image, header.width);
  pc::pokew(pc::far_offset(image, HeightField), header.height);
}

pc::FarPtr ImagePixels(pc::FarPtr image) { return pc::far_offset(image, ScreenImageHeaderBytes); }

uint16_t ImageRowBytes(uint16_t width) {
  return static_cast<uint16_t>((static_cast<uint32_t>(width) + PixelsPerByte - 1) / PixelsPerByte);
}

void DrawImage(int16_t x, int16_t y, pc::FarPtr image, uint8_t operation) {
  const ScreenImage header = ReadImageHeader(image);
  if (header.width == 0 || header.height == 0) return;
  const uint16_t row_bytes = ImageRowBytes(header.width);
  // The image's first pixel lands on pixel `lead` of the first screen byte; its rows' bits move
  // right by two bits a pixel.
  const unsigned lead = static_cast<unsigned>(x) & (PixelsPerByte - 1);
  const unsigned shift = BitsPerPixel * lead;
  const uint32_t span_pixels = lead + header.width;  // from the first screen byte's first pixel
  const uint16_t screen_bytes = static_cast<uint16_t>((span_pixels + PixelsPerByte - 1) / PixelsPerByte);
  const unsigned last_pixel = static_cast<unsigned>((span_pixels - 1) % PixelsPerByte);
  const uint8_t first_mask = static_cast<uint8_t>(0xFFu >> shift);
  const uint8_t last_mask = static_cast<uint8_t>(0xFFu << (BitsPerPixel * (PixelsPerByte - 1 - last_pixel)));

  uint16_t line = static_cast<uint16_t>(LineOffset(y) + (x >> 2));
  pc::FarPtr row = ImagePixels(image);
  int16_t screen_y = y;
  for (uint16_t r = 0; r < header.height; ++r) {
    unsigned carried = 0;  // the previous image byte, whose low pixels spill into this screen byte
    // A run of screen bytes at a time: the image's bytes and the screen's read, combined, written.
    for (uint16_t first = 0; first < screen_bytes; first = static_cast<uint16_t>(first + DrawRunBytes)) {
      const uint16_t count = std::min<uint16_t>(DrawRunBytes, static_cast<uint16_t>(screen_bytes - first));
      uint8_t pixels[DrawRunBytes] = {};
      if (first < row_bytes) {
        pc::far_read(pc::far_offset(row, first), pixels, std::min<uint16_t>(count, static_cast<uint16_t>(row_bytes - first)));
      }
      uint8_t screen[DrawRunBytes];
      const pc::FarPtr at = ScreenByte(static_cast<uint16_t>(line + first));
      pc::far_read(at, screen, count);
      uint8_t placed[DrawRunBytes];
      for (uint16_t i = 0; i < count; ++i) {
        const unsigned current = pixels[i];
        placed[i] = static_cast<uint8_t>(((carried << 8) | current) >> shift);
        carried = current;
      }
      // The line's first and last screen bytes keep the pixels outside the image.
      const uint16_t last = static_cast<uint16_t>(screen_bytes - 1 - first);
      const uint8_t first_old = screen[0];
      const uint8_t last_old = last < count ? screen[last] : 0;
      Combine(operation, screen, placed, count);
      if (first == 0) screen[0] = static_cast<uint8_t>((first_old & ~first_mask) | (screen[0] & first_mask));
      if (last < count) screen[last] = static_cast<uint8_t>((last_old & ~last_mask) | (screen[last] & last_mask));
      pc::far_write(at, screen, count);
    }
    row = pc::far_offset(row, row_bytes);
    line = NextLineOffset(line, screen_y);
    ++screen_y;
  }
}

void ExpandBits(pc::FarPtr source, pc::FarPtr destination, uint16_t count) {
  // A run of source bytes at a time, read as a block and written back as twice as many.
  for (uint16_t first = 0; first < count; first = static_cast<uint16_t>(first + DrawRunBytes)) {
    const uint16_t run = std::min<uint16_t>(DrawRunBytes, static_cast<uint16_t>(count - first));
    uint8_t bits[DrawRunBytes];
    pc::far_read(pc::far_offset(source, first), bits, run);
    uint8_t expanded[2 * DrawRunBytes];
    for (uint16_t i = 0; i < run; ++i) {
      expanded[2 * i] = ExpandedNibbles[bits[i] >> 4];
      expanded[2 * i + 1] = ExpandedNibbles[bits[i] & 15];
    }
    pc::far_write(pc::far_offset(destination, static_cast<uint16_t>(2u * first)), expanded, static_cast<uint16_t>(2u * run));
  }
}
