// ESC and the function keys: each opens its own modal window with the mouse pointer hidden, and
// only the quit dialog has an answer to hand back.
#include "game/shell/function_key_menus.h"

#include "game/game_state.h"
#include "game/shell/help_pages.h"
#include "game/shell/input.h"
#include "game/shell/menus.h"
#include "game/shell/mouse_input.h"
#include "game/shell/quit_and_credits.h"

namespace {
constexpr uint8_t key_help = 59;
constexpr uint8_t key_file = 60;
constexpr uint8_t key_sound = 61;
constexpr uint8_t key_mode = 62;
constexpr uint8_t key_credits = 68;
}  // namespace

int16_t handle_function_key(uint8_t key) {
  int16_t quit = 0;
  show_mouse(0);
  switch (key) {
    case key::esc:
      quit = run_quit_dialog();
      break;
    case key_credits:
      show_credits_box();
      break;
    case key_help:
      run_help_pages();
      break;
    case key_file:
      run_file_selection();
      break;
    case key_sound:
      run_sound_window();
      break;
    case key_mode:
      run_mode_menu();
      break;
    default:   // F5 to F9: no window
      break;
  }
  show_mouse(1);
  return quit;
}
