// The audio device: the machine's sound events go, with their machine times, into a queue
// guarded by a lock; the device's callback takes them and renders the speaker. Machine time
// maps to the audio stream with a small fixed delay (one device buffer and a few milliseconds),
// so every sound keeps its timing and starts within about 30 ms of the program making it.
// The callback touches nothing of the program's: only the queue, the clock and its renderer.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <mutex>
#include <vector>

#include "host/sdl/machine_clock.h"
#include "host/audio/speaker_renderer.h"

namespace host::sdl {

using audio::SoundEvent;
using audio::SpeakerRenderer;

class AudioOutput {
 public:
  static constexpr int buffer_frames = 512;        // about 10.7 ms at 48 kHz
  static constexpr uint64_t margin_us = 4000;      // slack for a callback that comes late

  // Opens the default audio device; without one the machine plays silently.
  explicit AudioOutput(const MachineClock& clock);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  bool playing() const { return device_ != 0; }
  // How far behind machine time the stream is rendered (the device's own buffering comes on top).
  uint64_t delay_us() const { return delay_us_; }

  void speaker_changed(const pc::SpeakerState& state, uint64_t at_us);
  void samples_played(const uint8_t* samples, size_t count, uint64_t at_us);

 private:
  static void SDLCALL fill_callback(void* self, Uint8* stream, int length_bytes);
  void fill(float* out, size_t count);
  void post(SoundEvent event);

  const MachineClock& clock_;
  SDL_AudioDeviceID device_ = 0;
  uint64_t delay_us_ = 0;

  std::mutex mutex_;
  std::vector<SoundEvent> incoming_;  // guarded by mutex_

  // The audio side's own.
  std::vector<SoundEvent> taken_;
  SpeakerRenderer renderer_;
  double stream_us_ = 0;  // machine time of the next sample to render
  bool stream_started_ = false;
};

}  // namespace host::sdl
