// Speaker tones: a square wave from timer channel 2 for a number of 10 ms units.
#pragma once
#include <cstdint>

// Sounds freq_hz for duration x 10 ms and then returns; does nothing at all (no pause either)
// unless sound_on is 1. A frequency below 1 Hz sounds nothing.
void tone(int16_t freq_hz, uint16_t duration);

// The signal for a wrong answer in the Speed test and the Messages mode: 100, 150 and 120 Hz,
// the last one longest.
void wrong_answer_signal();
