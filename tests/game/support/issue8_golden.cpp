// Golden-image comparison for the play-mode scenarios: PNG snapshots written by the headless
// host's writer, golden images read back with libpng.
#include "support/issue8_golden.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "host/headless/png_writer.h"

namespace game_test {

namespace {

namespace fs = std::filesystem;

// Checks a rendered frame against a golden PNG. The frame is first written out as a snapshot, so a
// failing test leaves a picture to look at. The golden file is then decoded to RGB bytes and
// compared with the frame in memory, not with the snapshot file. With SUITE_UPDATE_GOLDEN set to 1
// the frame is written over the golden file before that file is read.
struct Rgb {
  std::vector<uint8_t> bytes;  // three per pixel, row by row
  uint32_t width = 0;
  uint32_t height = 0;
};

// Gives nullopt both for a file that cannot be opened and for one that libpng cannot decode; the
// caller reports either as a missing golden image.
std::optional<Rgb> read_png(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  Rgb rgb;
  rgb.width = image.width;
  rgb.height = image.height;
  rgb.bytes.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.bytes.data(), 0, nullptr) == 0) return std::nullopt;
  return rgb;
}

// The pixels where the frame differs from the golden picture, as "(x,y)" texts, at most 8.
std::vector<std::string> differences_from(const pc::Frame& frame, const Rgb& golden) {
  std::vector<std::string> out;
  // The loops take their bounds from the frame but index the golden bytes, so the sizes have to
  // agree first.
  if (golden.width != static_cast<uint32_t>(frame.width) || golden.height != static_cast<uint32_t>(frame.height)) return {"size"};
  for (int y = 0; y < frame.height && out.size() < 8; ++y) {
    for (int x = 0; x < frame.width && out.size() < 8; ++x) {
      const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(frame.width) + static_cast<size_t>(x)) * 3;
      // Packs the three bytes as 0xRRGGBB to compare them with rgb_at in one step: 0x55, 0xFF,
      // 0x00 become 0x55FF00.
      const uint32_t expected = static_cast<uint32_t>(golden.bytes[at]) << 16 | static_cast<uint32_t>(golden.bytes[at + 1]) << 8 | golden.bytes[at + 2];
      if (frame.rgb_at(x, y) != expected) out.push_back("(" + std::to_string(x) + "," + std::to_string(y) + ")");
    }
  }
  return out;
}

}  // namespace

void expect_golden_frame(const pc::Frame& frame, const std::string& name) {
  const fs::path snapshot = fs::path(SUITE_BINARY_DIR) / "tests" / "game" / "snapshots" / (name + ".png");
  const fs::path golden = fs::path(SUITE_SOURCE_DIR) / "tests" / "game" / "golden" / (name + ".png");
  // Made from the file's parent path because the name may itself hold a folder, as in
  // "8/type_card".
  fs::create_directories(snapshot.parent_path());
  ASSERT_TRUE(host::write_png(frame, snapshot.string()));
  const char* update = std::getenv("SUITE_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    fs::create_directories(golden.parent_path());
    ASSERT_TRUE(host::write_png(frame, golden.string()));
  }
  const std::optional<Rgb> expected = read_png(golden);
  ASSERT_TRUE(expected.has_value()) << "no golden image " << golden;
  EXPECT_EQ(differences_from(frame, *expected), std::vector<std::string>{}) << name << ": see " << snapshot;
}

}  // namespace game_test
