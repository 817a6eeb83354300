// The `image_block` encoder and decoder that the shapes and alpha generators and their tests share.
#include <gtest/gtest.h>

#include <array>

#include "tools/imaging/image_block.h"

namespace data_tools {
namespace {

// Packs small pictures into blocks, unpacks them again and compares, and checks single bytes
// against values worked out by hand. A block is the height and the bytes per row, two bytes each
// with the low byte first, then the mask of the last byte, then the four planes one after another.
// pattern() varies the colour along rows and columns, so shifted pixels show up as differences.
IndexedImage pattern(int width, int height) {
  IndexedImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.at(x, y) = static_cast<std::uint8_t>((x * 7 + y * 3) % kPaletteSize);
    }
  }
  return image;
}

TEST(ImageBlockHeader, FieldsFollowTheWidth) {
  struct Case {
    int width;
    int bytes_per_row;
    std::uint8_t mask;
  };
  // The mask marks the bits in use in a row's last byte: width 12 takes 2 bytes with 4 bits left
  // for the second, hence 0xF0.
  constexpr std::array<Case, 7> kCases = {{
      {1, 1, 0x80}, {8, 1, 0xFF}, {9, 2, 0x80}, {12, 2, 0xF0}, {57, 8, 0x80}, {60, 8, 0xF0}, {61, 8, 0xF8},
  }};
  for (const Case& c : kCases) {
    const ImageBlockHeader header = header_for_size(c.width, 3);
    EXPECT_EQ(header.bytes_per_row, c.bytes_per_row) << "width " << c.width;
    EXPECT_EQ(header.last_byte_mask, c.mask) << "width " << c.width;
    EXPECT_EQ(header.width(), c.width);
    // Header plus four planes of three rows: width 12 gives 5 + 4 * 3 * 2 = 29 bytes.
    EXPECT_EQ(encode_image_block(pattern(c.width, 3)).size(), 5U + 4U * 3U * static_cast<std::size_t>(c.bytes_per_row));
  }
}

TEST(ImageBlock, RoundTripsEveryWidthWithClearPadding) {
  // Covers every count of used bits in the last byte, in rows of 1 to 9 bytes.
  for (int width = 1; width <= 70; ++width) {
    const IndexedImage image = pattern(width, 5);
    const std::vector<std::uint8_t> block = encode_image_block(image);
    EXPECT_TRUE(padding_bits_clear(block, kFourPlanes)) << "width " << width;
    const auto decoded = decode_image_block(block);
    ASSERT_TRUE(decoded.has_value()) << "width " << width;
    EXPECT_EQ(*decoded, image) << "width " << width;
  }
}

TEST(ImageBlock, PlanesAreStoredIntensityFirstAndLeftAligned) {
  IndexedImage image(9, 1, 0);
  image.at(0, 0) = 8;   // intensity only
  image.at(1, 0) = 4;   // red only
  image.at(2, 0) = 2;   // green only
  image.at(8, 0) = 1;   // blue only, first pixel of the second byte
  const std::vector<std::uint8_t> block = encode_image_block(image);
  // Five header bytes, then two bytes each for intensity, red, green and blue; pixel 0 is the top
  // bit.
  const std::vector<std::uint8_t> expected = {1, 0, 2, 0, 0x80, 0x80, 0x00, 0x40, 0x00, 0x20, 0x00, 0x00, 0x80};
  EXPECT_EQ(block, expected);
}

TEST(ImageBlock, RejectsMalformedBlocks) {
  const std::vector<std::uint8_t> good = encode_image_block(pattern(12, 2));
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  // A valid mask is an unbroken run of ones from bit 7, which 0x7F and 0xA0 are not. The last case
  // claims 65535 * 65535 * 4 bytes of planes but brings one.
  std::vector<Case> cases = {
      {"shorter than a header", {1, 0, 1, 0}},
      {"height 0", {0, 0, 1, 0, 0x80}},
      {"no bytes per row", {1, 0, 0, 0, 0x80}},
      {"mask 0", {1, 0, 1, 0, 0x00}},
      {"mask not from bit 7", {1, 0, 1, 0, 0x7F}},
      {"mask with a gap", {1, 0, 1, 0, 0xA0}},
      {"last plane cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
      {"huge height", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(decode_image_block(c.bytes).has_value()) << c.what;
  }
  std::vector<std::uint8_t> dirty = good;
  dirty[5 + 1] |= 0x01;  // a bit beyond the width in the first row's last byte
  EXPECT_FALSE(padding_bits_clear(dirty, kFourPlanes));
  EXPECT_TRUE(padding_bits_clear(good, kFourPlanes));
}

// Bit 8 alone decides, so 7 turns black although 8 turns white.
TEST(ImageBlock, TwoColourViewShowsTheIntensityPlaneOnly) {
  IndexedImage image(4, 1);
  image.at(0, 0) = 7;   // light grey: black in two colours
  image.at(1, 0) = 8;   // dark grey: white
  image.at(2, 0) = 12;  // light red: white
  image.at(3, 0) = 4;   // red: black
  const IndexedImage view = two_colour_view(image);
  EXPECT_EQ(view.at(0, 0), 0);
  EXPECT_EQ(view.at(1, 0), 15);
  EXPECT_EQ(view.at(2, 0), 15);
  EXPECT_EQ(view.at(3, 0), 0);
}

}  // namespace
}  // namespace data_tools
