// The audio device: the machine's sound events go, with their machine times, into a queue
// guarded by a lock; the device's callback takes them and renders the speaker. Machine time
// maps to the audio stream with a small fixed delay (one device buffer and a few milliseconds),
// so every sound keeps its timing. After a second of silence the device is closed, so that a
// silent program wakes no audio thread; the next sound opens it again at once. Opening and
// closing happen on a control thread of their own, so the program's thread never waits for the
// device. The callback touches nothing of the program's: only the queue, the clock and its
// renderer.
#pragma once
#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/audio/speaker_renderer.h"
#include "host/sdl/machine_clock.h"

namespace host::sdl {

using audio::SoundEvent;
using audio::SpeakerRenderer;

class AudioOutput {
 public:
  static constexpr int buffer_frames = 512;        // about 10.7 ms at 48 kHz
  static constexpr uint64_t margin_us = 4000;      // slack for a callback that comes late
  static constexpr uint64_t close_after_silence_us = 1000000;

  // Starts the control thread, which opens the default audio device; without one the machine
  // plays silently, and one line on stderr says so when the program first makes a sound.
  explicit AudioOutput(const MachineClock& clock);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Whether a device is open now.
  bool device_open() const;
  // How far behind machine time the stream is rendered (the device's own buffering comes on top).
  uint64_t delay_us() const;
  // For the sound that broke the last silence: from the machine time it was made to the moment
  // its first sample went to the device, counted from the callback's clock (0 before one).
  uint64_t first_sound_delay_us() const;

  void speaker_changed(const pc::SpeakerState& state, uint64_t at_us);
  void samples_played(const uint8_t* samples, size_t count, uint64_t at_us);

 private:
  static void SDLCALL fill_callback(void* self, Uint8* stream, int length_bytes);
  void fill(float* out, size_t count);
  void post(SoundEvent event);
  void control();
  bool open_device();

  const MachineClock& clock_;

  mutable std::mutex mutex_;
  std::condition_variable wake_control_;
  std::vector<SoundEvent> incoming_;  // guarded by mutex_, as everything down to `control_`
  uint64_t posts_ = 0;
  uint64_t posts_at_close_ = 0;       // when the callback asked for the device to be closed
  bool close_wanted_ = false;
  bool open_wanted_ = true;
  bool no_device_ = false;
  std::string no_device_reason_;      // the sound library's, said once when a sound is missed
  bool no_device_told_ = false;
  bool quit_ = false;
  bool open_ = false;
  uint64_t delay_us_ = 0;
  uint64_t first_sound_at_us_ = 0;    // the machine time of the sound that broke the silence
  uint64_t first_sound_delay_us_ = 0;
  std::thread control_;

  // The control thread's own.
  SDL_AudioDeviceID device_ = 0;

  // The audio side's own.
  std::vector<SoundEvent> taken_;
  SpeakerRenderer renderer_;
  double stream_us_ = 0;  // machine time of the next sample to render
  bool stream_started_ = false;
  uint64_t sounding_at_us_ = 0;  // the last time a buffer had sound in it
  bool silent_ = true;
};

}  // namespace host::sdl
