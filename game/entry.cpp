// The game's start-up sequence, its two early ends (no graphics adapter, start-up trouble) and
// the exit sequence after the main loop.
#include "game/entry.h"

#include "game/graphics/bios_text.h"
#include "game/startup_loading.h"
#include "game/graphics/video_setup.h"
#include "game/graphics/windows.h"
#include "game/main_loop.h"
#include "game/options.h"
#include "game/game_state.h"
#include "game/shell/input.h"
#include "game/shell/mouse_input.h"
#include "game/shell/status_bar.h"
#include "game/shell/title_screen.h"
#include "game/sound/speech.h"
#include "services/bios.h"

namespace {
constexpr int16_t farewell_recording = 2;
constexpr char farewell[] = "Keep those flags flying.";
constexpr int16_t farewell_length = sizeof farewell - 1;

uint8_t text_colour(uint8_t foreground, uint8_t background) {
  // The background takes the high four bits: background 1 with foreground 12 gives 1 * 16 + 12 =
  // 28.
  return static_cast<uint8_t>(background * 16 + foreground);
}

// Leaves the text cursor where the shell's prompt should follow, visible again.
void hand_back_text_screen() {
  set_text_pos(0, 23);
  show_text_cursor(1);
}

void refuse_text_only_adapter() {
  text_attr = text_colour(color_light_red, color_black);
  set_text_pos(12, 12);
  print_string("Sorry, but you must have a standard graphics card to play.");
  hand_back_text_screen();
}

void report_startup_trouble() {
  (void)open_window(200, 80, 424, 120, color_black, color_light_red);
  text_attr = text_colour(color_light_red, color_black);
  set_text_pos(26, 11);
  print_string(" Sorry, but the program");
  set_text_pos(26, 12);
  print_string(" has experienced start-");
  set_text_pos(26, 13);
  print_string(" up trouble.");
  (void)wait_yes_no();
  // The mode is restored only after the answer, since a BIOS mode set normally clears the screen
  // and would wipe the window. It also homes the cursor, so the cursor is placed afterwards.
  pc::bios_set_video_mode(saved_video_mode);
  hand_back_text_screen();
}

// The farewell is centred on the screen the game started with: column 28 of an 80-column
// screen, column 8 of a 40-column one (mode 1, or mode 13h), where column 28 would break it
// across two lines.
void say_farewell() {
  pc::bios_set_video_mode(saved_video_mode);
  text_attr = text_colour(color_white, color_black);
  const int16_t columns = pc::bios_get_video_state().columns;
  const int16_t column = columns > farewell_length ? static_cast<int16_t>((columns - farewell_length) / 2) : 0;
  set_text_pos(column, 13);
  print_string(farewell);
  speak(farewell_recording);
  hand_back_text_screen();
}
}  // namespace

int hoistel_main(int argc, char** argv) {
  reset_game_state();
  apply_options(argc, argv);
  adapter_code = load_resources();
  flush_keyboard();
  show_text_cursor(0);

  if (adapter_code == adapter_text) {
    refuse_text_only_adapter();
    return 0;
  }
  if (startup_ok == 0) {
    report_startup_trouble();
    return 0;
  }

  show_title_screen();
  draw_status_bar();
  play_mode = 0;
  drawn_mode = 0;
  message_index = 0;
  show_mouse(1);
  clear_play_area();

  run_main_loop();
  say_farewell();
  return 0;
}
