// The game's one start-up routine, called once by the entry before anything is drawn.
#pragma once
#include <cstdint>

// Sets up the display, calibrates the delay, seeds the random generator, resets the window
// stack and the text positions, and prepares the mouse. Returns the adapter letter ('C', 'E'
// or 'T'); success is left in startup_ok.
uint8_t load_resources();
