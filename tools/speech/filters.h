// Second-order filter sections used by the speech encoder (DC removal) and by the small-speaker
// model that judges the encoded recordings.
#pragma once
#include <array>
#include <vector>

namespace speech {

class Biquad {
 public:
  static Biquad high_pass(double cutoff_hz, double sample_rate_hz, double q);
  static Biquad low_pass(double cutoff_hz, double sample_rate_hz, double q);

  double step(double input);
  void reset();

 private:
  Biquad(double b0, double b1, double b2, double a1, double a2);
  double b0_, b1_, b2_, a1_, a2_;
  double z1_ = 0.0;
  double z2_ = 0.0;
};

// Q of the two sections of a fourth-order Butterworth filter, and of a second-order one.
constexpr double butterworth4_q_low = 0.5411961;
constexpr double butterworth4_q_high = 1.3065630;
constexpr double butterworth2_q = 0.7071068;

std::vector<float> filter_all(Biquad filter, const std::vector<float>& input);

// Roughly what a small PC speaker passes: a second-order 60 Hz high-pass and a fourth-order
// 4 kHz low-pass. Applied to the decoded stream and to the synthesiser's own output alike.
constexpr double speaker_high_pass_hz = 60.0;
constexpr double speaker_low_pass_hz = 4000.0;
std::array<Biquad, 3> small_speaker_sections(double sample_rate_hz);
std::vector<float> small_speaker(const std::vector<float>& input, double sample_rate_hz);

}  // namespace speech
