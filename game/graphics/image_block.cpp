// The image_block header, where a saved or put block lies on the screen, and the bit shuffling
// of one row between screen bytes and image bytes.
#include "game/graphics/image_block.h"

#include <algorithm>

#include "game/graphics/screen_geometry.h"

// Every size and offset comes from a five-byte header. Saving starts with image_save_span;
// save_image_row then reads screen bytes, shifts them left through pack_image_row and writes them
// at image_row_at. Putting starts with image_put_span; place_block_row then shifts image bytes
// right through place_image_row and returns value and mask pairs for the caller to merge. No state
// is kept between calls, so the span passed for a row must come from the same block's header.
ImageHeader parse_image_header(const uint8_t* bytes) {
  const auto word = [bytes](uint16_t at) { return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8)); };
  return ImageHeader{word(image_block::height_offset), word(image_block::bytes_per_row_offset),
                     bytes[image_block::last_mask_offset]};
}

ImageHeader read_image_header(pc::FarPtr block) {
  uint8_t bytes[image_block::header_bytes];
  pc::far_read(far_advance(block, 0), bytes, image_block::header_bytes);
  return parse_image_header(bytes);
}

void write_image_header(pc::FarPtr block, const ImageHeader& header) {
  // Advancing by 0 only normalises the pointer: with its offset below 16, adding the field offsets
  // cannot wrap inside the segment.
  block = far_advance(block, 0);
  pc::pokew(pc::far_offset(block, image_block::height_offset), header.height);
  pc::pokew(pc::far_offset(block, image_block::bytes_per_row_offset), header.bytes_per_row);
  pc::pokeb(pc::far_offset(block, image_block::last_mask_offset), header.last_mask);
}

uint16_t image_block_bytes(const ImageHeader& header, uint16_t planes) {
  // Only 16 bits are kept. A full 640 by 200 save in four planes still fits: 5 + 4 x 200 x 80 =
  // 64005.
  return static_cast<uint16_t>(image_block::header_bytes + planes * header.height * header.bytes_per_row);
}

bool image_block_fits(const ImageHeader& header, uint16_t planes, uint32_t room) {
  if (room < image_block::header_bytes) return false;
  if (planes == 0 || header.height == 0) return true;
  // planes x height x bytes per row can pass 2^32 (a header of 8000h by 8000h): divide instead.
  const uint32_t plane_rows = static_cast<uint32_t>(planes) * header.height;
  // A 16 by 16 glyph in 133 bytes has 4 x 16 = 64 plane rows, so (133 - 5) / 64 = 2 bytes per row
  // fit and 3 do not.
  return header.bytes_per_row <= (room - image_block::header_bytes) / plane_rows;
}

uint32_t image_row_offset(const ImageHeader& header, uint16_t plane, uint16_t row) {
  const uint32_t rows_before = static_cast<uint32_t>(plane) * header.height + row;
  return image_block::header_bytes + rows_before * header.bytes_per_row;
}

// Both corners are inclusive. Saving x 5 to 12 gives 8 pixels, one image byte with mask FFh, yet
// screen_count is 2 because shift 5 makes them straddle two screen bytes.
ImageSaveSpan image_save_span(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  const ImageHeader header{static_cast<uint16_t>(y2 - y1 + 1), image_bytes_per_row(static_cast<int16_t>(x2 - x1 + 1)),
                           image_last_byte_mask(static_cast<int16_t>(x2 - x1 + 1))};
  return ImageSaveSpan{header, static_cast<uint8_t>(x1 & 7), static_cast<uint16_t>(x1 / 8),
                       static_cast<uint16_t>(x2 / 8 - x1 / 8 + 1)};
}

void save_image_row(pc::FarPtr screen_row, const ImageSaveSpan& span, pc::FarPtr block, uint16_t plane, uint16_t row) {
  uint8_t screen[screen_row_bytes];
  uint8_t image[screen_row_bytes];
  pc::far_read(screen_row, screen, span.screen_count);
  pack_image_row(screen, span.screen_count, span.shift, image, span.header.bytes_per_row, span.header.last_mask);
  pc::far_write(image_row_at(block, span.header, plane, row), image, span.header.bytes_per_row);
}

ImagePutSpan image_put_span(const ImageHeader& header, int16_t x, int16_t y) {
  ImagePutSpan span{};
  span.rows = std::min<uint16_t>(header.height, static_cast<uint16_t>(screen_height_px - y));
  span.shift = static_cast<uint8_t>(x & 7);
  span.first = static_cast<uint16_t>(x / 8);
  // A shifted row spills into one more screen byte. The sum is wider than 16 bits, so a
  // bytes_per_row of FFFFh cannot wrap to 0 before it is limited.
  const uint16_t wanted =
      static_cast<uint16_t>(std::min<uint32_t>(header.bytes_per_row + (span.shift != 0 ? 1u : 0u), screen_row_bytes));
  span.screen_count = std::min<uint16_t>(wanted, static_cast<uint16_t>(screen_row_bytes - span.first));
  // Staying within screen_count, and so within a screen row, keeps the read in place_block_row
  // inside its local array.
  span.image_count = std::min<uint16_t>(header.bytes_per_row, span.screen_count);
  // A partial last byte rules out plain copying, which would overwrite screen pixels right of the
  // image.
  span.aligned = span.shift == 0 && header.last_mask == 0xFF;
  return span;
}

pc::FarPtr far_advance(pc::FarPtr base, uint32_t bytes) {
  // Works on the linear address: 1234h:0015h plus 20h is 12375h, which becomes 1237h:0005h.
  const uint32_t linear = (static_cast<uint32_t>(base.seg) << 4) + base.off + bytes;
  return pc::FarPtr{static_cast<uint16_t>(linear >> 4), static_cast<uint16_t>(linear & 15)};
}

pc::FarPtr image_row_at(pc::FarPtr block, const ImageHeader& header, uint16_t plane, uint16_t row) {
  return far_advance(block, image_row_offset(header, plane, row));
}

void pack_image_row(const uint8_t* screen_bytes, uint16_t screen_count, uint8_t shift,
                    uint8_t* image_bytes, uint16_t bytes_per_row, uint8_t last_mask) {
  for (uint16_t k = 0; k < bytes_per_row; ++k) {
    const unsigned here = k < screen_count ? screen_bytes[k] : 0u;
    const unsigned next = k + 1u < screen_count ? screen_bytes[k + 1] : 0u;
    // With shift 3, image byte k takes the low 5 bits of screen byte k and the top 3 of the next.
    // With shift 0, next moves right by 8 and adds nothing.
    image_bytes[k] = static_cast<uint8_t>((here << shift) | (next >> (8 - shift)));
  }
  if (bytes_per_row > 0) image_bytes[bytes_per_row - 1] &= last_mask;
}

namespace {
uint8_t row_byte_mask(uint16_t k, uint16_t bytes_per_row, uint8_t last_mask) {
  if (k + 1u < bytes_per_row) return 0xFF;
  return k + 1u == bytes_per_row ? last_mask : 0;
}
}  // namespace

void place_image_row(const uint8_t* image_bytes, uint16_t image_count, uint16_t bytes_per_row,
                     uint8_t last_mask, uint8_t shift, ScreenByte* out, uint16_t screen_count) {
  const unsigned back = 8u - shift;  // 8 when aligned: the previous byte contributes nothing
  for (uint16_t k = 0; k < screen_count; ++k) {
    const unsigned here = k < image_count ? image_bytes[k] : 0u;
    const unsigned prev = k >= 1 && k - 1u < image_count ? image_bytes[k - 1] : 0u;
    const unsigned here_mask = row_byte_mask(k, bytes_per_row, last_mask);
    const unsigned prev_mask = k >= 1 ? row_byte_mask(static_cast<uint16_t>(k - 1), bytes_per_row, last_mask) : 0u;
    // The mask is shifted exactly like the pixels. A one-byte row with last_mask F0h at shift 6
    // gives 03h for screen byte 0 and C0h for byte 1: two of its four pixels in each.
    const unsigned mask = ((here_mask >> shift) | (prev_mask << back)) & 0xFFu;
    const unsigned value = ((here >> shift) | (prev << back)) & mask;
    out[k] = ScreenByte{static_cast<uint8_t>(value), static_cast<uint8_t>(mask)};
  }
}

void place_block_row(pc::FarPtr source, const ImageHeader& header, const ImagePutSpan& span, ScreenByte* placed) {
  uint8_t image[screen_row_bytes];
  pc::far_read(source, image, span.image_count);
  place_image_row(image, span.image_count, header.bytes_per_row, header.last_mask, span.shift, placed, span.screen_count);
}
