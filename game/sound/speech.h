// Speech: the recordings of the speech data, picked out by the length table and played through
// the sound kit, which takes its parameters from the BIOS inter-application area.
#pragma once
#include <array>
#include <cstdint>

// The speech data holds 28 recordings of 1-bit samples back to back from offset 0, recording 1
// first: 1 the title phrase, 2 the farewell, 3 to 28 the words for the letters A to Z. Recording n
// is speech_lengths[n] bytes long and starts at the sum of the entries before it; entries 0 and
// 29 are 0.
constexpr int16_t first_recording = 1;
constexpr int16_t last_recording = 28;
constexpr uint16_t speech_data_bytes = 64000;
constexpr uint16_t sound_buffer_usable_bytes = 7985;
extern const std::array<uint16_t, last_recording + 2> speech_lengths;

// Where recording n lies in the speech data: offset and length in bytes, within the 64000 bytes
// and no longer than the staging buffer's usable 7985; {0, 0} for an n outside 1 to 28.
struct RecordingSpan {
  uint16_t offset;
  uint16_t length;
};
RecordingSpan speech_recording(int16_t n);

// Plays recording n (1 to 28) and returns when it has finished; does nothing unless
// speech_loaded and voice_on are both nonzero. The recording is copied to sound_buffer, which
// must begin at offset 0 of its segment (start-up places it so); the 20 bytes at 0000:04F0 to
// 0000:0503 that carry the kit's parameters are as before afterwards. Any other n, or a buffer
// that is missing or does not start at offset 0, plays nothing.
void speak(int16_t n);
