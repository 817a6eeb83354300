// Reading snapshots back with libpng and comparing them.
#include "support/issue9_snapshots.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace game_test {

namespace fs = std::filesystem;

// Reads PNG snapshots into RGB pictures, cuts rectangles out of them and compares them pixel by
// pixel. expect_snapshot_matches_golden ties these steps together: it decodes the snapshot, crops
// it, stores the part as the golden image when SUITE_UPDATE_GOLDEN is 1, and compares the part
// with the golden file. picture_differences compares two whole files without golden images. An
// unreadable file is passed on as nullopt, and the callers turn it into a message.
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

// The bytes must hold width * height * 3 values: the row stride of 0 tells libpng that the rows
// follow each other without padding.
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
  // The rectangle includes its last row and column, hence the - 1 here and the + 1 in the sizes
  // below. In a 640 by 350 picture, {600, 340, 700, 400} is cut to 600..639 and 340..349, a part
  // of 40 by 10.
  const int x1 = std::max(rect.x1, 0), y1 = std::max(rect.y1, 0);
  const int x2 = std::min(rect.x2, static_cast<int>(picture.width) - 1), y2 = std::min(rect.y2, static_cast<int>(picture.height) - 1);
  // A rectangle wholly outside the picture gives an empty picture of size 0 by 0.
  if (x2 < x1 || y2 < y1) return out;
  out.width = static_cast<uint32_t>(x2 - x1 + 1);
  out.height = static_cast<uint32_t>(y2 - y1 + 1);
  for (int y = y1; y <= y2; ++y) {
    // Start of the part's row within the full picture: the stride is the full width, while only
    // the part's width is copied.
    const auto row = picture.bytes.begin() + static_cast<std::ptrdiff_t>((static_cast<size_t>(y) * picture.width + static_cast<size_t>(x1)) * 3);
    out.bytes.insert(out.bytes.end(), row, row + static_cast<std::ptrdiff_t>(out.width * 3));
  }
  return out;
}

namespace {
// Both loops stop as soon as the list holds `limit` entries, so badly differing pictures still
// give a short message. A limit of 0 reports no pixels at all, only a difference in size.
std::vector<std::string> differences(const RgbPicture& a, const RgbPicture& b, size_t limit) {
  if (a.width != b.width || a.height != b.height) return {"size"};
  std::vector<std::string> out;
  for (uint32_t y = 0; y < a.height && out.size() < limit; ++y) {
    for (uint32_t x = 0; x < a.width && out.size() < limit; ++x) {
      const size_t at = (static_cast<size_t>(y) * a.width + x) * 3;
      if (!std::equal(a.bytes.begin() + static_cast<std::ptrdiff_t>(at), a.bytes.begin() + static_cast<std::ptrdiff_t>(at + 3),
                      b.bytes.begin() + static_cast<std::ptrdiff_t>(at))) {
        out.push_back("(" + std::to_string(x) + "," + std::to_string(y) + ")");
      }
    }
  }
  return out;
}
}  // namespace

std::vector<std::string> picture_differences(const fs::path& a, const fs::path& b, size_t limit) {
  const std::optional<RgbPicture> pa = read_png_picture(a);
  const std::optional<RgbPicture> pb = read_png_picture(b);
  // The first file is checked first, so when both are unreadable only `a` is named.
  if (!pa) return {"missing " + a.string()};
  if (!pb) return {"missing " + b.string()};
  return differences(*pa, *pb, limit);
}

void expect_snapshot_matches_golden(const fs::path& snapshot, const PixelRect& rect, const fs::path& golden_dir,
                                    const std::string& name) {
  const std::optional<RgbPicture> shot = read_png_picture(snapshot);
  ASSERT_TRUE(shot.has_value()) << "no snapshot " << snapshot;
  // The golden file holds only the cropped part, so changing the rectangle's size makes the
  // comparison report "size" until the golden image is updated.
  const RgbPicture part = crop(*shot, rect);
  const fs::path golden = golden_dir / (name + ".png");
  const char* update = std::getenv("SUITE_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    fs::create_directories(golden_dir);
    ASSERT_TRUE(write_png_picture(part, golden)) << golden;
  }
  const std::optional<RgbPicture> expected = read_png_picture(golden);
  ASSERT_TRUE(expected.has_value()) << "no golden image " << golden;
  EXPECT_EQ(differences(part, *expected, 8), std::vector<std::string>{}) << name << ": see " << snapshot;
}

}  // namespace game_test
