// Scaling the 8 x 8 character set into the sample fonts' glyphs (two- and threefold, with the
// usual pixel-art rules that round off diagonal steps).
#include "sample_fonts.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ps_samples {

namespace {

// Turns the characters 32 to 126 into glyphs in three steps: CellOf unpacks a character's eight
// bytes into a grid of pixels, Scale2 or Scale3 enlarges the grid, and GlyphOf packs the chosen
// columns back into bits. Grids are indexed row first, then column, and glyph i stands for
// character 32 + i, the order the font writers expect.
constexpr int CellSize = 8;
constexpr uint8_t CharacterSet[256 * CellSize] = {
#include "data/font/cp437_8x8.inc"
};

using Grid = std::vector<std::vector<bool>>;

Grid CellOf(int code) {
  Grid cell(CellSize, std::vector<bool>(CellSize, false));
  for (int y = 0; y < CellSize; ++y) {
    const uint8_t row = CharacterSet[code * CellSize + y];
    // The top bit is the leftmost pixel. Character 65 takes its rows from bytes 520 to 527.
    for (int x = 0; x < CellSize; ++x) cell[static_cast<size_t>(y)][static_cast<size_t>(x)] = (row & (0x80 >> x)) != 0;
  }
  return cell;
}

bool At(const Grid& g, int x, int y) {
  // Pixels outside the grid read as blank, which lets the scalers look past the edges. The test of
  // y comes first, so g[0] is not touched when the grid has no rows.
  if (y < 0 || y >= static_cast<int>(g.size()) || x < 0 || x >= static_cast<int>(g[0].size())) return false;
  return g[static_cast<size_t>(y)][static_cast<size_t>(x)];
}

Grid Blank(int width, int height) {
  return Grid(static_cast<size_t>(height), std::vector<bool>(static_cast<size_t>(width), false));
}

void Put(Grid& g, int x, int y, bool v) { g[static_cast<size_t>(y)][static_cast<size_t>(x)] = v; }

Grid Scale2(const Grid& in) {
  const int w = static_cast<int>(in[0].size());
  const int h = static_cast<int>(in.size());
  Grid out = Blank(2 * w, 2 * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool p = At(in, x, y), a = At(in, x, y - 1), b = At(in, x + 1, y), c = At(in, x - 1, y),
                 d = At(in, x, y + 1);
      // Each quarter copies p unless the two neighbours at its corner agree and differ from the
      // other two. With a and c set and p, b and d blank, only the top left quarter is filled,
      // which softens the step; a straight stroke is copied as it is.
      Put(out, 2 * x, 2 * y, (c == a && c != d && a != b) ? a : p);
      Put(out, 2 * x + 1, 2 * y, (a == b && a != c && b != d) ? b : p);
      Put(out, 2 * x, 2 * y + 1, (d == c && d != b && c != a) ? c : p);
      Put(out, 2 * x + 1, 2 * y + 1, (b == d && b != a && d != c) ? d : p);
    }
  }
  return out;
}

Grid Scale3(const Grid& in) {
  const int w = static_cast<int>(in[0].size());
  const int h = static_cast<int>(in.size());
  Grid out = Blank(3 * w, 3 * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool a = At(in, x - 1, y - 1), b = At(in, x, y - 1), c = At(in, x + 1, y - 1);
      const bool d = At(in, x - 1, y), e = At(in, x, y), f = At(in, x + 1, y);
      const bool g = At(in, x - 1, y + 1), hh = At(in, x, y + 1), i = At(in, x + 1, y + 1);
      const bool e0 = (d == b && b != f && d != hh) ? d : e;
      // a to i are the 3 x 3 neighbourhood in reading order, hh being the one below. An edge cell
      // changes only if a corner rule next to it holds and the diagonal neighbour at its other end
      // differs from e. With b, c and d set and the rest blank, e0 and e1 are filled and e2 stays
      // blank.
      const bool e1 = ((d == b && b != f && d != hh && e != c) || (b == f && b != d && f != hh && e != a)) ? b : e;
      const bool e2 = (b == f && b != d && f != hh) ? f : e;
      const bool e3 = ((d == b && b != f && d != hh && e != g) || (d == hh && d != b && hh != f && e != a)) ? d : e;
      const bool e5 = ((b == f && b != d && f != hh && e != i) || (hh == f && d != hh && b != f && e != c)) ? f : e;
      const bool e6 = (d == hh && d != b && hh != f) ? d : e;
      const bool e7 = ((d == hh && d != b && hh != f && e != i) || (hh == f && d != hh && b != f && e != g)) ? hh : e;
      const bool e8 = (hh == f && d != hh && b != f) ? f : e;
      const bool cells[9] = {e0, e1, e2, e3, e, e5, e6, e7, e8};
      for (int k = 0; k < 9; ++k) Put(out, 3 * x + k % 3, 3 * y + k / 3, cells[k]);
    }
  }
  return out;
}

// The glyph's columns from `left` on, `width` of them, as rows of whole bytes.
FontGlyph GlyphOf(const Grid& g, int left, int width) {
  FontGlyph glyph;
  glyph.width = width;
  glyph.height = static_cast<int>(g.size());
  // Rounded up to whole bytes: 12 pixels take 2 bytes, and the 4 spare bits stay 0.
  const int row_bytes = (width + 7) / 8;
  glyph.bitmap.assign(static_cast<size_t>(row_bytes * glyph.height), 0);
  for (int y = 0; y < glyph.height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (At(g, left + x, y)) glyph.bitmap[static_cast<size_t>(y * row_bytes + x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
  }
  return glyph;
}

}  // namespace

FontGlyphs RoundFontGlyphs() {
  FontGlyphs glyphs;
  for (int i = 0; i < FontChars; ++i) {
    const Grid scaled = Scale2(CellOf(FontFirstChar + i));
    glyphs[static_cast<size_t>(i)] = GlyphOf(scaled, 0, 2 * CellSize);
  }
  return glyphs;
}

FontGlyphs BigFontGlyphs() {
  constexpr int Scale = 3;
  constexpr int SpaceWidth = 12;
  FontGlyphs glyphs;
  for (int i = 0; i < FontChars; ++i) {
    const Grid cell = CellOf(FontFirstChar + i);
    // Both start outside the cell, so the first set pixel replaces them, and right stays -1 in a
    // blank cell.
    int left = CellSize;
    int right = -1;
    for (int y = 0; y < CellSize; ++y) {
      for (int x = 0; x < CellSize; ++x) {
        if (At(cell, x, y)) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    }
    const Grid scaled = Scale3(cell);
    // Ink in columns 1 to 6 gives left 3 and width 18. Measuring before scaling loses nothing, as
    // Scale3 puts no ink into columns beyond the outermost strokes. A blank cell needs its own
    // width, since the formula would give 3 * (-1 - 8 + 1) = -24.
    glyphs[static_cast<size_t>(i)] =
        right < 0 ? GlyphOf(scaled, 0, SpaceWidth) : GlyphOf(scaled, Scale * left, Scale * (right - left + 1));
  }
  return glyphs;
}

}  // namespace ps_samples
