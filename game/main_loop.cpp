// The main loop's passes: reading the key, reducing it, handing it on, and turning a click into
// the same key codes.
#include "game/main_loop.h"

#include "game/modes/look_mode.h"
#include "game/modes/messages_mode.h"
#include "game/modes/speed_test.h"
#include "game/modes/type_mode.h"
#include "game/shell/function_key_menus.h"
#include "game/game_state.h"
#include "game/shell/input.h"
#include "game/shell/mouse_input.h"
#include "services/dos.h"

namespace {
constexpr uint8_t lower_case_from = 97;
constexpr uint8_t case_offset = 32;

// The Messages mode's prompt area: a left click inside it counts as the space bar.
constexpr int16_t prompt_left_x = 92;
constexpr int16_t prompt_right_x = 550;
constexpr int16_t prompt_top_y = 87;
constexpr int16_t prompt_bottom_y = 115;

// The edges themselves are outside: x 93 to 549 and y 88 to 114 count.
bool in_prompt_area(int16_t x, int16_t y) {
  return x > prompt_left_x && x < prompt_right_x && y > prompt_top_y && y < prompt_bottom_y;
}

bool is_function_key(uint8_t scan) { return scan >= key::f1 && scan <= key::f10; }
}  // namespace

// The highest result is 255 - 32 = 223, so a typed character never looks like no_key. Codes above
// the letters move too: 123 becomes 91.
uint8_t reduce_key_code(uint8_t c) {
  return c >= lower_case_from ? static_cast<uint8_t>(c - case_offset) : c;
}

void dispatch_key(uint8_t key) {
  switch (play_mode) {
    case 0: look_tick(key); break;
    case 1: type_tick(key); break;
    case 2: speed_tick(key); break;
    case 3: messages_tick(key); break;
    default: break;
  }
}

int16_t main_loop_pass() {
  // The mouse branch below sets this value at the end of one pass, and the loop ends at the start
  // of the next.
  if (key_code == quit_requested) return 1;

  // With no key waiting, 255 still goes to dispatch_key, so the play mode gets its step on an idle
  // pass as well.
  key_code = no_key;
  if (pc::dos_key_ready()) key_code = reduce_key_code(pc::dos_read_key());

  if (key_code == key::esc) {
    if (handle_function_key(key::esc) == 1) return 1;
    // After a declined quit the mode gets an idle step and never sees the ESC.
    key_code = no_key;
  }
  // DOS delivers an extended key as 0 followed by its scan code, so the second read belongs to the
  // same key press. It is not reduced, because it is no character.
  if (key_code == 0) {
    key_code = pc::dos_read_key();
    if (is_function_key(key_code)) {
      (void)handle_function_key(key_code);
    } else {
      // Other extended keys reach the mode as a bare 0, without their scan code.
      dispatch_key(0);
    }
  } else {
    dispatch_key(key_code);
  }

  key_code = static_cast<uint8_t>(poll_mouse());
  switch (key_code) {
    case mouse_answer::credits:
    case mouse_answer::help:
    case mouse_answer::file:
    case mouse_answer::sound:
    case mouse_answer::mode:
      (void)handle_function_key(key_code);
      break;
    case mouse_answer::quit:
      if (handle_function_key(key::esc) == 1) key_code = quit_requested;
      break;
    case mouse_answer::below_status_bar:
      // This can step the mode a second time in the same pass, after the keyboard's step.
      if (in_prompt_area(mouse_x, mouse_y) && no_space_prompt == 0) dispatch_key(key::space);
      key_code = no_key;
      break;
    default:
      break;
  }
  return 0;
}

void run_main_loop() {
  while (main_loop_pass() == 0) {
  }
}
