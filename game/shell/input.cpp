// Keyboard flush, the yes/no wait and the menu-key wait; each wait alternates between the
// keyboard and the mouse until it has its answer.
#include "game/shell/input.h"

#include "game/game_state.h"
#include "game/shell/mouse_input.h"
#include "game/sound/tones.h"
#include "services/dos.h"
#include "services/mouse.h"

namespace {
constexpr int16_t menu_item_spacing_y = 16;
constexpr int16_t menu_move_threshold_y = 30;

uint8_t menu_scan_code(uint8_t scan) {
  switch (scan) {
    case key::page_up:
    case key::left: return key::up;
    case key::page_down:
    case key::right: return key::down;
    default: return scan;
  }
}

// A click: the tone, then the wait for the button's release.
void take_click(uint16_t button) {
  tone(click_freq_hz, wait_click_duration);
  // Waiting for the release keeps one press from being read again by the next poll as a second
  // answer.
  wait_mouse_button_up(button);
}
}  // namespace

void flush_keyboard() {
  while (pc::dos_key_ready()) {
    // A 0 announces an extended key, so its scan code has to be read too; left behind, it would
    // pass for an ordinary character.
    if (pc::dos_read_key() == 0) (void)pc::dos_read_key();
  }
}

uint8_t wait_yes_no() {
  flush_keyboard();
  for (;;) {
    if (pc::dos_key_ready()) {
      const uint8_t c = pc::dos_read_key();
      if (c == 0) {
        (void)pc::dos_read_key();
        return key::no;
      }
      if (c == 'y' || c == 'Y') return key::yes;
      if (c == key::esc) return key::esc;
      return key::no;
    }
    if (mouse_present != 0) {
      const uint16_t buttons = pc::mouse_get_state().buttons;
      if ((buttons & pc::mouse_button::left) != 0) {
        take_click(pc::mouse_button::left);
        return key::yes;
      }
      if ((buttons & pc::mouse_button::right) != 0) {
        take_click(pc::mouse_button::right);
        return key::no;
      }
    }
  }
}

uint8_t menu_key(int16_t item) {
  // Item 0 gives 32 and item 2 gives 64, one spacing of 16 per item.
  const int16_t anchor = static_cast<int16_t>(menu_item_spacing_y * (item + 2));
  int16_t x0 = 0;
  int16_t y0 = 0;
  if (mouse_present != 0) {
    const pc::MouseState at = pc::mouse_get_state();
    x0 = at.x;
    y0 = at.y;
    // The pointer starts at the anchor so that its later y measures movement since this call
    // began; x is left as it was.
    pc::mouse_set_position(x0, anchor);
  }

  // Negative means no answer yet; the signed 16-bit type keeps every byte value usable as an
  // answer.
  int16_t answer = -1;
  while (answer < 0) {
    if (pc::dos_key_ready()) {
      const uint8_t c = pc::dos_read_key();
      if (c == 0) {
        answer = menu_scan_code(pc::dos_read_key());
        // Leaving the loop here skips the mouse poll, which could otherwise overwrite the key's
        // answer.
        break;
      }
      if (c == key::space || c == key::enter || c == key::esc) {
        answer = c;
        break;
      }
      // Ctrl-C answers unless the mouse below has an answer of its own in this same pass.
      if (c == key::ctrl_c) answer = key::ctrl_c;
    }
    if (mouse_present != 0) {
      const pc::MouseState state = pc::mouse_get_state();
      if ((state.buttons & pc::mouse_button::left) != 0) {
        take_click(pc::mouse_button::left);
        answer = key::enter;
      } else if ((state.buttons & pc::mouse_button::right) != 0) {
        take_click(pc::mouse_button::right);
        answer = key::esc;
      } else if (state.y > anchor + menu_move_threshold_y) {
        answer = key::down;
      } else if (state.y < anchor - menu_move_threshold_y) {
        answer = key::up;
      }
    }
  }

  // Puts back the position saved on entry, so successive calls do not leave the pointer at an
  // anchor; without a mouse, x0 and y0 were never read.
  if (mouse_present != 0) pc::mouse_set_position(x0, y0);
  return static_cast<uint8_t>(answer);
}
