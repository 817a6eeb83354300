// Screen pictures read from PNG files (DOSBox's captures and the headless host's snapshots) and
// compared: a capture may repeat each pixel across and each row down (DOSBox writes 640 x 400
// for a 200-line mode), so it is compared at the snapshot's own size.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dosbox_test {

struct ScreenPicture {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgb;  // three bytes a pixel, row by row
};

std::optional<ScreenPicture> read_screen_picture(const std::filesystem::path& file);

struct PictureDifference {
  bool comparable = false;  // false when the capture is no whole multiple of the snapshot
  uint32_t differing_pixels = 0;
  std::string first;        // "(x,y) capture RRGGBB, snapshot RRGGBB"
};

// The capture at the snapshot's size (every sx-th pixel of every sy-th row) against the snapshot.
PictureDifference compare_capture(const ScreenPicture& capture, const ScreenPicture& snapshot);

}  // namespace dosbox_test
