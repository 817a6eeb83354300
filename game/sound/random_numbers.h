// Pseudo-random numbers for picking letters: a 15-bit generator, seeded once at start-up from
// the calendar time.
#pragma once
#include <cstdint>

// Seeds the generator with the low 16 bits of the current calendar time in seconds.
void seed_random_from_clock();

// Seeds the generator.
void seed_random(uint16_t seed);

// The next value of the generator, 0 to 32767.
int16_t next_random();

// A pseudo-random integer from 0 to n inclusive (n >= 0; a negative n gives 0).
int16_t random_upto(int16_t n);
