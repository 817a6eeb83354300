// The adapter's 8 x 8 character set (code page 437): the glyphs the video BIOS draws in the
// graphics modes and the host draws text mode with.
#pragma once
#include <cstdint>
#include <span>

namespace pc {

constexpr int glyph_rows = 8;

// The glyph of `character`: 8 rows, top row first, the leftmost pixel in bit 7.
std::span<const uint8_t, glyph_rows> rom_glyph(uint8_t character);

}  // namespace pc
