// The EGA/VGA registers the 16-colour primitives program: the graphics controller (index 3CEh,
// data 3CFh) and the sequencer's map mask (index 3C4h, register 2).
#pragma once
#include <cstdint>

#include "services/constants.h"
#include "services/ports.h"

enum class GraphicsReg : uint8_t {
  set_reset = 0,
  enable_set_reset = 1,
  color_compare = 2,
  data_rotate = 3,       // function select (bits 3-4) and rotate count; 0 = replace, no rotation
  read_map_select = 4,
  mode = 5,              // bits 0-1 write mode, bit 3 read mode
  misc = 6,
  color_dont_care = 7,
  bit_mask = 8,
};

namespace graphics_mode {
constexpr uint8_t write0_read0 = 0x00;
constexpr uint8_t write2 = 0x02;
constexpr uint8_t write0_read1 = 0x08;
}  // namespace graphics_mode

constexpr uint8_t sequencer_map_mask = 2;
constexpr uint8_t all_planes = 0x0F;
constexpr uint8_t function_replace = 0x00;

inline void set_graphics_reg(GraphicsReg reg, uint8_t value) {
  pc::outpw(pc::port::graphics_index, static_cast<uint16_t>(static_cast<uint8_t>(reg) | (value << 8)));
}

inline void set_map_mask(uint8_t planes) {
  pc::outpw(pc::port::sequencer_index, static_cast<uint16_t>(sequencer_map_mask | (planes << 8)));
}
