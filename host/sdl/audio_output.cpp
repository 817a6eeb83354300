// Opening the audio device and feeding its callback from the queue of sound events.
#include "host/sdl/audio_output.h"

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
}  // namespace

AudioOutput::AudioOutput(const MachineClock& clock) : clock_(clock) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "no sound: %s\n", SDL_GetError());
    return;
  }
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
    std::fprintf(stderr, "no sound: %s\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  const uint64_t buffer_us = static_cast<uint64_t>(have.samples) * 1000000 / SpeakerRenderer::output_rate_hz;
  delay_us_ = buffer_us + margin_us;
  SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::post(SoundEvent event) {
  if (device_ == 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  incoming_.push_back(std::move(event));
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
  {
    std::lock_guard<std::mutex> lock(mutex_);
    taken_.swap(incoming_);
  }
  for (SoundEvent& event : taken_) renderer_.add(std::move(event));
  taken_.clear();

  // This buffer starts at the machine time a fixed delay ago, so that every event in it has
  // already been posted.
  const double target_us = static_cast<double>(clock_.now_us()) - static_cast<double>(delay_us_);
  if (!stream_started_ || std::fabs(target_us - stream_us_) > resync_us) {
    stream_us_ = target_us;
    stream_started_ = true;
  } else {
    stream_us_ += (target_us - stream_us_) * drift_pull;
  }
  renderer_.render(stream_us_, out, count);
  stream_us_ += static_cast<double>(count) * 1e6 / SpeakerRenderer::output_rate_hz;
}

}  // namespace host::sdl
