// Fuzz target: one of the game's resource files, as start-up reads it into its far buffer and
// the game then uses it. Built three times: RESOURCE_SHAPES (shapes.qav: each picture checked
// and put), RESOURCE_ALPHA (alpha.qav: each glyph checked and put), RESOURCE_SPEECH (qav.sez:
// each recording picked out into the staging buffer).
#include <cstring>
#include <memory>

#include "fuzz/support/fuzz_check.h"
#include "fuzz/support/image_reads.h"
#include "game/graphics/flag_shapes.h"
#include "game/graphics/image_block.h"
#include "game/graphics/large_letters.h"
#include "game/sound/speech.h"

namespace {

// The file read into a buffer of `buffer_bytes`, as dos_read_far leaves it: the rest of the
// buffer is what was there before (here zero).
std::unique_ptr<uint8_t[]> loaded(const uint8_t* data, size_t size, uint16_t buffer_bytes) {
  std::unique_ptr<uint8_t[]> buffer(new uint8_t[buffer_bytes]());
  std::memcpy(buffer.get(), data, size < buffer_bytes ? size : buffer_bytes);
  return buffer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
#if defined(RESOURCE_SHAPES)
  const auto shapes = loaded(data, size, shapes_data_bytes);
  for (int16_t n = 0; n < shape_count; ++n) {
    const uint16_t at = shape_offsets[static_cast<size_t>(n)];
    FUZZ_REQUIRE(at + shape_room(n) <= shapes_data_bytes);
    // Flags sit at x 20 + 64k (not byte-aligned); put some on a byte boundary as well.
    put_block_reads(shapes.get() + at, shape_room(n), image_block::planes_sixteen, (n & 1) != 0 ? 20 : 24, 40);
  }
#elif defined(RESOURCE_ALPHA)
  const auto alpha = loaded(data, size, alpha_data_bytes);
  for (uint8_t ch = first_glyph_char; ch <= no_glyph_char; ++ch) {
    const uint32_t at = static_cast<uint32_t>(ch - first_glyph_char) * glyph_bytes;
    FUZZ_REQUIRE(at + glyph_bytes <= alpha_data_bytes);
    put_block_reads(alpha.get() + at, glyph_bytes, image_block::planes_sixteen, static_cast<int16_t>(10 + 16 * (ch & 3)), 10);
  }
#elif defined(RESOURCE_SPEECH)
  const auto speech = loaded(data, size, speech_data_bytes);
  const std::unique_ptr<uint8_t[]> staging(new uint8_t[sound_buffer_usable_bytes]);
  for (int16_t n = first_recording - 1; n <= last_recording + 1; ++n) {
    const RecordingSpan recording = speech_recording(n);
    FUZZ_REQUIRE(recording.length <= sound_buffer_usable_bytes);
    FUZZ_REQUIRE(static_cast<uint32_t>(recording.offset) + recording.length <= speech_data_bytes);
    std::memcpy(staging.get(), speech.get() + recording.offset, recording.length);
  }
#else
#error "build with RESOURCE_SHAPES, RESOURCE_ALPHA or RESOURCE_SPEECH"
#endif
  return 0;
}
