// Band-envelope correlation, segmental SNR and end-click level of decoded 1-bit recordings.
#include "tools/speech/intelligibility.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>

#include "tools/speech/filters.h"
#include "tools/speech/speech_layout.h"

namespace speech {
namespace {

// Scores a 1-bit recording by running it and its reference through the same small-speaker model
// and comparing the results. measure_recording is the entry that gathers all figures: it unpacks
// the bytes, rebuilds the signal the quantiser worked towards and calls the individual measures.
// Two of these share band_envelopes, which cuts a signal into overlapping windowed frames and sums
// FFT bins into bands, and both end in correlation. The SNR and the edge noise work directly on
// samples instead. No state is kept between calls.
constexpr std::size_t frame_samples = 512;   // about 31 ms: resolves the lowest third-octave band
constexpr std::size_t hop_samples = 128;     // envelopes sampled about every 7.7 ms
constexpr int lowest_band = -8;              // third octaves around 1 kHz: 157 Hz ...
constexpr int highest_band = 6;              // ... 4 kHz, the top of what the speaker passes
// Apparent SNRs are clamped to this range either way and mapped linearly to 0..1, so 0 dB gives
// 0.5.
constexpr double apparent_snr_limit_db = 15.0;
constexpr std::size_t snr_frame_samples = 256;
// Relative to the loudest frame: -40 dB is 1/10000 of its energy. The shape correlation and the
// segmental SNR both use it to leave pauses out.
constexpr double active_frame_db = -40.0;
// The floor and ceiling bound each frame's SNR, so that one nearly perfect or quite lost frame
// cannot dominate the mean.
constexpr double snr_floor_db = -10.0;
constexpr double snr_ceiling_db = 35.0;
// The rest before the recording also gives the speaker filters, which start from zero state, time
// to forget the step to -1 before anything is measured.
constexpr double rest_padding_ms = 50.0;
constexpr double settle_ms = 20.0;
constexpr double log_floor_db = -60.0;       // band energies this far below the loudest count as this

// Iterative radix-2 transform, unscaled. The size must be a power of two, since each pass joins
// pairs of half-length transforms: 512 points take 9 passes.
void fft_in_place(std::vector<std::complex<double>>& data) {
  const std::size_t n = data.size();
  // Puts the data in bit-reversed order, which the passes below expect. j counts with its bits
  // reversed: for n = 8, i = 1, 2, 3 gives j = 4, 2, 6. Swapping only when i < j keeps a pair from
  // being swapped back.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; (j & bit) != 0; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(data[i], data[j]);
  }
  for (std::size_t length = 2; length <= n; length <<= 1) {
    const double angle = -2.0 * std::numbers::pi / static_cast<double>(length);
    const std::complex<double> unit(std::cos(angle), std::sin(angle));
    for (std::size_t start = 0; start < n; start += length) {
      std::complex<double> twiddle(1.0, 0.0);
      for (std::size_t k = 0; k < length / 2; ++k) {
        const auto even = data[start + k];
        const auto odd = data[start + k + length / 2] * twiddle;
        data[start + k] = even + odd;
        data[start + k + length / 2] = even - odd;
        twiddle *= unit;
      }
    }
  }
}

// envelopes[band][frame]: magnitude of each third-octave band, frame by frame.
std::vector<std::vector<double>> band_envelopes(const std::vector<float>& signal) {
  const std::size_t band_count = static_cast<std::size_t>(highest_band - lowest_band + 1);
  std::vector<std::vector<double>> envelopes(band_count);
  // A signal shorter than one frame yields every band with an empty envelope, not an empty outer
  // vector, so callers can still index the bands.
  if (signal.size() < frame_samples) return envelopes;
  const double bin_hz = sample_rate_hz / static_cast<double>(frame_samples);
  std::vector<std::pair<std::size_t, std::size_t>> band_bins;
  for (int band = lowest_band; band <= highest_band; ++band) {
    const double centre_hz = 1000.0 * std::pow(2.0, band / 3.0);
    const double low_hz = centre_hz * std::pow(2.0, -1.0 / 6.0);
    const double high_hz = centre_hz * std::pow(2.0, 1.0 / 6.0);
    // Only bins whose centres lie inside the band count, but at least one is always taken. With
    // bins about 32 Hz apart, the lowest band, roughly 140 to 177 Hz, holds just bin 5; the 1 kHz
    // band holds bins 28 to 34.
    const auto first = static_cast<std::size_t>(std::ceil(low_hz / bin_hz));
    const auto last = std::max(first, static_cast<std::size_t>(std::floor(high_hz / bin_hz)));
    band_bins.emplace_back(first, std::min(last, frame_samples / 2));
  }
  std::vector<double> window(frame_samples);
  for (std::size_t i = 0; i < frame_samples; ++i) {
    // A Hann window, 0 at the first sample and 1 at sample 256; fading the frame's ends limits
    // leakage of strong bands into weak ones.
    window[i] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / frame_samples);
  }
  std::vector<std::complex<double>> spectrum(frame_samples);
  // Frames overlap by three quarters, and a tail too short for a whole frame is dropped: 1024
  // samples give 5 frames.
  for (std::size_t start = 0; start + frame_samples <= signal.size(); start += hop_samples) {
    for (std::size_t i = 0; i < frame_samples; ++i) spectrum[i] = signal[start + i] * window[i];
    fft_in_place(spectrum);
    for (std::size_t band = 0; band < band_count; ++band) {
      double energy = 0.0;
      for (std::size_t bin = band_bins[band].first; bin <= band_bins[band].second; ++bin) {
        energy += std::norm(spectrum[bin]);
      }
      envelopes[band].push_back(std::sqrt(energy));
    }
  }
  return envelopes;
}

// Pearson correlation over the common length. A constant gain or offset on either side does not
// alter it, so the two signals need not be matched in level.
double correlation(const std::vector<double>& a, const std::vector<double>& b) {
  const std::size_t n = std::min(a.size(), b.size());
  if (n < 2) return 0.0;
  double mean_a = 0.0;
  double mean_b = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    mean_a += a[i];
    mean_b += b[i];
  }
  mean_a /= static_cast<double>(n);
  mean_b /= static_cast<double>(n);
  double cov = 0.0;
  double var_a = 0.0;
  double var_b = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    cov += (a[i] - mean_a) * (b[i] - mean_b);
    var_a += (a[i] - mean_a) * (a[i] - mean_a);
    var_b += (b[i] - mean_b) * (b[i] - mean_b);
  }
  // A constant sequence has no variance to divide by; it counts as uncorrelated.
  if (var_a <= 0.0 || var_b <= 0.0) return 0.0;
  return cov / std::sqrt(var_a * var_b);
}

}  // namespace

// Each band's correlation r is read as a signal-to-noise ratio r² / (1 - r²). For r = 0.9 that is
// 0.81 / 0.19, or 6.3 dB, which contributes (6.3 + 15) / 30 = 0.71 to the index before averaging.
EnvelopeIndex envelope_index(const std::vector<float>& reference, const std::vector<float>& test) {
  const auto reference_bands = band_envelopes(reference);
  const auto test_bands = band_envelopes(test);
  EnvelopeIndex result;
  if (reference_bands.empty()) return result;
  for (std::size_t band = 0; band < reference_bands.size(); ++band) {
    const double r = correlation(reference_bands[band], test_bands[band]);
    result.mean_correlation += r;
    // Bands with zero or negative correlation keep this value and contribute 0; squaring r would
    // otherwise make -0.9 count as much as 0.9.
    double apparent_snr_db = -apparent_snr_limit_db;
    if (r > 0.0) {
      // The cap keeps the divisor above zero when the envelopes match exactly.
      const double r2 = std::min(r * r, 0.999999);
      apparent_snr_db = std::clamp(10.0 * std::log10(r2 / (1.0 - r2)), -apparent_snr_limit_db, apparent_snr_limit_db);
    }
    result.index += (apparent_snr_db + apparent_snr_limit_db) / (2.0 * apparent_snr_limit_db);
  }
  result.index /= static_cast<double>(reference_bands.size());
  result.mean_correlation /= static_cast<double>(reference_bands.size());
  return result;
}

double shape_correlation(const std::vector<float>& reference, const std::vector<float>& test) {
  const auto reference_bands = band_envelopes(reference);
  const auto test_bands = band_envelopes(test);
  const std::size_t band_count = reference_bands.size();
  if (band_count == 0 || reference_bands[0].empty()) return 0.0;
  const std::size_t frame_count = std::min(reference_bands[0].size(), test_bands[0].size());

  // Log band energies, floored below each signal's loudest band value.
  auto to_log = [&](const std::vector<std::vector<double>>& bands) {
    // The tiny start value keeps the logarithm's argument positive for an all-zero signal.
    double loudest = 1e-30;
    for (const auto& band : bands) {
      for (std::size_t f = 0; f < frame_count; ++f) loudest = std::max(loudest, band[f] * band[f]);
    }
    // Each signal gets a floor from its own loudest value, so very deep valleys cannot outweigh
    // the audible part and overall level does not matter.
    const double floor_energy = loudest * std::pow(10.0, log_floor_db / 10.0);
    std::vector<std::vector<double>> result(band_count, std::vector<double>(frame_count));
    for (std::size_t b = 0; b < band_count; ++b) {
      for (std::size_t f = 0; f < frame_count; ++f) {
        result[b][f] = 10.0 * std::log10(std::max(bands[b][f] * bands[b][f], floor_energy));
      }
    }
    return result;
  };
  auto reference_log = to_log(reference_bands);
  auto test_log = to_log(test_bands);

  // Frames where the reference speaks: total energy within active_frame_db of its loudest frame.
  std::vector<double> frame_energy(frame_count, 0.0);
  for (const auto& band : reference_bands) {
    for (std::size_t f = 0; f < frame_count; ++f) frame_energy[f] += band[f] * band[f];
  }
  const double loudest_frame = *std::max_element(frame_energy.begin(), frame_energy.end());
  std::vector<std::size_t> active;
  for (std::size_t f = 0; f < frame_count; ++f) {
    // The reference alone picks the frames, and both signals use the same list, so their values
    // stay paired. The strict comparison leaves an all-zero reference with no active frame.
    if (frame_energy[f] > loudest_frame * std::pow(10.0, active_frame_db / 10.0)) active.push_back(f);
  }
  if (active.size() < 2) return 0.0;

  // Removes the band means in place, then collects the values less each frame's mean, frame by
  // frame and band by band. Both calls must produce this same order, because the final correlation
  // pairs values by position.
  auto normalise = [&](std::vector<std::vector<double>>& log_bands) {
    std::vector<double> flat;
    for (auto& band : log_bands) {
      double mean = 0.0;
      for (const std::size_t f : active) mean += band[f];
      mean /= static_cast<double>(active.size());
      for (const std::size_t f : active) band[f] -= mean;
    }
    for (const std::size_t f : active) {
      double mean = 0.0;
      for (const auto& band : log_bands) mean += band[f];
      mean /= static_cast<double>(band_count);
      for (const auto& band : log_bands) flat.push_back(band[f] - mean);
    }
    return flat;
  };
  return correlation(normalise(reference_log), normalise(test_log));
}

// Works in two passes, because the activity threshold needs the loudest frame first. Samples are
// compared directly, so a gain or time shift between the signals counts as error.
double segmental_snr_db(const std::vector<float>& clean, const std::vector<float>& test) {
  const std::size_t n = std::min(clean.size(), test.size());
  std::vector<std::pair<double, double>> frames;   // signal energy, error energy
  double loudest = 0.0;
  for (std::size_t start = 0; start + snr_frame_samples <= n; start += snr_frame_samples) {
    double signal_energy = 0.0;
    double error_energy = 0.0;
    for (std::size_t i = start; i < start + snr_frame_samples; ++i) {
      signal_energy += static_cast<double>(clean[i]) * clean[i];
      const double error = static_cast<double>(clean[i]) - test[i];
      error_energy += error * error;
    }
    frames.emplace_back(signal_energy, error_energy);
    loudest = std::max(loudest, signal_energy);
  }
  const double active = loudest * std::pow(10.0, active_frame_db / 10.0);
  double sum_db = 0.0;
  std::size_t count = 0;
  for (const auto& [signal_energy, error_energy] : frames) {
    if (signal_energy <= active || signal_energy <= 0.0) continue;
    // The lower bound on the error avoids dividing by zero for an identical frame, which then
    // scores the ceiling.
    const double snr = 10.0 * std::log10(signal_energy / std::max(error_energy, 1e-20));
    sum_db += std::clamp(snr, snr_floor_db, snr_ceiling_db);
    ++count;
  }
  // With no active frame, as for silence or input shorter than one frame, the result is the floor.
  return count > 0 ? sum_db / static_cast<double>(count) : snr_floor_db;
}

EdgeNoise edge_noise(const uint8_t* bytes, std::size_t byte_count, SampleSpan span) {
  const auto padding = static_cast<std::size_t>(std::lround(rest_padding_ms * sample_rate_hz / 1000.0));
  const auto settle = static_cast<std::size_t>(std::lround(settle_ms * sample_rate_hz / 1000.0));
  const std::vector<float> levels = unpack_bits(bytes, byte_count);
  std::vector<float> played(padding, -1.0f);   // the speaker at rest: data bit 0
  played.insert(played.end(), levels.begin(), levels.end());
  played.insert(played.end(), padding, -1.0f);
  const std::vector<float> heard = small_speaker(played, sample_rate_hz);
  double speech_peak = 0.0;
  double speech_energy = 0.0;
  double edge_peak = 0.0;
  double edge_energy = 0.0;
  std::size_t edge_count = 0;
  // Starts after the leading rest, hiding the filters' start-up, and runs past the last sample to
  // catch the click of returning to rest.
  for (std::size_t i = padding; i < padding + levels.size() + settle && i < heard.size(); ++i) {
    const double magnitude = std::abs(heard[i]);
    // The span counts from the recording's first sample, hence the shift by the padding.
    if (i >= padding + span.begin && i < padding + span.end) {
      speech_peak = std::max(speech_peak, magnitude);
      speech_energy += magnitude * magnitude;
    } else {
      edge_peak = std::max(edge_peak, magnitude);
      edge_energy += magnitude * magnitude;
      ++edge_count;
    }
  }
  EdgeNoise noise;
  // With nothing to compare, both figures stay at their 0 dB defaults.
  if (speech_peak <= 0.0 || edge_count == 0 || span.size() == 0) return noise;
  // Peaks are amplitudes and take 20 log10; the power below takes 10 log10. The two lower bounds,
  // 1e-9 and 1e-18, are the same level.
  noise.peak_db = 20.0 * std::log10(std::max(edge_peak, 1e-9) / speech_peak);
  noise.rms_db = 10.0 * std::log10(std::max(edge_energy / static_cast<double>(edge_count), 1e-18) /
                                   (speech_energy / static_cast<double>(span.size())));
  return noise;
}

// The envelope and shape figures compare against the speech before conditioning, so they include
// what the conditioning does; the SNR compares against the conditioned signal with its ramps, so
// it shows the quantiser's loss alone.
RecordingFigures measure_recording(const std::vector<float>& fitted, const uint8_t* bytes, std::size_t byte_count,
                                   const EncoderSettings& settings) {
  RecordingFigures figures;
  const std::vector<float> decoded = small_speaker(unpack_bits(bytes, byte_count), sample_rate_hz);
  const std::vector<float> reference = small_speaker(fitted, sample_rate_hz);
  figures.envelope = envelope_index(reference, decoded);
  figures.shape_correlation = shape_correlation(reference, decoded);

  std::vector<float> loop_input = condition_for_one_bit(fitted, settings);
  std::size_t clipped = 0;
  for (std::size_t i = 0; i < loop_input.size(); ++i) {
    // Conditioning clamps to exactly ±1, so clipped samples sit at the limit. They are counted
    // before the rest offset is added, which would itself bring the outer samples to -1.
    if (std::abs(loop_input[i]) >= 1.0f) ++clipped;
    // Must match what quantise_one_bit does to its input, or the SNR would be taken against a
    // signal the quantiser never aimed at.
    loop_input[i] = static_cast<float>(std::clamp(loop_input[i] + rest_offset(i, loop_input.size(), settings), -1.0, 1.0));
  }
  figures.clipped_percent = loop_input.empty() ? 0.0 : 100.0 * static_cast<double>(clipped) / static_cast<double>(loop_input.size());
  figures.segmental_snr_db = segmental_snr_db(small_speaker(loop_input, sample_rate_hz), decoded);
  figures.edges = edge_noise(bytes, byte_count, speech_span(byte_count * samples_per_byte));
  return figures;
}

}  // namespace speech
