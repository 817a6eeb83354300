// Golden-image comparison for the game's tests: snapshots written by the headless host's PNG
// writer, golden images read back with libpng.
#include "support/golden_images.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>

#include "host/headless/png_writer.h"

namespace game_test {

namespace fs = std::filesystem;

uint32_t RgbPicture::rgb_at(int x, int y) const {
  const size_t at = (static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 3;
  return static_cast<uint32_t>(bytes[at]) << 16 | static_cast<uint32_t>(bytes[at + 1]) << 8 | bytes[at + 2];
}

std::optional<RgbPicture> read_png_picture(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  RgbPicture picture;
  picture.width = image.width;
  picture.height = image.height;
  picture.bytes.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, picture.bytes.data(), 0, nullptr) == 0) return std::nullopt;
  return picture;
}

bool write_png_picture(const RgbPicture& picture, const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = picture.width;
  image.height = picture.height;
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, picture.bytes.data(), 0, nullptr) != 0;
}

RgbPicture crop(const RgbPicture& picture, const PixelRect& rect) {
  RgbPicture out;
  const int x1 = std::max(rect.x1, 0), y1 = std::max(rect.y1, 0);
  const int x2 = std::min(rect.x2, static_cast<int>(picture.width) - 1), y2 = std::min(rect.y2, static_cast<int>(picture.height) - 1);
  if (x2 < x1 || y2 < y1) return out;
  out.width = static_cast<uint32_t>(x2 - x1 + 1);
  out.height = static_cast<uint32_t>(y2 - y1 + 1);
  for (int y = y1; y <= y2; ++y) {
    const auto row = picture.bytes.begin() + static_cast<std::ptrdiff_t>((static_cast<size_t>(y) * picture.width + static_cast<size_t>(x1)) * 3);
    out.bytes.insert(out.bytes.end(), row, row + static_cast<std::ptrdiff_t>(out.width * 3));
  }
  return out;
}

namespace {

// The pixels where `actual` (a picture or a frame: width, height, rgb_at) differs from
// `expected`, as "(x,y)" texts, at most `limit` of them.
template <typename Picture>
std::vector<std::string> differences(const Picture& actual, const RgbPicture& expected, size_t limit) {
  if (static_cast<uint32_t>(actual.width) != expected.width || static_cast<uint32_t>(actual.height) != expected.height) return {"size"};
  std::vector<std::string> out;
  const int width = static_cast<int>(expected.width), height = static_cast<int>(expected.height);
  for (int y = 0; y < height && out.size() < limit; ++y) {
    for (int x = 0; x < width && out.size() < limit; ++x) {
      if (actual.rgb_at(x, y) != expected.rgb_at(x, y)) out.push_back("(" + std::to_string(x) + "," + std::to_string(y) + ")");
    }
  }
  return out;
}

// Expects `actual` to match the golden image; `snapshot` is where to look at it.
template <typename Picture>
void expect_matches(const Picture& actual, const fs::path& golden, const std::string& name, const fs::path& snapshot) {
  const std::optional<RgbPicture> expected = read_png_picture(golden);
  ASSERT_TRUE(expected.has_value()) << "no golden image " << golden;
  EXPECT_EQ(differences(actual, *expected, 8), std::vector<std::string>{}) << name << ": see " << snapshot;
}

}  // namespace

std::vector<std::string> picture_differences(const fs::path& a, const fs::path& b, size_t limit) {
  const std::optional<RgbPicture> pa = read_png_picture(a);
  const std::optional<RgbPicture> pb = read_png_picture(b);
  if (!pa) return {"missing " + a.string()};
  if (!pb) return {"missing " + b.string()};
  return differences(*pa, *pb, limit);
}

bool updating_golden_images() {
  const char* update = std::getenv("SUITE_UPDATE_GOLDEN");
  return update != nullptr && std::string(update) == "1";
}

void expect_golden_frame(const pc::Frame& frame, const std::string& name) {
  const fs::path snapshot = fs::path(SUITE_BINARY_DIR) / "tests" / "game" / "snapshots" / (name + ".png");
  const fs::path golden = fs::path(SUITE_SOURCE_DIR) / "tests" / "game" / "golden" / (name + ".png");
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
  ASSERT_TRUE(fs::exists(snapshot)) << "no snapshot " << snapshot;
  const fs::path golden = golden_dir / (name + ".png");
  if (updating_golden_images()) {
    fs::create_directories(golden_dir);
    fs::copy_file(snapshot, golden, fs::copy_options::overwrite_existing);
  }
  const std::optional<RgbPicture> shot = read_png_picture(snapshot);
  ASSERT_TRUE(shot.has_value()) << snapshot;
  expect_matches(*shot, golden, name, snapshot);
}

void expect_snapshot_matches_golden(const fs::path& snapshot, const PixelRect& rect, const fs::path& golden_dir,
                                    const std::string& name) {
  const std::optional<RgbPicture> shot = read_png_picture(snapshot);
  ASSERT_TRUE(shot.has_value()) << "no snapshot " << snapshot;
  const RgbPicture part = crop(*shot, rect);
  const fs::path golden = golden_dir / (name + ".png");
  if (updating_golden_images()) {
    fs::create_directories(golden_dir);
    ASSERT_TRUE(write_png_picture(part, golden)) << golden;
  }
  expect_matches(part, golden, name, snapshot);
}

}  // namespace game_test
