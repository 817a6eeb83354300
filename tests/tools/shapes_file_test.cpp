// The committed shapes file read back through its layout: size, offsets and every block header.
#include <gtest/gtest.h>

#include "support/data_files.h"
#include "support/flag_reading.h"
#include "tools/flags/shapes_layout.h"
#include "tools/imaging/image_block.h"

namespace data_tools {
namespace {

// Reads the shipped shapes file through shape_offsets and checks that the table, the block headers
// and the decoded pictures agree. header_of reads headers in place, while committed_shape decodes
// the flags and the quit picture in full. Tests that call header_of assert the file size first,
// because a subspan from an offset past the end is undefined. The last test judges the quit
// picture by its pixels alone.
class CommittedShapes : public ::testing::Test {
 protected:
  std::vector<std::uint8_t> shapes = testing::committed_file("shapes.qav");

  // The span runs from the picture's offset to the end of the file, so whether the block fits its
  // place is left to the caller. An unreadable header is recorded as a failure and replaced by a
  // default one, which lets the caller go on to the other pictures.
  ImageBlockHeader header_of(int picture) const {
    const auto header =
        read_image_block_header(std::span(shapes).subspan(shape_offsets[static_cast<std::size_t>(picture)]));
    EXPECT_TRUE(header.has_value()) << "picture " << picture;
    return header.value_or(ImageBlockHeader{});
  }
};

TEST_F(CommittedShapes, IsExactlyTheSizeOfTheOffsetTable) {
  ASSERT_EQ(shapes.size(), kShapesFileBytes);
  EXPECT_EQ(shape_offsets.back(), shapes.size());
}

TEST_F(CommittedShapes, EveryBlockFillsItsPlaceWithCleanPadding) {
  ASSERT_EQ(shapes.size(), kShapesFileBytes);
  for (int picture = 0; picture < kShapeCount; ++picture) {
    const ImageBlockHeader header = header_of(picture);
    // The table has a closing entry after the last picture, so that one has an end to subtract
    // from too. Equality with the header's size rules out both gaps and overlaps between
    // neighbours.
    const std::size_t place =
        shape_offsets[static_cast<std::size_t>(picture + 1)] - shape_offsets[static_cast<std::size_t>(picture)];
    EXPECT_EQ(header.block_bytes(kFourPlanes), place) << "picture " << picture;
    const auto block = std::span(shapes).subspan(shape_offsets[static_cast<std::size_t>(picture)], place);
    EXPECT_TRUE(padding_bits_clear(block, kFourPlanes)) << "picture " << picture;
    EXPECT_TRUE(decode_image_block(block).has_value()) << "picture " << picture;
  }
}

TEST_F(CommittedShapes, FlagHeadersAre30RowsOf8BytesAtMost61Wide) {
  ASSERT_EQ(shapes.size(), kShapesFileBytes);
  for (int letter = 0; letter < kLetterCount; ++letter) {
    const ImageBlockHeader header = header_of(kFirstFlagPicture + letter);
    const char name = static_cast<char>('A' + letter);
    EXPECT_EQ(header.height, 30) << name;
    EXPECT_EQ(header.bytes_per_row, 8) << name;
    // At eight pixels to a byte, 57 is the smallest width that needs the eighth byte; 56 would fit
    // in seven.
    EXPECT_GE(header.width(), 57) << name;
    EXPECT_LE(header.width(), kMaxFlagPictureWidth) << name << ": would run into the Messages slot frames";
    // Nothing is drawn beyond the width, so the slot frames at columns 61 and 62 stay clear.
    const auto picture = testing::committed_shape(shapes, kFirstFlagPicture + letter);
    ASSERT_TRUE(picture.has_value()) << name;
    EXPECT_EQ(picture->width(), header.width()) << name;
  }
}

TEST_F(CommittedShapes, QuitPictureAndSparesHaveTheirPlaneSizes) {
  ASSERT_EQ(shapes.size(), kShapesFileBytes);
  const ImageBlockHeader quit = header_of(kQuitPicture);
  EXPECT_EQ(quit.plane_bytes(), kQuitPicturePlaneBytes);
  EXPECT_LE(quit.width(), kQuitPictureMaxWidth) << "the dialog's text starts 52 pixels to the right";
  for (const int spare : kSparePictures) {
    EXPECT_EQ(header_of(spare).plane_bytes(), kSparePicturePlaneBytes) << "picture " << spare;
  }
}

TEST_F(CommittedShapes, QuitPictureBlendsIntoTheWhiteWindowAndReadsInTwoColours) {
  const auto picture = testing::committed_shape(shapes, kQuitPicture);
  ASSERT_TRUE(picture.has_value());
  // Its last column and row are white like the window around it.
  for (int y = 0; y < picture->height(); ++y) {
    EXPECT_EQ(picture->at(picture->width() - 1, y), 15) << "row " << y;
  }
  const IndexedImage view = two_colour_view(*picture);
  int dark = 0;
  for (int y = 0; y < view.height(); ++y) {
    for (int x = 0; x < view.width(); ++x) {
      dark += view.at(x, y) == 0 ? 1 : 0;
    }
  }
  const int pixels = view.width() * view.height();
  // Both bounds are strict and rounded down: of 1536 pixels, for example, 308 to 1227 must be
  // dark.
  EXPECT_GT(dark, pixels / 5) << "too little shows on the white window in two colours";
  EXPECT_LT(dark, pixels * 4 / 5);
}

}  // namespace
}  // namespace data_tools
