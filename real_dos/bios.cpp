// The BIOS services of the DOS build: the video BIOS (interrupt 10h), the keyboard BIOS
// (interrupt 16h) and the wait service (interrupt 15h), each one interrupt call.
#include "services/bios.h"

#include "real_dos/registers.h"

namespace pc {

using namespace dos;  // the registers and the interrupt call

// Turns each service into one software interrupt: the function number goes in AH with its
// arguments in the other registers, and results are picked out of the registers that come back. A
// mode passed as a plain byte leaves AH zero, which is the mode-set function.
void bios_set_video_mode(uint8_t mode) { interrupt(vector::video_bios, registers_with(mode)); }

void bios_set_cursor_type(uint8_t start_line, uint8_t end_line) {
  Registers r = registers_with(0x0100);
  r.ecx = make_word(start_line, end_line);
  interrupt(vector::video_bios, r);
}

void bios_set_cursor_position(uint8_t page, uint8_t row, uint8_t column) {
  Registers r = registers_with(0x0200);
  r.ebx = make_word(page, 0);
  r.edx = make_word(row, column);
  interrupt(vector::video_bios, r);
}

// Writes `count` copies from the cursor onward; the BIOS leaves the cursor where it was, so the
// caller moves it.
void bios_write_char_attr(uint8_t character, uint8_t page, uint8_t attribute, uint16_t count) {
  Registers r = registers_with(make_word(0x09, character));
  r.ebx = make_word(page, attribute);
  r.ecx = count;
  interrupt(vector::video_bios, r);
}

VideoState bios_get_video_state() {
  const Registers r = interrupt(vector::video_bios, registers_with(0x0F00));
  return VideoState{low_byte(r.eax), high_byte(r.eax), high_byte(r.ebx)};
}

void bios_set_palette_register(uint8_t reg, uint8_t value) {
  Registers r = registers_with(0x1000);
  r.ebx = make_word(value, reg);
  interrupt(vector::video_bios, r);
}

// BX and CX are loaded beforehand because a BIOS without this service leaves them alone: FFh
// coming back in BH then means no answer.
EgaInfo bios_ega_info() {
  Registers r = registers_with(0x1200);
  r.ebx = 0xFF10;
  r.ecx = 0xFFFF;
  r = interrupt(vector::video_bios, r);
  return EgaInfo{high_byte(r.ebx), low_byte(r.ebx), high_byte(r.ecx), low_byte(r.ecx)};
}

uint16_t bios_key_read() { return word(interrupt(vector::keyboard_bios, registers_with(0x0000)).eax); }

// A set zero flag means no key is waiting, and `key_word` is then left untouched. A key found here
// stays in the buffer until bios_key_read takes it.
bool bios_key_peek(uint16_t& key_word) {
  const Registers r = interrupt(vector::keyboard_bios, registers_with(0x0100));
  if ((r.flags & dos::flag::zero) != 0) return false;
  key_word = word(r.eax);
  return true;
}

uint8_t bios_shift_flags() { return low_byte(interrupt(vector::keyboard_bios, registers_with(0x0200)).eax); }

void bios_wait_us(uint32_t microseconds) {
  Registers r = registers_with(0x8600);
  // The wait is split across CX:DX: 100000 microseconds (186A0h) goes as 0001h and 86A0h.
  r.ecx = microseconds >> 16;
  r.edx = microseconds & 0xFFFF;
  interrupt(vector::wait_bios, r);
}

}  // namespace pc
