// PNG files as the tests read and write them: one picture type, 0xAARRGGBB pixels, for snapshots,
// golden images and exported pictures alike (libpng's simplified reader; the suite's PNG writer).
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace test_png {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, rows from the top; 0xFF alpha in an opaque file

  uint32_t argb(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
  uint32_t rgb(int x, int y) const { return argb(x, y) & 0xFFFFFFu; }
  uint8_t alpha(int x, int y) const { return static_cast<uint8_t>(argb(x, y) >> 24); }
  bool operator==(const Picture&) const = default;
};

// The picture of a PNG file; nothing when it cannot be read or is no PNG.
std::optional<Picture> read_png(const std::filesystem::path& path);

// Writes the picture as an 8-bit RGB PNG (RGBA when a pixel is not opaque). False when it could
// not be written (whole or not at all).
bool write_png(const Picture& picture, const std::filesystem::path& path);

// The part of the picture inside the inclusive rectangle x1..x2, y1..y2 (cut to the picture).
Picture crop(const Picture& picture, int x1, int y1, int x2, int y2);

}  // namespace test_png
