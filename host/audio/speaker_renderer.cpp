// Band-limited rendering of the speaker's 1-bit signal, and the small-speaker filters.
#include "host/audio/speaker_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "services/constants.h"

namespace host::audio {

namespace {
constexpr double us_per_s = 1e6;
constexpr double butterworth_q = 0.7071067811865476;
constexpr double rest_level = 1e-12;  // a filter state below this is silence
constexpr double sub_sample_us = us_per_s / (SpeakerRenderer::output_rate_hz * SpeakerRenderer::oversampling);
constexpr double soundkit_bit_us = us_per_s * pc::soundkit_divisor / pc::pit_clock_hz;
constexpr uint8_t square_wave_mode = 3;

// The time the output is high, in cycles, over the first `x` cycles of a square wave that is
// high for the first half of each cycle.
double square_high_time(double x) {
  const double whole = std::floor(x);
  return whole * 0.5 + std::min(x - whole, 0.5);
}
}  // namespace

Biquad Biquad::low_pass(double cutoff_hz, double rate_hz) {
  const double w0 = 2 * std::numbers::pi * cutoff_hz / rate_hz;
  const double alpha = std::sin(w0) / (2 * butterworth_q);
  const double c = std::cos(w0);
  const double a0 = 1 + alpha;
  Biquad f;
  f.b0_ = (1 - c) / 2 / a0;
  f.b1_ = (1 - c) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

Biquad Biquad::high_pass(double cutoff_hz, double rate_hz) {
  const double w0 = 2 * std::numbers::pi * cutoff_hz / rate_hz;
  const double alpha = std::sin(w0) / (2 * butterworth_q);
  const double c = std::cos(w0);
  const double a0 = 1 + alpha;
  Biquad f;
  f.b0_ = (1 + c) / 2 / a0;
  f.b1_ = -(1 + c) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

double Biquad::step(double x) {
  const double y = b0_ * x + z1_;
  z1_ = b1_ * x - a1_ * y + z2_;
  z2_ = b2_ * x - a2_ * y;
  return y;
}

bool Biquad::at_rest() const { return std::fabs(z1_) < rest_level && std::fabs(z2_) < rest_level; }

void Biquad::settle() {
  if (at_rest()) z1_ = z2_ = 0;
}

SpeakerRenderer::SpeakerRenderer()
    : low_pass_a_(Biquad::low_pass(low_pass_hz, output_rate_hz * oversampling)),
      low_pass_b_(Biquad::low_pass(low_pass_hz, output_rate_hz * oversampling)),
      high_pass_(Biquad::high_pass(high_pass_hz, output_rate_hz)) {}

void SpeakerRenderer::add(SoundEvent event) { events_.push_back(std::move(event)); }

double SpeakerRenderer::square_phase(double at_us) const {
  return square_origin_phase_ + (at_us - square_origin_us_) / square_period_us_;
}

bool SpeakerRenderer::samples_playing(double at_us) const {
  return at_us >= samples_start_us_ && at_us < samples_end_us_;
}

void SpeakerRenderer::apply(SoundEvent& event, double at_us) {
  if (event.kind == SoundEvent::Kind::samples) {
    samples_ = std::move(event.samples);
    samples_start_us_ = at_us;
    samples_end_us_ = at_us + static_cast<double>(samples_.size()) * 8 * soundkit_bit_us;
    return;
  }
  const pc::SpeakerState& next = event.speaker;
  const double period_us = us_per_s * next.divisor / pc::pit_clock_hz;
  if (next.gate && !speaker_.gate) {
    // The counter starts again when its gate opens: a fresh cycle, high first.
    square_origin_us_ = at_us;
    square_origin_phase_ = 0;
    square_period_us_ = period_us;
  } else if (next.gate && period_us != square_period_us_) {
    // A new count while running: the wave goes on at the new rate without a jump.
    square_origin_phase_ = square_phase(at_us);
    square_origin_us_ = at_us;
    square_period_us_ = period_us;
  }
  speaker_ = next;
}

void SpeakerRenderer::apply_due(double at_us) {
  while (!events_.empty() && static_cast<double>(events_.front().at_us) <= at_us) {
    SoundEvent event = std::move(events_.front());
    events_.pop_front();
    // An event that arrives after its time was rendered sounds now, whole.
    apply(event, std::max(static_cast<double>(event.at_us), at_us));
  }
}

double SpeakerRenderer::state_integral(double from_us, double to_us) const {
  if (to_us <= from_us) return 0;
  if (samples_playing(from_us)) {
    double total = 0;
    const auto bits = static_cast<int64_t>(samples_.size()) * 8;
    auto bit = static_cast<int64_t>(std::floor((from_us - samples_start_us_) / soundkit_bit_us));
    for (; bit < bits; ++bit) {
      const double bit_start = samples_start_us_ + static_cast<double>(bit) * soundkit_bit_us;
      if (bit_start >= to_us) break;
      const double lo = std::max(from_us, bit_start);
      const double hi = std::min(to_us, bit_start + soundkit_bit_us);
      const uint8_t byte = samples_[static_cast<size_t>(bit / 8)];
      if (hi > lo && ((byte >> (7 - bit % 8)) & 1) != 0) total += hi - lo;
    }
    return total;
  }
  if (!speaker_.data) return 0;
  if (speaker_.gate && speaker_.mode == square_wave_mode) {
    return square_period_us_ * (square_high_time(square_phase(to_us)) - square_high_time(square_phase(from_us)));
  }
  // The gate is shut (the timer's output rests high) or the counter does not make a wave: the
  // cone follows the speaker bit.
  return to_us - from_us;
}

double SpeakerRenderer::cone_integral(double from_us, double to_us) {
  double total = 0;
  double at = from_us;
  while (at < to_us) {
    apply_due(at);
    double end = to_us;
    if (!events_.empty()) end = std::min(end, std::max(at, static_cast<double>(events_.front().at_us)));
    if (samples_playing(at)) end = std::min(end, samples_end_us_);
    if (end <= at) break;  // cannot happen: every event at or before `at` has been applied
    total += state_integral(at, end);
    at = end;
  }
  return total;
}

bool SpeakerRenderer::quiet_between(double start_us, double end_us) const {
  if (speaker_.data || samples_playing(start_us)) return false;
  if (!events_.empty() && static_cast<double>(events_.front().at_us) < end_us) return false;
  return low_pass_a_.at_rest() && low_pass_b_.at_rest() && high_pass_.at_rest();
}

void SpeakerRenderer::render(double start_us, float* out, size_t count) {
  const double end_us = start_us + static_cast<double>(count * oversampling) * sub_sample_us;
  if (quiet_between(start_us, end_us)) {
    apply_due(end_us);
    std::fill(out, out + count, 0.0f);
    return;
  }
  double at = start_us;
  for (size_t i = 0; i < count; ++i) {
    double filtered = 0;
    for (int k = 0; k < oversampling; ++k) {
      const double next = start_us + static_cast<double>(i * oversampling + static_cast<size_t>(k) + 1) * sub_sample_us;
      const double level = cone_integral(at, next) / (next - at);
      filtered = low_pass_b_.step(low_pass_a_.step(level));
      at = next;
    }
    const double sample = high_pass_.step(filtered) * volume;
    out[i] = static_cast<float>(std::clamp(sample, -1.0, 1.0));
  }
  low_pass_a_.settle();
  low_pass_b_.settle();
  high_pass_.settle();
}

}  // namespace host::audio
