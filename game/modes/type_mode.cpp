// Placeholder until the mode is written: the step does nothing.
#include "game/modes/type_mode.h"

void type_tick(uint8_t key) { (void)key; }
