// Drawing and writing a PS library's or font's thumbnail (see thumbnail.h).
#include "thumbnailer/thumbnail.h"

#include <algorithm>
#include <cmath>

#include "export/bitmap_output.h"
#include "png/png_writer.h"
#include "viewer/ps_decode.h"

namespace thumbnail {

namespace {

// Draws a library page or a font specimen as an ink map, scales it to the thumbnail's size and
// writes it as a PNG. library_page and font_specimen work out their extent first, then allocate a
// map with blank and set pixels with put; with nothing to show they return a map of width 0. Such
// a map must not go on to fitted, which divides by the map's size. fitted turns ink coverage into
// colours, and write_png adds the alpha channel.
constexpr int PageColumns = 3;
constexpr int PagePictures = 9;
constexpr int PictureGap = 4;  // paper between the pictures of a page
constexpr int Margin = 2;      // paper around the page or the specimen
// The font display's page: glyphs start 4 pixels in and a line ends at pixel 319, so a line holds
// 316 pixels; the page holds the rows 26 to 190.
constexpr int SpecimenLineWidth = 316;
constexpr int SpecimenPageRows = 165;

InkMap blank(int width, int height) {
  InkMap map;
  map.width = width;
  map.height = height;
  map.ink.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  return map;
}

void put(InkMap& map, int x, int y) { map.ink[static_cast<size_t>(y) * static_cast<size_t>(map.width) + static_cast<size_t>(x)] = 1; }

// Both passes of font_specimen use this test, so a glyph left off the page does not raise the line
// height either.
bool shown_glyph(const ps_export::Glyph& glyph) {
  return glyph.code >= FirstShownChar && glyph.code <= LastShownChar && !IsSkippedChar(glyph.code) && glyph.width > 1;
}

// shift picks the channel: 16 red, 8 green, 0 blue. With paper 255, ink 0 and a share of 0.25 the
// result is 191.25, rounded to 191.
uint8_t blend(uint32_t paper, uint32_t ink, int shift, double ink_share) {
  const double p = (paper >> shift) & 0xFF;
  const double i = (ink >> shift) & 0xFF;
  return static_cast<uint8_t>(std::lround(p + (i - p) * ink_share));
}

}  // namespace

InkMap library_page(const std::vector<ps_export::Picture>& pictures) {
  const int count = std::min(static_cast<int>(pictures.size()), PagePictures);
  if (count == 0) return {};
  const int columns = std::min(count, PageColumns);
  // Rounds up, so 4 pictures take (4 + 2) / 3 = 2 rows; the fourth, index 3, lands in column 0 of
  // row 1.
  const int rows = (count + PageColumns - 1) / PageColumns;
  InkMap map = blank(2 * Margin + columns * PsImageWidth + (columns - 1) * PictureGap,
                     2 * Margin + rows * PsImageRows + (rows - 1) * PictureGap);
  for (int i = 0; i < count; ++i) {
    const int left = Margin + (i % PageColumns) * (PsImageWidth + PictureGap);
    const int top = Margin + (i / PageColumns) * (PsImageRows + PictureGap);
    for (uint16_t y = 0; y < PsImageRows; ++y) {
      for (uint16_t x = 0; x < PsImageWidth; ++x) {
        if (PsImagePixel(pictures[static_cast<size_t>(i)].bits.data(), x, y)) put(map, left + x, top + y);
      }
    }
  }
  return map;
}

InkMap font_specimen(const ps_export::Font& font) {
  int tallest = 0;
  for (const ps_export::Glyph& glyph : font.glyphs) {
    if (shown_glyph(glyph)) tallest = std::max(tallest, static_cast<int>(glyph.height));
  }
  if (tallest == 0) return {};
  const int line_step = tallest + LineSpacingRows;
  // Where each glyph goes on the first page, as the font display places it.
  struct Placed {
    const ps_export::Glyph* glyph;
    int x, y;
  };
  std::vector<Placed> placed;
  int x = 0;
  int y = 0;
  int right = 0;
  int bottom = 0;
  for (const ps_export::Glyph& glyph : font.glyphs) {
    if (!shown_glyph(glyph)) continue;
    // A glyph too wide for a line stays at the start of one instead of leaving an empty line above
    // it.
    if (x > 0 && x + glyph.width > SpecimenLineWidth) {
      x = 0;
      y += line_step;
      // The first glyph that does not fit ends the page, even if a lower one after it would fit.
      if (y + glyph.height > SpecimenPageRows) break;
    }
    placed.push_back({&glyph, x, y});
    // Measured before the gap is added, so the map ends at the edge of the widest line's last
    // glyph.
    right = std::max(right, x + glyph.width);
    bottom = std::max(bottom, y + glyph.height);
    x += glyph.width + font.glyph_gap;
  }
  InkMap map = blank(2 * Margin + right, 2 * Margin + bottom);
  for (const Placed& p : placed) {
    for (int gy = 0; gy < p.glyph->height; ++gy) {
      for (int gx = 0; gx < p.glyph->width; ++gx) {
        if (p.glyph->ink[static_cast<size_t>(gy) * p.glyph->width + static_cast<size_t>(gx)] != 0) {
          put(map, Margin + p.x + gx, Margin + p.y + gy);
        }
      }
    }
  }
  return map;
}

Image fitted(const InkMap& map, int size) {
  ps_export::Style shown;
  shown.aspect = true;
  const double shown_w = static_cast<double>(map.width) * shown.block_w();
  const double shown_h = static_cast<double>(map.height) * shown.block_h();
  // Only the ratio of block_w to block_h matters, since scale divides out their size. At 5 to 6, a
  // 100 x 100 map with size 128 becomes 107 x 128.
  const double scale = size / std::max(shown_w, shown_h);
  Image image;
  // A very thin map could round to 0 pixels; the lower bound keeps the step divisions below valid.
  image.width = std::clamp(static_cast<int>(std::lround(shown_w * scale)), 1, size);
  image.height = std::clamp(static_cast<int>(std::lround(shown_h * scale)), 1, size);
  image.rgb.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3);
  const double step_x = static_cast<double>(map.width) / image.width;
  const double step_y = static_cast<double>(map.height) / image.height;
  const uint32_t paper = ps_export::paper_rgb();
  const uint32_t ink = ps_export::ink_rgb();
  for (int oy = 0; oy < image.height; ++oy) {
    const double y0 = oy * step_y;
    const double y1 = std::min(static_cast<double>(map.height), y0 + step_y);
    for (int ox = 0; ox < image.width; ++ox) {
      const double x0 = ox * step_x;
      const double x1 = std::min(static_cast<double>(map.width), x0 + step_x);
      // The share of the pixel's area that ink covers.
      double covered = 0;
      // Walks the map pixels that overlap this output pixel and counts those at the edge by their
      // overlapping part: with step_x 2.5, output column 1 spans 2.5 to 5 and takes half of column
      // 2 and all of 3 and 4.
      for (int sy = static_cast<int>(y0); sy < map.height && sy < y1; ++sy) {
        const double h = std::min(y1, sy + 1.0) - std::max(y0, static_cast<double>(sy));
        for (int sx = static_cast<int>(x0); sx < map.width && sx < x1; ++sx) {
          if (!map.at(sx, sy)) continue;
          covered += h * (std::min(x1, sx + 1.0) - std::max(x0, static_cast<double>(sx)));
        }
      }
      // Rounding in the sums can carry the quotient slightly past 1, so it is held to the range
      // blend expects.
      const double share = std::clamp(covered / ((x1 - x0) * (y1 - y0)), 0.0, 1.0);
      uint8_t* out = &image.rgb[(static_cast<size_t>(oy) * static_cast<size_t>(image.width) + static_cast<size_t>(ox)) * 3];
      out[0] = blend(paper, ink, 16, share);
      out[1] = blend(paper, ink, 8, share);
      out[2] = blend(paper, ink, 0, share);
    }
  }
  return image;
}

bool write_png(const std::filesystem::path& path, const Image& image, std::string& error) {
  std::vector<uint8_t> pixels;
  png::Picture picture;
  picture.width = image.width;
  picture.height = image.height;
  pixels.reserve(image.rgb.size() / 3 * 4);
  for (size_t at = 0; at + 3 <= image.rgb.size(); at += 3) {
    pixels.insert(pixels.end(), {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2], 255});
  }
  picture.pixels = pixels;
  return png::write_file(path, picture, png::Options{}, error);
}

}  // namespace thumbnail
