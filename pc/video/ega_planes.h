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
  void update_graphics_mask(uint8_t index);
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

}  // namespace pc
