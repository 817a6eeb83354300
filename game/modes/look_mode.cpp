// Placeholder until the mode is written: the step does nothing.
#include "game/modes/look_mode.h"

void look_tick(uint8_t key) { (void)key; }
