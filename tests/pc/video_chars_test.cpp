// The BIOS character service: in the graphics modes the glyph drawn into its 8 x 8 cell in the
// attribute's colour with the rest of the cell colour 0, or XORed onto the cell when bit 7 is
// set; copies along the row; and character words in the text modes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "services/constants.h"
#include "pc/video/adapter.h"
#include "support/display_addresses.h"
#include "pc/video/ega_planes.h"
#include "pc/video/rom_font.h"

namespace pc {
namespace {

using test::ega_base;
using test::colour_base;

// Every pixel of the screen in `colour`, written to memory as a program would.
void fill_screen(VideoAdapter& adapter, uint8_t colour) {
  // The fill pattern depends on how a mode packs its pixels, so the mode must be set before this
  // is called.
  switch (adapter.mode()) {
    case 6:
      // One bit per pixel: a byte covers eight pixels, and only bit 0 of the colour counts.
      for (uint32_t i = 0; i < 0x4000; ++i) adapter.write(colour_base + i, (colour & 1) ? 0xFF : 0x00);
      break;
    case 4:
    case 5:
      // Two bits per pixel: multiplying by 0x55 repeats the colour in all four pixels of a byte,
      // so colour 2 gives 0xAA.
      for (uint32_t i = 0; i < 0x4000; ++i) adapter.write(colour_base + i, static_cast<uint8_t>((colour & 3) * 0x55));
      break;
    case 14:
      adapter.out(port::graphics_index, static_cast<uint8_t>(GraphicsRegister::mode));
      // Write mode 2 takes the low four bits of a written byte as a colour for eight pixels, which
      // spares a pass per plane.
      adapter.out(port::graphics_data, 2);
      for (uint32_t i = 0; i < 0x10000; ++i) adapter.write(ega_base + i, colour);
      // Back to write mode 0, so the character service does not start in the fill's mode. The
      // index register still selects the mode register.
      adapter.out(port::graphics_data, 0);
      break;
    // FAIL returns from this function alone; the calling test carries on.
    default: FAIL() << "no graphics mode";
  }
}

uint8_t pixel(const Frame& frame, int x, int y) { return frame.index[static_cast<size_t>(y * frame.width + x)]; }

// Bit 7 of a glyph row is the leftmost pixel, so x and y must both lie in 0 to 7.
bool glyph_bit(uint8_t character, int x, int y) {
  return (rom_glyph(character)[static_cast<size_t>(y)] & (0x80 >> x)) != 0;
}

struct CellCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  std::string name;
  AdapterKind kind;
  uint8_t mode;
  uint8_t background;  // colour of the whole screen before
  uint8_t attribute;
  uint8_t glyph_colour;  // what the glyph's pixels show afterwards
  uint8_t rest_colour;   // what the cell's other pixels show
};

// With bit 7 set the colour is XORed: in mode 14, background 5 and attribute 0x8A give 5 ^ 10 =
// 15, and the rest of the cell stays 5. With it clear, 0x1C draws colour 12 and the rest becomes
// 0. Mode 6 differs in that even colours act like odd ones: 0x80 still inverts the glyph there,
// while 0xF0 changes nothing in mode 14.
const std::vector<CellCase> cell_cases = {
    {"mode6_odd_colour_draws_white", AdapterKind::cga, 6, 0, 0x01, 1, 0},
    {"mode6_only_bit0_counts", AdapterKind::cga, 6, 0, 0x0F, 1, 0},
    {"mode6_even_colour_draws_the_glyph_all_the_same", AdapterKind::vga, 6, 1, 0x0E, 1, 0},
    {"mode6_rest_of_cell_cleared", AdapterKind::mcga, 6, 1, 0x07, 1, 0},
    {"mode6_xor_inverts_glyph_keeps_rest", AdapterKind::cga, 6, 1, 0x81, 0, 1},
    {"mode6_xor_with_even_colour_inverts_the_glyph", AdapterKind::cga, 6, 1, 0x80, 0, 1},
    {"mode4_low_two_bits", AdapterKind::cga, 4, 3, 0x06, 2, 0},
    {"mode4_xor", AdapterKind::cga, 4, 1, 0x83, 2, 1},
    {"mode5_on_vga", AdapterKind::vga, 5, 2, 0x01, 1, 0},
    {"mode14_low_four_bits", AdapterKind::vga, 14, 5, 0x1C, 12, 0},
    {"mode14_xor", AdapterKind::ega, 14, 5, 0x8A, 15, 5},
    {"mode14_white_background_text_is_xored", AdapterKind::vga, 14, 15, 0xF1, 14, 15},
    {"mode14_xor_colour0_changes_nothing", AdapterKind::ega, 14, 9, 0xF0, 9, 9},
};

class VideoCharCells : public ::testing::TestWithParam<CellCase> {};

TEST_P(VideoCharCells, GlyphAndRestOfCellFollowTheAttribute) {
  const CellCase& c = GetParam();
  VideoAdapter adapter(c.kind);
  ASSERT_TRUE(adapter.set_mode(c.mode));
  fill_screen(adapter, c.background);
  constexpr uint8_t row = 3;
  constexpr uint8_t column = 7;
  constexpr uint8_t character = 'A';
  adapter.set_cursor_position(0, row, column);
  adapter.write_char_attr(character, 0, c.attribute, 1);
  Frame frame;
  adapter.render(frame);
  // Cuts the background to the frame's pixel depth: 4 bits per pixel give 0x0F.
  const uint8_t mask = static_cast<uint8_t>((1 << frame.bits_per_pixel) - 1);
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      // Position relative to the cell, which covers x 56 to 63 and y 24 to 31. Pixels outside it
      // must still show the background, so a glyph that spills over is caught.
      const int cx = x - column * 8;
      const int cy = y - row * 8;
      uint8_t expected = c.background & mask;
      if (cx >= 0 && cx < 8 && cy >= 0 && cy < 8) expected = glyph_bit(character, cx, cy) ? c.glyph_colour : c.rest_colour;
      // ASSERT ends the test at the first wrong pixel instead of reporting thousands.
      ASSERT_EQ(pixel(frame, x, y), expected) << "at " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Video, VideoCharCells, ::testing::ValuesIn(cell_cases),
                         [](const ::testing::TestParamInfo<CellCase>& p) { return p.param.name; });

TEST(VideoChars, XorTwiceRestoresTheCell) {
  VideoAdapter adapter(AdapterKind::vga);
  adapter.set_mode(14);
  fill_screen(adapter, 6);
  Frame before;
  adapter.render(before);
  adapter.set_cursor_position(0, 10, 20);
  adapter.write_char_attr('#', 0, 0x8B, 1);
  // The second XOR undoes the first: a glyph pixel goes 6 ^ 11 = 13, then 13 ^ 11 = 6.
  adapter.write_char_attr('#', 0, 0x8B, 1);
  Frame after;
  adapter.render(after);
  EXPECT_EQ(before.index, after.index);
}

TEST(VideoChars, CopiesGoAlongTheRowStopAtItsEndAndLeaveTheCursor) {
  struct Case {
    uint8_t mode;
    uint8_t columns;
  };
  for (const Case c : {Case{6, 80}, Case{4, 40}, Case{14, 80}}) {
    VideoAdapter adapter(AdapterKind::vga);
    adapter.set_mode(c.mode);
    ASSERT_EQ(adapter.columns(), c.columns);
    // Three cells remain in the row, so three of the ten copies fit and seven must be dropped.
    adapter.set_cursor_position(0, 5, static_cast<uint8_t>(c.columns - 3));
    // The block lights its whole cell, and attribute 3 draws a non-zero colour in all three modes,
    // so a non-zero pixel marks a copy.
    adapter.write_char_attr(219, 0, 0x03, 10);  // the full block
    Frame frame;
    adapter.render(frame);
    const int cell_width = frame.width / c.columns;
    for (int x = 0; x < frame.width; ++x) {
      const bool in_copies = x >= (c.columns - 3) * cell_width;
      EXPECT_EQ(pixel(frame, x, 40) != 0, in_copies) << "mode " << int(c.mode) << " x " << x;
      EXPECT_EQ(pixel(frame, x, 48), 0) << "nothing wraps onto the next row";
    }
    EXPECT_EQ(adapter.cursor_position(0).column, c.columns - 3);
    EXPECT_EQ(adapter.cursor_position(0).row, 5);
  }
}

TEST(VideoChars, TextModeWritesCharacterAttributeWordsFromTheCursorOfThePage) {
  VideoAdapter adapter(AdapterKind::vga);
  adapter.set_mode(3);
  adapter.set_cursor_position(0, 2, 78);
  adapter.write_char_attr('Z', 0, 0x1E, 3);  // runs on into the next row, as the words follow
  // Two bytes per cell, character first: cell 2 x 80 + 78 = 238 starts at offset 476. The three
  // words fill columns 78 and 79 of row 2 and column 0 of row 3.
  const uint32_t at = colour_base + (2 * 80 + 78) * 2;
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(adapter.read(at + 2 * i), 'Z');
    EXPECT_EQ(adapter.read(at + 2 * i + 1), 0x1E);
  }
  // The cell after the third copy is still blank.
  EXPECT_EQ(adapter.read(at + 6), ' ');
  EXPECT_EQ(adapter.text_row(3).substr(0, 2), "Z ");
  // Page 1 has its own cursor and its own 4 KiB of memory.
  adapter.set_cursor_position(1, 0, 1);
  adapter.write_char_attr('P', 1, 0x70, 1);
  // Page 1 starts 0x1000 bytes in, and its column 1 is two bytes further.
  EXPECT_EQ(adapter.read(colour_base + 0x1000 + 2), 'P');
  EXPECT_EQ(adapter.cursor_position(0).row, 2);
  EXPECT_EQ(adapter.text_row(0)[1], ' ') << "page 0 is shown";
}

TEST(VideoChars, MonochromeTextLivesAtB000) {
  VideoAdapter adapter(AdapterKind::mda);
  // This adapter starts in mode 7, so no mode set is needed before writing.
  ASSERT_EQ(adapter.mode(), 7);
  adapter.set_cursor_position(0, 12, 12);
  adapter.write_char_attr('S', 0, 0x07, 1);
  EXPECT_EQ(adapter.read(0xB0000 + (12 * 80 + 12) * 2), 'S');
  EXPECT_EQ(adapter.text_row(12)[12], 'S');
}

}  // namespace
}  // namespace pc
