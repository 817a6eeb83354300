// The mouse driver (interrupt 33h) as a program calls it. A program must first find the driver
// through the interrupt vector 33h (services/dos.h dos_get_vector); with no driver these calls do nothing.
// Coordinates are the driver's: 0-639 across and 0-199 down in the 640 x 200 and 320 x 200 modes.
#pragma once
#include <cstdint>

namespace pc {

namespace mouse_button {
constexpr uint16_t left = 1;
constexpr uint16_t right = 2;
}  // namespace mouse_button

uint16_t mouse_reset(uint16_t& buttons);      // 0: FFFFh when installed; pointer hidden, centred
void mouse_show();                            // 1: visibility counter up (visible at 0)
void mouse_hide();                            // 2: visibility counter down
struct MouseState {
  uint16_t buttons;
  int16_t x;
  int16_t y;
};
MouseState mouse_get_state();                 // 3
void mouse_set_position(int16_t x, int16_t y);  // 4
// 9: 16 words of screen mask (ANDed) then 16 words of cursor mask (XORed), one word a row,
// most significant bit leftmost; the hot spot is where the position points.
void mouse_set_graphics_pointer(int16_t hot_x, int16_t hot_y, const uint16_t* masks32);
struct MouseMotion {
  int16_t dx;  // mickeys since the last call
  int16_t dy;
};
MouseMotion mouse_get_motion();               // 0Bh

}  // namespace pc
