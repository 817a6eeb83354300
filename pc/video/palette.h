// The colours the adapter shows: the standard 16-colour set, the attribute controller's palette
// registers as the EGA and VGA BIOS load them at a mode set, and the fixed colour sets of CGA.
#pragma once
#include <array>
#include <cstdint>

#include "pc/video/video_modes.h"

namespace pc {

// 0x00RRGGBB of colour indices 0-15: black, blue, green, cyan, red, magenta, brown, light grey,
// dark grey, light blue, light green, light cyan, light red, light magenta, yellow, white.
constexpr std::array<uint32_t, 16> standard_colours_rgb{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
constexpr uint32_t black_rgb = 0x000000;
constexpr uint32_t white_rgb = 0xFFFFFF;

constexpr int palette_register_count = 16;
constexpr uint8_t overscan_register = 0x11;
constexpr uint8_t palette_value_mask = 0x3F;  // six bits: r g b R G B
using PaletteRegisters = std::array<uint8_t, palette_register_count>;

// The palette registers an EGA or VGA BIOS loads when it sets a mode of `layout`.
PaletteRegisters default_palette_registers(ModeLayout layout);

// The colour a palette register value shows on a 200-line display, where bits 0-2 are blue,
// green and red and bit 4 is the intensity.
uint32_t palette_register_rgb(uint8_t value);

// The four colours of a CGA (or MCGA) in mode 4 or 5 as its BIOS leaves the colour-select
// register: black background, then the high-intensity colour set of the mode.
std::array<uint32_t, 4> cga_four_colours_rgb(uint8_t mode);

}  // namespace pc
