// The planar display memory of the 16-colour mode on EGA and VGA: four 64 KiB planes held as one
// 32-bit word per address (byte p of a word is plane p), the four latches, and the graphics
// controller and sequencer registers that steer every read and write. Register values are
// turned into 32-bit masks when they are written, so a byte access is a few logic operations.
#pragma once
#include <array>
#include <cstdint>

namespace pc {

// Graphics controller registers (index at port 3CEh, data at 3CFh).
enum class GraphicsRegister : uint8_t {
  set_reset = 0,
  enable_set_reset = 1,
  color_compare = 2,
  data_rotate = 3,  // bits 0-2 rotate count, bits 3-4 function select
  read_map_select = 4,
  mode = 5,         // bits 0-1 write mode, bit 3 read mode
  miscellaneous = 6,
  color_dont_care = 7,
  bit_mask = 8,
};
constexpr int graphics_register_count = 9;
constexpr uint8_t graphics_index_bits = 0x0F;  // the index register's bits the controller decodes
namespace graphics_bits {
constexpr uint8_t rotate_count = 0x07;  // in data_rotate
constexpr uint8_t write_mode = 0x03;    // in mode
constexpr uint8_t read_mode = 0x08;     // in mode
}  // namespace graphics_bits

// Sequencer registers (index at port 3C4h, data at 3C5h); only the map mask steers memory here.
enum class SequencerRegister : uint8_t { reset = 0, clocking_mode = 1, map_mask = 2, character_map = 3, memory_mode = 4 };
constexpr int sequencer_register_count = 5;

// What function select combines the CPU data with the latches by, before the bit mask applies.
enum class LatchFunction : uint8_t { replace = 0, and_latch = 1, or_latch = 2, xor_latch = 3 };

// Each of the four low bits of `bits` widened to a whole plane byte (bit p to byte p).
constexpr uint32_t expand_to_planes(uint8_t bits) {
  // Bit p moved to the lowest bit of byte p, then each byte's bit spread over the byte.
  const uint32_t spread = (bits & 1u) | (bits & 2u) << 7 | (bits & 4u) << 14 | (bits & 8u) << 21;
  return spread * 0xFFu;
}

// The same byte in all four planes.
constexpr uint32_t replicate_to_planes(uint8_t byte) { return byte * 0x01010101u; }

class EgaPlanes {
 public:
  static constexpr uint32_t plane_bytes = 0x10000;
  static constexpr int plane_count = 4;

  EgaPlanes();

  // The registers as the BIOS leaves them after a mode set: write mode 0, read mode 0, function
  // replace without rotation, set/reset and its enable 0, colour don't care 0Fh, bit mask FFh,
  // map mask 0Fh.
  void reset_registers();
  void clear();

  // A CPU read: loads the latches from all four planes, then answers in the read mode (0: the
  // plane read map select names; 1: a bit set where the pixel matches colour compare in the
  // planes colour don't care selects).
  uint8_t read(uint16_t offset);
  // A CPU write in the current write mode, to the planes the map mask enables. True when any
  // plane byte changed.
  bool write(uint16_t offset, uint8_t value);

  void set_graphics_register(uint8_t index, uint8_t value);
  uint8_t graphics_register(uint8_t index) const;
  void set_sequencer_register(uint8_t index, uint8_t value);
  uint8_t sequencer_register(uint8_t index) const;

  uint32_t latches() const { return latches_; }
  // The four plane bytes at `offset`, byte p for plane p; used by the BIOS and the display.
  uint32_t planes_at(uint16_t offset) const { return planes_[offset]; }
  void set_planes_at(uint16_t offset, uint32_t planes) { planes_[offset] = planes; }

 private:
  uint32_t write_mode0(uint8_t value) const;
  uint32_t write_mode2(uint8_t value) const;
  uint32_t write_mode3(uint8_t value) const;
  uint32_t combine_with_latches(uint32_t data, uint32_t bit_mask) const;
  uint8_t rotate(uint8_t value) const;
  void recompute_masks();
  void update_map_mask();

  std::array<uint32_t, plane_bytes> planes_{};
  uint32_t latches_ = 0;
  std::array<uint8_t, graphics_register_count> graphics_{};
  std::array<uint8_t, sequencer_register_count> sequencer_{};

  // Masks derived from the registers, one byte per plane.
  uint32_t set_reset_ = 0;
  uint32_t enable_set_reset_ = 0;
  uint32_t color_compare_ = 0;
  uint32_t color_dont_care_ = 0;
  uint32_t bit_mask_ = 0;
  uint32_t map_mask_ = 0;
  uint8_t rotate_count_ = 0;
  LatchFunction function_ = LatchFunction::replace;
  uint8_t write_mode_ = 0;
  uint8_t read_mode_ = 0;
  uint8_t read_plane_shift_ = 0;
};

// Byte accesses, inline: every pixel a program draws takes one or two of them.

// Only the masks the written register drives are derived again: programs set the bit mask and
// set/reset for nearly every pixel they plot.
inline void EgaPlanes::set_graphics_register(uint8_t index, uint8_t value) {
  index &= graphics_index_bits;
  if (index >= graphics_register_count) return;
  graphics_[index] = value;
  switch (static_cast<GraphicsRegister>(index)) {
    case GraphicsRegister::set_reset: set_reset_ = expand_to_planes(value); break;
    case GraphicsRegister::enable_set_reset: enable_set_reset_ = expand_to_planes(value); break;
    case GraphicsRegister::color_compare: color_compare_ = expand_to_planes(value); break;
    case GraphicsRegister::data_rotate:
      rotate_count_ = value & graphics_bits::rotate_count;
      function_ = static_cast<LatchFunction>((value >> 3) & 3);
      break;
    case GraphicsRegister::read_map_select: read_plane_shift_ = static_cast<uint8_t>(8 * (value & 3)); break;
    case GraphicsRegister::mode:
      write_mode_ = value & graphics_bits::write_mode;
      read_mode_ = (value & graphics_bits::read_mode) ? 1 : 0;
      break;
    case GraphicsRegister::miscellaneous: break;
    case GraphicsRegister::color_dont_care: color_dont_care_ = expand_to_planes(value); break;
    case GraphicsRegister::bit_mask: bit_mask_ = replicate_to_planes(value); break;
  }
}

inline uint8_t EgaPlanes::read(uint16_t offset) {
  latches_ = planes_[offset];
  if (read_mode_ == 0) return static_cast<uint8_t>(latches_ >> read_plane_shift_);
  // A bit differs where any plane that counts disagrees with colour compare.
  const uint32_t differ = (latches_ ^ color_compare_) & color_dont_care_;
  const uint32_t any = differ | (differ >> 8) | (differ >> 16) | (differ >> 24);
  return static_cast<uint8_t>(~any);
}

inline bool EgaPlanes::write(uint16_t offset, uint8_t value) {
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

inline uint8_t EgaPlanes::rotate(uint8_t value) const {
  if (rotate_count_ == 0) return value;
  return static_cast<uint8_t>((value >> rotate_count_) | (value << (8 - rotate_count_)));
}

inline uint32_t EgaPlanes::combine_with_latches(uint32_t data, uint32_t bit_mask) const {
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
inline uint32_t EgaPlanes::write_mode0(uint8_t value) const {
  const uint32_t data = (replicate_to_planes(rotate(value)) & ~enable_set_reset_) | (set_reset_ & enable_set_reset_);
  return combine_with_latches(data, bit_mask_);
}

// The low four bits of the byte are a colour: plane p takes bit p in all eight pixels.
inline uint32_t EgaPlanes::write_mode2(uint8_t value) const {
  return combine_with_latches(expand_to_planes(static_cast<uint8_t>(value & 0x0F)), bit_mask_);
}

// The set/reset colour, through a bit mask that is the rotated byte ANDed with the bit mask
// register (a VGA mode; an EGA leaves it undefined and gets the same here).
inline uint32_t EgaPlanes::write_mode3(uint8_t value) const {
  return combine_with_latches(set_reset_, replicate_to_planes(rotate(value)) & bit_mask_);
}

}  // namespace pc
