// Writing the export's pictures as PNG (through the PNG writer) and as SVG paths.
#include "export/bitmap_output.h"

#include <array>
#include <cstdio>

#include "png/png_writer.h"
#include "viewer/ps_decode.h"

namespace ps_export {

namespace {

// A pixel of the viewer's 320 x 200 screen as a 4:3 monitor shows it.
struct Block {
  int w, h;
};
constexpr Block ViewerAspectBlock{ViewerPixelAcross, ViewerPixelDown};
constexpr uint8_t ViewerBlack = 0;
constexpr uint8_t ViewerRed = 2;
constexpr uint8_t ViewerWhite = 3;

uint32_t viewer_rgb(uint8_t colour) { return ViewerColoursRgb[colour]; }

using png::Rgba;

Rgba opaque(uint32_t rgb) {
  return Rgba{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255};
}

// The colour map by Role.
std::array<Rgba, 3> colour_map(const Style& style) {
  // The entries follow Role's values (paper 0, ink 1, label 2), because write_png hands the role
  // bytes over as palette indexes; changing the order on one side alone would swap colours.
  if (style.colours) return {opaque(viewer_rgb(ViewerWhite)), opaque(viewer_rgb(ViewerBlack)), opaque(viewer_rgb(ViewerRed))};
  const Rgba black = opaque(viewer_rgb(ViewerBlack));
  // Without colours, paper is fully transparent and label has the same black as ink.
  return {Rgba{0, 0, 0, 0}, black, black};
}

}  // namespace

uint32_t ink_rgb() { return viewer_rgb(ViewerBlack); }
uint32_t paper_rgb() { return viewer_rgb(ViewerWhite); }

std::string hex_colour(uint32_t rgb) {
  // Eight bytes hold "#", six digits and the terminator; the mask keeps the value to six digits,
  // so 0xAB gives "#0000AB".
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", rgb & 0xFFFFFFu);
  return text;
}

int Style::block_w() const { return scale * (aspect ? ViewerAspectBlock.w : 1); }
int Style::block_h() const { return scale * (aspect ? ViewerAspectBlock.h : 1); }

bool write_png(const std::filesystem::path& path, const Bitmap& bitmap, const Style& style, std::string& problem) {
  const std::array<Rgba, 3> map = colour_map(style);
  png::Picture picture;
  picture.width = bitmap.width;
  picture.height = bitmap.height;
  std::vector<uint8_t> pixels = bitmap.role;
  // One-bit pictures have only paper and ink, so their palette has two entries (a one-bit PNG).
  bool has_label = false;
  for (uint8_t role : bitmap.role) has_label = has_label || role == label;
  // The span views `map` without copying it, so `map` has to stay alive until write_file returns.
  picture.palette = std::span<const Rgba>(map.data(), has_label && style.colours ? 3 : 2);
  if (!style.colours) {
    // A label's index 2 would lie past a two-entry palette, so labels turn into ink here, in the
    // copy, as the bitmap is const.
    for (uint8_t& p : pixels) p = p == label ? static_cast<uint8_t>(ink) : p;
  }
  picture.pixels = pixels;
  png::Options options;
  options.block_w = style.block_w();
  options.block_h = style.block_h();
  return png::write_file(path, picture, options, problem);
}

// Everything is drawn in bitmap pixels, and the viewBox stretches that to the shown size, so scale
// and aspect never enter the path. preserveAspectRatio="none" is what lets a pixel become a block
// that is not square.
std::string svg_text(const Bitmap& bitmap, const Style& style) {
  const int shown_w = bitmap.width * style.block_w();
  const int shown_h = bitmap.height * style.block_h();
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(shown_w) + "\" height=\"" +
                    std::to_string(shown_h) + "\" viewBox=\"0 0 " + std::to_string(bitmap.width) + " " +
                    std::to_string(bitmap.height) + "\" preserveAspectRatio=\"none\" shape-rendering=\"crispEdges\">\n";
  // Without colours there is no background rectangle, so paper stays transparent as in the PNG.
  if (style.colours) {
    svg += "<rect width=\"" + std::to_string(bitmap.width) + "\" height=\"" + std::to_string(bitmap.height) +
           "\" fill=\"" + hex_colour(viewer_rgb(ViewerWhite)) + "\"/>\n";
  }
  std::string path;
  for (int y = 0; y < bitmap.height; ++y) {
    int x = 0;
    while (x < bitmap.width) {
      if (bitmap.at(x, y) == paper) {
        ++x;
        continue;
      }
      const int from = x;
      while (x < bitmap.width && bitmap.at(x, y) != paper) ++x;
      // One closed rectangle, a pixel high, for each run. Ink at x 3 to 5 on row 2 ends with from
      // = 3 and x = 6 and gives "M3 2h3v1h-3z". Labels count as ink here.
      path += "M" + std::to_string(from) + " " + std::to_string(y) + "h" + std::to_string(x - from) + "v1h-" +
              std::to_string(x - from) + "z";
    }
  }
  // A bitmap of paper alone gets no path element.
  if (!path.empty()) svg += "<path fill=\"" + hex_colour(viewer_rgb(ViewerBlack)) + "\" d=\"" + path + "\"/>\n";
  svg += "</svg>\n";
  return svg;
}

}  // namespace ps_export
