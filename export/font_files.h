// A PS font as the bitmap font files today's systems read: BDF (X11 and font editors, and the
// way to OpenType bitmap fonts through fonttosfnt) and PSF2 (the Linux console). Every glyph the
// font holds keeps its own pixels exactly as the PNG export draws them (scaled by the style's
// pixel blocks), top-aligned as the font display draws them, with the font display's room
// between glyphs and between lines.
#pragma once
#include <filesystem>
#include <string>

#include "export/bitmap_output.h"
#include "export/ps_files.h"

namespace ps_export {

// Both are written whole or not at all, streamed (a scaled font can be large); false with `error`.

// The BDF font. `name` (the font file's name, made safe) is the font's family name in its
// properties and in its XLFD name.
bool write_bdf(const std::filesystem::path& path, const Font& font, const std::string& name, const Style& style,
               std::string& error);

// The PSF2 font: 256 cells of one size (the widest glyph plus the room after it, by the tallest
// plus the room below it), cell n holding the glyph of code n at its top left, and a Unicode
// table giving each glyph (and the space) its character.
bool write_psf2(const std::filesystem::path& path, const Font& font, const Style& style, std::string& error);

}  // namespace ps_export
