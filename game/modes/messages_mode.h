// Messages mode: the player decodes the messages of the loaded file.
#pragma once
#include <cstdint>

// One short step of the mode, called by the main loop on every pass while it is the current
// mode: key is 255 for no key, 0 for an extended key other than F1 to F10, otherwise the
// character with every code from 97 up lowered by 32.
void messages_tick(uint8_t key);
