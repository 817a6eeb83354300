// Look mode's step: the title, the set-up on entry, the pace keys, a new flag, the reveal, the
// wait of the pass, and the end of a flag and of a cycle.
#include "game/modes/look_mode.h"

#include <algorithm>
#include <array>

#include "game/graphics/large_letters.h"
#include "game/graphics/windows.h"
#include "game/modes/flag_alphabet.h"
#include "game/modes/letter_card.h"
#include "game/game_state.h"
#include "game/shell/status_bar.h"
#include "game/sound/timing.h"
#include "game/sound/tones.h"

int16_t look_period = look_period_at_load;
int16_t look_flag_period = look_period_at_load;
int16_t look_revealed = 0;
int16_t look_title_pending = -1;

namespace {

constexpr int16_t no_window = -1;
constexpr int16_t title_x = 136;
constexpr int16_t title_y = 180;
constexpr int16_t limit_tone_hz = 150;
constexpr uint16_t limit_tone_duration = 5;

void draw_title() {
  // print_large changes the string it prints, so it gets a fresh copy each time.
  std::array<char, 24> title{"LOOK, LISTEN, and LEARN"};
  cursor_x = title_x;
  cursor_y = title_y;
  print_large(title.data(), color_white);
}

void set_screen_up() {
  if (flag_box != no_window) {
    close_window(flag_box);   // the meaning box above it goes with it
    flag_box = no_window;
  }
  clear_play_area();
  caption_box = no_window;    // clearing closed every window
  drawn_mode = play_mode;
  letter_used.fill(0);
  no_space_prompt = 1;
  draw_title();
  mode_step = 0;
}

void change_pace(uint8_t key) {
  if (key == '+' || key == '=') {
    if (look_period > look_period_fastest) {
      look_period = static_cast<int16_t>(look_period - look_period_step);
    } else {
      tone(limit_tone_hz, limit_tone_duration);
    }
  } else if (key == '-' || key == '_') {
    if (look_period < look_period_slowest) {
      look_period = static_cast<int16_t>(look_period + look_period_step);
    } else {
      tone(limit_tone_hz, limit_tone_duration);
    }
  }
}

}  // namespace

void reset_look_mode() {
  look_period = look_period_at_load;
  look_flag_period = look_period_at_load;
  look_revealed = 0;
  look_title_pending = -1;
}

void look_tick(uint8_t key) {
  if (look_title_pending == -1) {
    draw_title();
    look_title_pending = 0;
  }
  if (drawn_mode != play_mode) set_screen_up();

  const auto shown = std::count_if(letter_used.begin(), letter_used.end(), [](uint8_t used) { return used != 0; });
  change_pace(key);

  if (mode_step == 0) {
    look_flag_period = look_period;
    show_card_flag(pick_unshown_letter());
    look_revealed = 0;
    clear_card();
  }
  if (mode_step == look_flag_period / 2 && look_revealed == 0) {
    reveal_card(static_cast<int16_t>(letter_text[0] - 'A'), color_white);
    look_revealed = 1;
  }

  delay(look_pass_delay);

  const int16_t step = mode_step;
  mode_step = static_cast<int16_t>(mode_step + 1);
  if (step > look_flag_period) {
    mode_step = 0;
    if (shown == letter_count) letter_used.fill(0);
  }
}
