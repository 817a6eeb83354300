// The address space: RAM, display memory through the adapter, and the tick-count read hook.
#include "pc/memory.h"

#include "services/constants.h"
#include "pc/video/adapter.h"
#include <algorithm>
#include <new>

namespace pc {

Memory::Memory(VideoAdapter& adapter)
    : adapter_(adapter), bytes_(static_cast<uint8_t*>(std::calloc(size_bytes, 1))) {
  if (!bytes_) throw std::bad_alloc();
}

namespace {

// The pieces of [linear, linear + count) below the display, in it, between it and the ROM, and
// in the ROM, each handed to `part(start, count, kind)` in address order.
enum class Region { ram, display, rom };
template <typename Part>
void split_by_region(uint32_t linear, uint32_t count, Part part) {
  const uint32_t bounds[] = {Memory::display_start, Memory::display_end, Memory::rom_start, Memory::size_bytes};
  const Region kinds[] = {Region::ram, Region::display, Region::ram, Region::rom};
  const uint32_t end = linear + count;
  for (int i = 0; i < 4 && linear < end; ++i) {
    if (linear >= bounds[i]) continue;
    const uint32_t piece_end = end < bounds[i] ? end : bounds[i];
    part(linear, piece_end - linear, kinds[i]);
    linear = piece_end;
  }
}

}  // namespace

void Memory::fill(uint32_t linear, uint8_t value, uint32_t count) {
  split_by_region(linear, count, [&](uint32_t start, uint32_t n, Region kind) {
    if (kind == Region::display) adapter_.fill(start, value, n);
    else if (kind == Region::ram) std::fill_n(bytes_.get() + start, n, value);
  });
}

void Memory::write_block(uint32_t linear, const uint8_t* bytes, uint32_t count) {
  split_by_region(linear, count, [&](uint32_t start, uint32_t n, Region kind) {
    const uint8_t* from = bytes + (start - linear);
    if (kind == Region::display) adapter_.write_block(start, from, n);
    else if (kind == Region::ram) std::copy_n(from, n, bytes_.get() + start);
  });
}

void Memory::read_block(uint32_t linear, uint8_t* bytes, uint32_t count) {
  split_by_region(linear, count, [&](uint32_t start, uint32_t n, Region kind) {
    uint8_t* to = bytes + (start - linear);
    if (kind == Region::display) {
      adapter_.read_block(start, to, n);
    } else if (tick_hook_ && start < low_memory::tick_count + 4u && low_memory::tick_count < start + n) {
      for (uint32_t i = 0; i < n; ++i) to[i] = read8(start + i);  // each read of the tick count brought up to date
    } else {
      std::copy_n(bytes_.get() + start, n, to);
    }
  });
}

uint16_t Memory::read16(uint32_t linear) {
  // Each byte wraps by itself: a word at FFFFFh takes its high byte from address 0.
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
