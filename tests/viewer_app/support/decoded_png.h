// A PNG file decoded to 8-bit RGB, for comparing snapshots with reviewed images.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace viewer_app_test {

struct Decoded {
  bool ok = false;
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes a pixel, rows from the top
};

Decoded DecodePng(const std::filesystem::path& file);

}  // namespace viewer_app_test
