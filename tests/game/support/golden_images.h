// Snapshots of the game's screens compared with reviewed golden images: PNG files read back
// (tests/support/png_picture.h) and compared pixel by pixel. With SUITE_UPDATE_GOLDEN=1 in the environment a snapshot
// first becomes its golden image: look at the snapshots before doing that.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pc/video/adapter.h"
#include "tests/support/png_picture.h"

namespace game_test {

// An inclusive rectangle of pixels.
struct PixelRect {
  int x1, y1, x2, y2;
};

// The pixels where the pictures differ, as "(x,y)" texts, at most `limit` of them; "missing a"
// or "missing b" when a file cannot be read, "size" when the sizes differ.
std::vector<std::string> picture_differences(const std::filesystem::path& a, const std::filesystem::path& b, size_t limit = 8);

// True when SUITE_UPDATE_GOLDEN=1 asks for the snapshots to become the golden images.
bool updating_golden_images();

// Writes the frame to <build>/tests/game/snapshots/<name>.png and expects it to match
// tests/game/golden/<name>.png pixel for pixel (name may hold a folder: "type_speed_messages/type_card").
void expect_golden_frame(const pc::Frame& frame, const std::string& name);

// Expects the snapshot file to match golden_dir/<name>.png pixel for pixel; when updating, the
// snapshot file is copied over the golden image.
void expect_snapshot_matches_golden(const std::filesystem::path& snapshot, const std::filesystem::path& golden_dir,
                                    const std::string& name);

// Expects the part `rect` of the snapshot to match golden_dir/<name>.png pixel for pixel; when
// updating, that part of the snapshot becomes the golden image.
void expect_snapshot_matches_golden(const std::filesystem::path& snapshot, const PixelRect& rect,
                                    const std::filesystem::path& golden_dir, const std::string& name);

}  // namespace game_test
