// Opening and closing the audio device on the control thread, and feeding its callback from the
// queue of sound events.
#include "host/sdl/audio_output.h"

#include <dlfcn.h>

#include <cmath>
#include <cstdio>

namespace host::sdl {

namespace {
// A stream that drifts further than this from where the clock says it should be jumps there
// (the first callback, or one after the host stalled); closer, it is pulled in gently, so that
// callbacks that come early or late (devices often ask for buffers in bursts) do not bend the
// pitch: a share of the error each callback, which follows the device's clock within a few
// seconds.
constexpr double resync_us = 50000;
constexpr double drift_pull = 1.0 / 256;

// The sound library's own messages (a screen of them when there is no sound card) are dropped:
// the host says in one line when there is no sound.
void ignore_sound_library_message(const char*, int, const char*, int, const char*, ...) {}

void quiet_sound_library() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (library == nullptr) return;
  // Kept loaded: SDL's audio driver opens the same library and so shares its error handler.
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"))) {
    set(&ignore_sound_library_message);
  }
}
}  // namespace

AudioOutput::AudioOutput(const MachineClock& clock) : clock_(clock) {
  quiet_sound_library();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    no_device_reason_ = SDL_GetError();
    no_device_ = true;
    return;
  }
  control_ = std::thread([this] { control(); });
}

AudioOutput::~AudioOutput() {
  if (!control_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  wake_control_.notify_all();
  control_.join();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::device_open() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return open_;
}

uint64_t AudioOutput::delay_us() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return delay_us_;
}

uint64_t AudioOutput::first_sound_delay_us() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return first_sound_delay_us_;
}

void AudioOutput::control() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_control_.wait(lock, [this] { return quit_ || close_wanted_ || (open_wanted_ && !open_); });
    if (quit_) break;
    if (close_wanted_) {
      lock.unlock();
      SDL_CloseAudioDevice(device_);
      device_ = 0;
      lock.lock();
      open_ = false;
      close_wanted_ = false;
      // A sound made while the device closed opens it again.
      open_wanted_ = posts_ != posts_at_close_;
      continue;
    }
    lock.unlock();
    const bool opened = open_device();
    lock.lock();
    open_wanted_ = false;
    if (!opened) {
      no_device_ = true;
      incoming_.clear();
      break;
    }
    open_ = true;
  }
  lock.unlock();
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
}

bool AudioOutput::open_device() {
  SDL_AudioSpec want{};
  want.freq = SpeakerRenderer::output_rate_hz;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = buffer_frames;
  want.callback = &AudioOutput::fill_callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device_ == 0) {
    const std::string reason = SDL_GetError();
    std::lock_guard<std::mutex> lock(mutex_);
    no_device_reason_ = reason;
    return false;
  }
  const uint64_t buffer_us = static_cast<uint64_t>(have.samples) * 1000000 / SpeakerRenderer::output_rate_hz;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    delay_us_ = buffer_us + margin_us;
  }
  // The callback has not run yet: its state starts afresh, the stream where the clock is.
  stream_started_ = false;
  sounding_at_us_ = clock_.now_us();
  silent_ = true;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOutput::post(SoundEvent event) {
  bool wake = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (no_device_) {
      // Said once, and only when a sound is missed: a program that never sounds has lost nothing.
      if (!no_device_told_) {
        std::fprintf(stderr,
                     "no sound: no sound device could be opened (%s); the program goes on silently. "
                     "Check that the system's sound works, or choose a device with SDL_AUDIODRIVER.\n",
                     no_device_reason_.c_str());
        no_device_told_ = true;
      }
      return;
    }
    incoming_.push_back(std::move(event));
    ++posts_;
    if (!open_ && !open_wanted_) {
      open_wanted_ = true;
      wake = true;
    }
  }
  if (wake) wake_control_.notify_one();
}

void AudioOutput::speaker_changed(const pc::SpeakerState& state, uint64_t at_us) {
  SoundEvent event;
  event.kind = SoundEvent::Kind::speaker;
  event.at_us = at_us;
  event.speaker = state;
  post(std::move(event));
}

void AudioOutput::samples_played(const uint8_t* samples, size_t count, uint64_t at_us) {
  SoundEvent event;
  event.kind = SoundEvent::Kind::samples;
  event.at_us = at_us;
  event.samples.assign(samples, samples + count);
  post(std::move(event));
}

void SDLCALL AudioOutput::fill_callback(void* self, Uint8* stream, int length_bytes) {
  auto* output = static_cast<AudioOutput*>(self);
  const size_t count = static_cast<size_t>(length_bytes < 0 ? 0 : length_bytes) / sizeof(float);
  output->fill(reinterpret_cast<float*>(stream), count);
}

void AudioOutput::fill(float* out, size_t count) {
  uint64_t delay_us = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    taken_.swap(incoming_);
    delay_us = delay_us_;
  }
  const uint64_t now_us = clock_.now_us();
  const bool took_events = !taken_.empty();
  if (took_events) {
    if (silent_ && first_sound_at_us_ == 0) first_sound_at_us_ = taken_.front().at_us;
    sounding_at_us_ = now_us;
  }
  for (SoundEvent& event : taken_) renderer_.add(std::move(event));
  taken_.clear();

  // This buffer starts at the machine time a fixed delay ago, so that every event in it has
  // already been posted.
  const double target_us = static_cast<double>(now_us) - static_cast<double>(delay_us);
  if (!stream_started_ || std::fabs(target_us - stream_us_) > resync_us) {
    stream_us_ = target_us;
    stream_started_ = true;
  } else {
    stream_us_ += (target_us - stream_us_) * drift_pull;
  }
  renderer_.render(stream_us_, out, count);
  stream_us_ += static_cast<double>(count) * 1e6 / SpeakerRenderer::output_rate_hz;

  size_t first_sounding = 0;
  while (first_sounding < count && out[first_sounding] == 0.0f) ++first_sounding;
  if (first_sounding < count) {
    if (silent_ && first_sound_at_us_ != 0) {
      const uint64_t sample_us = static_cast<uint64_t>(first_sounding) * 1000000 / SpeakerRenderer::output_rate_hz;
      const uint64_t handed_us = now_us + sample_us;
      std::lock_guard<std::mutex> lock(mutex_);
      first_sound_delay_us_ = handed_us > first_sound_at_us_ ? handed_us - first_sound_at_us_ : 0;
    }
    silent_ = false;
    first_sound_at_us_ = 0;
    sounding_at_us_ = now_us;
    return;
  }
  if (!took_events) silent_ = true;
  // A silent event (the speaker turned off) is not the one that breaks the silence.
  if (first_sound_at_us_ != 0 && stream_us_ > static_cast<double>(first_sound_at_us_)) first_sound_at_us_ = 0;
  if (now_us - sounding_at_us_ < close_after_silence_us) return;
  bool wake = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (incoming_.empty() && !close_wanted_) {
      close_wanted_ = true;
      posts_at_close_ = posts_;
      wake = true;
    }
  }
  if (wake) wake_control_.notify_one();
}

}  // namespace host::sdl
