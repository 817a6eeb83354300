// The sheet of a whole font for the export: every glyph in a grid, each under its character
// code written in the built-in 8 x 8 font.
#pragma once
#include <vector>

#include "export/bitmap_output.h"
#include "export/ps_files.h"

namespace ps_export {

constexpr int SheetColumns = 16;

// A glyph's ink as a bitmap of its own size.
Bitmap glyph_bitmap(const Glyph& glyph);
// The sheet: SheetColumns cells a row, each with the code (3 decimal digits, label pixels) above
// the glyph (ink pixels).
Bitmap font_sheet(const std::vector<Glyph>& glyphs);

}  // namespace ps_export
