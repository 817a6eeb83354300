// The PS file formats as the sample generator writes them: the four kinds of picture library
// with their names files, and the two kinds of PS font. All numbers are little-endian.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "art.h"

namespace ps_samples {

using Bytes = std::vector<uint8_t>;

// Old PS ".DAT": the 572-byte pictures one after another, no header.
Bytes OldPsData(const std::vector<NamedPicture>& pictures);
// New PS ".POG" and hires PS ".PNG": a 10-byte header (0, 256, 0, count) and the pictures.
Bytes HeaderedPsData(const std::vector<NamedPicture>& pictures);
// PMaster ".SHP": records of 577 bytes: the width and height as words, the picture, one 0.
Bytes PMasterData(const std::vector<NamedPicture>& pictures);
// A names file: a 16-byte record a picture, the name filled out with `fill` (00h or space).
Bytes NamesFile(const std::vector<NamedPicture>& pictures, uint8_t fill);

// A glyph of a PS font: its width and height in pixels and its rows of (width + 7) / 8 bytes.
struct FontGlyph {
  int width = 0;
  int height = 0;
  Bytes bitmap;
};
constexpr int FontFirstChar = 32;
constexpr int FontChars = 95;  // 32 to 126
using FontGlyphs = std::array<FontGlyph, FontChars>;

// Old PSfnt ".PFN": the 384-byte header, then the bitmaps from "!" on (the space's last).
// The header's positions are file positions, so "!" is at 384.
Bytes OldFontFile(const FontGlyphs& glyphs);
// New PSfnt ".PNF": the header, a block of 217 + a x b bytes (a and b at its offsets 206 and
// 207), then the bitmaps; the positions count from the first bitmap.
Bytes NewFontFile(const FontGlyphs& glyphs, uint8_t a, uint8_t b);

}  // namespace ps_samples
