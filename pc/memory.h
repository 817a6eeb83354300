// The real-mode address space: 1 MiB of bytes, with display memory routed to the adapter and
// reads of the BIOS tick count brought up to date from the machine's clock first.
#pragma once
#include <array>
#include <cstdint>
#include <functional>

namespace pc {

class VideoAdapter;

class Memory {
 public:
  static constexpr uint32_t size_bytes = 1u << 20;

  explicit Memory(VideoAdapter& adapter);

  uint8_t read8(uint32_t linear);
  void write8(uint32_t linear, uint8_t value);
  uint16_t read16(uint32_t linear);
  void write16(uint32_t linear, uint16_t value);
  uint32_t read32(uint32_t linear);
  void write32(uint32_t linear, uint32_t value);

  // Plain RAM access that bypasses the adapter and the tick hook: for the machine's own BIOS
  // and DOS bookkeeping (interrupt table, BIOS data area, arena headers).
  uint8_t* raw() { return bytes_.data(); }

  // Called before a program reads the tick count (0000:046C-046F).
  void set_tick_hook(std::function<void()> hook) { tick_hook_ = std::move(hook); }

 private:
  VideoAdapter& adapter_;
  std::array<uint8_t, size_bytes> bytes_{};
  std::function<void()> tick_hook_;
};

}  // namespace pc
