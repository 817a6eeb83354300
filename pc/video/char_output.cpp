// The BIOS character service (10h/09h): character and attribute words in the text modes, and in
// the graphics modes the 8 x 8 glyph drawn into its cell, the glyph's pixels in the attribute's
// colour (in the two-colour mode always colour 1) and the rest of the cell colour 0, or with
// attribute bit 7 the glyph's pixels XORed onto the cell and the rest left as it was.
#include "pc/video/adapter_state.h"
#include "pc/video/rom_font.h"

namespace pc {

namespace {

constexpr uint8_t xor_attribute_bit = 0x80;
constexpr int cell_pixels = 8;
constexpr uint32_t planar_row_bytes = 80;
constexpr uint32_t planar_page_bytes = 0x4000;
constexpr int planar_pages = 4;

// A glyph row of 8 one-bit pixels as 8 two-bit pixels of `colour`, leftmost in the high bits.
uint16_t four_colour_row(uint8_t glyph_row, uint8_t colour) {
  uint16_t pixels = 0;
  for (int bit = 7; bit >= 0; --bit) {
    pixels = static_cast<uint16_t>(pixels << 2);
    if (glyph_row & (1u << bit)) pixels = static_cast<uint16_t>(pixels | colour);
  }
  return pixels;
}

}  // namespace

void VideoAdapter::write_char_attr(uint8_t character, uint8_t page, uint8_t attribute, uint16_t count) {
  State& s = *state_;
  if (page >= max_pages || count == 0) return;
  const CursorPosition at = s.cursor[page];
  if (text_mode()) {
    if (page >= s.text_pages()) return;
    // The words follow one another in memory from the cursor on, into the next rows.
    uint32_t offset = page * text_page_bytes + (at.row * uint32_t{columns()} + at.column) * 2;
    const uint32_t words = (s.window.byte_mask + 1) / 2;
    for (uint32_t i = 0; i < count && i < words; ++i, offset += 2) {
      s.bytes[offset & s.window.byte_mask] = character;
      s.bytes[(offset + 1) & s.window.byte_mask] = attribute;
    }
    ++changes_;
    return;
  }
  if (at.row >= text_rows) return;
  // In graphics the copies go along the row and stop at its end.
  for (int column = at.column; column < at.column + count && column < columns(); ++column) {
    draw_glyph_cell(at.row, column, page, character, attribute);
  }
  ++changes_;
}

void VideoAdapter::draw_glyph_cell(int row, int column, uint8_t page, uint8_t character, uint8_t attribute) {
  State& s = *state_;
  const auto glyph = rom_glyph(character);
  const bool combine_xor = (attribute & xor_attribute_bit) != 0;
  const auto cell_top = row * cell_pixels;
  switch (s.mode.layout) {
    case ModeLayout::cga_two_colour: {
      // As the CGA's BIOS does, the glyph goes in as it is: the attribute's colour plays no part.
      for (int r = 0; r < glyph_rows; ++r) {
        const uint8_t pattern = glyph[static_cast<size_t>(r)];
        uint8_t& byte = s.bytes[(State::cga_row_offset(cell_top + r) + static_cast<uint32_t>(column)) & s.window.byte_mask];
        byte = combine_xor ? static_cast<uint8_t>(byte ^ pattern) : pattern;
      }
      break;
    }
    case ModeLayout::cga_four_colour: {
      const uint8_t colour = attribute & 3;
      for (int r = 0; r < glyph_rows; ++r) {
        const uint16_t pattern = four_colour_row(glyph[static_cast<size_t>(r)], colour);
        const uint32_t offset = State::cga_row_offset(cell_top + r) + 2 * static_cast<uint32_t>(column);
        uint8_t& left = s.bytes[offset & s.window.byte_mask];
        uint8_t& right = s.bytes[(offset + 1) & s.window.byte_mask];
        const auto left_pattern = static_cast<uint8_t>(pattern >> 8);
        const auto right_pattern = static_cast<uint8_t>(pattern);
        left = combine_xor ? static_cast<uint8_t>(left ^ left_pattern) : left_pattern;
        right = combine_xor ? static_cast<uint8_t>(right ^ right_pattern) : right_pattern;
      }
      break;
    }
    case ModeLayout::planar16: {
      if (page >= planar_pages) return;
      const uint32_t planes = expand_to_planes(attribute & 0x0F);
      const uint32_t cell = page * planar_page_bytes + static_cast<uint32_t>(cell_top) * planar_row_bytes +
                            static_cast<uint32_t>(column);
      for (int r = 0; r < glyph_rows; ++r) {
        const auto offset = static_cast<uint16_t>(cell + static_cast<uint32_t>(r) * planar_row_bytes);
        const uint32_t pattern = replicate_to_planes(glyph[static_cast<size_t>(r)]) & planes;
        const uint32_t old = s.planes.planes_at(offset);
        s.planes.set_planes_at(offset, combine_xor ? old ^ pattern : pattern);
      }
      break;
    }
    case ModeLayout::colour_text:
    case ModeLayout::mono_text: break;
  }
}

}  // namespace pc
