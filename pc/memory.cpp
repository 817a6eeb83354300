// The address space: RAM, display memory through the adapter, and the tick-count read hook.
#include "pc/memory.h"

#include "services/constants.h"
#include "pc/video/adapter.h"

namespace pc {

namespace {
constexpr uint32_t mask20 = Memory::size_bytes - 1;
constexpr uint32_t display_start = 0xA0000;
constexpr uint32_t display_end = 0xC0000;
}  // namespace

Memory::Memory(VideoAdapter& adapter) : adapter_(adapter) {}

uint8_t Memory::read8(uint32_t linear) {
  linear &= mask20;
  if (linear >= display_start && linear < display_end) {
    return adapter_.read(linear);  // an empty bus where the adapter does not answer
  }
  if (linear >= low_memory::tick_count && linear < low_memory::tick_count + 4u && tick_hook_) {
    tick_hook_();
  }
  return bytes_[linear];
}

void Memory::write8(uint32_t linear, uint8_t value) {
  linear &= mask20;
  if (linear >= display_start && linear < display_end) {
    adapter_.write(linear, value);  // lost where the adapter does not answer
    return;
  }
  if (linear >= 0xF0000) return;  // ROM
  bytes_[linear] = value;
}

uint16_t Memory::read16(uint32_t linear) {
  return static_cast<uint16_t>(read8(linear) | (read8(linear + 1) << 8));
}

void Memory::write16(uint32_t linear, uint16_t value) {
  write8(linear, static_cast<uint8_t>(value));
  write8(linear + 1, static_cast<uint8_t>(value >> 8));
}

uint32_t Memory::read32(uint32_t linear) {
  return static_cast<uint32_t>(read16(linear)) | (static_cast<uint32_t>(read16(linear + 2)) << 16);
}

void Memory::write32(uint32_t linear, uint32_t value) {
  write16(linear, static_cast<uint16_t>(value));
  write16(linear + 2, static_cast<uint16_t>(value >> 16));
}

}  // namespace pc
