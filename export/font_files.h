// A PS font as the bitmap font files today's systems read: BDF (X11 and font editors, and the
// way to OpenType bitmap fonts through fonttosfnt) and PSF2 (the Linux console). Every glyph the
// font holds keeps its own pixels exactly as the PNG export draws them (scaled by the style's
// pixel blocks), top-aligned as the font display draws them, with the font display's room
// between glyphs and between lines.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "export/bitmap_output.h"
#include "export/ps_files.h"

namespace ps_export {

// The BDF text. `name` (the font file's name without its extension) is the font's family name
// in its properties and in its XLFD name.
std::string bdf_text(const Font& font, const std::string& name, const Style& style);

// The PSF2 bytes: 256 cells of one size (the widest glyph plus the room after it, by the tallest
// plus the room below it), cell n holding the glyph of code n at its top left, and a Unicode
// table giving each glyph (and the space) its character.
std::vector<uint8_t> psf2_bytes(const Font& font, const Style& style);

}  // namespace ps_export
