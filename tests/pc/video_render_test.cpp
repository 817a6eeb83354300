// The picture a host shows for each mode: its size, bits per pixel, the colours each index
// shows (the adapter's palette in the four-colour modes), text drawn in the 8 x 8 font, and the
// change count that tells a host when to redraw.
#include <gtest/gtest.h>

#include <array>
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

// Each entry is red, green, blue from the high byte down. Bits 0, 1 and 2 of the index add AAh of
// blue, green and red, and bit 3 adds 55h to all three. Index 6 breaks the pattern: its green is
// halved to 55h, giving brown in place of dark yellow.
constexpr std::array<uint32_t, 16> sixteen{0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                           0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                           0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Starts from a new Frame each time, so nothing of an earlier picture can remain in the result.
Frame rendered(const VideoAdapter& adapter) {
  Frame frame;
  adapter.render(frame);
  return frame;
}

// The first four entries are the only ones a two-bit pixel can select, so the tests compare just
// these.
std::array<uint32_t, 4> four_colours(const Frame& frame) {
  return {frame.palette[0], frame.palette[1], frame.palette[2], frame.palette[3]};
}

TEST(VideoRender, SixteenColourModeShowsPlanesInTheStandardColours) {
  VideoAdapter adapter(AdapterKind::ega);
  adapter.set_mode(14);
  adapter.out(port::graphics_index, static_cast<uint8_t>(GraphicsRegister::mode));
  adapter.out(port::graphics_data, 2);
  // Selected last and left selected, so the loop needs only the data port to move the mask from
  // pixel to pixel.
  adapter.out(port::graphics_index, static_cast<uint8_t>(GraphicsRegister::bit_mask));
  for (uint8_t colour = 0; colour < 16; ++colour) {
    // Pixel `colour` of row 199 takes colour `colour`, through write mode 2 and the bit mask.
    adapter.out(port::graphics_data, static_cast<uint8_t>(0x80 >> (colour % 8)));
    // Row 199 starts 199 * 80 bytes in. Colours 0 to 7 share its first byte and 8 to 15 its
    // second.
    const uint32_t at = ega_base + 199 * 80 + colour / 8;
    // Loads the pixels drawn so far into the latches. Without it the masked-out bits would come
    // from an older byte and wipe neighbours already drawn.
    adapter.read(at);
    adapter.write(at, colour);
  }
  const Frame frame = rendered(adapter);
  EXPECT_EQ(frame.width, 640);
  EXPECT_EQ(frame.height, 200);
  EXPECT_EQ(frame.bits_per_pixel, 4);
  EXPECT_EQ(frame.palette, sixteen);
  for (int x = 0; x < 16; ++x) EXPECT_EQ(frame.rgb_at(x, 199), sixteen[static_cast<size_t>(x)]) << x;
  // The row above must stay empty.
  EXPECT_EQ(frame.index[198 * 640 + 3], 0);
}

TEST(VideoRender, TwoColourModeIsBlackAndWhiteOnEveryCard) {
  for (AdapterKind kind : {AdapterKind::cga, AdapterKind::mcga, AdapterKind::ega, AdapterKind::ega_mono, AdapterKind::vga}) {
    VideoAdapter adapter(kind);
    adapter.set_mode(6);
    // 2000h is the start of the second bank, hence row 1, and 81h lights the outer two of its
    // first eight pixels.
    adapter.write(colour_base + 0x2000, 0x81);
    const Frame frame = rendered(adapter);
    EXPECT_EQ(frame.width, 640) << adapter_kind_name(kind);
    EXPECT_EQ(frame.bits_per_pixel, 1);
    EXPECT_EQ(frame.rgb_at(0, 1), 0xFFFFFFu);
    EXPECT_EQ(frame.rgb_at(7, 1), 0xFFFFFFu);
    EXPECT_EQ(frame.rgb_at(1, 1), 0x000000u);
  }
}

struct FourColourCase {
  std::string name;
  AdapterKind kind;
  uint8_t mode;
  bool viewer_palette;  // registers 0-3 set to 0, 3, 4, 7 through the BIOS
  std::array<uint32_t, 4> colours;
};

constexpr std::array<uint32_t, 4> cyan_magenta_white{0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF};
constexpr std::array<uint32_t, 4> cyan_red_white{0x000000, 0x55FFFF, 0xFF5555, 0xFFFFFF};
// What the palette values 0, 3, 4 and 7 show: without the intensity bit the colours stay at AAh,
// where the defaults above reach FFh.
constexpr std::array<uint32_t, 4> cyan_red_grey{0x000000, 0x00AAAA, 0xAA0000, 0xAAAAAA};

// CGA and MCGA show fixed colours, with red in place of magenta in mode 5, and a palette request
// leaves them as they are. EGA and VGA follow their palette registers, whose defaults show magenta
// in mode 5 as well as in mode 4.
const std::vector<FourColourCase> four_colour_cases = {
    {"cga_mode4", AdapterKind::cga, 4, false, cyan_magenta_white},
    {"cga_mode5", AdapterKind::cga, 5, false, cyan_red_white},
    {"cga_mode5_palette_request_ignored", AdapterKind::cga, 5, true, cyan_red_white},
    {"mcga_mode5", AdapterKind::mcga, 5, true, cyan_red_white},
    {"ega_mode4_bios_default", AdapterKind::ega, 4, false, cyan_magenta_white},
    {"ega_mode4_viewer_palette", AdapterKind::ega, 4, true, cyan_red_grey},
    {"vga_mode4_viewer_palette", AdapterKind::vga, 4, true, cyan_red_grey},
    {"vga_mode5_bios_default", AdapterKind::vga, 5, false, cyan_magenta_white},
};

class VideoFourColours : public ::testing::TestWithParam<FourColourCase> {};

TEST_P(VideoFourColours, PixelsShowTheColoursTheAdapterHolds) {
  const FourColourCase& c = GetParam();
  VideoAdapter adapter(c.kind);
  ASSERT_TRUE(adapter.set_mode(c.mode));
  // Has to follow the mode set, which would put the registers back to their defaults.
  if (c.viewer_palette) {
    const uint8_t values[] = {0, 3, 4, 7};
    for (uint8_t reg = 0; reg < 4; ++reg) adapter.set_palette_register(reg, values[reg]);
  }
  // The last byte of row 199 covers x = 316 to 319, and 1Bh is 00 01 10 11, so one byte shows all
  // four colours in order.
  adapter.write(colour_base + 0x2000 + 80 * 99 + 79, 0x1B);  // pixels 0 1 2 3 of the last four
  const Frame frame = rendered(adapter);
  EXPECT_EQ(frame.width, 320);
  EXPECT_EQ(frame.bits_per_pixel, 2);
  EXPECT_EQ(four_colours(frame), c.colours);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(frame.rgb_at(316 + i, 199), c.colours[static_cast<size_t>(i)]);
}

INSTANTIATE_TEST_SUITE_P(Video, VideoFourColours, ::testing::ValuesIn(four_colour_cases),
                         [](const ::testing::TestParamInfo<FourColourCase>& p) { return p.param.name; });

TEST(VideoRender, PaletteRegistersUseBit4AsIntensityAndAModeSetRestoresThem) {
  VideoAdapter adapter(AdapterKind::vga);
  adapter.set_mode(4);
  // 14h is bit 2 for red plus bit 4 for intensity.
  adapter.set_palette_register(1, 0x14);  // red with intensity: light red
  // 3Eh has bits 1, 2 and 4 for green, red and intensity; bits 3 and 5 are set too and must not
  // add blue.
  adapter.set_palette_register(2, 0x3E);  // all six bits but blue: yellow on a 200-line display
  EXPECT_EQ(rendered(adapter).palette[1], 0xFF5555u);
  EXPECT_EQ(rendered(adapter).palette[2], 0xFFFF55u);
  adapter.set_mode(4);
  EXPECT_EQ(four_colours(rendered(adapter)), cyan_magenta_white);
}

void put_text(VideoAdapter& adapter, uint8_t row, uint8_t column, const std::string& text, uint8_t attribute) {
  for (size_t i = 0; i < text.size(); ++i) {
    // The cursor is placed before every character, so the result does not depend on whether
    // writing moves it. Nothing wraps, so the text must fit in the rest of the row.
    adapter.set_cursor_position(0, row, static_cast<uint8_t>(column + i));
    adapter.write_char_attr(static_cast<uint8_t>(text[i]), 0, attribute, 1);
  }
}

// The colours of a rendered text cell: glyph pixels in one, the rest in the other.
void expect_cell(const Frame& frame, int row, int column, uint8_t character, uint8_t foreground,
                 uint8_t background) {
  const auto glyph = rom_glyph(character);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Bit 7 of a glyph row is its leftmost pixel.
      const bool set = (glyph[static_cast<size_t>(y)] & (0x80 >> x)) != 0;
      // The offset assumes a picture 640 pixels wide, so this serves 80-column text only.
      EXPECT_EQ(frame.index[static_cast<size_t>((row * 8 + y) * 640 + column * 8 + x)], set ? foreground : background)
          << "cell " << row << "," << column << " pixel " << x << "," << y;
    }
  }
}

TEST(VideoRender, ColourTextInTheFontWithForegroundAndBackground) {
  VideoAdapter adapter(AdapterKind::vga);
  // No mode is set here: a new adapter must already be in text mode.
  ASSERT_TRUE(adapter.text_mode());
  put_text(adapter, 0, 0, "Hi", 0x1E);
  // 9Ch is 1 001 1100: the blink bit, background 1 and foreground 12. If bit 7 counted as part of
  // the background, that would be 9.
  put_text(adapter, 24, 79, "!", 0x9C);  // blink bit: not shown, background from bits 4-6
  const Frame frame = rendered(adapter);
  EXPECT_EQ(frame.width, 640);
  EXPECT_EQ(frame.height, 200);
  EXPECT_EQ(frame.bits_per_pixel, 4);
  EXPECT_EQ(frame.palette, sixteen);
  expect_cell(frame, 0, 0, 'H', 14, 1);
  expect_cell(frame, 0, 1, 'i', 14, 1);
  expect_cell(frame, 24, 79, '!', 12, 1);
  // A cell never written still has the blank's normal attribute, 07h.
  expect_cell(frame, 10, 10, ' ', 7, 0);
  EXPECT_EQ(adapter.text_row(0).substr(0, 3), "Hi ");
  // The row is padded to the full width with blanks, not cut after the text.
  EXPECT_EQ(adapter.text_row(0).size(), 80u);
}

TEST(VideoRender, MonochromeAttributes) {
  VideoAdapter adapter(AdapterKind::hercules);
  // On a monochrome card the attribute does not split into two colours: 07h is normal, 0Fh bright,
  // 70h reversed, 00h invisible and 01h underlined.
  put_text(adapter, 1, 0, "N", 0x07);
  put_text(adapter, 1, 1, "B", 0x0F);
  put_text(adapter, 1, 2, "R", 0x70);
  put_text(adapter, 1, 3, "X", 0x00);
  put_text(adapter, 1, 4, "U", 0x01);
  const Frame frame = rendered(adapter);
  expect_cell(frame, 1, 0, 'N', 7, 0);
  expect_cell(frame, 1, 1, 'B', 15, 0);
  expect_cell(frame, 1, 2, 'R', 0, 7);
  expect_cell(frame, 1, 3, 'X', 0, 0);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(frame.index[static_cast<size_t>(15 * 640 + 32 + x)], 7) << "underline";
}

TEST(VideoRender, ChangeCountMovesOnVisibleChangesOnly) {
  VideoAdapter adapter(AdapterKind::vga);
  adapter.set_mode(14);
  // Taken after the mode set, so that the set itself does not count as the first change.
  uint64_t count = adapter.change_count();
  // Compares and then takes the new count as its base, so each call answers only for what happened
  // since the call before.
  auto changed = [&] {
    const bool moved = adapter.change_count() != count;
    count = adapter.change_count();
    return moved;
  };
  // The mode set left zeros, so this stores the value already there.
  adapter.write(ega_base + 5, 0x00);
  EXPECT_FALSE(changed()) << "a write that leaves memory as it was";
  adapter.write(ega_base + 5, 0x10);
  EXPECT_TRUE(changed());
  // A read does load the latches, but those are not part of the picture.
  adapter.read(ega_base + 5);
  EXPECT_FALSE(changed());
  adapter.set_palette_register(3, 0x3F);
  EXPECT_TRUE(changed());
  adapter.set_cursor_position(0, 1, 1);
  // In this graphics mode the character is drawn into the planes, which must count like any other
  // write.
  adapter.write_char_attr('x', 0, 0x0F, 1);
  EXPECT_TRUE(changed());
  adapter.set_mode(6);
  EXPECT_TRUE(changed());
  // The mode set was already accounted for by the call above, so only this write can move the
  // count.
  adapter.write(colour_base + 9, 0x01);
  EXPECT_TRUE(changed());
}

}  // namespace
}  // namespace pc
