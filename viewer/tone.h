// The viewer's short beep: a tone on the PC speaker from timer channel 2.
#pragma once
#include <cstdint>

constexpr uint16_t BeepFreqHz = 700;
constexpr uint32_t BeepDurationUs = 100000;

// Sounds `freq_hz` for `duration_us` and returns when it has stopped.
void PlayTone(uint16_t freq_hz, uint32_t duration_us);
// 700 Hz for 100 ms: a key that changes nothing.
void Beep();
