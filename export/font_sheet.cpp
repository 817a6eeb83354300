// The sheet of a whole font for the export (see font_sheet.h).
#include "export/font_sheet.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace ps_export {

namespace {

// Draws glyphs into role bitmaps, where each pixel is paper, ink or label and colours are left to
// a later step. The sheet is sized first from the widest and tallest glyph, then filled cell by
// cell, with the code drawn above its glyph. Nothing is clipped while drawing, so the size
// computation must leave room for all that the loops write.
constexpr int LabelGlyphSize = 8;
constexpr int LabelDigits = 3;
constexpr int CellMargin = 4;  // around each cell's content, and between the label and the glyph

constexpr uint8_t LabelFont[256 * LabelGlyphSize] = {
#include "data/font/cp437_8x8.inc"
};

// Writes without bounds checks, so the caller must keep the whole text inside the sheet. Clear
// bits are skipped, leaving what is underneath.
void draw_label(Bitmap& sheet, int x, int y, const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t glyph = static_cast<unsigned char>(text[i]);
    for (int row = 0; row < LabelGlyphSize; ++row) {
      const uint8_t bits = LabelFont[glyph * LabelGlyphSize + static_cast<size_t>(row)];
      for (int col = 0; col < LabelGlyphSize; ++col) {
        // Bit 7 is the leftmost pixel of a row.
        if (((bits >> (7 - col)) & 1) == 0) continue;
        const int px = x + static_cast<int>(i) * LabelGlyphSize + col;
        sheet.role[static_cast<size_t>(y + row) * static_cast<size_t>(sheet.width) + static_cast<size_t>(px)] = label;
      }
    }
  }
}

std::string code_text(uint8_t code) {
  std::string text = std::to_string(code);
  // Pads with zeros, so 7 becomes "007"; the min keeps the unsigned subtraction from wrapping.
  return std::string(static_cast<size_t>(LabelDigits) - std::min<size_t>(text.size(), LabelDigits), '0') + text;
}

}  // namespace

Bitmap glyph_bitmap(const Glyph& glyph) {
  Bitmap bitmap;
  bitmap.width = glyph.width;
  bitmap.height = glyph.height;
  bitmap.role.resize(glyph.ink.size());
  for (size_t i = 0; i < glyph.ink.size(); ++i) bitmap.role[i] = glyph.ink[i] != 0 ? ink : paper;
  return bitmap;
}

Bitmap font_sheet(const std::vector<Glyph>& glyphs) {
  // Starting at the label's 24 pixels keeps three digits inside the cell even when the glyphs are
  // narrower.
  int widest = LabelDigits * LabelGlyphSize;
  int tallest = 0;
  for (const Glyph& glyph : glyphs) {
    widest = std::max<int>(widest, glyph.width);
    tallest = std::max<int>(tallest, glyph.height);
  }
  const int cell_w = widest + 2 * CellMargin;
  // The three margins lie above the label, between label and glyph, and below the glyph.
  const int cell_h = LabelGlyphSize + tallest + 3 * CellMargin;
  const int count = static_cast<int>(glyphs.size());
  // Rounds up, so 17 glyphs take two rows; an empty font still gets one blank cell of 32 x 20.
  const int rows = std::max(1, (count + SheetColumns - 1) / SheetColumns);
  Bitmap sheet;
  sheet.width = cell_w * std::min(std::max(count, 1), SheetColumns);
  sheet.height = cell_h * rows;
  sheet.role.assign(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height), paper);
  for (int i = 0; i < count; ++i) {
    const Glyph& glyph = glyphs[static_cast<size_t>(i)];
    const int x = (i % SheetColumns) * cell_w + CellMargin;
    const int y = (i / SheetColumns) * cell_h + CellMargin;
    draw_label(sheet, x, y, code_text(glyph.code));
    const int top = y + LabelGlyphSize + CellMargin;
    for (int gy = 0; gy < glyph.height; ++gy) {
      for (int gx = 0; gx < glyph.width; ++gx) {
        if (glyph.ink[static_cast<size_t>(gy) * glyph.width + static_cast<size_t>(gx)] == 0) continue;
        sheet.role[static_cast<size_t>(top + gy) * static_cast<size_t>(sheet.width) + static_cast<size_t>(x + gx)] = ink;
      }
    }
  }
  return sheet;
}

}  // namespace ps_export
