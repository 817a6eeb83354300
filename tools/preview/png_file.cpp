// Writing of RGB preview pictures as PNG files, through the PNG writer.
#include "tools/preview/png_file.h"

#include <string>

#include "png/png_writer.h"

namespace data_tools {

bool write_png(const std::filesystem::path& path, const RgbImage& image) {
  std::vector<uint8_t> pixels;
  png::Picture picture;
  picture.width = image.width();
  picture.height = image.height();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Rgb colour = image.at(x, y);
      pixels.insert(pixels.end(), {colour.red, colour.green, colour.blue, 255});
    }
  }
  picture.pixels = pixels;
  std::string error;
  return png::write_file(path, picture, png::Options{}, error);
}

}  // namespace data_tools
