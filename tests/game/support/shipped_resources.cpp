// Reading the shipped resource files into far memory for the game's tests.
#include "support/shipped_resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "game/graphics/flag_shapes.h"
#include "game/graphics/large_letters.h"
#include "game/game_state.h"
#include "game/sound/speech.h"
#include "support/game_machine.h"

namespace game_test {

namespace {
constexpr uint32_t sound_staging_bytes = 8000;
// This must stay a multiple of 16, so that each chunk starts on a whole segment step.
constexpr uint16_t chunk_bytes = 4096;
}  // namespace

// A file that cannot be opened gives an iterator already at its end, hence an empty vector and no
// error.
std::vector<uint8_t> shipped_file(const std::string& name) {
  std::ifstream in(std::string(SUITE_SOURCE_DIR) + "/game/data/" + name, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The caller must test for segment 0, the sign that the allocation failed; nothing is written
// then.
pc::FarPtr far_buffer_with(const std::vector<uint8_t>& bytes, uint32_t buffer_bytes) {
  const pc::FarPtr buffer = allocate_far_bytes(buffer_bytes);
  if (buffer.seg == 0) return buffer;
  const uint32_t count = std::min<uint32_t>(buffer_bytes, static_cast<uint32_t>(bytes.size()));
  for (uint32_t at = 0; at < buffer_bytes; at += chunk_bytes) {
    const uint16_t n = static_cast<uint16_t>(std::min<uint32_t>(chunk_bytes, buffer_bytes - at));
    // Moving the segment and keeping offset 0 lets the buffer exceed 64 KB: at 4096 the segment is
    // 256 higher.
    const pc::FarPtr to{static_cast<uint16_t>(buffer.seg + at / 16), 0};
    pc::far_fill(to, 0, n);
    // The last copy is cut to what is left: 5000 bytes go as 4096 and then 904, over a chunk
    // already zeroed.
    if (at < count) pc::far_write(to, bytes.data() + at, static_cast<uint16_t>(std::min<uint32_t>(n, count - at)));
  }
  return buffer;
}

void load_shipped_resources() {
  shapes_data = far_buffer_with(shipped_file("shapes.qav"), shapes_data_bytes);
  alpha_data = far_buffer_with(shipped_file("alpha.qav"), alpha_data_bytes);
  speech_data = far_buffer_with(shipped_file("qav.sez"), speech_data_bytes);
  // This buffer only gets its memory; no file is read into it.
  sound_buffer = allocate_far_bytes(sound_staging_bytes);
  speech_loaded = 1;
}

}  // namespace game_test
