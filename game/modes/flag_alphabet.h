// The flag alphabet: the written name and the meaning of each letter's flag, the numbering that
// ties a letter to its flag picture and its spoken name, and the random choice of the next
// letter to show.
#pragma once
#include <array>
#include <cstdint>

// Letter index n: 0 to 25 for A to Z.
constexpr int16_t letter_count = 26;

// Indexed by letter: the flag's name (4 to 8 capitals) and its single-flag meaning (up to 41
// characters, Q's being the longest).
extern const std::array<const char*, letter_count> flag_names;
extern const std::array<const char*, letter_count> flag_meanings;

// The flag of letter n is image n + 1 of the shapes data; its spoken name is recording n + 3 of
// the speech data.
constexpr int16_t letter_shape(int16_t n) { return static_cast<int16_t>(n + 1); }
constexpr int16_t letter_recording(int16_t n) { return static_cast<int16_t>(n + 3); }

// Returns a letter whose letter_used byte was 0, every such letter equally likely, and sets
// that byte to 1. Callers make sure one is left; when none is, a random letter is returned and
// nothing is marked, so the call still ends.
int16_t pick_unshown_letter();
