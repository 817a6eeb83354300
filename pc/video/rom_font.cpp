// The character generator's contents, compiled in from the generated font table.
#include "pc/video/rom_font.h"

namespace pc {

namespace {
constexpr uint8_t rom_font[2048] = {
#include "data/font/cp437_8x8.inc"
};
static_assert(sizeof(rom_font) == 256 * glyph_rows);
}  // namespace

std::span<const uint8_t, glyph_rows> rom_glyph(uint8_t character) {
  return std::span<const uint8_t, glyph_rows>(rom_font + character * glyph_rows, glyph_rows);
}

}  // namespace pc
