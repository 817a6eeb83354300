// Look mode, "LOOK, LISTEN, and LEARN": the flags shown one after another in random order, each
// letter once per cycle through the alphabet; halfway through its time a flag's card is revealed
// (letter, written and spoken name, meaning). The keys + and - change the pace.
#pragma once
#include <cstdint>

// The pace: passes of the handler per flag, 20 to 250 in steps of 10.
constexpr int16_t look_period_at_load = 60;
constexpr int16_t look_period_fastest = 20;
constexpr int16_t look_period_slowest = 250;
constexpr int16_t look_period_step = 10;
constexpr uint16_t look_pass_delay = 4;   // each pass waits 4 x 10 ms

// The mode's own globals (mode_step, shared with the Speed test, is among the shared ones).
extern int16_t look_period;          // the pace chosen, kept for the whole run
extern int16_t look_flag_period;     // the pace of the flag on show, taken when it starts
extern int16_t look_revealed;        // 1 once the flag on show has its card revealed
extern int16_t look_title_pending;   // -1 until the title has been drawn after start-up

// Puts the mode's own globals back to their values at load.
void reset_look_mode();

// One short step of the mode, called by the main loop on every pass while it is the current
// mode: key is 255 for no key, 0 for an extended key other than F1 to F10, otherwise the
// character with every code from 97 up lowered by 32. Sets its screen up when drawn_mode differs
// from play_mode; "+" or "=" make the pace faster, "-" or "_" slower (a tone at the limits);
// a flag stays look_flag_period + 2 passes, revealed in pass look_flag_period / 2.
void look_tick(uint8_t key);
