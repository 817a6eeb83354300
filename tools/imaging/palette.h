// The 16 colours of the game's palette: index names, the bit planes they light, and their RGB values.
#pragma once

#include <array>
#include <cstdint>

#include "tools/imaging/grid.h"

namespace data_tools {

// A picture of palette indices 0..15.
using IndexedImage = Grid<std::uint8_t>;

enum class Colour : std::uint8_t {
  black = 0,
  blue = 1,
  green = 2,
  cyan = 3,
  red = 4,
  magenta = 5,
  brown = 6,
  light_grey = 7,
  dark_grey = 8,
  light_blue = 9,
  light_green = 10,
  light_cyan = 11,
  light_red = 12,
  light_magenta = 13,
  yellow = 14,
  white = 15,
};

constexpr int kPaletteSize = 16;

constexpr std::uint8_t index_of(Colour colour) { return static_cast<std::uint8_t>(colour); }

// Bit 3 of a colour is the intensity plane, the only plane the two-colour mode shows.
constexpr std::uint8_t kIntensityBit = 0x08;

constexpr bool shows_white_in_two_colours(std::uint8_t colour) { return (colour & kIntensityBit) != 0; }

struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

constexpr std::array<Rgb, kPaletteSize> kPaletteRgb = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

}  // namespace data_tools
