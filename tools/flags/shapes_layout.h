// Layout of the shapes file "shapes.qav": 29 four-plane pictures back to back at fixed offsets.
#pragma once

#include <array>
#include <cstddef>

namespace data_tools {

constexpr int kShapeCount = 29;          // picture 0, the flags A..Z as 1..26, pictures 27 and 28
constexpr int kQuitPicture = 0;
constexpr int kFirstFlagPicture = 1;
constexpr int kLetterCount = 26;
constexpr int kSparePictures[] = {27, 28};

constexpr std::size_t kShapesFileBytes = 25853;
constexpr std::size_t kQuitPicturePlaneBytes = 115;
constexpr std::size_t kFlagPlaneBytes = 240;
constexpr std::size_t kSparePicturePlaneBytes = 36;

// Where each picture starts, and (last entry) where the data ends.
constexpr std::array<std::size_t, kShapeCount + 1> shape_offsets = [] {
  std::array<std::size_t, kShapeCount + 1> offsets{};
  offsets[0] = 0;
  offsets[1] = 465;
  for (int n = 2; n <= kLetterCount + 1; ++n) {
    offsets[static_cast<std::size_t>(n)] = offsets[static_cast<std::size_t>(n - 1)] + 965;
  }
  offsets[28] = offsets[27] + 149;
  offsets[29] = offsets[28] + 149;
  return offsets;
}();
static_assert(shape_offsets[26] == 24590 && shape_offsets[27] == 25555 && shape_offsets[29] == kShapesFileBytes);

// A flag picture is 30 rows of 8 bytes. The drawn flag is 60 pixels wide (a 58 x 20 body inside a
// one-pixel outline), which keeps it clear of the two-pixel slot frames that the Messages mode draws
// over columns 61 and 62 of its 64-pixel cell. 58 x 20 pixels look like a flag of 6:5 (length to
// hoist) on the screen.
constexpr int kFlagPictureWidth = 60;
constexpr int kFlagPictureHeight = 30;
constexpr int kFlagBodyWidth = 58;
constexpr int kFlagBodyHeight = 20;
constexpr int kMaxFlagPictureWidth = 61;

// Picture 0 sits in the quit dialog at (228, 77), left of the text that starts at x = 280.
constexpr int kQuitPictureMaxWidth = 52;

}  // namespace data_tools
