// Screen pictures compared: DOSBox's captures against the headless host's snapshots. A capture
// may repeat each pixel across and each row down (DOSBox writes 640 x 400 for a 200-line mode),
// so it is compared at the snapshot's own size.
#pragma once
#include <cstdint>
#include <string>

#include "tests/support/png_picture.h"

namespace dosbox_test {

struct PictureDifference {
  bool comparable = false;  // false when the capture is no whole multiple of the snapshot
  uint32_t differing_pixels = 0;
  std::string first;        // "(x,y) capture AARRGGBB, snapshot AARRGGBB"
};

// The capture at the snapshot's size (every sx-th pixel of every sy-th row) against the snapshot.
PictureDifference compare_capture(const test_png::Picture& capture, const test_png::Picture& snapshot);

}  // namespace dosbox_test
