// Reads PNG files through libpng's simplified interface and compares a capture with a snapshot.
#include "support/screen_picture.h"

#include <png.h>

#include <cstdio>

namespace dosbox_test {

std::optional<ScreenPicture> read_screen_picture(const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.string().c_str()) == 0) return std::nullopt;
  // Asks libpng to convert whatever the file holds to 3 bytes a pixel; it must be set before
  // PNG_IMAGE_SIZE, which for 640 x 200 then gives 384000.
  image.format = PNG_FORMAT_RGB;
  ScreenPicture picture;
  picture.width = image.width;
  picture.height = image.height;
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means tightly packed rows, which the index in pixel_at relies on.
  if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return std::nullopt;
  }
  return picture;
}

namespace {
uint32_t pixel_at(const ScreenPicture& p, uint32_t x, uint32_t y) {
  const size_t at = (static_cast<size_t>(y) * p.width + x) * 3;
  return static_cast<uint32_t>(p.rgb[at] << 16 | p.rgb[at + 1] << 8 | p.rgb[at + 2]);
}
}  // namespace

PictureDifference compare_capture(const ScreenPicture& capture, const ScreenPicture& snapshot) {
  PictureDifference result;
  // The capture may be a whole multiple of the snapshot in each direction, such as 640 x 400
  // against 320 x 200; other sizes return before comparable is set.
  if (snapshot.width == 0 || snapshot.height == 0 || capture.width % snapshot.width != 0 ||
      capture.height % snapshot.height != 0) {
    return result;
  }
  result.comparable = true;
  const uint32_t sx = capture.width / snapshot.width;
  const uint32_t sy = capture.height / snapshot.height;
  for (uint32_t y = 0; y < snapshot.height; ++y) {
    for (uint32_t x = 0; x < snapshot.width; ++x) {
      // Samples the top left pixel of each sx by sy block: with factors of 2, snapshot (10,5) is
      // checked against capture (20,10).
      const uint32_t got = pixel_at(capture, x * sx, y * sy);
      const uint32_t want = pixel_at(snapshot, x, y);
      if (got == want) continue;
      if (result.differing_pixels++ == 0) {
        char text[80];
        std::snprintf(text, sizeof text, "(%u,%u) capture %06X, snapshot %06X", x, y, got, want);
        result.first = text;
      }
    }
  }
  return result;
}

}  // namespace dosbox_test
