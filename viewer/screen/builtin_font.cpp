// The built-in 8 x 8 font: the PC's code page 437 shapes for the codes 1 to 255, taken from the
// project's drawn character set (tools/font/cp437_8x8.txt, generated into data/font/).
#include <cstddef>

#include "viewer/screen/screen.h"

namespace {

constexpr std::size_t DrawnGlyphs = 256;  // the drawn set holds a (blank) glyph for code 0 as well
constexpr std::size_t GlyphRows = 8;

// The drawn set without its code-0 glyph, which the viewer does not keep: code 0 is a line break.
constexpr std::array<Glyph, BuiltinFontGlyphs> GlyphsForCodes1To255() {
  constexpr uint8_t drawn[DrawnGlyphs * GlyphRows] = {
#include "data/font/cp437_8x8.inc"
  };
  std::array<Glyph, BuiltinFontGlyphs> glyphs{};
  for (std::size_t code = 1; code < DrawnGlyphs; ++code) {
    for (std::size_t row = 0; row < GlyphRows; ++row) {
      glyphs[code - 1][row] = drawn[code * GlyphRows + row];
    }
  }
  return glyphs;
}

}  // namespace

constinit const std::array<Glyph, BuiltinFontGlyphs> BuiltinFont = GlyphsForCodes1To255();
