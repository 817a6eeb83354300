// The PC speaker as heard: turns the machine's timestamped speaker changes and sound-kit sample
// blocks into 48 kHz audio. The cone's position is a 1-bit signal (the timer's square wave when
// channel 2 runs in mode 3 with the speaker bit on, the speaker bit itself when the gate is off,
// the sound kit's bits while a block plays); it is band-limited by averaging it exactly over
// each sub-sample at four times the output rate, then shaped by a small speaker's response: a
// low-pass at 4.5 kHz (also the anti-alias filter before the rate drops to 48 kHz) and a
// high-pass at 80 Hz. Pure computation with no locking: the audio side owns one.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "pc/host.h"

namespace host::audio {

// Something the speaker was told to do, at a machine time.
struct SoundEvent {
  enum class Kind : uint8_t { speaker, samples };
  Kind kind = Kind::speaker;
  uint64_t at_us = 0;
  pc::SpeakerState speaker;      // Kind::speaker: the new state
  std::vector<uint8_t> samples;  // Kind::samples: 1-bit samples, most significant bit first
};

// A second-order filter section (transposed direct form II).
class Biquad {
 public:
  static Biquad low_pass(double cutoff_hz, double rate_hz);
  static Biquad high_pass(double cutoff_hz, double rate_hz);
  double step(double x);
  bool at_rest() const;
  void settle();  // drops the state once it has died away, so silence costs nothing

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double z1_ = 0, z2_ = 0;
};

class SpeakerRenderer {
 public:
  static constexpr int output_rate_hz = 48000;
  static constexpr int oversampling = 4;
  static constexpr double low_pass_hz = 4500;
  static constexpr double high_pass_hz = 80;
  static constexpr double volume = 0.6;

  SpeakerRenderer();

  // Events must come in the order of their machine times. One that comes after its time has
  // been rendered takes effect at once.
  void add(SoundEvent event);

  // Writes `count` samples (mono, -1 to 1) of the speaker's sound from machine time `start_us`
  // on. Successive calls normally continue where the previous one ended.
  void render(double start_us, float* out, size_t count);

 private:
  void apply(SoundEvent& event, double at_us);
  void apply_due(double at_us);
  double cone_integral(double from_us, double to_us);   // the cone's time out, splitting at events
  double state_integral(double from_us, double to_us) const;
  double square_phase(double at_us) const;               // in cycles
  bool samples_playing(double at_us) const;
  bool quiet_between(double start_us, double end_us) const;  // the cone stays in, the filters rest

  std::deque<SoundEvent> events_;
  pc::SpeakerState speaker_;
  double square_origin_us_ = 0;
  double square_origin_phase_ = 0;
  double square_period_us_ = 0;
  std::vector<uint8_t> samples_;
  double samples_start_us_ = 0;
  double samples_end_us_ = 0;
  Biquad low_pass_a_;
  Biquad low_pass_b_;
  Biquad high_pass_;
};

}  // namespace host::audio
