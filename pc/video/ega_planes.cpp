// The planar memory's registers: their values after a mode set, the masks derived from them, and
// reading them back.
#include "pc/video/ega_planes.h"

#include <cstddef>

namespace pc {

namespace {

// Power-on values of the registers a mode set leaves (the graphics mode's miscellaneous value
// maps 64 KiB at A000h).
constexpr std::array<uint8_t, graphics_register_count> graphics_defaults{0x00, 0x00, 0x00, 0x00, 0x00,
                                                                         0x00, 0x05, 0x0F, 0xFF};
constexpr std::array<uint8_t, sequencer_register_count> sequencer_defaults{0x03, 0x01, 0x0F, 0x00, 0x06};

}  // namespace

EgaPlanes::EgaPlanes() { reset_registers(); }

void EgaPlanes::reset_registers() {
  graphics_ = graphics_defaults;
  sequencer_ = sequencer_defaults;
  recompute_masks();
}

void EgaPlanes::clear() { planes_.fill(0); }

void EgaPlanes::recompute_masks() {
  for (uint8_t index = 0; index < graphics_register_count; ++index) set_graphics_register(index, graphics_[index]);
  update_map_mask();
}

void EgaPlanes::update_map_mask() {
  map_mask_ = expand_to_planes(sequencer_[static_cast<std::size_t>(SequencerRegister::map_mask)]);
}

uint8_t EgaPlanes::graphics_register(uint8_t index) const {
  index &= graphics_index_bits;
  return index < graphics_register_count ? graphics_[index] : 0xFF;
}

void EgaPlanes::set_sequencer_register(uint8_t index, uint8_t value) {
  if (index >= sequencer_register_count) return;
  sequencer_[index] = value;
  if (index == static_cast<uint8_t>(SequencerRegister::map_mask)) update_map_mask();
}

uint8_t EgaPlanes::sequencer_register(uint8_t index) const {
  return index < sequencer_register_count ? sequencer_[index] : 0xFF;
}

}  // namespace pc
