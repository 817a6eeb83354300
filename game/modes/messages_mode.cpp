// Placeholder until the mode is written: the step does nothing.
#include "game/modes/messages_mode.h"

void messages_tick(uint8_t key) { (void)key; }
