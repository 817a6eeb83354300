// Conditioning and error-feedback quantisation of speech into the sound kit's 1-bit samples.
#include "tools/speech/one_bit_encoder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/speech/filters.h"
#include "tools/speech/speech_layout.h"

namespace speech {
namespace {

// Speech passes through here in three steps: fit_to_length places it in its frame,
// condition_for_one_bit evens out its level, and quantise_one_bit turns it into packed bits;
// encode_recording joins the last two. speech_span and rest_offset define the frame's timing, so
// the placement and the ramps agree. unpack_bits reverses the packing. The quantiser's loop
// carries its errors from sample to sample and must run in order, but nothing persists between
// calls.
constexpr double gate_transition_db = 6.0;   // from fully gated to fully open
constexpr float fitted_peak = 0.9f;

std::size_t ms_to_samples(double duration_ms) {
  return static_cast<std::size_t>(std::lround(duration_ms * sample_rate_hz / 1000.0));
}

// Level of the signal around each sample: the largest magnitude within a centred window, then
// averaged over the same window so that the gain moves smoothly between syllables.
std::vector<double> envelope(const std::vector<double>& signal, std::size_t window) {
  const std::size_t n = signal.size();
  // The window is centred and so spans 2 * half + 1 samples, fewer at the signal's ends; a window
  // of 1 gives the plain magnitudes.
  const std::size_t half = window / 2;
  std::vector<double> peak(n, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t from = i >= half ? i - half : 0;
    const std::size_t to = std::min(n, i + half + 1);
    double largest = 0.0;
    for (std::size_t j = from; j < to; ++j) largest = std::max(largest, std::abs(signal[j]));
    peak[i] = largest;
  }
  // prefix[i] is the sum of the first i peaks, so any window's sum is a single subtraction.
  std::vector<double> prefix(n + 1, 0.0);
  for (std::size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + peak[i];
  std::vector<double> smooth(n, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t from = i >= half ? i - half : 0;
    const std::size_t to = std::min(n, i + half + 1);
    smooth[i] = (prefix[to] - prefix[from]) / static_cast<double>(to - from);
  }
  return smooth;
}

// A smooth step from 0 to 1. With the gate at -40 dB, a level of -40 or less gives 0, -37 gives
// 0.5, and -34 or more gives 1.
double gate_gain(double level_db, double gate_db) {
  const double t = std::clamp((level_db - gate_db) / gate_transition_db, 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

// What the comparator sees: the input less the shaped errors of the samples before.
double loop_input(NoiseShaping shaping, double leak, double input, double error1, double error2) {
  switch (shaping) {
    case NoiseShaping::leaky_first_order: return input - leak * error1;
    case NoiseShaping::second_order: return input - 2.0 * error1 + error2;
    case NoiseShaping::sign_only:
    // The look-ahead search does not use this loop, so as a ramp shaping this value acts like
    // sign_only.
    case NoiseShaping::look_ahead: return input;
  }
  return input;
}

// A fixed pseudo-random sequence, so that the same input always gives the same file.
constexpr uint32_t dither_seed = 0x2545F491u;

// A xorshift step scaled to between 0 and 1. The state must not be zero, which would map to itself
// for ever.
double uniform(uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return static_cast<double>(state) / 4294967296.0;
}

}  // namespace

// A raised cosine: -1 at the outermost sample, -0.5 halfway along the ramp, 0 from its end on.
// Limiting the ramp to half the recording keeps the two ramps from overlapping.
double rest_offset(std::size_t index, std::size_t total_samples, const EncoderSettings& settings) {
  if (index >= total_samples) return -1.0;
  const std::size_t ramp = std::min(ms_to_samples(std::min(settings.rest_ramp_ms, speech_margin_ms)), total_samples / 2);
  if (ramp == 0) return 0.0;
  const std::size_t from_edge = std::min(index, total_samples - 1 - index);
  // The exact 0.0 matters: quantise_one_bit tells ramp from interior by it.
  if (from_edge >= ramp) return 0.0;
  const double phase = static_cast<double>(from_edge) / static_cast<double>(ramp);
  return -0.5 * (1.0 + std::cos(std::numbers::pi * phase));
}

SampleSpan speech_span(std::size_t total_samples) {
  const std::size_t margin = ms_to_samples(speech_margin_ms);
  // A recording with no room between the margins gets an empty span at its middle.
  if (total_samples <= 2 * margin) return {total_samples / 2, total_samples / 2};
  return {margin, total_samples - margin};
}

std::vector<float> fit_to_length(const std::vector<float>& stretched, std::size_t total_samples) {
  std::vector<float> fitted(total_samples, 0.0f);
  const SampleSpan span = speech_span(total_samples);
  // Speech longer than the span is cut off; shorter speech leaves zeros behind it.
  const std::size_t used = std::min(span.size(), stretched.size());
  float peak = 0.0f;
  for (std::size_t i = 0; i < used; ++i) peak = std::max(peak, std::abs(stretched[i]));
  // The peak covers only the part used. Silence gets scale 0 rather than a division by zero.
  const float scale = peak > 0.0f ? fitted_peak / peak : 0.0f;
  const std::size_t fade = std::min(ms_to_samples(edge_fade_ms), used / 2);
  for (std::size_t i = 0; i < used; ++i) {
    const std::size_t from_edge = std::min(i, used - 1 - i);
    double gain = 1.0;
    if (from_edge < fade) {
      gain = 0.5 * (1.0 - std::cos(std::numbers::pi * static_cast<double>(from_edge) / static_cast<double>(fade)));
    }
    fitted[span.begin + i] = static_cast<float>(stretched[i] * scale * gain);
  }
  return fitted;
}

std::vector<float> condition_for_one_bit(const std::vector<float>& fitted, const EncoderSettings& settings) {
  const std::size_t n = fitted.size();
  std::vector<double> signal(n);
  Biquad dc_cut = Biquad::high_pass(settings.dc_cut_hz, sample_rate_hz, butterworth2_q);
  double previous = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double cut = dc_cut.step(fitted[i]);
    // Subtracts from the DC-free sample a share of the previous DC-free one, not of the previous
    // result, so no feedback arises.
    signal[i] = cut - settings.preemphasis * previous;
    previous = cut;
  }

  // Even with the gain control off, a window of about 1 ms is used, since the gate still needs a
  // level.
  const std::size_t window = std::max<std::size_t>(1, ms_to_samples(std::max(settings.agc_window_ms, 1.0)));
  const std::vector<double> level = envelope(signal, window);
  const double loudest = n > 0 ? *std::max_element(level.begin(), level.end()) : 0.0;
  std::vector<float> conditioned(n, 0.0f);
  if (loudest <= 0.0) return conditioned;
  // Caps the boost: at 30 dB, any level below 0.032 of the loudest gets the gain of that level.
  const double floor_level = loudest * std::pow(10.0, -settings.agc_max_boost_db / 20.0);
  double overall_peak = 0.0;
  for (const double s : signal) overall_peak = std::max(overall_peak, std::abs(s));

  for (std::size_t i = 0; i < n; ++i) {
    const double level_db = 20.0 * std::log10(std::max(level[i], 1e-12) / loudest);
    // Gain control aims the local level at the target: with 1.3, a level of 0.2 is multiplied by
    // 6.5. Without it, one gain serves the whole recording.
    const double gain = settings.agc_window_ms > 0.0 ? settings.agc_target / std::max(level[i], floor_level)
                                                     : settings.agc_target / overall_peak;
    const double value = signal[i] * gain * gate_gain(level_db, settings.gate_db);
    conditioned[i] = static_cast<float>(std::clamp(value, -1.0, 1.0));
  }
  return conditioned;
}

std::vector<uint8_t> quantise_one_bit(const std::vector<float>& conditioned, const EncoderSettings& settings) {
  const std::size_t n = conditioned.size();
  std::vector<uint8_t> bytes(n / samples_per_byte, 0);
  // The search covers ramps and speech in one go, so the ramp shaping, the leaks and the dither
  // play no part on this path.
  if (settings.shaping == NoiseShaping::look_ahead) {
    std::vector<float> wanted(n);
    for (std::size_t i = 0; i < n; ++i) {
      wanted[i] = static_cast<float>(std::clamp(conditioned[i] + rest_offset(i, n, settings), -1.0, 1.0));
    }
    const std::vector<uint8_t> bits = quantise_look_ahead(wanted, settings.look_ahead);
    for (std::size_t i = 0; i < bytes.size() * samples_per_byte; ++i) {
      // The first sample goes into the top bit: sample 0 sets 0x80, sample 3 sets 0x10, sample 7
      // sets 0x01.
      if (bits[i] != 0) bytes[i / samples_per_byte] |= static_cast<uint8_t>(0x80u >> (i % samples_per_byte));
    }
    return bytes;
  }
  double error1 = 0.0;   // quantisation error of the previous sample
  double error2 = 0.0;   // and of the one before
  uint32_t dither_state = dither_seed;
  for (std::size_t i = 0; i < bytes.size() * samples_per_byte; ++i) {
    const double offset = rest_offset(i, n, settings);
    const double input = std::clamp(static_cast<double>(conditioned[i]) + offset, -1.0, 1.0);
    const bool in_ramp = offset != 0.0;
    // The stored errors carry over when the shaping changes at a ramp's end, so the loop does not
    // restart there.
    const double wanted = loop_input(in_ramp ? settings.ramp_shaping : settings.shaping,
                                     in_ramp ? settings.ramp_leak : settings.leak, input, error1, error2);
    // Two uniform values less 1 give a triangular spread between -1 and 1, scaled by the setting.
    const double dither = settings.dither * (uniform(dither_state) + uniform(dither_state) - 1.0);
    const double output = wanted + dither >= 0.0 ? 1.0 : -1.0;
    // Must come before error1 is overwritten.
    error2 = error1;
    // Measured against the value before dither, so the dither is shaped along with the
    // quantisation noise. With zero input and leak 0.8, wanted runs 0, -0.8, 0.16, -0.672, giving
    // bits 1, 0, 1, 0: the idle pattern. The clamp bounds what is fed back.
    error1 = std::clamp(output - wanted, -2.0, 2.0);
    if (output > 0.0) bytes[i / samples_per_byte] |= static_cast<uint8_t>(0x80u >> (i % samples_per_byte));
  }
  return bytes;
}

std::vector<uint8_t> encode_recording(const std::vector<float>& fitted, const EncoderSettings& settings) {
  return quantise_one_bit(condition_for_one_bit(fitted, settings), settings);
}

std::vector<float> unpack_bits(const uint8_t* bytes, std::size_t byte_count) {
  std::vector<float> levels(byte_count * samples_per_byte);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // Uses the same bit order as the packing in quantise_one_bit; the two must change together.
    const bool set = (bytes[i / samples_per_byte] & (0x80u >> (i % samples_per_byte))) != 0;
    levels[i] = set ? 1.0f : -1.0f;
  }
  return levels;
}

}  // namespace speech
