// Writes the programs' desktop icons as RGBA PNGs of square pixels: for hoistel a letter flag
// drawn from its design, for psdisplay a picture of the sample clip art in the viewer's colours.
// Each icon pixel is the average of the screen pixels it covers, so the icons come out smooth at
// every size. The same pictures as scalable SVG: the flag's fields and the clip art's pixels as
// rectangles (runs of equal colour in a row, joined with the same runs of the rows below).
// Usage: make_icons DIR [SIZE...] (writes hoistel-16.png ... hoistel-256.png, psdisplay-16.png ...,
// or the sizes given, such as the pages' 192 and 512; and hoistel.svg and psdisplay.svg).
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "files/atomic_file.h"
#include "png/png_writer.h"
#include "tools/flags/flag_designs.h"
#include "tools/ps_samples/art.h"

namespace {

constexpr int icon_sizes[] = {16, 32, 48, 128, 256};  // without sizes on the command line
constexpr int max_icon_size = 1024;
constexpr int svg_size = 256;   // the SVG's own units: the layout of the largest PNG
constexpr char icon_flag_letter = 'K';  // yellow and blue halves: clear on light and dark panels

struct Rgba {
  double r = 0, g = 0, b = 0, a = 0;  // premultiplied while summing
};

class Icon {
 public:
  explicit Icon(int size) : size_(size), pixels_(static_cast<size_t>(size * size)) {}
  int size() const { return size_; }
  Rgba& at(int x, int y) { return pixels_[static_cast<size_t>(y * size_ + x)]; }

  bool write(const std::string& path) const {
    std::vector<uint8_t> pixels;
  png::Picture picture;
    picture.width = size_;
    picture.height = size_;
    for (const Rgba& p : pixels_) {
      auto channel = [&](double premultiplied) {
        return static_cast<uint8_t>(p.a > 0 ? premultiplied / p.a * 255.0 + 0.5 : 0);
      };
      pixels.insert(pixels.end(), {channel(p.r), channel(p.g), channel(p.b), static_cast<uint8_t>(p.a * 255.0 + 0.5)});
    }
    picture.pixels = pixels;
    std::string error;
    return png::write_file(path, picture, png::Options{}, error);
  }

 private:
  int size_;
  std::vector<Rgba> pixels_;
};

// Adds a source sample of colour rgb (0..255) and coverage alpha to an icon pixel.
void add_sample(Rgba& p, data_tools::Rgb rgb, double alpha, double weight) {
  p.r += rgb.red / 255.0 * alpha * weight;
  p.g += rgb.green / 255.0 * alpha * weight;
  p.b += rgb.blue / 255.0 * alpha * weight;
  p.a += alpha * weight;
}

// The flag fills a 3:2 area across the icon, centred, with a one-pixel dark outline. A screen
// pixel of the 640 x 200 mode is 5 wide by 12 high, so 12 x 5 of them make one square icon pixel.
Icon flag_icon(int size) {
  Icon icon(size);
  const int width = size - 4;
  const int height = width * 2 / 3;
  const int left = 2;
  const int top = (size - height) / 2;
  const data_tools::FlagDesign* design = nullptr;
  for (const data_tools::FlagDesign& d : data_tools::flag_designs()) {
    if (d.letter == icon_flag_letter) design = &d;
  }
  if (design == nullptr) return icon;
  const data_tools::FieldMap body = data_tools::rasterise_body(*design, data_tools::BodySize{width * 12, height * 5});
  const double weight = 1.0 / 60.0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Rgba& p = icon.at(left + x, top + y);
      for (int sy = 0; sy < 5; ++sy) {
        for (int sx = 0; sx < 12; ++sx) {
          const int cx = x * 12 + sx;
          const int cy = y * 5 + sy;
          const data_tools::Field field = body.at(cx, cy);
          if (field == data_tools::Field::none) continue;
          add_sample(p, data_tools::kPaletteRgb[data_tools::field_colour(field, cx, cy)], 1.0, weight);
        }
      }
    }
  }
  const data_tools::Rgb outline = data_tools::kPaletteRgb[data_tools::index_of(data_tools::Colour::dark_grey)];
  for (int x = left - 1; x <= left + width; ++x) {
    for (int y : {top - 1, top + height}) icon.at(x, y) = Rgba{};
    for (int y : {top - 1, top + height}) add_sample(icon.at(x, y), outline, 1.0, 1.0);
  }
  for (int y = top; y < top + height; ++y) {
    for (int x : {left - 1, left + width}) add_sample(icon.at(x, y), outline, 1.0, 1.0);
  }
  return icon;
}

// The first harbour picture, light cyan ink on black as the viewer shows it, its pixels a fifth
// taller than wide, scaled to fill the icon's width on a black card with a cyan edge.
Icon viewer_icon(int size) {
  Icon icon(size);
  const ps_samples::Picture picture = ps_samples::HarbourPictures().front().picture;
  const data_tools::Rgb ink = data_tools::kPaletteRgb[data_tools::index_of(data_tools::Colour::light_cyan)];
  const data_tools::Rgb paper = data_tools::kPaletteRgb[data_tools::index_of(data_tools::Colour::black)];
  const double physical_height = ps_samples::PictureHeight * ps_samples::PixelAspect;
  const int inner = size - 4;
  const double scale = ps_samples::PictureWidth / static_cast<double>(inner);  // picture pixels per icon pixel
  const int card_height = static_cast<int>(physical_height / scale + 0.5);
  const int top = (size - card_height) / 2;
  constexpr int samples = 8;
  for (int y = 0; y < card_height; ++y) {
    for (int x = 0; x < inner; ++x) {
      Rgba& p = icon.at(2 + x, top + y);
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          const int px = static_cast<int>((x + (sx + 0.5) / samples) * scale);
          const int py = static_cast<int>((y + (sy + 0.5) / samples) * scale / ps_samples::PixelAspect);
          const bool lit = px < ps_samples::PictureWidth && py < ps_samples::PictureHeight && picture.at(px, py);
          add_sample(p, lit ? ink : paper, 1.0, 1.0 / (samples * samples));
        }
      }
    }
  }
  for (int x = 1; x < size - 1; ++x) {
    for (int y : {top - 1, top + card_height}) add_sample(icon.at(x, y), ink, 1.0, 1.0);
  }
  for (int y = top; y < top + card_height; ++y) {
    for (int x : {1, size - 2}) add_sample(icon.at(x, y), ink, 1.0, 1.0);
  }
  return icon;
}

// A picture of cells, each a colour or nothing, written as SVG rectangles in the icon's
// units: cell (x, y) covers [left + x * cell_w, top + y * cell_h) and the next cell.
class CellSvg {
 public:
  CellSvg(int columns, int rows) : columns_(columns), rows_(rows), cells_(static_cast<size_t>(columns * rows), -1) {}
  // Colours are 0xRRGGBB; -1 is nothing.
  void set(int x, int y, int32_t colour) { cells_[static_cast<size_t>(y * columns_ + x)] = colour; }
  int32_t at(int x, int y) const { return cells_[static_cast<size_t>(y * columns_ + x)]; }

  std::string rectangles(double left, double top, double cell_w, double cell_h) const {
    // Runs of one colour in each row; a run continues downwards while the rows below hold it too.
    std::map<std::tuple<int, int, int32_t>, int> open;   // (start, end, colour) -> first row
    std::string out;
    auto emit = [&](int start, int end, int32_t colour, int first_row, int last_row) {
      char line[200];
      std::snprintf(line, sizeof line, "  <rect x=\"%.3f\" y=\"%.3f\" width=\"%.3f\" height=\"%.3f\" fill=\"#%06X\"/>\n",
                    left + start * cell_w, top + first_row * cell_h, (end - start) * cell_w,
                    (last_row - first_row + 1) * cell_h, static_cast<unsigned>(colour));
      out += line;
    };
    for (int y = 0; y <= rows_; ++y) {
      std::map<std::tuple<int, int, int32_t>, int> next;
      if (y < rows_) {
        for (int x = 0; x < columns_;) {
          const int32_t colour = at(x, y);
          int end = x + 1;
          while (end < columns_ && at(end, y) == colour) ++end;
          if (colour >= 0) {
            const auto key = std::make_tuple(x, end, colour);
            const auto found = open.find(key);
            next[key] = found != open.end() ? found->second : y;
            if (found != open.end()) open.erase(found);
          }
          x = end;
        }
      }
      for (const auto& [key, first_row] : open) emit(std::get<0>(key), std::get<1>(key), std::get<2>(key), first_row, y - 1);
      open = std::move(next);
    }
    return out;
  }

 private:
  int columns_;
  int rows_;
  std::vector<int32_t> cells_;
};

int32_t rgb_value(data_tools::Rgb rgb) { return rgb.red << 16 | rgb.green << 8 | rgb.blue; }

std::string svg_document(const std::string& title, const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         std::to_string(svg_size) + "\" height=\"" + std::to_string(svg_size) + "\" viewBox=\"0 0 " +
         std::to_string(svg_size) + " " + std::to_string(svg_size) + "\" shape-rendering=\"crispEdges\">\n  <title>" + title + "</title>\n" + body +
         "</svg>\n";
}

// The flag's body as fields on a fine grid, each field in its average colour (red is a
// checkerboard of two colours on the screen), inside a dark outline.
std::string flag_svg() {
  const data_tools::FlagDesign* design = nullptr;
  for (const data_tools::FlagDesign& d : data_tools::flag_designs()) {
    if (d.letter == icon_flag_letter) design = &d;
  }
  if (design == nullptr) return {};
  const int width = svg_size - 4;
  const int height = width * 2 / 3;
  const double top = (svg_size - height) / 2;
  constexpr int columns = 120;
  constexpr int rows = 80;
  // The design is drawn for screen pixels 5 wide and 12 high: 12 x 5 samples make a square cell.
  const data_tools::FieldMap body = data_tools::rasterise_body(*design, data_tools::BodySize{columns * 12, rows * 5});
  CellSvg cells(columns, rows);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      const data_tools::Field field = body.at(x * 12 + 6, y * 5 + 2);
      if (field == data_tools::Field::none) continue;
      int sum[3] = {0, 0, 0};
      for (int k = 0; k < 4; ++k) {
        const data_tools::Rgb c = data_tools::kPaletteRgb[data_tools::field_colour(field, k & 1, k >> 1)];
        sum[0] += c.red;
        sum[1] += c.green;
        sum[2] += c.blue;
      }
      cells.set(x, y, rgb_value(data_tools::Rgb{static_cast<uint8_t>(sum[0] / 4), static_cast<uint8_t>(sum[1] / 4),
                                                 static_cast<uint8_t>(sum[2] / 4)}));
    }
  }
  const data_tools::Rgb outline = data_tools::kPaletteRgb[data_tools::index_of(data_tools::Colour::dark_grey)];
  char frame[200];
  std::snprintf(frame, sizeof frame,
                "  <rect x=\"1.5\" y=\"%.1f\" width=\"%d\" height=\"%d\" fill=\"none\" stroke=\"#%06X\" stroke-width=\"1\"/>\n",
                top - 0.5, width + 1, height + 1, static_cast<unsigned>(rgb_value(outline)));
  return svg_document("Hoistel", cells.rectangles(2, top, static_cast<double>(width) / columns,
                                                  static_cast<double>(height) / rows) +
                                     frame);
}

// The first harbour picture's pixels, light cyan on a black card with a cyan edge, a fifth taller
// than wide as the viewer shows them.
std::string viewer_svg() {
  const ps_samples::Picture picture = ps_samples::HarbourPictures().front().picture;
  const data_tools::Rgb ink = data_tools::kPaletteRgb[data_tools::index_of(data_tools::Colour::light_cyan)];
  const data_tools::Rgb paper = data_tools::kPaletteRgb[data_tools::index_of(data_tools::Colour::black)];
  const int inner = svg_size - 4;
  const double cell_w = static_cast<double>(inner) / ps_samples::PictureWidth;
  const double cell_h = cell_w * ps_samples::PixelAspect;
  const double card_height = ps_samples::PictureHeight * cell_h;
  const double top = (svg_size - card_height) / 2;
  CellSvg cells(ps_samples::PictureWidth, ps_samples::PictureHeight);
  for (int y = 0; y < ps_samples::PictureHeight; ++y) {
    for (int x = 0; x < ps_samples::PictureWidth; ++x) cells.set(x, y, picture.at(x, y) ? rgb_value(ink) : -1);
  }
  // The card in one piece, its edge in the ink, and the picture's ink on it.
  char card[240];
  std::snprintf(card, sizeof card,
                "  <rect x=\"1.5\" y=\"%.3f\" width=\"%d\" height=\"%.3f\" fill=\"#%06X\" stroke=\"#%06X\" stroke-width=\"1\"/>\n",
                top - 0.5, inner + 1, card_height + 1, static_cast<unsigned>(rgb_value(paper)),
                static_cast<unsigned>(rgb_value(ink)));
  return svg_document("PS Display", card + cells.rectangles(2, top, cell_w, cell_h));
}

bool write_text(const std::string& path, const std::string& text) {
  if (text.empty()) return false;
  std::string error;
  return files::write_whole_file(path, text, error);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_icons DIR [SIZE...]\n");
    return 2;
  }
  const std::string dir = argv[1];
  std::vector<int> sizes(std::begin(icon_sizes), std::end(icon_sizes));
  if (argc > 2) sizes.clear();
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 1 || size > max_icon_size) {
      std::fprintf(stderr, "make_icons: a size is 1 to %d pixels, not %s\n", max_icon_size, argv[i]);
      return 2;
    }
    sizes.push_back(size);
  }
  for (int size : sizes) {
    const std::string suffix = "-" + std::to_string(size) + ".png";
    if (!flag_icon(size).write(dir + "/hoistel" + suffix) || !viewer_icon(size).write(dir + "/psdisplay" + suffix)) {
      std::fprintf(stderr, "make_icons: cannot write into %s\n", dir.c_str());
      return 1;
    }
  }
  if (!write_text(dir + "/hoistel.svg", flag_svg()) || !write_text(dir + "/psdisplay.svg", viewer_svg())) {
    std::fprintf(stderr, "make_icons: cannot write the SVG icons into %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
