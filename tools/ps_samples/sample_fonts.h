// The two sample fonts, made from the project's 8 x 8 character set: one scaled to 16 x 16
// with every glyph 16 wide, one scaled to 24 x 24 with each glyph as wide as its strokes.
// Both smooth the diagonals as they scale, so the large letters do not look blocky.
#pragma once
#include "ps_files.h"

namespace ps_samples {

FontGlyphs RoundFontGlyphs();  // 16 x 16, fixed width
FontGlyphs BigFontGlyphs();    // 24 high, proportional

}  // namespace ps_samples
