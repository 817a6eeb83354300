// Preview sheets of the shipped pictures, composed as screen pictures of palette indices: all
// pictures of the shapes file labelled with their letters, and all glyphs with sample lines.
#pragma once

#include <cstdint>
#include <span>

#include "tools/imaging/palette.h"

namespace data_tools {

// The 26 flags in cells of 64 x 32 (as the Messages mode lays them out), each with its letter below
// it in large letters; then picture 0 in a window of the quit dialog's size and colours, and
// pictures 27 and 28. Pictures that do not decode are left out; labels are left out without a usable alpha file.
IndexedImage flag_sheet(std::span<const std::uint8_t> shapes, std::span<const std::uint8_t> alpha);

// A 640 x 200 screen: the 60 glyphs in a grid of framed cells, then sample lines laid out 16 pixels
// apart as the large-letter printer does, in several tints.
IndexedImage glyph_sheet(std::span<const std::uint8_t> alpha);

}  // namespace data_tools
