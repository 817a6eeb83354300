// Writing the export's pictures as PNG (through libpng) and as SVG paths.
#include "export/bitmap_output.h"

#include <png.h>

#include <array>
#include <cstdio>

#include "files/atomic_file.h"
#include "host/common/sharp_scale.h"
#include "pc/video/palette.h"
#include "viewer/screen/screen.h"

namespace ps_export {

namespace {

// The viewer's 320 x 200 screen.
constexpr host::PixelBlock ViewerAspectBlock = host::sharp_4x3_block(320, 200);
constexpr uint8_t ViewerBlack = 0;
constexpr uint8_t ViewerRed = 2;
constexpr uint8_t ViewerWhite = 3;

uint32_t viewer_rgb(uint8_t colour) { return pc::palette_register_rgb(ScreenPaletteColors[colour]); }

struct Rgba {
  uint8_t r, g, b, a;
};

Rgba opaque(uint32_t rgb) {
  return Rgba{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255};
}

// The colour map by Role.
std::array<Rgba, 3> colour_map(const Style& style) {
  if (style.colours) return {opaque(viewer_rgb(ViewerWhite)), opaque(viewer_rgb(ViewerBlack)), opaque(viewer_rgb(ViewerRed))};
  const Rgba black = opaque(viewer_rgb(ViewerBlack));
  return {Rgba{0, 0, 0, 0}, black, black};
}

}  // namespace

uint32_t ink_rgb() { return viewer_rgb(ViewerBlack); }
uint32_t paper_rgb() { return viewer_rgb(ViewerWhite); }

std::string hex_colour(uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", rgb & 0xFFFFFFu);
  return text;
}

int Style::block_w() const { return scale * (aspect ? ViewerAspectBlock.w : 1); }
int Style::block_h() const { return scale * (aspect ? ViewerAspectBlock.h : 1); }

bool write_png(const std::filesystem::path& path, const Bitmap& bitmap, const Style& style, std::string& problem) {
  const int bw = style.block_w();
  const int bh = style.block_h();
  const size_t width = static_cast<size_t>(bitmap.width) * static_cast<size_t>(bw);
  const size_t height = static_cast<size_t>(bitmap.height) * static_cast<size_t>(bh);
  if (width == 0 || height == 0) {
    problem = path.string() + ": a picture of no pixels";
    return false;
  }
  std::vector<uint8_t> pixels(width * height);
  for (size_t y = 0; y < height; ++y) {
    for (size_t x = 0; x < width; ++x) {
      pixels[y * width + x] = bitmap.at(static_cast<int>(x / static_cast<size_t>(bw)), static_cast<int>(y / static_cast<size_t>(bh)));
    }
  }
  const std::array<Rgba, 3> map = colour_map(style);
  // One-bit pictures have only paper and ink, so their map has two entries (a one-bit PNG).
  bool has_label = false;
  for (uint8_t role : bitmap.role) has_label = has_label || role == label;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA_COLORMAP;
  image.colormap_entries = has_label && style.colours ? 3 : 2;
  if (!style.colours) {
    for (uint8_t& p : pixels) p = p == label ? static_cast<uint8_t>(ink) : p;
  }
  files::AtomicFile out(path);
  if (!out.is_open()) {
    problem = out.error();
    return false;
  }
  if (png_image_write_to_stdio(&image, out.stream(), 0, pixels.data(), 0, map.data()) == 0) {
    problem = path.string() + ": " + image.message;
    return false;
  }
  if (!out.commit()) {
    problem = out.error();
    return false;
  }
  return true;
}

std::string svg_text(const Bitmap& bitmap, const Style& style) {
  const int shown_w = bitmap.width * style.block_w();
  const int shown_h = bitmap.height * style.block_h();
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(shown_w) + "\" height=\"" +
                    std::to_string(shown_h) + "\" viewBox=\"0 0 " + std::to_string(bitmap.width) + " " +
                    std::to_string(bitmap.height) + "\" preserveAspectRatio=\"none\" shape-rendering=\"crispEdges\">\n";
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
      path += "M" + std::to_string(from) + " " + std::to_string(y) + "h" + std::to_string(x - from) + "v1h-" +
              std::to_string(x - from) + "z";
    }
  }
  if (!path.empty()) svg += "<path fill=\"" + hex_colour(viewer_rgb(ViewerBlack)) + "\" d=\"" + path + "\"/>\n";
  svg += "</svg>\n";
  return svg;
}

}  // namespace ps_export
