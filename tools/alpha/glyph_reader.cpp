// Reading of glyph bands into bitmaps, with checks that every code is drawn once and rows are whole.
#include <stdexcept>
#include <string>

#include "tools/alpha/glyph_art.h"

namespace data_tools {
namespace {

// Turns bands of text art into one 16 x 16 picture per character code, stored at the code minus
// first_code whatever the order of the bands. Each band is checked while it is read, and the table
// is checked for gaps at the end, so faulty art ends in an exception and never in a partial
// result.
constexpr int kGlyphPixels = 16;
constexpr char kSetSymbol = '#';
constexpr char kClearSymbol = '.';

[[noreturn]] void malformed(std::string_view characters, const std::string& what) {
  throw std::invalid_argument("glyph band \"" + std::string(characters) + "\": " + what);
}

}  // namespace

std::vector<IndexedImage> read_glyph_bands(std::span<const GlyphBand> bands, int first_code, int count) {
  std::vector<IndexedImage> glyphs(static_cast<std::size_t>(count));
  std::vector<bool> drawn(static_cast<std::size_t>(count), false);
  for (const GlyphBand& band : bands) {
    const auto glyphs_in_band = static_cast<int>(band.characters.size());
    // Sixteen symbols and a space per glyph, less the last space: three glyphs give 3 * 17 - 1 =
    // 50. An empty band never uses the value.
    const auto row_length = static_cast<std::size_t>(glyphs_in_band * (kGlyphPixels + 1) - 1);
    for (int g = 0; g < glyphs_in_band; ++g) {
      // Going through unsigned char keeps codes above 127 from turning negative where char is
      // signed.
      const int code = static_cast<unsigned char>(band.characters[static_cast<std::size_t>(g)]);
      const int index = code - first_code;
      if (index < 0 || index >= count) {
        malformed(band.characters, "code " + std::to_string(code) + " is outside the table");
      }
      if (drawn[static_cast<std::size_t>(index)]) {
        malformed(band.characters, "code " + std::to_string(code) + " is drawn twice");
      }
      drawn[static_cast<std::size_t>(index)] = true;
      IndexedImage bitmap(kGlyphPixels, kGlyphPixels, index_of(Colour::black));
      for (int y = 0; y < kGlyphPixels; ++y) {
        const std::string_view row = band.rows[static_cast<std::size_t>(y)];
        // Must come before the row is indexed below.
        if (row.size() != row_length) {
          malformed(band.characters, "row " + std::to_string(y) + " has the wrong length");
        }
        const auto start = static_cast<std::size_t>(g * (kGlyphPixels + 1));
        // Glyph 2 starts at column 34 with its space at 33; the first glyph has none before it,
        // and start - 1 would wrap.
        if (g > 0 && row[start - 1] != ' ') {
          malformed(band.characters, "row " + std::to_string(y) + " lacks a space between glyphs");
        }
        for (int x = 0; x < kGlyphPixels; ++x) {
          const char symbol = row[start + static_cast<std::size_t>(x)];
          if (symbol != kSetSymbol && symbol != kClearSymbol) {
            malformed(band.characters, "unknown symbol in row " + std::to_string(y));
          }
          bitmap.at(x, y) = symbol == kSetSymbol ? index_of(Colour::white) : index_of(Colour::black);
        }
      }
      glyphs[static_cast<std::size_t>(index)] = bitmap;
    }
  }
  // Repeats and codes out of range were refused above, so only gaps are left to find.
  for (int i = 0; i < count; ++i) {
    if (!drawn[static_cast<std::size_t>(i)]) {
      throw std::invalid_argument("no glyph drawn for code " + std::to_string(first_code + i));
    }
  }
  return glyphs;
}

}  // namespace data_tools
