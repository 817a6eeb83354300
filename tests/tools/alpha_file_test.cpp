// The committed alpha file read back through its layout, and the glyphs' look: bold strokes that
// suit the 5:12 pixel aspect, white glyphs for tinting, a distinct no-glyph mark.
#include <gtest/gtest.h>

#include <map>

#include "support/data_files.h"
#include "tools/alpha/alpha_layout.h"
#include "tools/imaging/image_block.h"

namespace data_tools {
namespace {

class CommittedAlpha : public ::testing::Test {
 protected:
  std::vector<std::uint8_t> alpha = testing::committed_file("alpha.qav");

  std::span<const std::uint8_t> block(int code) const {
    return std::span(alpha).subspan(glyph_offset(code), kGlyphBlockBytes);
  }

  IndexedImage glyph(int code) const {
    const auto image = decode_image_block(block(code));
    EXPECT_TRUE(image.has_value()) << "code " << code;
    return image.value_or(IndexedImage(kGlyphSize, kGlyphSize));
  }
};

int set_pixels(const IndexedImage& glyph) {
  int count = 0;
  for (int y = 0; y < glyph.height(); ++y) {
    for (int x = 0; x < glyph.width(); ++x) {
      count += glyph.at(x, y) != 0 ? 1 : 0;
    }
  }
  return count;
}

TEST_F(CommittedAlpha, HoldsSixtyGlyphBlocksOf16By16) {
  ASSERT_EQ(alpha.size(), kAlphaFileBytes);
  for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
    const auto header = read_image_block_header(block(code));
    ASSERT_TRUE(header.has_value()) << "code " << code;
    EXPECT_EQ(header->height, 16) << "code " << code;
    EXPECT_EQ(header->bytes_per_row, 2) << "code " << code;
    EXPECT_EQ(header->last_byte_mask, 0xFF) << "code " << code;
    EXPECT_EQ(header->block_bytes(kFourPlanes), kGlyphBlockBytes);
  }
}

TEST_F(CommittedAlpha, AllFourPlanesOfEveryGlyphAreEqual) {
  ASSERT_EQ(alpha.size(), kAlphaFileBytes);
  constexpr std::size_t kPlaneBytes = 32;
  for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
    const auto bytes = block(code);
    const auto intensity = bytes.subspan(kImageBlockHeaderBytes, kPlaneBytes);
    for (std::size_t plane = 1; plane < 4; ++plane) {
      const auto other = bytes.subspan(kImageBlockHeaderBytes + plane * kPlaneBytes, kPlaneBytes);
      EXPECT_TRUE(std::equal(intensity.begin(), intensity.end(), other.begin())) << "code " << code << " plane " << plane;
    }
  }
}

TEST_F(CommittedAlpha, SpaceIsBlankAndEveryOtherGlyphDrawsSomething) {
  ASSERT_EQ(alpha.size(), kAlphaFileBytes);
  EXPECT_EQ(set_pixels(glyph(' ')), 0);
  for (int code = kFirstGlyphCode + 1; code <= kLastGlyphCode; ++code) {
    EXPECT_GE(set_pixels(glyph(code)), 8) << static_cast<char>(code);
  }
}

TEST_F(CommittedAlpha, NoGlyphMarkIsUnlikeEveryCharacter) {
  ASSERT_EQ(alpha.size(), kAlphaFileBytes);
  const IndexedImage mark = glyph(kNoGlyphCode);
  for (int code = kFirstGlyphCode; code < kNoGlyphCode; ++code) {
    const IndexedImage other = glyph(code);
    int differing = 0;
    for (int y = 0; y < kGlyphSize; ++y) {
      for (int x = 0; x < kGlyphSize; ++x) {
        differing += (mark.at(x, y) != 0) != (other.at(x, y) != 0) ? 1 : 0;
      }
    }
    EXPECT_GT(differing, 60) << static_cast<char>(code);
  }
}

// Lengths of the runs of set pixels along rows (stroke widths of upright strokes) and along columns
// (stroke heights of level strokes), counted over the capitals and digits.
std::map<int, int> run_lengths(const IndexedImage& glyph, bool along_rows) {
  std::map<int, int> runs;
  const int lines = along_rows ? glyph.height() : glyph.width();
  for (int line = 0; line < lines; ++line) {
    int run = 0;
    for (int i = 0; i <= kGlyphSize; ++i) {
      const bool set = i < kGlyphSize && (along_rows ? glyph.at(i, line) : glyph.at(line, i)) != 0;
      if (set) {
        ++run;
      } else if (run > 0) {
        ++runs[run];
        run = 0;
      }
    }
  }
  return runs;
}

int most_common(const std::map<int, int>& runs) {
  int best = 0;
  int best_count = -1;
  for (const auto& [length, count] : runs) {
    if (count > best_count) {
      best = length;
      best_count = count;
    }
  }
  return best;
}

TEST_F(CommittedAlpha, StrokesAreBoldAndUprightOnesWiderInPixels) {
  ASSERT_EQ(alpha.size(), kAlphaFileBytes);
  std::map<int, int> across;
  std::map<int, int> down;
  for (int code = '0'; code <= 'Z'; ++code) {
    if (code > '9' && code < 'A') {
      continue;
    }
    const IndexedImage g = glyph(code);
    for (const auto& [length, count] : run_lengths(g, true)) {
      across[length] += count;
      EXPECT_GE(length, 2) << static_cast<char>(code) << ": a one-pixel upright stroke is too thin";
    }
    for (const auto& [length, count] : run_lengths(g, false)) {
      down[length] += count;
    }
  }
  // Level strokes are at least two rows high (the ends of diagonals may leave single rows), and a
  // pixel is 5/12 as wide as it is tall, so upright strokes need more pixels than level ones rows.
  EXPECT_GE(most_common(down), 2);
  EXPECT_GT(most_common(across), most_common(down));
}

}  // namespace
}  // namespace data_tools
