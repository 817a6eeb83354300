// Speed test: the flags of all 26 letters once each in random order, each to be named by its
// letter against a clock in large digits; after the 26th right answer, the congratulations wait
// for the space bar, which starts a new test.
#pragma once
#include <cstdint>

constexpr uint8_t speed_play_mode = 2;     // play_mode of this mode
constexpr uint8_t congrats_drawn_mode = 4; // drawn_mode while the congratulations are up: no mode

// The mode's own state, at its values at load.
extern int32_t speed_start;        // second of the day at which the test began
extern int32_t speed_last_second;  // second of the day last shown by the clock
extern int16_t congrats_shown;     // 1 while the congratulations wait for the space bar

// Puts the three variables above back to their values at load.
void reset_speed_test_state();

// One short step of the mode, called by the main loop on every pass while it is the current
// mode: key is 255 for no key, 0 for an extended key other than F1 to F10, otherwise the
// character with every code from 97 up lowered by 32.
//
// Entry (drawn_mode differs from play_mode, including 4 after SPACE on the congratulations)
// starts a new test. Every pass redraws the clock when the second of the day has changed. A pass
// with no flag on show picks the next one and judges no key; with a flag on show, its letter
// reveals the card, pauses half a second and, after the 26th letter, puts up the
// congratulations; any other key but "no key" sounds the three-tone error signal.
void speed_tick(uint8_t key);

// The second of the day from the BIOS tick count at 0000:046C: ticks x 10 / 182.
int32_t second_of_day();

// The clock: h:mm:ss of `elapsed` seconds in large digits at (500, 40), x 500 to 611, in
// `color`. The single hour digit stops the clock at 9:59:59; a negative time shows 0:00:00.
void draw_elapsed_time(int32_t elapsed, int16_t color);
