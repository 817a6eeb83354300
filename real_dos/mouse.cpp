// The mouse driver's services in the DOS build (interrupt 33h).
#include "services/mouse.h"

#include "real_dos/registers.h"

namespace pc {

using namespace dos;  // the registers and the interrupt call

namespace {
// The number in AX picks the driver function, and results are read from the low words of the
// returned registers.
Registers mouse_call(uint16_t function) { return interrupt(vector::mouse_driver, registers_with(function)); }
// Reads the low word as two's complement, so FFFEh becomes -2, not 65534.
int16_t signed_word(uint32_t reg) { return static_cast<int16_t>(word(reg)); }
}  // namespace

uint16_t mouse_reset(uint16_t& buttons) {
  const Registers r = mouse_call(0);
  buttons = word(r.ebx);
  return word(r.eax);
}

void mouse_show() { mouse_call(1); }

void mouse_hide() { mouse_call(2); }

MouseState mouse_get_state() {
  const Registers r = mouse_call(3);
  return MouseState{word(r.ebx), signed_word(r.ecx), signed_word(r.edx)};
}

void mouse_set_position(int16_t x, int16_t y) {
  Registers r = registers_with(4);
  // The cast keeps a negative coordinate out of the upper half of ECX: -1 becomes 0000FFFFh.
  r.ecx = static_cast<uint16_t>(x);
  r.edx = static_cast<uint16_t>(y);
  interrupt(vector::mouse_driver, r);
}

void mouse_set_graphics_pointer(int16_t hot_x, int16_t hot_y, const uint16_t* masks32) {
  Registers r = registers_with(9);
  r.ebx = static_cast<uint16_t>(hot_x);
  r.ecx = static_cast<uint16_t>(hot_y);
  // The driver reads the masks at ES:DX; registers_with set ES to the near data, so masks32 must
  // lie there.
  r.edx = near_offset(masks32);
  interrupt(vector::mouse_driver, r);
}

MouseMotion mouse_get_motion() {
  const Registers r = mouse_call(0x0B);
  return MouseMotion{signed_word(r.ecx), signed_word(r.edx)};
}

}  // namespace pc
