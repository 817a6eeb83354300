// The game's busy polling loop: one key code per pass to the current play mode, ESC and the
// function keys to their windows, and one look at the mouse.
#pragma once
#include <cstdint>

constexpr uint8_t no_key = 255;
constexpr uint8_t quit_requested = 3;   // key_code after quitting was confirmed with the mouse

// A character as the modes receive it: every code from 97 up lowered by 32.
uint8_t reduce_key_code(uint8_t c);

// Calls the current play mode's step with `key`: play_mode 0 Look, 1 Type, 2 Speed test,
// 3 Messages; any other value calls nothing.
void dispatch_key(uint8_t key);

// One pass of the loop. Returns 1 when the game is to end, else 0.
int16_t main_loop_pass();

// Runs passes until the user has confirmed quitting.
void run_main_loop();
