// Mouse detection and start-up, the pointer, and the main-loop poll with its status-bar ranges.
#include "game/shell/mouse_input.h"

#include "game/game_state.h"
#include "game/sound/tones.h"
#include "services/dos.h"
#include "services/mouse.h"

// Settles whether a mouse can be used, then turns left presses into the main loop's key codes.
// start_mouse must run first, as it sets mouse_present; show_mouse and poll_mouse return at once
// while that is 0, so their callers need no check. poll_mouse stores the position of each look in
// mouse_x and mouse_y, and status_bar_answer turns the x of a press on the top bar into a code.
const std::array<uint16_t, 32> mouse_pointer_masks{
    // screen mask
    0x003F, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0F00,
    0x0FFF, 0x0FFF, 0x0FFF, 0x0FFF, 0x0FFF, 0x0FFF, 0x0FFF, 0x0FFF,
    // cursor mask
    0x0000, 0x7F80, 0x7F7E, 0x7F7E, 0x7F7E, 0x7F7E, 0x607E, 0x6000,
    0x6000, 0x6000, 0x6000, 0x6000, 0x6000, 0x6000, 0x6000, 0x0000,
};

namespace {
constexpr uint8_t mouse_interrupt = 0x33;
constexpr uint8_t iret_opcode = 0xCF;       // an empty vector points at a bare IRET
constexpr uint16_t driver_installed = 0xFFFF;  // the reset call's answer from a mouse driver
constexpr int16_t start_x = 16;
constexpr int16_t start_y = 5;
constexpr int16_t status_bar_bottom_y = 10;  // a press at y 10 or above is on the status bar

struct StatusEntry {
  int16_t below_x;  // first match wins: x less than this
  int16_t answer;
};
// The limits must ascend, since the first one above x wins. They are pixels, eight to a text
// column: 80 is column 10, where the next entry's text begins. An x of 100 fails x < 80, passes x
// < 160 and gives file.
constexpr StatusEntry status_entries[] = {
    {80, mouse_answer::help},
    {160, mouse_answer::file},
    {248, mouse_answer::sound},
    {350, mouse_answer::mode},
};
constexpr int16_t quit_after_x = 540;
constexpr int16_t credits_after_x = 370;
constexpr int16_t credits_before_x = 520;

int16_t status_bar_answer(int16_t x) {
  for (const StatusEntry& e : status_entries) {
    if (x < e.below_x) return e.answer;
  }
  if (x > quit_after_x) return mouse_answer::quit;
  if (x > credits_after_x && x < credits_before_x) return mouse_answer::credits;
  return mouse_answer::nothing;  // the gaps 350 to 370 and 520 to 540
}
}  // namespace

void detect_mouse() {
  const pc::FarPtr vector = pc::dos_get_vector(mouse_interrupt);
  // Tested before the peek, which through a null vector would read the interrupt table itself as
  // handler code.
  if (vector.seg == 0 && vector.off == 0) {
    mouse_present = 0;
  } else if (pc::peekb(vector) == iret_opcode) {
    mouse_present = 0;
  } else {
    mouse_present = -1;
  }
}

void start_mouse() {
  if (no_mouse == 1) {
    mouse_present = 0;
  } else {
    detect_mouse();
  }
  if (mouse_present == 0) return;
  // A vector that is neither empty nor a bare IRET may still lead to a stub with no driver
  // behind it (a resident program's placeholder, a PC whose mouse is switched off): only a
  // driver answers the reset with FFFFh. Without that answer the game is played by keys.
  uint16_t buttons = 0;
  if (pc::mouse_reset(buttons) != driver_installed) {
    mouse_present = 0;
    return;
  }
  pc::mouse_set_position(start_x, start_y);
}

void show_mouse(int16_t on) {
  if (mouse_present == 0) return;
  if (on == 1) {
    pc::mouse_set_graphics_pointer(mouse_hot_x, mouse_hot_y, mouse_pointer_masks.data());
    pc::mouse_show();
  } else {
    pc::mouse_hide();
  }
}

void wait_mouse_button_up(uint16_t button) {
  while ((pc::mouse_get_state().buttons & button) != 0) {
  }
}

int16_t poll_mouse() {
  if (mouse_present == 0) return mouse_answer::nothing;
  const pc::MouseState state = pc::mouse_get_state();
  mouse_x = state.x;
  mouse_y = state.y;
  if ((state.buttons & pc::mouse_button::left) == 0) return mouse_answer::nothing;
  tone(click_freq_hz, poll_click_duration);
  // Makes one press give one answer; without it the next pass would find the button still down and
  // answer again.
  wait_mouse_button_up(pc::mouse_button::left);
  if (mouse_y > status_bar_bottom_y) return mouse_answer::below_status_bar;
  return status_bar_answer(mouse_x);
}
