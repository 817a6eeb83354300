// Snapshots of whole-game runs on the headless host, read back from their PNG files and compared
// pixel by pixel with each other and with reviewed golden images.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game_test {

struct RgbPicture {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> bytes;  // three a pixel, row by row
};

std::optional<RgbPicture> read_png_picture(const std::filesystem::path& path);
bool write_png_picture(const RgbPicture& picture, const std::filesystem::path& path);

// An inclusive rectangle of pixels.
struct PixelRect {
  int x1, y1, x2, y2;
};
// The part of the picture inside the rectangle (cut to the picture).
RgbPicture crop(const RgbPicture& picture, const PixelRect& rect);

// The pixels where the pictures differ, as "(x,y)" texts, at most `limit` of them; "missing a"
// or "missing b" when a file cannot be read, "size" when the sizes differ.
std::vector<std::string> picture_differences(const std::filesystem::path& a, const std::filesystem::path& b, size_t limit = 8);

// Checks the part `rect` of the snapshot against golden/<name>.png; with SUITE_UPDATE_GOLDEN=1
// in the environment that part of the snapshot first becomes the golden image.
void expect_snapshot_matches_golden(const std::filesystem::path& snapshot, const PixelRect& rect,
                                    const std::filesystem::path& golden_dir, const std::string& name);

}  // namespace game_test
