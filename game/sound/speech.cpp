// Speech playback: one recording copied into the staging buffer and handed to the sound kit
// through the inter-application area, whose previous contents are put back afterwards.
#include "game/sound/speech.h"

#include <cstddef>

#include "game/far_memory.h"
#include "game/game_state.h"
#include "services/constants.h"
#include "services/far.h"
#include "services/soundkit.h"

constexpr std::array<uint16_t, last_recording + 2> speech_lengths{
    0,
    5887, 3456,  // title phrase, farewell
    896, 1023, 1278, 639, 768, 1152, 768, 1150, 1024, 768, 896, 1152, 1152,    // A to M
    1280, 895, 768, 1280, 1280, 1599, 640, 766, 640, 1408, 1280, 1280, 1022,   // N to Z
    0,
};

namespace {

// The area the kit's parameters pass through: the 16-byte inter-application area and the 4
// bytes after it.
constexpr uint16_t saved_area = pc::low_memory::intra_app_area;  // 0000:04F0
constexpr uint16_t saved_area_bytes = 20;
constexpr uint16_t cleared_word_1 = saved_area + 4;              // 0000:04F4
constexpr uint16_t length_word = saved_area + 6;                 // 0000:04F6
constexpr uint16_t segment_word_1 = saved_area + 8;              // 0000:04F8
constexpr uint16_t segment_word_2 = saved_area + 10;             // 0000:04FA
constexpr uint16_t cleared_word_2 = saved_area + 12;             // 0000:04FC

constexpr bool recordings_fit_their_buffers() {
  uint32_t sum = 0;
  for (uint16_t length : speech_lengths) {
    if (length > sound_buffer_usable_bytes) return false;
    sum += length;
  }
  return sum <= speech_data_bytes;
}
static_assert(recordings_fit_their_buffers());
static_assert(speech_lengths[first_recording - 1] == 0 && speech_lengths[last_recording + 1] == 0);

// The pointer `bytes` further on, with the offset kept below 16.
pc::FarPtr far_at(pc::FarPtr base, uint32_t bytes) {
  const uint32_t linear = (static_cast<uint32_t>(base.seg) << 4) + base.off + bytes;
  return pc::FarPtr{static_cast<uint16_t>(linear >> 4), static_cast<uint16_t>(linear & 15)};
}

}  // namespace

RecordingSpan speech_recording(int16_t n) {
  if (n < first_recording || n > last_recording) return RecordingSpan{0, 0};
  uint16_t offset = 0;
  for (int16_t i = 0; i < n; ++i) offset = static_cast<uint16_t>(offset + speech_lengths[static_cast<std::size_t>(i)]);
  return RecordingSpan{offset, speech_lengths[static_cast<std::size_t>(n)]};
}

void speak(int16_t n) {
  if (speech_loaded == 0 || voice_on == 0) return;
  if (n < first_recording || n > last_recording) return;
  if (is_null(speech_data) || is_null(sound_buffer) || sound_buffer.off != 0) return;

  uint8_t saved[saved_area_bytes];
  pc::far_read(pc::FarPtr{0, saved_area}, saved, saved_area_bytes);
  pc::pokew(pc::FarPtr{0, cleared_word_1}, 0);
  pc::pokew(pc::FarPtr{0, cleared_word_2}, 0);

  const RecordingSpan recording = speech_recording(n);
  pc::far_copy(sound_buffer, far_at(speech_data, recording.offset), recording.length);

  pc::pokew(pc::FarPtr{0, length_word}, recording.length);
  pc::pokew(pc::FarPtr{0, segment_word_1}, sound_buffer.seg);
  pc::pokew(pc::FarPtr{0, segment_word_2}, sound_buffer.seg);
  pc::play_samples();

  pc::far_write(pc::FarPtr{0, saved_area}, saved, saved_area_bytes);
}
