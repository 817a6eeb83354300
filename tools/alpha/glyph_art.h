// The large-letter glyphs as text art, and their reading into pictures.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "tools/imaging/palette.h"

namespace data_tools {

// A band of glyphs drawn side by side: `characters` names them left to right; each row holds one
// 16-character run per glyph ('#' set, '.' clear), runs separated by one space.
struct GlyphBand {
  std::string_view characters;
  std::array<std::string_view, 16> rows;
};

// The art of all glyphs, codes 32..91 in order.
std::span<const GlyphBand> glyph_bands();

// Reads bands into one picture per character code (white where set, black elsewhere), in code order from `first_code`. Throws
// std::invalid_argument when a row is malformed, a symbol is unknown, or the bands do not name
// `count` consecutive codes from `first_code` exactly once each.
std::vector<IndexedImage> read_glyph_bands(std::span<const GlyphBand> bands, int first_code, int count);

}  // namespace data_tools
