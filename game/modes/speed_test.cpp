// Placeholder until the mode is written: the step does nothing.
#include "game/modes/speed_test.h"

void speed_tick(uint8_t key) { (void)key; }
