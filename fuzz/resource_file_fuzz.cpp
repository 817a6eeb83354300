// Fuzz target: one of the game's resource files, as start-up reads it into its far buffer and
// the game then uses it. Built three times: RESOURCE_SHAPES (shapes.qav: each picture checked
// and put), RESOURCE_ALPHA (alpha.qav: each glyph checked and put), RESOURCE_SPEECH (qav.sez:
// the first byte picks the recording spoken, one of the 28 or a number outside them, and how the
// speaker stands when it starts; the rest is the file, whose recording is picked out into the
// staging buffer and played through the speaker as the hosts hear it).
#include <cmath>
#include <cstring>
#include <memory>

#include "fuzz/support/fuzz_check.h"
#include "fuzz/support/image_reads.h"
#include "game/graphics/flag_shapes.h"
#include "game/graphics/image_block.h"
#include "game/graphics/large_letters.h"
#include "game/sound/speech.h"
#include "host/audio/speaker_renderer.h"
#include "pc/machine.h"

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
  if (size == 0) return 0;
  const int16_t n = static_cast<int16_t>((data[0] & 31) - 1);  // -1 to 30
  const uint8_t speaker_bits = static_cast<uint8_t>(data[0] >> 5);
  const auto speech = loaded(data + 1, size - 1, speech_data_bytes);
  const RecordingSpan recording = speech_recording(n);
  FUZZ_REQUIRE(recording.length <= sound_buffer_usable_bytes);
  FUZZ_REQUIRE(static_cast<uint32_t>(recording.offset) + recording.length <= speech_data_bytes);
  FUZZ_REQUIRE((n >= first_recording && n <= last_recording) == (recording.length > 0));
  const std::unique_ptr<uint8_t[]> staging(new uint8_t[sound_buffer_usable_bytes]);
  std::memcpy(staging.get(), speech.get() + recording.offset, recording.length);

  // The speaker as the sound kit leaves it to the recording: a tone running or not, the speaker
  // bit on or off.
  host::audio::SpeakerRenderer renderer;
  host::audio::SoundEvent before;
  before.speaker.gate = (speaker_bits & 1) != 0;
  before.speaker.data = (speaker_bits & 2) != 0;
  before.speaker.divisor = (speaker_bits & 4) != 0 ? 1193 : 65536;
  renderer.add(std::move(before));
  constexpr uint64_t start_us = 1000;
  host::audio::SoundEvent samples;
  samples.kind = host::audio::SoundEvent::Kind::samples;
  samples.at_us = start_us;
  samples.samples.assign(staging.get(), staging.get() + recording.length);
  renderer.add(std::move(samples));
  // The start of the recording and its end, where the samples stop.
  constexpr size_t window = 256;
  float out[window];
  const double us_per_output = 1e6 / host::audio::SpeakerRenderer::output_rate_hz;
  const double end_us = start_us + static_cast<double>(pc::soundkit_duration_us(recording.length));
  for (const double from_us : {0.0, end_us - window * us_per_output / 2}) {
    renderer.render(from_us, out, window);
    for (float sample : out) FUZZ_REQUIRE(std::isfinite(sample) && sample >= -4.0f && sample <= 4.0f);
  }
#else
#error "build with RESOURCE_SHAPES, RESOURCE_ALPHA or RESOURCE_SPEECH"
#endif
  return 0;
}
