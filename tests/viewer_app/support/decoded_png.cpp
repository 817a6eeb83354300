// A PNG file decoded to 8-bit RGB through libpng's simplified reader.
#include "support/decoded_png.h"

#include <png.h>

namespace viewer_app_test {

Decoded DecodePng(const std::filesystem::path& file) {
  Decoded decoded;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.string().c_str()) == 0) return decoded;
  image.format = PNG_FORMAT_RGB;
  decoded.rgb.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr) == 0) return decoded;
  decoded.ok = true;
  decoded.width = image.width;
  decoded.height = image.height;
  return decoded;
}

}  // namespace viewer_app_test
