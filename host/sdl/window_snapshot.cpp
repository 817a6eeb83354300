// The window's snapshots as PNG files.
#include "host/sdl/window_snapshot.h"

#include <png.h>

#include <cstring>

#include "files/atomic_file.h"

namespace host::sdl {

bool write_window_snapshot(const std::string& path, Size size, const std::vector<uint32_t>& rgb, std::string& error) {
  if (size.w <= 0 || size.h <= 0 || rgb.size() != static_cast<size_t>(size.w) * static_cast<size_t>(size.h)) {
    error = "cannot write " + path + ": the window's picture could not be read back";
    return false;
  }
  std::vector<uint8_t> pixels;
  pixels.reserve(rgb.size() * 3);
  for (uint32_t p : rgb) {
    pixels.push_back(static_cast<uint8_t>(p >> 16));
    pixels.push_back(static_cast<uint8_t>(p >> 8));
    pixels.push_back(static_cast<uint8_t>(p));
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size.w);
  image.height = static_cast<png_uint_32>(size.h);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t bytes = 0;
  const png_int_32 stride = size.w * 3;
  if (png_image_write_to_memory(&image, nullptr, &bytes, 0, pixels.data(), stride, nullptr) == 0) {
    error = "cannot write " + path + ": " + image.message;
    return false;
  }
  std::vector<uint8_t> encoded(bytes);
  if (png_image_write_to_memory(&image, encoded.data(), &bytes, 0, pixels.data(), stride, nullptr) == 0) {
    error = "cannot write " + path + ": " + image.message;
    return false;
  }
  encoded.resize(bytes);
  return files::write_whole_file(path, encoded, error);
}

}  // namespace host::sdl
