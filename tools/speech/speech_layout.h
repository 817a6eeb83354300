// Layout of the speech file "qav.sez": the 28 recordings, their lengths in bytes and the texts they
// say, and the sample rate of the sound kit that plays them.
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "services/constants.h"

namespace speech {

constexpr double sample_rate_hz = static_cast<double>(pc::pit_clock_hz) / pc::soundkit_divisor;
constexpr std::size_t samples_per_byte = 8;   // most significant bit first
constexpr std::size_t recording_count = 28;

struct Recording {
  std::size_t length_bytes;
  std::string_view text;   // what the recording says
};

// Recording n of the game is entry n - 1: the title phrase, the farewell, then the flag names A to Z.
constexpr std::array<Recording, recording_count> recordings = {{
    {5887, "Let's all learn to read the flags"},
    {3456, "Keep those flags flying"},
    {896, "ALPHA"}, {1023, "BRAVO"}, {1278, "CHARLIE"}, {639, "DELTA"}, {768, "ECHO"},
    {1152, "FOXTROT"}, {768, "GOLF"}, {1150, "HOTEL"}, {1024, "INDIA"}, {768, "JULIETT"},
    {896, "KILO"}, {1152, "LIMA"}, {1152, "MIKE"}, {1280, "NOVEMBER"}, {895, "OSCAR"},
    {768, "PAPA"}, {1280, "QUEBEC"}, {1280, "ROMEO"}, {1599, "SIERRA"}, {640, "TANGO"},
    {766, "UNIFORM"}, {640, "VICTOR"}, {1408, "WHISKY"}, {1280, "X-RAY"}, {1280, "YANKEE"},
    {1022, "ZULU"},
}};

constexpr std::size_t offset_bytes(std::size_t index) {
  std::size_t offset = 0;
  for (std::size_t i = 0; i < index && i < recording_count; ++i) offset += recordings[i].length_bytes;
  return offset;
}

constexpr std::size_t total_bytes = offset_bytes(recording_count);

}  // namespace speech
