// The real-mode address space: 1 MiB of bytes, with display memory routed to the adapter and
// reads of the BIOS tick count brought up to date from the machine's clock first.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>

#include "services/constants.h"
#include "pc/video/adapter.h"

namespace pc {

class Memory {
 public:
  static constexpr uint32_t size_bytes = 1u << 20;
  static constexpr uint32_t display_start = 0xA0000;  // A0000h-BFFFFh: the adapter's
  static constexpr uint32_t display_end = 0xC0000;
  static constexpr uint32_t rom_start = 0xF0000;      // writes from here on are lost

  explicit Memory(VideoAdapter& adapter);

  // Inline: a program's every byte access takes one of them.
  uint8_t read8(uint32_t linear);
  void write8(uint32_t linear, uint8_t value);
  // `count` bytes from `linear` on (a range inside the address space), stored as that many
  // write8 calls would store them, the display's share in one call to the adapter: `value`
  // each, or the bytes at `bytes`.
  void fill(uint32_t linear, uint8_t value, uint32_t count);
  void write_block(uint32_t linear, const uint8_t* bytes, uint32_t count);
  // `count` bytes from `linear` on into `bytes`, read as that many read8 calls would read them.
  void read_block(uint32_t linear, uint8_t* bytes, uint32_t count);
  uint16_t read16(uint32_t linear);
  void write16(uint32_t linear, uint16_t value);
  uint32_t read32(uint32_t linear);
  void write32(uint32_t linear, uint32_t value);

  // Plain RAM access that bypasses the adapter and the tick hook: for the machine's own BIOS
  // and DOS bookkeeping (interrupt table, BIOS data area, arena headers).
  uint8_t* raw() { return bytes_.get(); }

  // Called before a program reads the tick count (0000:046C-046F).
  void set_tick_hook(std::function<void()> hook) { tick_hook_ = std::move(hook); }

 private:
  VideoAdapter& adapter_;
  // Zeroed by the system page by page as the programs first touch it: a run reaches a small part
  // of the megabyte, and clearing all of it up front cost more than the run's other start-up.
  struct FreeBytes {
    void operator()(uint8_t* bytes) const { std::free(bytes); }
  };
  std::unique_ptr<uint8_t[], FreeBytes> bytes_;
  std::function<void()> tick_hook_;
};

inline uint8_t Memory::read8(uint32_t linear) {
  linear &= size_bytes - 1;
  if (linear - display_start < display_end - display_start) {
    return adapter_.read(linear);  // an empty bus where the adapter does not answer
  }
  if (linear - low_memory::tick_count < 4u && tick_hook_) tick_hook_();
  return bytes_[linear];
}

inline void Memory::write8(uint32_t linear, uint8_t value) {
  linear &= size_bytes - 1;
  if (linear - display_start < display_end - display_start) {
    adapter_.write(linear, value);  // lost where the adapter does not answer
    return;
  }
  if (linear >= rom_start) return;
  bytes_[linear] = value;
}

}  // namespace pc
