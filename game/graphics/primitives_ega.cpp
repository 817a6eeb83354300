// The 16-colour drawing routines: pixels, runs and image blocks on the four EGA planes, through
// the graphics controller's write modes, latches and bit mask and the sequencer's map mask. Each
// routine leaves the controller in its power-on state and the map mask at all four planes.
#include "game/graphics/primitives_ega.h"

#include "game/graphics/ega_registers.h"
#include "game/graphics/image_block.h"
#include "game/graphics/screen_geometry.h"

namespace {

pc::FarPtr ega_byte(uint16_t offset) { return pc::FarPtr{pc::segment::ega_memory, offset}; }

uint16_t row_offset(int16_t y) { return static_cast<uint16_t>(static_cast<uint16_t>(y) * screen_row_bytes); }

// One byte through the bit mask: the read loads the latches, so the bits outside the mask are
// written back as they were.
void write_through_mask(pc::FarPtr at, uint8_t mask, uint8_t value) {
  set_graphics_reg(GraphicsReg::bit_mask, mask);
  (void)pc::peekb(at);
  pc::pokeb(at, value);
}

}  // namespace

void ega_plot_pixel(int16_t x, int16_t y, uint8_t color) {
  const pc::FarPtr at = ega_byte(static_cast<uint16_t>(row_offset(y) + x / 8));
  set_graphics_reg(GraphicsReg::mode, graphics_mode::write2);
  set_graphics_reg(GraphicsReg::data_rotate, function_replace);
  write_through_mask(at, static_cast<uint8_t>(0x80 >> (x & 7)), color);
  set_graphics_reg(GraphicsReg::bit_mask, 0xFF);
  set_graphics_reg(GraphicsReg::mode, graphics_mode::write0_read0);
  set_graphics_reg(GraphicsReg::data_rotate, function_replace);
}

void ega_draw_hline(int16_t x1, int16_t x2, int16_t y, uint8_t color) {
  set_graphics_reg(GraphicsReg::set_reset, color);
  set_graphics_reg(GraphicsReg::enable_set_reset, all_planes);
  set_graphics_reg(GraphicsReg::data_rotate, function_replace);

  const uint16_t row = row_offset(y);
  const uint16_t first = static_cast<uint16_t>(x1 / 8);
  const uint16_t last = static_cast<uint16_t>(x2 / 8);
  const uint8_t first_mask = static_cast<uint8_t>(0xFF >> (x1 & 7));
  const uint8_t last_mask = static_cast<uint8_t>(0xFF << (7 - (x2 & 7)));
  // With set/reset enabled for every plane, the byte written does not matter: the covered
  // pixels take the set/reset colour in all four planes.
  if (first == last) {
    write_through_mask(ega_byte(static_cast<uint16_t>(row + first)), first_mask & last_mask, 0xFF);
  } else {
    write_through_mask(ega_byte(static_cast<uint16_t>(row + first)), first_mask, 0xFF);
    if (last > first + 1) {
      set_graphics_reg(GraphicsReg::bit_mask, 0xFF);
      pc::far_fill(ega_byte(static_cast<uint16_t>(row + first + 1)), 0xFF, static_cast<uint16_t>(last - first - 1));
    }
    write_through_mask(ega_byte(static_cast<uint16_t>(row + last)), last_mask, 0xFF);
  }

  set_graphics_reg(GraphicsReg::set_reset, 0);
  set_graphics_reg(GraphicsReg::enable_set_reset, 0);
  set_graphics_reg(GraphicsReg::data_rotate, function_replace);
  set_graphics_reg(GraphicsReg::bit_mask, 0xFF);
}

uint16_t ega_save_image(int16_t x1, int16_t y1, int16_t x2, int16_t y2, pc::FarPtr buffer) {
  const ImageSaveSpan span = image_save_span(x1, y1, x2, y2);
  const ImageHeader& header = span.header;
  write_image_header(buffer, header);

  set_graphics_reg(GraphicsReg::mode, graphics_mode::write0_read0);
  for (uint16_t block = 0; block < image_block::planes_sixteen; ++block) {
    // Blocks are stored intensity plane first: planes 3, 2, 1, 0.
    set_graphics_reg(GraphicsReg::read_map_select, static_cast<uint8_t>(3 - block));
    for (uint16_t row = 0; row < header.height; ++row) {
      const int16_t y = static_cast<int16_t>(y1 + row);
      save_image_row(ega_byte(static_cast<uint16_t>(row_offset(y) + span.first)), span, buffer, block, row);
    }
  }
  return image_block_bytes(header, image_block::planes_sixteen);
}

void ega_put_image(pc::FarPtr buffer, int16_t x, int16_t y) {
  const ImageHeader header = read_image_header(buffer);
  if (header.height == 0 || header.bytes_per_row == 0) return;

  const ImagePutSpan span = image_put_span(header, x, y);
  ScreenByte placed[screen_row_bytes];

  set_graphics_reg(GraphicsReg::data_rotate, function_replace);
  set_graphics_reg(GraphicsReg::mode, graphics_mode::write0_read1);
  // Read mode 1 with no colour compared: a read answers 0xFF and only loads the latches.
  set_graphics_reg(GraphicsReg::color_dont_care, 0);
  for (uint16_t block = 0; block < image_block::planes_sixteen; ++block) {
    set_map_mask(static_cast<uint8_t>(0x08 >> block));
    uint8_t bit_mask = 0xFF;
    set_graphics_reg(GraphicsReg::bit_mask, bit_mask);
    for (uint16_t row = 0; row < span.rows; ++row) {
      const pc::FarPtr source = image_row_at(buffer, header, block, row);
      const uint16_t line = static_cast<uint16_t>(row_offset(static_cast<int16_t>(y + row)) + span.first);
      if (span.aligned) {
        pc::far_copy(ega_byte(line), source, span.screen_count);
        continue;
      }
      place_block_row(source, header, span, placed);
      for (uint16_t k = 0; k < span.screen_count; ++k) {
        if (placed[k].mask == 0) continue;
        const pc::FarPtr at = ega_byte(static_cast<uint16_t>(line + k));
        if (placed[k].mask != bit_mask) {
          bit_mask = placed[k].mask;
          set_graphics_reg(GraphicsReg::bit_mask, bit_mask);
        }
        if (bit_mask != 0xFF) (void)pc::peekb(at);
        pc::pokeb(at, placed[k].value);
      }
    }
  }

  set_map_mask(all_planes);
  set_graphics_reg(GraphicsReg::data_rotate, function_replace);
  set_graphics_reg(GraphicsReg::mode, graphics_mode::write0_read0);
  set_graphics_reg(GraphicsReg::color_dont_care, all_planes);
  set_graphics_reg(GraphicsReg::bit_mask, 0xFF);
}
