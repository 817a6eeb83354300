// Compares a capture with a snapshot (see screen_picture.h).
#include "support/screen_picture.h"

#include <cstdio>

namespace dosbox_test {

// Samples the top-left pixel of the block that each snapshot pixel covers in the capture. Sizes
// that do not divide evenly, or a snapshot without size, return early as not comparable, which
// also keeps zero out of the divisions. For 640 x 400 against 320 x 200, (10,5) is checked against
// (20,10).
PictureDifference compare_capture(const test_png::Picture& capture, const test_png::Picture& snapshot) {
  PictureDifference result;
  if (snapshot.width <= 0 || snapshot.height <= 0 || capture.width % snapshot.width != 0 ||
      capture.height % snapshot.height != 0) {
    return result;
  }
  result.comparable = true;
  const int sx = capture.width / snapshot.width;
  const int sy = capture.height / snapshot.height;
  for (int y = 0; y < snapshot.height; ++y) {
    for (int x = 0; x < snapshot.width; ++x) {
      const uint32_t got = capture.argb(x * sx, y * sy);
      const uint32_t want = snapshot.argb(x, y);
      if (got == want) continue;
      if (result.differing_pixels++ == 0) {
        char text[80];
        std::snprintf(text, sizeof text, "(%d,%d) capture %08X, snapshot %08X", x, y, got, want);
        result.first = text;
      }
    }
  }
  return result;
}

}  // namespace dosbox_test
