// Writes the programs' desktop icons as RGBA PNGs of square pixels: for hoistel a letter flag
// drawn from its design, for psdisplay a picture of the sample clip art in the viewer's colours.
// Each icon pixel is the average of the screen pixels it covers, so the icons come out smooth at
// every size. Usage: make_icons DIR [SIZE...] (writes hoistel-48.png, hoistel-128.png,
// psdisplay-48.png, ... or the sizes given: the pages' icons are 192 and 512).
#include <png.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "tools/flags/flag_designs.h"
#include "tools/ps_samples/art.h"

namespace {

constexpr int icon_sizes[] = {48, 128};  // without sizes on the command line
constexpr int max_icon_size = 1024;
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
    std::vector<png_byte> bytes;
    for (const Rgba& p : pixels_) {
      auto channel = [&](double premultiplied) {
        return static_cast<png_byte>(p.a > 0 ? premultiplied / p.a * 255.0 + 0.5 : 0);
      };
      bytes.push_back(channel(p.r));
      bytes.push_back(channel(p.g));
      bytes.push_back(channel(p.b));
      bytes.push_back(static_cast<png_byte>(p.a * 255.0 + 0.5));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size_);
    image.height = static_cast<png_uint_32>(size_);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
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
  return 0;
}
