// The snapshot encoder: a frame read back from its PNG shows the frame's colours pixel for pixel,
// block for block, in the fewest bits a pixel that hold its colour indices.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "host/headless/snapshot_png.h"

namespace host {
namespace {

struct Decoded {
  bool ok = false;
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgb;
};

Decoded decode(const std::vector<uint8_t>& bytes) {
  Decoded decoded;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) return decoded;
  image.format = PNG_FORMAT_RGB;
  decoded.rgb.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr) == 0) return decoded;
  decoded.ok = true;
  decoded.width = image.width;
  decoded.height = image.height;
  return decoded;
}

struct EncodeCase {
  std::string name;
  uint16_t width;
  uint8_t top_index;  // indices drawn from 0 to this, with stray high bits in some
  PixelBlock block;
  int bit_depth;      // what the PNG's header must say
};

TEST(SnapshotPng, APictureReadsBackAsTheFrameShowsIt) {
  const EncodeCase cases[] = {
      {"two_colours_wide", 640, 1, {1, 1}, 1},
      {"four_colours_narrow", 320, 3, {1, 1}, 2},
      {"sixteen_colours", 640, 15, {1, 1}, 4},
      {"one_colour", 640, 0, {1, 1}, 1},
      {"four_colours_as_4x3_blocks", 320, 3, {5, 6}, 2},
      {"two_colours_as_4x3_blocks", 640, 1, {5, 12}, 1},
      {"sixteen_colours_as_wide_blocks", 640, 15, {3, 1}, 4},
  };
  std::mt19937 random(27);
  for (const EncodeCase& c : cases) {
    pc::Frame frame;
    frame.width = c.width;
    for (size_t i = 0; i < frame.palette.size(); ++i) frame.palette[i] = static_cast<uint32_t>(random()) & 0xFFFFFFu;
    std::uniform_int_distribution<int> index(0, c.top_index);
    for (size_t i = 0; i < static_cast<size_t>(frame.width) * frame.height; ++i) {
      // Bits above the low four never show (the display takes an index's low four bits).
      const int stray = (i % 97 == 0) ? 0x30 : 0;
      frame.index[i] = static_cast<uint8_t>(index(random) | stray);
    }
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(encode_png(frame, PngShape{c.block}, bytes)) << c.name;
    ASSERT_GT(bytes.size(), 29u) << c.name;
    EXPECT_EQ(bytes[24], c.bit_depth) << c.name << ": bits a pixel";
    EXPECT_EQ(bytes[25], PNG_COLOR_TYPE_PALETTE) << c.name;
    const Decoded decoded = decode(bytes);
    ASSERT_TRUE(decoded.ok) << c.name;
    ASSERT_EQ(decoded.width, static_cast<uint32_t>(frame.width * c.block.w)) << c.name;
    ASSERT_EQ(decoded.height, static_cast<uint32_t>(frame.height * c.block.h)) << c.name;
    size_t differing = 0;
    for (uint32_t y = 0; y < decoded.height; ++y) {
      for (uint32_t x = 0; x < decoded.width; ++x) {
        const size_t at = (static_cast<size_t>(y) * decoded.width + x) * 3;
        const uint32_t shown = static_cast<uint32_t>(decoded.rgb[at]) << 16 | static_cast<uint32_t>(decoded.rgb[at + 1]) << 8 |
                               decoded.rgb[at + 2];
        if (shown != frame.rgb_at(static_cast<int>(x) / c.block.w, static_cast<int>(y) / c.block.h)) ++differing;
      }
    }
    EXPECT_EQ(differing, 0u) << c.name;
  }
}

}  // namespace
}  // namespace host
