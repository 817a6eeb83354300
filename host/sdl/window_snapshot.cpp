// The window's snapshots as PNG files, through the PNG writer.
#include "host/sdl/window_snapshot.h"

#include "png/png_writer.h"

namespace host::sdl {

// Checks the read-back picture, then widens each colour to four bytes for the PNG writer, whose
// result and error text go straight back to the caller.
bool write_window_snapshot(const std::string& path, Size size, const std::vector<uint32_t>& rgb, std::string& error) {
  // The sign tests come first because a negative side cast to size_t would become huge.
  if (size.w <= 0 || size.h <= 0 || rgb.size() != static_cast<size_t>(size.w) * static_cast<size_t>(size.h)) {
    error = "cannot write " + path + ": the window's picture could not be read back";
    return false;
  }
  std::vector<uint8_t> pixels;
  png::Picture picture;
  picture.width = size.w;
  picture.height = size.h;
  pixels.reserve(rgb.size() * 4);
  for (uint32_t p : rgb) {
    // 0x00112233 becomes the bytes 11 22 33 FF: the top byte is dropped and alpha is fully opaque.
    pixels.insert(pixels.end(), {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p), 255});
  }
  picture.pixels = pixels;
  return png::write_file(path, picture, png::Options{}, error);
}

}  // namespace host::sdl
