// Biquad sections (bilinear-transform designs) and the small-speaker model.
#include "tools/speech/filters.h"

#include <cmath>
#include <numbers>

namespace speech {
// Designs second-order filter sections and runs samples through them, one at a time in step or a
// whole vector at once. The coefficients are stored already divided by a0, so step needs no
// division. Each section carries its past in z1_ and z2_, so samples must arrive in order, and one
// section serves one signal until reset.
Biquad::Biquad(double b0, double b1, double b2, double a1, double a2)
    : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}

Biquad Biquad::high_pass(double cutoff_hz, double sample_rate_hz, double q) {
  const double w0 = 2.0 * std::numbers::pi * cutoff_hz / sample_rate_hz;
  const double alpha = std::sin(w0) / (2.0 * q);
  const double cos_w0 = std::cos(w0);
  const double a0 = 1.0 + alpha;
  // The three b values sum to 0, so a constant input settles to silence, while the gain at half
  // the sample rate is 1.
  return Biquad((1.0 + cos_w0) / 2.0 / a0, -(1.0 + cos_w0) / a0, (1.0 + cos_w0) / 2.0 / a0,
                -2.0 * cos_w0 / a0, (1.0 - alpha) / a0);
}

Biquad Biquad::low_pass(double cutoff_hz, double sample_rate_hz, double q) {
  const double w0 = 2.0 * std::numbers::pi * cutoff_hz / sample_rate_hz;
  const double alpha = std::sin(w0) / (2.0 * q);
  const double cos_w0 = std::cos(w0);
  const double a0 = 1.0 + alpha;
  // Here a constant passes with gain 1 and half the sample rate is blocked.
  return Biquad((1.0 - cos_w0) / 2.0 / a0, (1.0 - cos_w0) / a0, (1.0 - cos_w0) / 2.0 / a0,
                -2.0 * cos_w0 / a0, (1.0 - alpha) / a0);
}

double Biquad::step(double input) {
  // Transposed direct form II.
  const double output = b0_ * input + z1_;
  // Must precede the update of z2_, whose old value it needs.
  z1_ = b1_ * input - a1_ * output + z2_;
  z2_ = b2_ * input - a2_ * output;
  return output;
}

void Biquad::reset() {
  z1_ = 0.0;
  z2_ = 0.0;
}

// The filter is taken by value, so the caller's own state does not advance.
std::vector<float> filter_all(Biquad filter, const std::vector<float>& input) {
  std::vector<float> output(input.size());
  for (std::size_t i = 0; i < input.size(); ++i) output[i] = static_cast<float>(filter.step(input[i]));
  return output;
}

std::array<Biquad, 3> small_speaker_sections(double sample_rate_hz) {
  // Two low-pass sections at one cutoff combine to fourth order, falling twice as steeply as the
  // single high-pass.
  return {Biquad::high_pass(speaker_high_pass_hz, sample_rate_hz, butterworth2_q),
          Biquad::low_pass(speaker_low_pass_hz, sample_rate_hz, butterworth4_q_low),
          Biquad::low_pass(speaker_low_pass_hz, sample_rate_hz, butterworth4_q_high)};
}

std::vector<float> small_speaker(const std::vector<float>& input, double sample_rate_hz) {
  auto sections = small_speaker_sections(sample_rate_hz);
  std::vector<float> output(input.size());
  for (std::size_t i = 0; i < input.size(); ++i) {
    double value = input[i];
    // By reference, since a copy would lose the section's state after each sample.
    for (Biquad& section : sections) value = section.step(value);
    output[i] = static_cast<float>(value);
  }
  return output;
}

}  // namespace speech
