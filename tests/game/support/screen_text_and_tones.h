// Reading the game's screens and sound back for the tests: text printed on a graphics screen
// matched against the BIOS font, its colour, and the tones the speaker sounded.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "pc/video/adapter.h"
#include "support/game_machine.h"

namespace game_test {

// The characters printed in `length` text cells from (column, row) of a graphics screen: in each
// cell the pixels that differ from `background` are matched against the BIOS font; a cell that
// matches no glyph reads as '?'.
std::string screen_text(const pc::Frame& frame, int column, int row, int length, uint8_t background);
// The colour index of the first pixel of the cell that differs from `background`, or background.
uint8_t text_colour(const pc::Frame& frame, int column, int row, uint8_t background);

// The tones in order: (timer divisor, length in microseconds) of each stretch in which the
// speaker followed channel 2.
std::vector<std::pair<uint32_t, uint64_t>> tones_sounded(const ScriptedHost& host);
// The divisor and length tone(freq_hz, duration) gives.
std::pair<uint32_t, uint64_t> tone_of(int freq_hz, int duration);

}  // namespace game_test
