// Palette register defaults per mode, their colours on a 200-line display, and CGA's colour sets.
#include "pc/video/palette.h"

namespace pc {

namespace {

// On a 200-line display the palette value's bit 4 stands for intensity.
constexpr uint8_t rgb_bits = 0x07;
constexpr uint8_t intensity_bit = 0x10;

constexpr PaletteRegisters sixteen_colour_defaults{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                                   0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
// Modes 4 and 5: pixel values 1-3 show light cyan, light magenta and white, as CGA's
// high-intensity colour set 1 does.
constexpr PaletteRegisters four_colour_defaults{0x00, 0x13, 0x15, 0x17, 0x02, 0x04, 0x06, 0x07,
                                                0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
// Mode 6: every set pixel shows white.
constexpr PaletteRegisters two_colour_defaults{0x00, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17,
                                               0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17};
// Monochrome text: attribute bit 3 is intensity, the others video on or off.
constexpr PaletteRegisters mono_text_defaults{0x00, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08,
                                              0x10, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18};

// CGA colour set 1 (cyan, magenta, white) and the set of mode 5, whose mode-control register
// selects cyan, red and white instead; both in high intensity as the BIOS sets them.
constexpr std::array<uint32_t, 4> cga_mode4_colours{black_rgb, 0x55FFFF, 0xFF55FF, 0xFFFFFF};
constexpr std::array<uint32_t, 4> cga_mode5_colours{black_rgb, 0x55FFFF, 0xFF5555, 0xFFFFFF};

}  // namespace

PaletteRegisters default_palette_registers(ModeLayout layout) {
  switch (layout) {
    case ModeLayout::cga_four_colour: return four_colour_defaults;
    case ModeLayout::cga_two_colour: return two_colour_defaults;
    case ModeLayout::mono_text: return mono_text_defaults;
    case ModeLayout::colour_text:
    case ModeLayout::planar16: return sixteen_colour_defaults;
  }
  return sixteen_colour_defaults;
}

uint32_t palette_register_rgb(uint8_t value) {
  const unsigned index = (value & rgb_bits) | ((value & intensity_bit) ? 8u : 0u);
  return standard_colours_rgb[index];
}

std::array<uint32_t, 4> cga_four_colours_rgb(uint8_t mode) {
  return mode == video_mode::cga_320x200x4_grey ? cga_mode5_colours : cga_mode4_colours;
}

}  // namespace pc
