// Draws the review sheet of font_preview.h.
#include "font_preview.h"

#include <cstddef>
#include <string>

namespace font_art {
namespace {

// Lays out one grey image: a square grid of all glyphs at the top and rows of sample text beneath
// it. The sample rows are built as strings of raw character codes, each exactly as wide as the
// sheet allows, and draw_glyph paints grid cells and sample characters alike from the font's
// bitmap. The sizes derive from one another, so changing a scale or the gap also changes how many
// characters a sample row holds.
constexpr int grid_glyphs_per_side = 16;
constexpr int grid_scale = 4;
constexpr int gap_px = 4;
constexpr int grid_cell_px = glyph_columns * grid_scale;
// Sixteen cells of 32 pixels and seventeen gaps of 4 make 580.
constexpr int sheet_width_px =
    grid_glyphs_per_side * grid_cell_px + (grid_glyphs_per_side + 1) * gap_px;
// The sample is drawn with pixels twice as tall as wide, close to the 640 x 200 screen's.
constexpr int sample_scale_x = 2;
constexpr int sample_scale_y = 4;
// 580 / 16 rounds down to 36 characters; render_preview centres the 4 pixels left over.
constexpr int sample_columns = sheet_width_px / (glyph_columns * sample_scale_x);
constexpr uint8_t gap_grey = 96;
constexpr uint8_t background_grey = 0;
constexpr uint8_t ink_grey = 255;

// Codes above 127 may turn negative where char is signed; render_preview undoes this when it reads
// them back.
std::string codes(std::initializer_list<int> list) {
  std::string out;
  for (int code : list) out += static_cast<char>(code);
  return out;
}

std::string code_range(int first, int last) {
  std::string out;
  for (int code = first; code <= last; ++code) out += static_cast<char>(code);
  return out;
}

// A five-cell piece of a frame row: left end, line, joint, line, right end.
std::string frame_piece(int left, int line, int joint, int right) {
  return codes({left, line, joint, line, right}) + ' ';
}

std::string boxed(std::string inner, int side) {
  // Pads short text with spaces and cuts long text, so the right side always lands in the last
  // column. Text beyond 34 characters is lost without notice.
  inner.resize(static_cast<std::size_t>(sample_columns - 2), ' ');
  return codes({side}) + inner + codes({side});
}

std::vector<std::string> sample_lines() {
  // The two corner or side characters take the other places of the 36.
  const auto inner = static_cast<std::size_t>(sample_columns - 2);
  return {
      codes({0xC9}) + std::string(inner, static_cast<char>(0xCD)) + codes({0xBB}),
      boxed(" The quick brown fox jumps over", 0xBA),
      boxed(" the lazy dog. 0123456789 (){}[]", 0xBA),
      boxed(" @#$%&*+-=/\\|<>?!,.;:'\"^_`~", 0xBA),
      codes({0xC7}) + std::string(inner, static_cast<char>(0xC4)) + codes({0xB6}),
      boxed(" " + frame_piece(0xDA, 0xC4, 0xC2, 0xBF) + frame_piece(0xC9, 0xCD, 0xCB, 0xBB) +
                frame_piece(0xD6, 0xC4, 0xD2, 0xB7) + frame_piece(0xD5, 0xCD, 0xD1, 0xB8) +
                codes({0xB0, 0xB1, 0xB2, 0xDB, 0xDD, 0xDE}),
            0xBA),
      boxed(" " + frame_piece(0xC3, 0xC4, 0xC5, 0xB4) + frame_piece(0xCC, 0xCD, 0xCE, 0xB9) +
                frame_piece(0xC7, 0xC4, 0xD7, 0xB6) + frame_piece(0xC6, 0xCD, 0xD8, 0xB5) +
                codes({0xDF, 0xDC, 0xFE, 0xF9, 0xFA, 0x7F}),
            0xBA),
      boxed(" " + frame_piece(0xC0, 0xC4, 0xC1, 0xD9) + frame_piece(0xC8, 0xCD, 0xCA, 0xBC) +
                frame_piece(0xD3, 0xC4, 0xD0, 0xBD) + frame_piece(0xD4, 0xCD, 0xCF, 0xBE) +
                codes({0x01, 0x02, 0x03, 0x04, 0x05, 0x06}),
            0xBA),
      boxed(" " + codes({0x80}) + "a " + codes({0x82}) + "t" + codes({0x82}) + " " +
                codes({0x81}) + "ber " + codes({0x99}) + "l, " + codes({0xA4}) + "o " +
                codes({0xAB, ' ', 0xAC, ' ', 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7}),
            0xBA),
      boxed(" " + codes({0x18, 0x19, 0x1A, 0x1B, 0x1D, 0x12, 0x10, 0x11, 0x1E, 0x1F, ' ', 0xF0,
                         0xF1, 0xF2, 0xF3, 0xF6, 0xF7, 0xF8, 0xFB, 0xFC, 0xFD, ' ', 0xAE, 0xAF}),
            0xBA),
      boxed(" " + code_range(0x80, 0x9F), 0xBA),
      boxed(" " + code_range(0xA0, 0xAF) + " " + code_range(0xE8, 0xF0), 0xBA),
      codes({0xC8}) + std::string(inner, static_cast<char>(0xCD)) + codes({0xBC}),
  };
}

bool ink_at(const Font& font, int code, int row, int column) {
  const uint8_t bits = font.bitmap[static_cast<std::size_t>(code * glyph_rows + row)];
  // Bit 7 is the leftmost pixel, so column 0 shifts by 7 and column 7 by 0.
  return ((bits >> (glyph_columns - 1 - column)) & 1) != 0;
}

void draw_glyph(GreyImage& image, const Font& font, int code, int left, int top, int scale_x,
                int scale_y) {
  for (int y = 0; y < glyph_rows * scale_y; ++y) {
    for (int x = 0; x < glyph_columns * scale_x; ++x) {
      const int px = left + x;
      const int py = top + y;
      // Clips to the image, so a glyph partly outside it is drawn in part.
      if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
      // Dividing by the scale repeats each font pixel: at scales 2 and 4 it becomes a block 2 wide
      // and 4 tall.
      const bool ink = ink_at(font, code, y / scale_y, x / scale_x);
      // Paper is painted as well as ink, so each glyph cell stands out from the grey gaps.
      image.pixels[static_cast<std::size_t>(py * image.width + px)] =
          ink ? ink_grey : background_grey;
    }
  }
}

}  // namespace

GreyImage render_preview(const Font& font) {
  const std::vector<std::string> lines = sample_lines();
  const int sample_line_px = glyph_rows * sample_scale_y;
  GreyImage image;
  image.width = sheet_width_px;
  // The grid is as tall as it is wide, having 16 rows too. With 13 sample lines of 32 pixels and a
  // closing gap the height is 580 + 416 + 4 = 1000.
  image.height = sheet_width_px + static_cast<int>(lines.size()) * sample_line_px + gap_px;
  image.pixels.assign(static_cast<std::size_t>(image.width * image.height), gap_grey);

  for (int code = 0; code < glyph_count; ++code) {
    // Code 17 is column 1 of row 1, so its left and top are both 4 + 36 = 40.
    const int left = gap_px + (code % grid_glyphs_per_side) * (grid_cell_px + gap_px);
    const int top = gap_px + (code / grid_glyphs_per_side) * (grid_cell_px + gap_px);
    draw_glyph(image, font, code, left, top, grid_scale, grid_scale);
  }
  const int sample_char_px = glyph_columns * sample_scale_x;
  const int sample_left = (sheet_width_px - sample_columns * sample_char_px) / 2;
  for (std::size_t line = 0; line < lines.size(); ++line) {
    // Sample lines follow each other without a gap, as do the characters in them, so that
    // box-drawing glyphs can join.
    const int top = sheet_width_px + static_cast<int>(line) * sample_line_px;
    for (std::size_t column = 0; column < lines[line].size(); ++column) {
      // Without the unsigned step, 0xC9 could become -55 and index before the start of the bitmap.
      const int code = static_cast<unsigned char>(lines[line][column]);
      draw_glyph(image, font, code, sample_left + static_cast<int>(column) * sample_char_px, top,
                 sample_scale_x, sample_scale_y);
    }
  }
  return image;
}

}  // namespace font_art
