// Objective figures for an encoded recording, each computed on what the small-speaker model plays:
// - envelope_index: normalised covariance of third-octave band envelopes between the decoded stream
//   and the synthesiser's own output (0 = nothing of the speech's temporal structure survives,
//   1 = every band's envelope is kept); the figure that predicts intelligibility.
// - shape_correlation: correlation of the normalised log spectrograms (third-octave bands, each
//   band's mean over the recording removed, then each frame's mean across bands removed), over the
//   frames where the reference speaks. Steady filtering (pre-emphasis, the speaker's colour) and the
//   level of each frame (the gain control) do not change it; noise filling the spectral valleys and
//   lost formant movement do. 1 = the same spectral shapes, frame by frame.
// - segmental SNR of the decoded stream against the quantiser's own input: what the 1-bit loop loses.
// - the noise at the ends (clicks): what is heard around the speech, playback starting and ending
//   with the speaker at rest, relative to what is heard during the speech.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/speech/one_bit_encoder.h"

namespace speech {

struct EnvelopeIndex {
  double index = 0.0;              // mean transmission index over the bands, 0..1
  double mean_correlation = 0.0;   // mean Pearson correlation of the band envelopes
};

// Both signals at the sound kit's rate and of the same length, already through the speaker model.
EnvelopeIndex envelope_index(const std::vector<float>& reference, const std::vector<float>& test);

double shape_correlation(const std::vector<float>& reference, const std::vector<float>& test);

// Mean over the frames where the clean signal is within 40 dB of its loudest frame.
double segmental_snr_db(const std::vector<float>& clean, const std::vector<float>& test);

struct EdgeNoise {
  double peak_db = 0.0;   // loudest output around the speech, relative to the loudest during it
  double rms_db = 0.0;    // mean power around the speech, relative to the mean power during it
};

// Bits of a recording played from rest to rest; span is where the speech lies. "Around the speech"
// is the recording outside the span and the 20 ms after playback, when the speaker settles.
EdgeNoise edge_noise(const uint8_t* bytes, std::size_t byte_count, SampleSpan span);

struct RecordingFigures {
  EnvelopeIndex envelope;
  double shape_correlation = 0.0;
  double segmental_snr_db = 0.0;
  EdgeNoise edges;
  double clipped_percent = 0.0;   // of the quantiser's input samples that the gain control clipped
};

// All figures of one recording: fitted is the synthesiser's output at its exact length, bytes its
// encoding with the given settings.
RecordingFigures measure_recording(const std::vector<float>& fitted, const uint8_t* bytes, std::size_t byte_count,
                                   const EncoderSettings& settings);

}  // namespace speech
