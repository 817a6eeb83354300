// Type mode's pass: the set-up on entry, the low tone for a key that is no letter, and the
// letter card for a letter.
#include "game/modes/type_mode.h"

#include "game/graphics/large_letters.h"
#include "game/graphics/windows.h"
#include "game/modes/letter_card.h"
#include "game/game_state.h"
#include "game/shell/status_bar.h"
#include "game/sound/tones.h"

namespace {

constexpr int16_t no_window = -1;
constexpr uint8_t no_key = 255;

constexpr int16_t title_x = 64;
constexpr int16_t title_y = 180;

// The refusal of a key that is no letter: one low tone of 100 ms.
constexpr int16_t refusal_freq_hz = 50;
constexpr uint16_t refusal_duration = 10;

void set_up_screen() {
  if (flag_box != no_window) {
    close_window(flag_box);   // the meaning box above it goes with it
    flag_box = no_window;
    caption_box = no_window;
  }
  clear_play_area();
  drawn_mode = play_mode;
  char title[] = "TYPE LETTERS A-Z AND WATCH FLAGS";
  cursor_x = title_x;
  cursor_y = title_y;
  print_large(title, color_white);
  no_space_prompt = 1;
}

}  // namespace

void type_tick(uint8_t key) {
  if (drawn_mode != play_mode) set_up_screen();
  if (key == no_key) return;
  if (key < 'A' || key > 'Z') {
    tone(refusal_freq_hz, refusal_duration);
    return;
  }
  const int16_t n = static_cast<int16_t>(key - 'A');
  show_card_flag(n);
  clear_card();
  reveal_card(n, color_light_gray);
}
