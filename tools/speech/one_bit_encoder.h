// Turns a synthesised recording into the 1-bit samples the sound kit plays: fits it into its
// exact length, conditions it for a one-bit speaker (DC removal, pre-emphasis, short automatic gain
// control, silence gate) and quantises it with an error-feedback loop.
//
// Each recording's frame: the speaker rests with its data bit at 0 before and after playback, so a
// recording begins at rest (all 0 bits), ramps the bit density smoothly up to the balanced 0101 idle
// pattern, holds a short lead-in, speaks, and ramps back down to rest. A jump straight from rest to
// the idle pattern would be a step of half the cone's travel, which the speaker plays as a click.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/speech/look_ahead_quantiser.h"

namespace speech {

enum class NoiseShaping {
  leaky_first_order,   // noise transfer 1 - leak z^-1
  second_order,        // noise transfer (1 - z^-1)^2
  sign_only,           // the sign of the signal, no feedback
  look_ahead,          // search for the sequence the speaker plays closest (look_ahead_quantiser.h)
};

// The defaults are the settings of the shipped file.
struct EncoderSettings {
  std::string_view name = "shipped";
  double dc_cut_hz = 80.0;
  double preemphasis = 0.5;          // coefficient of 1 - a z^-1; 0 for none
  double agc_window_ms = 30.0;       // 0 for none: then the recording's peak is set to agc_target
  // Envelope level, in full scale, that the gain control aims at. Above 1 the peaks are clipped:
  // the leaky loop passes nothing of a signal below leak / (1 + leak) (it stays in its idle
  // pattern), so a hotter signal keeps more of each pitch period and the clipping costs less.
  double agc_target = 1.3;
  double agc_max_boost_db = 30.0;    // above the level that puts the recording's loudest part at target
  double gate_db = -40.0;            // below this, relative to the loudest part, the input counts as silence
  NoiseShaping shaping = NoiseShaping::leaky_first_order;
  double leak = 0.8;
  double dither = 0.0;               // peak of the triangular dither added before the comparator
  double rest_ramp_ms = 20.0;        // rest to idle and back; at most speech_margin_ms
  NoiseShaping ramp_shaping = NoiseShaping::leaky_first_order;   // of the loop during the ramps
  double ramp_leak = 1.0;
  LookAheadSettings look_ahead{};    // when shaping is look_ahead (then for the ramps too)
};

// Timing of every recording's frame, the same for the whole file: the speech keeps this far from
// both ends (the rest ramp, then idle), and fades in and out over edge_fade_ms.
constexpr double speech_margin_ms = 23.0;
constexpr double edge_fade_ms = 5.0;

struct SampleSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t size() const { return end - begin; }
};

// Density offset of the rest ramps at a sample: -1 (all 0 bits) at the outer ends, 0 (balanced) inside.
double rest_offset(std::size_t index, std::size_t total_samples, const EncoderSettings& settings);
// Where the speech itself lies in a recording of total_samples samples.
SampleSpan speech_span(std::size_t total_samples);

// The synthesised (already time-stretched) speech placed in its span of a recording of exactly
// total_samples samples, peak-normalised, faded at both ends, zero outside the span.
std::vector<float> fit_to_length(const std::vector<float>& stretched, std::size_t total_samples);

// The signal the quantiser is given for the speech, in -1..1 (before the rest ramps are added).
std::vector<float> condition_for_one_bit(const std::vector<float>& fitted, const EncoderSettings& settings);

// Bytes of 8 samples, most significant first, 1 = cone out. conditioned.size() must be a multiple of 8.
std::vector<uint8_t> quantise_one_bit(const std::vector<float>& conditioned, const EncoderSettings& settings);

std::vector<uint8_t> encode_recording(const std::vector<float>& fitted, const EncoderSettings& settings);

// Samples of a 1-bit stream as speaker levels: 1 -> +1, 0 -> -1.
std::vector<float> unpack_bits(const uint8_t* bytes, std::size_t byte_count);

}  // namespace speech
