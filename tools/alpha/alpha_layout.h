// Layout of the alpha file "alpha.qav": 16 x 16 glyphs for the codes 32..91, 133 bytes each.
#pragma once

#include <cstddef>

namespace data_tools {

constexpr int kFirstGlyphCode = 32;   // space
constexpr int kLastGlyphCode = 91;    // '[', printed for every character without a glyph
constexpr int kNoGlyphCode = kLastGlyphCode;
constexpr int kGlyphCount = kLastGlyphCode - kFirstGlyphCode + 1;
constexpr int kGlyphSize = 16;        // pixels across and rows down
constexpr std::size_t kGlyphBlockBytes = 133;
constexpr std::size_t kAlphaFileBytes = kGlyphCount * kGlyphBlockBytes;
static_assert(kAlphaFileBytes == 7980);

constexpr std::size_t glyph_offset(int code) { return static_cast<std::size_t>(code - kFirstGlyphCode) * kGlyphBlockBytes; }

}  // namespace data_tools
