// The game's delay unit of 10 ms: calibrated once at start-up against the BIOS tick, and the
// delay that waits a number of such units.
#pragma once
#include <cstdint>

// Counts the passes of a loop reading the tick-count byte over one full tick (about 54.9 ms)
// and sets delay_loops to the passes in 0.182 ticks, which is 10 ms.
void calibrate_delay();

// Waits n x 10 ms of machine time; 0 returns at once. The wait sleeps on the machine's clock
// instead of spinning delay_loops passes, so it is exact on any machine and costs no CPU.
void delay(uint16_t n);
