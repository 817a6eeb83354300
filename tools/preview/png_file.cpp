// Writing of RGB preview pictures as PNG files, through the PNG writer.
#include "tools/preview/png_file.h"

#include <string>

#include "png/png_writer.h"

namespace data_tools {

bool write_png(const std::filesystem::path& path, const RgbImage& image) {
  png::Picture picture;
  picture.width = image.width();
  picture.height = image.height();
  // Four bytes per pixel, the last a constant 255, so a 2 x 3 image takes 24 bytes. The sizes are
  // widened before multiplying so the product is not computed in int.
  std::vector<uint8_t> pixels(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4);
  uint8_t* out = pixels.data();
  // `out` only moves forward, so this loop order alone puts the rows top first.
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Rgb colour = image.at(x, y);
      *out++ = colour.red;
      *out++ = colour.green;
      *out++ = colour.blue;
      *out++ = 255;
    }
  }
  picture.pixels = pixels;
  std::string error;
  // The text in `error` goes no further; callers get only the bool.
  return png::write_file(path, picture, png::Options{}, error);
}

}  // namespace data_tools
