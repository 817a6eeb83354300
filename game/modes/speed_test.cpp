// The Speed test's pass: a new test on entry, the clock from the BIOS tick count, the choice of
// the next flag, the judging of the answer, and the congratulations after the last letter.
#include "game/modes/speed_test.h"

#include <array>
#include <cstddef>

#include "game/graphics/large_letters.h"
#include "game/graphics/windows.h"
#include "game/modes/flag_alphabet.h"
#include "game/modes/letter_card.h"
#include "game/game_state.h"
#include "game/shell/input.h"
#include "game/shell/mouse_input.h"
#include "game/shell/status_bar.h"
#include "game/sound/timing.h"
#include "game/sound/tones.h"
#include "services/constants.h"
#include "services/far.h"

int32_t speed_start = 0;
int32_t speed_last_second = 0;
int16_t congrats_shown = 0;

namespace {

constexpr int16_t no_window = -1;
constexpr uint8_t no_key = 255;

// mode_step of this mode.
constexpr int16_t step_pick_flag = 0;
constexpr int16_t step_await_letter = 1;

// A second of the day is ticks x 10 / 182 (18.2 ticks a second). The tick count wraps to 0 at
// midnight, after which the seconds start again from 0: a day holds this many of them.
constexpr int32_t tick_scale_numerator = 10;
constexpr int32_t tick_scale_denominator = 182;
constexpr int32_t seconds_in_tick_day =
    static_cast<int32_t>((pc::ticks_per_day - 1) * tick_scale_numerator / tick_scale_denominator) + 1;

// No second of the day: the clock is drawn in the first pass of a test whatever the time.
constexpr int32_t no_second_shown = -1;

// The clock's colours change after these many seconds.
constexpr int32_t green_up_to_s = 52;
constexpr int32_t yellow_up_to_s = 104;

// The clock, h:mm:ss in large digits; its one hour digit reaches 9:59:59 at most.
constexpr int16_t clock_x = 500;
constexpr int16_t clock_y = 40;
constexpr int32_t seconds_per_hour = 3600;
constexpr int32_t seconds_per_minute = 60;
constexpr int32_t longest_time_shown_s = 10 * seconds_per_hour - 1;

constexpr int16_t title_x = 240;
constexpr int16_t title_y = 180;
constexpr int16_t letter_cell_x = 375;
constexpr int16_t letter_cell_y = 80;
constexpr int16_t guess_x = 248;
constexpr int16_t name_line_x = 250;
constexpr int16_t name_line_y = 110;

// The half-second pause after a right answer, in 10 ms units.
constexpr uint16_t answer_pause = 50;

// The congratulations box and its two lines.
constexpr int16_t congrats_x1 = 192;
constexpr int16_t congrats_y1 = 37;
constexpr int16_t congrats_x2 = 450;
constexpr int16_t congrats_y2 = 59;
constexpr int16_t press_space_x = 200;
constexpr int16_t press_space_y = 40;
constexpr int16_t congrats_line_x = 44;
constexpr int16_t congrats_line_y = 180;


void large_text_at(char* s, int16_t x, int16_t y, int16_t color) {
  cursor_x = x;
  cursor_y = y;
  print_large(s, color);
}

uint32_t read_tick_count() {
  const pc::FarPtr at{0, pc::low_memory::tick_count};
  return static_cast<uint32_t>(pc::peekw(at)) | static_cast<uint32_t>(pc::peekw(pc::far_offset(at, 2))) << 16;
}

int16_t letters_used() {
  int16_t c = 0;
  for (uint8_t used : letter_used) {
    if (used != 0) ++c;
  }
  return c;
}

void start_test() {
  if (flag_box != no_window) {
    close_window(flag_box);   // the meaning box and the congratulations box go with it
    flag_box = no_window;
    caption_box = no_window;
  }
  clear_play_area();
  drawn_mode = play_mode;
  letter_used.fill(0);
  mode_step = step_pick_flag;
  char title[] = "SPEED TEST";
  large_text_at(title, title_x, title_y, color_white);
  speed_last_second = no_second_shown;
  speed_start = second_of_day();
  no_space_prompt = 1;
}

void update_clock() {
  const int32_t now = second_of_day();
  if (now == speed_last_second) return;
  speed_last_second = now;
  int32_t elapsed = now - speed_start;
  if (elapsed < 0) elapsed += seconds_in_tick_day;   // the test went on past midnight
  int16_t color = color_light_green;
  if (elapsed > green_up_to_s) color = color_yellow;
  if (elapsed > yellow_up_to_s) color = color_light_red;
  draw_elapsed_time(elapsed, color);
}

void show_next_flag() {
  const int16_t n = pick_unshown_letter();
  show_card_flag(n);
  current_letter = static_cast<int16_t>('A' + n);
  char blank[] = " ";
  large_text_at(blank, letter_cell_x, letter_cell_y, color_white);
  if (caption_box != no_window) {
    close_window(caption_box);
    caption_box = no_window;
  }
  char guess[] = " ?guess? ";
  large_text_at(guess, guess_x, name_line_y, color_white);
  mode_step = step_await_letter;
}

void show_congratulations() {
  show_mouse(0);
  // The box is not kept: the next test's closing of the flag box below it removes it.
  (void)open_window(congrats_x1, congrats_y1, congrats_x2, congrats_y2, color_black, color_light_green);
  char press_space[] = "PRESS SPACE BAR";
  large_text_at(press_space, press_space_x, press_space_y, color_light_green);
  char all_done[] = "CONGRATULATIONS! YOU GOT THEM ALL!";
  large_text_at(all_done, congrats_line_x, congrats_line_y, color_light_green);
  show_mouse(1);
  drawn_mode = congrats_drawn_mode;
  congrats_shown = 1;
}

void judge_answer(uint8_t key, int16_t letters_shown) {
  if (key == current_letter) {
    char nine_spaces[] = "         ";
    large_text_at(nine_spaces, name_line_x, name_line_y, color_white);
    reveal_card(static_cast<int16_t>(current_letter - 'A'), color_white);
    delay(answer_pause);
    mode_step = step_pick_flag;
    if (letters_shown == letter_count) show_congratulations();
  } else if (key != no_key) {
    wrong_answer_signal();
  }
}

}  // namespace

void reset_speed_test_state() {
  speed_start = 0;
  speed_last_second = 0;
  congrats_shown = 0;
}

int32_t second_of_day() {
  // The count is read byte by byte while the clock runs; two equal reads are one moment's.
  uint32_t ticks = read_tick_count();
  for (uint32_t again = read_tick_count(); again != ticks; again = read_tick_count()) ticks = again;
  return static_cast<int32_t>(ticks % pc::ticks_per_day) * tick_scale_numerator / tick_scale_denominator;
}

void draw_elapsed_time(int32_t elapsed, int16_t color) {
  if (elapsed < 0) elapsed = 0;
  if (elapsed > longest_time_shown_s) elapsed = longest_time_shown_s;
  const int32_t h = elapsed / seconds_per_hour;
  const int32_t r = elapsed % seconds_per_hour;
  const int32_t m = r / seconds_per_minute;
  const int32_t s = r % seconds_per_minute;
  auto digit = [](int32_t d) { return static_cast<char>('0' + d); };
  char text[] = {digit(h), ':', digit(m / 10), digit(m % 10), ':', digit(s / 10), digit(s % 10), 0};
  large_text_at(text, clock_x, clock_y, color);
}

void speed_tick(uint8_t key) {
  if (congrats_shown == 1) {
    if (drawn_mode == congrats_drawn_mode && key != key::space) return;
    congrats_shown = 0;
  }
  if (drawn_mode != play_mode) start_test();
  update_clock();
  const int16_t letters_shown = letters_used();
  if (mode_step == step_pick_flag) {
    show_next_flag();   // the key of this pass is not judged
    return;
  }
  judge_answer(key, letters_shown);
}
