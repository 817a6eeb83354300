// Reads and writes of EGA planar memory through the latches and the graphics controller.
#include "pc/video/ega_planes.h"

#include <cstddef>

namespace pc {

namespace {

constexpr uint8_t low_nibble = 0x0F;
constexpr uint8_t rotate_count_bits = 0x07;
constexpr uint8_t write_mode_bits = 0x03;
constexpr uint8_t read_mode_bit = 0x08;
constexpr uint8_t graphics_index_bits = 0x0F;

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
  for (uint8_t index = 0; index < graphics_register_count; ++index) update_graphics_mask(index);
  update_map_mask();
}

// Only the masks the written register drives are derived again: programs set the bit mask and
// set/reset for nearly every pixel they plot.
void EgaPlanes::update_graphics_mask(uint8_t index) {
  const uint8_t value = graphics_[index];
  switch (static_cast<GraphicsRegister>(index)) {
    case GraphicsRegister::set_reset: set_reset_ = expand_to_planes(value); break;
    case GraphicsRegister::enable_set_reset: enable_set_reset_ = expand_to_planes(value); break;
    case GraphicsRegister::color_compare: color_compare_ = expand_to_planes(value); break;
    case GraphicsRegister::data_rotate:
      rotate_count_ = value & rotate_count_bits;
      function_ = static_cast<LatchFunction>((value >> 3) & 3);
      break;
    case GraphicsRegister::read_map_select: read_plane_shift_ = static_cast<uint8_t>(8 * (value & 3)); break;
    case GraphicsRegister::mode:
      write_mode_ = value & write_mode_bits;
      read_mode_ = (value & read_mode_bit) ? 1 : 0;
      break;
    case GraphicsRegister::miscellaneous: break;
    case GraphicsRegister::color_dont_care: color_dont_care_ = expand_to_planes(value); break;
    case GraphicsRegister::bit_mask: bit_mask_ = replicate_to_planes(value); break;
  }
}

void EgaPlanes::update_map_mask() {
  map_mask_ = expand_to_planes(sequencer_[static_cast<std::size_t>(SequencerRegister::map_mask)]);
}

void EgaPlanes::set_graphics_register(uint8_t index, uint8_t value) {
  index &= graphics_index_bits;
  if (index >= graphics_register_count) return;
  graphics_[index] = value;
  update_graphics_mask(index);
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

uint8_t EgaPlanes::read(uint16_t offset) {
  latches_ = planes_[offset];
  if (read_mode_ == 0) return static_cast<uint8_t>(latches_ >> read_plane_shift_);
  // A bit differs where any plane that counts disagrees with colour compare.
  const uint32_t differ = (latches_ ^ color_compare_) & color_dont_care_;
  const uint32_t any = differ | (differ >> 8) | (differ >> 16) | (differ >> 24);
  return static_cast<uint8_t>(~any);
}

bool EgaPlanes::write(uint16_t offset, uint8_t value) {
  uint32_t result = 0;
  switch (write_mode_) {
    case 0: result = write_mode0(value); break;
    case 1: result = latches_; break;
    case 2: result = write_mode2(value); break;
    default: result = write_mode3(value); break;
  }
  uint32_t& word = planes_[offset];
  const uint32_t updated = (word & ~map_mask_) | (result & map_mask_);
  const bool changed = updated != word;
  word = updated;
  return changed;
}

uint8_t EgaPlanes::rotate(uint8_t value) const {
  if (rotate_count_ == 0) return value;
  return static_cast<uint8_t>((value >> rotate_count_) | (value << (8 - rotate_count_)));
}

uint32_t EgaPlanes::combine_with_latches(uint32_t data, uint32_t bit_mask) const {
  switch (function_) {
    case LatchFunction::replace: break;
    case LatchFunction::and_latch: data &= latches_; break;
    case LatchFunction::or_latch: data |= latches_; break;
    case LatchFunction::xor_latch: data ^= latches_; break;
  }
  return (data & bit_mask) | (latches_ & ~bit_mask);
}

// The rotated byte goes to every plane, except those whose set/reset is enabled, which take
// their set/reset bit in all eight pixels.
uint32_t EgaPlanes::write_mode0(uint8_t value) const {
  const uint32_t data = (replicate_to_planes(rotate(value)) & ~enable_set_reset_) | (set_reset_ & enable_set_reset_);
  return combine_with_latches(data, bit_mask_);
}

// The low four bits of the byte are a colour: plane p takes bit p in all eight pixels.
uint32_t EgaPlanes::write_mode2(uint8_t value) const {
  return combine_with_latches(expand_to_planes(value & low_nibble), bit_mask_);
}

// The set/reset colour, through a bit mask that is the rotated byte ANDed with the bit mask
// register (a VGA mode; an EGA leaves it undefined and gets the same here).
uint32_t EgaPlanes::write_mode3(uint8_t value) const {
  return combine_with_latches(set_reset_, replicate_to_planes(rotate(value)) & bit_mask_);
}

}  // namespace pc
