// The picture the adapter shows: its memory read out as colour indices at the mode's resolution,
// with the colours those indices show; and the characters of the text screen.
#include <array>
#include <cstring>

#include "pc/video/adapter_state.h"
#include "pc/video/rom_font.h"

namespace pc {

namespace {

// Turns the adapter's display memory into a frame of one-byte colour indices and a palette,
// reading the adapter's state without changing it. render first clears the frame, then lets the
// mode's layout choose the text, CGA or planar path, which sets the width, bits a pixel and
// palette and writes 200 rows of indices. The text and CGA paths read the byte buffer through the
// window's mask; the planar path reads plane words instead. text_row skips pixels altogether and
// returns the character codes of one screen row.
constexpr int screen_height = 200;
constexpr int wide_width = 640;
constexpr int narrow_width = 320;
constexpr int text_columns = 80;
constexpr int row_bytes = 80;

// How a text cell shows: foreground, background, underline. A monochrome attribute shows
// nothing, reverse video, or light (bright with bit 3) on black, underlined when its foreground
// bits are 1.
struct CellLook {
  uint8_t foreground;
  uint8_t background;
  bool underline;
};
// The tests run in order, and the first two ignore bits 3 and 7, so 08h still shows nothing and
// 78h looks just like 70h. What is left gets a black background whatever bits 4-6 hold: 09h is
// white and underlined, 17h plain light grey.
CellLook mono_look(uint8_t attribute) {
  constexpr uint8_t colour_bits = 0x77;
  constexpr uint8_t reverse = 0x70;
  constexpr uint8_t underline_foreground = 0x01;
  constexpr uint8_t black = 0;
  constexpr uint8_t light_grey = 7;
  constexpr uint8_t white = 15;
  if ((attribute & colour_bits) == 0) return {black, black, false};
  if ((attribute & colour_bits) == reverse) return {black, light_grey, false};
  return {(attribute & 0x08) ? white : light_grey, black, (attribute & 0x07) == underline_foreground};
}

// The pixels of one CGA memory byte, leftmost first, for every byte: `Bits` bits a pixel from the
// most significant end.
template <size_t Bits>
constexpr std::array<std::array<uint8_t, 8 / Bits>, 256> cga_byte_pixels() {
  std::array<std::array<uint8_t, 8 / Bits>, 256> table{};
  for (size_t byte = 0; byte < 256; ++byte) {
    for (size_t p = 0; p < 8 / Bits; ++p) {
      // The shift brings pixel p down to the low bits and the mask drops the pixels to its left.
      // With 2 bits a pixel, B4h (10 11 01 00) is shifted by 6, 4, 2 and 0 and gives 2, 3, 1, 0.
      table[byte][p] = static_cast<uint8_t>((byte >> (8 - Bits * (p + 1))) & ((1u << Bits) - 1));
    }
  }
  return table;
}
constexpr auto two_colour_pixels = cga_byte_pixels<1>();
constexpr auto four_colour_pixels = cga_byte_pixels<2>();

}  // namespace

void VideoAdapter::render(Frame& frame) const {
  frame.height = screen_height;
  // A 320-wide mode writes only the first 64000 indices and some modes set only two or four
  // colours, so clearing here keeps an earlier picture out of the rest.
  frame.index.fill(0);
  frame.palette.fill(black_rgb);
  switch (state_->mode.layout) {
    case ModeLayout::colour_text:
    case ModeLayout::mono_text: render_text(frame); break;
    case ModeLayout::cga_two_colour:
    case ModeLayout::cga_four_colour: render_cga(frame); break;
    case ModeLayout::planar16: render_planar(frame); break;
  }
}

void VideoAdapter::render_text(Frame& frame) const {
  const State& s = *state_;
  frame.width = wide_width;
  frame.bits_per_pixel = 4;
  frame.palette = standard_colours_rgb;
  const bool mono = s.mode.layout == ModeLayout::mono_text;
  for (int row = 0; row < text_rows; ++row) {
    for (int column = 0; column < text_columns; ++column) {
      // Two bytes a cell, character first: row 2, column 5 is cell 165, so its character is at 330
      // and its attribute at 331.
      const auto cell = static_cast<uint32_t>(row * text_columns + column) * 2;
      const uint8_t character = s.bytes[cell & s.window.byte_mask];
      const uint8_t attribute = s.bytes[(cell + 1) & s.window.byte_mask];
      // Bit 7 of a colour attribute blinks (not shown) and leaves the background in bits 4-6.
      CellLook look{static_cast<uint8_t>(attribute & 0x0F), static_cast<uint8_t>((attribute >> 4) & 7), false};
      if (mono) look = mono_look(attribute);
      const auto glyph = rom_glyph(character);
      for (int r = 0; r < glyph_rows; ++r) {
        uint8_t bits = glyph[static_cast<size_t>(r)];
        // The underline replaces the glyph's bottom row, so it runs unbroken across neighbouring
        // cells.
        if (look.underline && r == glyph_rows - 1) bits = 0xFF;
        // Rows of the frame are 640 indices apart: glyph row 3 of the cell at row 1, column 2
        // starts at 11 * 640 + 16 = 7056.
        uint8_t* out = &frame.index[static_cast<size_t>((row * glyph_rows + r) * wide_width + column * 8)];
        for (int x = 0; x < 8; ++x) out[x] = (bits & (0x80 >> x)) ? look.foreground : look.background;
      }
    }
  }
}

void VideoAdapter::render_cga(Frame& frame) const {
  const State& s = *state_;
  const bool four_colour = s.mode.layout == ModeLayout::cga_four_colour;
  const bool ega = has_ega_registers(kind_);
  if (four_colour) {
    frame.width = narrow_width;
    frame.bits_per_pixel = 2;
    const auto cga_colours = cga_four_colours_rgb(s.mode.mode);
    // With EGA registers the four indices go through palette registers 0-3, so a program can
    // recolour them; other adapters show the set that belongs to the mode number.
    for (size_t i = 0; i < 4; ++i) frame.palette[i] = ega ? palette_register_rgb(s.palette[i]) : cga_colours[i];
  } else {
    frame.width = wide_width;
    frame.bits_per_pixel = 1;
    frame.palette[0] = ega ? palette_register_rgb(s.palette[0]) : black_rgb;
    frame.palette[1] = ega ? palette_register_rgb(s.palette[1]) : white_rgb;
  }
  for (int y = 0; y < screen_height; ++y) {
    // The two banks keep neighbouring screen rows apart in memory, so the row's start cannot be
    // taken as y * 80.
    const uint32_t line = State::cga_row_offset(y);
    uint8_t* out = &frame.index[static_cast<size_t>(y * frame.width)];
    // 80 bytes of 4 or 8 pixels move `out` by 320 or 640, exactly one frame row.
    for (int b = 0; b < row_bytes; ++b) {
      const uint8_t byte = s.bytes[(line + static_cast<uint32_t>(b)) & s.window.byte_mask];
      if (four_colour) {
        std::memcpy(out, four_colour_pixels[byte].data(), four_colour_pixels[byte].size());
        out += four_colour_pixels[byte].size();
      } else {
        std::memcpy(out, two_colour_pixels[byte].data(), two_colour_pixels[byte].size());
        out += two_colour_pixels[byte].size();
      }
    }
  }
}

void VideoAdapter::render_planar(Frame& frame) const {
  const State& s = *state_;
  frame.width = wide_width;
  frame.bits_per_pixel = 4;
  for (size_t i = 0; i < palette_register_count; ++i) frame.palette[i] = palette_register_rgb(s.palette[i]);
  for (int y = 0; y < screen_height; ++y) {
    uint8_t* out = &frame.index[static_cast<size_t>(y * wide_width)];
    for (int b = 0; b < row_bytes; ++b) {
      const uint32_t planes = s.planes.planes_at(static_cast<uint16_t>(y * row_bytes + b));
      for (int bit = 7; bit >= 0; --bit) {
        // After the shift the pixel's four plane bits stand at bits 0, 8, 16 and 24, and the next
        // step gathers them into bits 0-3 of the index. A plane word of 80000080h gives 1 + 8 = 9
        // for the leftmost pixel.
        const uint32_t column = planes >> bit;
        *out++ = static_cast<uint8_t>((column & 1) | ((column >> 7) & 2) | ((column >> 14) & 4) | ((column >> 21) & 8));
      }
    }
  }
}

// The result is 80 characters long in every case: blanks in a graphics mode or for a row outside
// 0-24, otherwise the raw character codes, zeros included, without their attributes.
std::string VideoAdapter::text_row(int row) const {
  std::string characters(text_columns, ' ');
  if (!text_mode() || row < 0 || row >= text_rows) return characters;
  const State& s = *state_;
  for (int column = 0; column < text_columns; ++column) {
    const auto cell = static_cast<uint32_t>(row * text_columns + column) * 2;
    characters[static_cast<size_t>(column)] = static_cast<char>(s.bytes[cell & s.window.byte_mask]);
  }
  return characters;
}

}  // namespace pc
