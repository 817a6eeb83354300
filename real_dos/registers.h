// The processor's registers as a software interrupt takes and returns them, and the call that
// raises one (real_dos/interrupt.S). Every BIOS, DOS and mouse service of the DOS build goes through it.
#pragma once
#include <cstdint>

namespace dos {

// The interrupts the services call.
namespace vector {
constexpr uint8_t video_bios = 0x10;
constexpr uint8_t equipment_list = 0x11;
constexpr uint8_t wait_bios = 0x15;
constexpr uint8_t keyboard_bios = 0x16;
constexpr uint8_t dos_services = 0x21;
constexpr uint8_t mouse_driver = 0x33;
}  // namespace vector

namespace flag {
constexpr uint16_t carry = 0x0001;
constexpr uint16_t zero = 0x0040;
}  // namespace flag

struct Registers {
  uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0, esi = 0, edi = 0, ebp = 0;  // offsets 0-27
  uint16_t ds = 0, es = 0;                                                  // 28, 30
  uint16_t flags = 0;                                                       // 32: as returned
};
static_assert(sizeof(Registers) == 36, "real_dos/interrupt.S relies on this layout");

// The segment of the program's near data (DS = ES = SS).
inline uint16_t data_segment() {
  uint16_t segment;
  asm("movw %%ds, %0" : "=r"(segment));
  return segment;
}

// A record with DS and ES on the near data and AH:AL as given.
inline Registers registers_with(uint16_t ax) {
  Registers r;
  r.eax = ax;
  r.ds = r.es = data_segment();
  return r;
}

inline uint8_t high_byte(uint32_t reg) { return static_cast<uint8_t>(reg >> 8); }
inline uint8_t low_byte(uint32_t reg) { return static_cast<uint8_t>(reg); }
inline uint16_t word(uint32_t reg) { return static_cast<uint16_t>(reg); }
inline uint16_t make_word(uint8_t high, uint8_t low) { return static_cast<uint16_t>(high << 8 | low); }
// Near pointers are offsets into the data segment.
inline uint16_t near_offset(const void* p) { return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(p)); }

}  // namespace dos

extern "C" void call_interrupt(uint32_t number, dos::Registers* r);

namespace dos {

inline Registers interrupt(uint8_t number, Registers r) {
  call_interrupt(number, &r);
  return r;
}

// For DOS functions: the error number in AX when the carry flag is set, otherwise 0.
inline uint16_t dos_result(const Registers& r) { return (r.flags & flag::carry) != 0 ? word(r.eax) : 0; }

}  // namespace dos
