// PNG files as the tests read and write them (see png_picture.h).
#include "tests/support/png_picture.h"

#include <png.h>

#include <algorithm>
#include <string>

#include "png/png_writer.h"

namespace test_png {

// Converts between PNG files and pixels packed as 0xAARRGGBB, and cuts rectangles out of such
// pictures. Reading has libpng deliver RGBA bytes and packs each four into one value; writing
// unpacks them into the same byte order for the suite's writer. Failures come back as an empty
// optional or false.
std::optional<Picture> read_png(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
  // Set before PNG_IMAGE_SIZE, which computes from it: 2 x 3 pixels in RGBA need 24 bytes.
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) return std::nullopt;
  Picture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.pixels.resize(bytes.size() / 4);
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    const png_byte* p = bytes.data() + i * 4;
    // Bytes 11 22 33 FF become 0xFF112233; the casts keep the alpha shift out of int's sign bit.
    picture.pixels[i] = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
                        static_cast<uint32_t>(p[1]) << 8 | p[2];
  }
  return picture;
}

bool write_png(const Picture& picture, const std::filesystem::path& path) {
  std::vector<uint8_t> pixels;
  png::Picture out;
  out.width = picture.width;
  out.height = picture.height;
  pixels.reserve(picture.pixels.size() * 4);
  for (uint32_t p : picture.pixels) {
    pixels.insert(pixels.end(), {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
                                         static_cast<uint8_t>(p >> 24)});
  }
  out.pixels = pixels;
  std::string error;
  return png::write_file(path, out, png::Options{}, error);
}

Picture crop(const Picture& picture, int x1, int y1, int x2, int y2) {
  Picture out;
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, picture.width - 1);
  y2 = std::min(y2, picture.height - 1);
  // A rectangle wholly outside gets reversed bounds: 12..15 in a width of 10 becomes 12..9, giving
  // an empty picture.
  if (x2 < x1 || y2 < y1) return out;
  out.width = x2 - x1 + 1;
  out.height = y2 - y1 + 1;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) out.pixels.push_back(picture.argb(x, y));
  }
  return out;
}

}  // namespace test_png
