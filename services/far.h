// Far memory as a real-mode program sees it: segment:offset pointers into the machine's 1 MiB
// address space, and byte/word access through them. Display memory at A000h and B800h is reached
// the same way; the machine routes those addresses to the display adapter.
#pragma once
#include <cstdint>

namespace pc {

struct FarPtr {
  uint16_t seg = 0;
  uint16_t off = 0;
};

constexpr bool operator==(FarPtr a, FarPtr b) { return a.seg == b.seg && a.off == b.off; }

// A paragraph: the 16 bytes a segment number steps by, and the unit DOS allocates memory in.
constexpr uint16_t paragraph_bytes = 16;
// The paragraphs that hold `bytes` bytes (rounded up; 4096 for 65535 bytes).
constexpr uint16_t paragraphs_for_bytes(uint16_t bytes) {
  return static_cast<uint16_t>((static_cast<uint32_t>(bytes) + paragraph_bytes - 1) / paragraph_bytes);
}

// The 20-bit address of a far pointer (the address line A20 stays off, so it wraps at 1 MiB).
constexpr uint32_t linear_address(FarPtr p) {
  return ((static_cast<uint32_t>(p.seg) << 4) + p.off) & 0xFFFFFu;
}

// The pointer n bytes further on; like a real far pointer, only the offset moves.
constexpr FarPtr far_offset(FarPtr p, uint16_t n) {
  return FarPtr{p.seg, static_cast<uint16_t>(p.off + n)};
}

uint8_t peekb(FarPtr p);
void pokeb(FarPtr p, uint8_t value);
uint16_t peekw(FarPtr p);  // little-endian
void pokew(FarPtr p, uint16_t value);

// Block moves between near (program) memory and far memory, byte by byte in address order, so
// that display memory sees each access as the hardware would.
void far_read(FarPtr src, void* dst, uint16_t count);
void far_write(FarPtr dst, const void* src, uint16_t count);
void far_copy(FarPtr dst, FarPtr src, uint16_t count);
void far_fill(FarPtr dst, uint8_t value, uint16_t count);

}  // namespace pc
