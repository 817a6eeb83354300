// The shipped resource files of game/data read straight into far memory for the game's tests,
// into buffers of the sizes start-up uses, as start-up will read them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "services/far.h"

namespace game_test {

// The bytes of a file of game/data ("shapes.qav", "alpha.qav", "qav.sez"); empty if missing.
std::vector<uint8_t> shipped_file(const std::string& name);

// Inside a body: far memory of `buffer_bytes` from DOS holding `bytes` from its start (at most
// buffer_bytes of them; the rest of the buffer is zero). A null pointer if memory is short.
pc::FarPtr far_buffer_with(const std::vector<uint8_t>& bytes, uint32_t buffer_bytes);

// Inside a body: shapes_data, alpha_data, speech_data and sound_buffer (at offset 0 of its own
// segment) filled from the shipped files, and speech_loaded = 1.
void load_shipped_resources();

}  // namespace game_test
