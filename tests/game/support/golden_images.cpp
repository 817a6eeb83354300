// Golden-image comparison for the game's tests: snapshots written by the headless host's PNG
// writer, golden images read back by the tests' one PNG reader.
#include "support/golden_images.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "host/headless/snapshot_png.h"

namespace game_test {

namespace fs = std::filesystem;

namespace {

using test_png::Picture;

// Compares screens with stored PNG images by RGB value. The two rgb_of overloads let one template
// take either a decoded picture or a live frame as the actual side. The golden checks first make
// sure of the snapshot, store it as the golden image when updating, and then compare in both
// cases, so an update also reads back what it stored. A failed ASSERT leaves just the function it
// stands in, so callers with more to do must look for fatal failures themselves.
uint32_t rgb_of(const Picture& picture, int x, int y) { return picture.rgb(x, y); }
uint32_t rgb_of(const pc::Frame& frame, int x, int y) { return frame.rgb_at(x, y); }

// The pixels where `actual` (a picture or a frame) differs from `expected`, as "(x,y)" texts, at
// most `limit` of them.
template <typename Shown>
std::vector<std::string> differences(const Shown& actual, const Picture& expected, size_t limit) {
  // The sizes must agree before the loops, which use the expected bounds for both sides.
  if (static_cast<int>(actual.width) != expected.width || static_cast<int>(actual.height) != expected.height) return {"size"};
  std::vector<std::string> out;
  for (int y = 0; y < expected.height && out.size() < limit; ++y) {
    for (int x = 0; x < expected.width && out.size() < limit; ++x) {
      if (rgb_of(actual, x, y) != expected.rgb(x, y)) out.push_back("(" + std::to_string(x) + "," + std::to_string(y) + ")");
    }
  }
  return out;
}

// Expects `actual` to match the golden image; `snapshot` is where to look at it.
template <typename Shown>
void expect_matches(const Shown& actual, const fs::path& golden, const std::string& name, const fs::path& snapshot) {
  const std::optional<Picture> expected = test_png::read_png(golden);
  // Returns when the image cannot be read, since the next line dereferences it.
  ASSERT_TRUE(expected.has_value()) << "no golden image " << golden;
  // Comparing the list itself with an empty one makes a failure print the first differing
  // positions.
  EXPECT_EQ(differences(actual, *expected, 8), std::vector<std::string>{}) << name << ": see " << snapshot;
}

}  // namespace

std::vector<std::string> picture_differences(const fs::path& a, const fs::path& b, size_t limit) {
  const std::optional<Picture> pa = test_png::read_png(a);
  const std::optional<Picture> pb = test_png::read_png(b);
  // When both files are unreadable, just the first is reported.
  if (!pa) return {"missing " + a.string()};
  if (!pb) return {"missing " + b.string()};
  return differences(*pa, *pb, limit);
}

bool updating_golden_images() {
  const char* update = std::getenv("SUITE_UPDATE_GOLDEN");
  // Values such as "0", "true" or an empty text leave updating off. The null test must come first,
  // because a std::string cannot be built from a null pointer.
  return update != nullptr && std::string(update) == "1";
}

void expect_golden_frame(const pc::Frame& frame, const std::string& name) {
  const fs::path snapshot = fs::path(SUITE_BINARY_DIR) / "tests" / "game" / "snapshots" / (name + ".png");
  const fs::path golden = fs::path(SUITE_SOURCE_DIR) / "tests" / "game" / "golden" / (name + ".png");
  // The parent path is created, not a fixed folder, because the name may itself contain a folder.
  fs::create_directories(snapshot.parent_path());
  std::string error;
  ASSERT_TRUE(host::write_png(frame, snapshot.string(), {}, error)) << error;
  if (updating_golden_images()) {
    fs::create_directories(golden.parent_path());
    ASSERT_TRUE(host::write_png(frame, golden.string(), {}, error)) << error;
  }
  expect_matches(frame, golden, name, snapshot);
}

void expect_snapshot_matches_golden(const fs::path& snapshot, const fs::path& golden_dir, const std::string& name) {
  // Checked before the update step, where copying a file that does not exist would throw.
  ASSERT_TRUE(fs::exists(snapshot)) << "no snapshot " << snapshot;
  const fs::path golden = golden_dir / (name + ".png");
  if (updating_golden_images()) {
    fs::create_directories(golden_dir);
    // Without overwrite_existing the copy would fail whenever a golden image is already there.
    fs::copy_file(snapshot, golden, fs::copy_options::overwrite_existing);
  }
  const std::optional<Picture> shot = test_png::read_png(snapshot);
  ASSERT_TRUE(shot.has_value()) << snapshot;
  expect_matches(*shot, golden, name, snapshot);
}

void expect_snapshot_matches_golden(const fs::path& snapshot, const PixelRect& rect, const fs::path& golden_dir,
                                    const std::string& name) {
  const std::optional<Picture> shot = test_png::read_png(snapshot);
  ASSERT_TRUE(shot.has_value()) << "no snapshot " << snapshot;
  const Picture part = test_png::crop(*shot, rect.x1, rect.y1, rect.x2, rect.y2);
  const fs::path golden = golden_dir / (name + ".png");
  if (updating_golden_images()) {
    fs::create_directories(golden_dir);
    // The stored image has the size of the cropped part, so changing the rectangle's size later
    // makes the comparison report "size" until the image is updated.
    ASSERT_TRUE(test_png::write_png(part, golden)) << golden;
  }
  expect_matches(part, golden, name, snapshot);
}

}  // namespace game_test
