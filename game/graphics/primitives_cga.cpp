// The two-colour drawing routines: pixels, runs and image blocks on the CGA-style memory of
// mode 6, one bit per pixel (1 white), even rows at B800:0000 and odd rows at B800:2000.
#include "game/graphics/primitives_cga.h"

#include "game/graphics/image_block.h"
#include "game/graphics/screen_geometry.h"
#include "services/constants.h"

namespace {

constexpr uint16_t odd_bank_offset = 0x2000;
// The byte a run is filled with, by bit 0 of its colour.
constexpr uint8_t cga_fill_bytes[2] = {0x00, 0xFF};

pc::FarPtr cga_byte(uint16_t offset) { return pc::FarPtr{pc::segment::cga_memory, offset}; }

uint16_t row_offset(int16_t y) {
  return static_cast<uint16_t>((y & 1) * odd_bank_offset + (y >> 1) * screen_row_bytes);
}

// Replaces the bits of `mask` in one byte of display memory.
void merge_byte(pc::FarPtr at, uint8_t mask, uint8_t value) {
  const uint8_t kept = static_cast<uint8_t>(pc::peekb(at) & ~mask);
  pc::pokeb(at, static_cast<uint8_t>(kept | (value & mask)));
}

}  // namespace

void cga_plot_pixel(int16_t x, int16_t y, uint8_t color) {
  const pc::FarPtr at = cga_byte(static_cast<uint16_t>(row_offset(y) + x / 8));
  merge_byte(at, static_cast<uint8_t>(0x80 >> (x & 7)), cga_fill_bytes[color & 1]);
}

void cga_draw_hline(int16_t x1, int16_t x2, int16_t y, uint8_t color) {
  const uint8_t fill = cga_fill_bytes[color & 1];
  const uint16_t row = row_offset(y);
  const uint16_t first = static_cast<uint16_t>(x1 / 8);
  const uint16_t last = static_cast<uint16_t>(x2 / 8);
  const uint8_t first_mask = static_cast<uint8_t>(0xFF >> (x1 & 7));
  const uint8_t last_mask = static_cast<uint8_t>(0xFF << (7 - (x2 & 7)));
  if (first == last) {
    merge_byte(cga_byte(static_cast<uint16_t>(row + first)), static_cast<uint8_t>(first_mask & last_mask), fill);
    return;
  }
  merge_byte(cga_byte(static_cast<uint16_t>(row + first)), first_mask, fill);
  if (last > first + 1) {
    pc::far_fill(cga_byte(static_cast<uint16_t>(row + first + 1)), fill, static_cast<uint16_t>(last - first - 1));
  }
  merge_byte(cga_byte(static_cast<uint16_t>(row + last)), last_mask, fill);
}

uint16_t cga_save_image(int16_t x1, int16_t y1, int16_t x2, int16_t y2, pc::FarPtr buffer) {
  const ImageSaveSpan span = image_save_span(x1, y1, x2, y2);
  const ImageHeader& header = span.header;
  write_image_header(buffer, header);
  for (uint16_t row = 0; row < header.height; ++row) {
    const int16_t y = static_cast<int16_t>(y1 + row);
    save_image_row(cga_byte(static_cast<uint16_t>(row_offset(y) + span.first)), span, buffer, 0, row);
  }
  return image_block_bytes(header, image_block::planes_two);
}

// Only the first plane block is shown: a four-plane block shows its intensity plane.
void cga_put_image(pc::FarPtr buffer, int16_t x, int16_t y) {
  const ImageHeader header = read_image_header(buffer);
  if (header.height == 0 || header.bytes_per_row == 0) return;

  const ImagePutSpan span = image_put_span(header, x, y);
  ScreenByte placed[screen_row_bytes];

  for (uint16_t row = 0; row < span.rows; ++row) {
    const pc::FarPtr source = image_row_at(buffer, header, 0, row);
    const uint16_t line = static_cast<uint16_t>(row_offset(static_cast<int16_t>(y + row)) + span.first);
    if (span.aligned) {
      pc::far_copy(cga_byte(line), source, span.screen_count);
      continue;
    }
    place_block_row(source, header, span, placed);
    for (uint16_t k = 0; k < span.screen_count; ++k) {
      if (placed[k].mask == 0xFF) {
        pc::pokeb(cga_byte(static_cast<uint16_t>(line + k)), placed[k].value);
      } else if (placed[k].mask != 0) {
        merge_byte(cga_byte(static_cast<uint16_t>(line + k)), placed[k].mask, placed[k].value);
      }
    }
  }
}
