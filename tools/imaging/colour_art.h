// Pictures drawn as text art: one character per pixel, one string per row, read with a fixed legend.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "tools/imaging/palette.h"

namespace data_tools {

// The red of every red field in the game's pictures: a checkerboard of red (4) where x + y is even and
// light red (12) where it is odd. It blends to a signal red in 16 colours and shows as a mid-grey
// texture in the two-colour mode, apart from both the light and the dark colours.
constexpr std::uint8_t signal_red_at(int x, int y) {
  return (x + y) % 2 == 0 ? index_of(Colour::red) : index_of(Colour::light_red);
}

// Legend: '.' and 'K' black, 'B' blue, 'G' green, 'N' brown, 'L' light grey, 'D' dark grey,
// 'Y' yellow, 'W' white, 'R' signal red (the checkerboard above, by the pixel's position).
// Throws std::invalid_argument on an unknown character or rows of unequal length.
IndexedImage parse_colour_art(std::span<const std::string_view> rows);

}  // namespace data_tools
