// Type mode: the player types a letter and sees its letter card at once — the flag, the letter,
// the name (written and spoken) and the meaning. No score and no time limit.
#pragma once
#include <cstdint>

constexpr uint8_t type_play_mode = 1;   // play_mode of this mode

// One short step of the mode, called by the main loop on every pass while it is the current
// mode: key is 255 for no key, 0 for an extended key other than F1 to F10, otherwise the
// character with every code from 97 up lowered by 32.
//
// On the first pass after another mode (drawn_mode differs from play_mode) it closes a card left
// open, clears the play area and writes the title. A letter A to Z then shows that letter's card
// with the name in light gray, in the same pass; any other key sounds the low tone and changes
// nothing on the screen.
void type_tick(uint8_t key);
