// A 1-bit quantiser that searches ahead: it keeps the best few bit sequences so far (an M-algorithm)
// and in the end picks the one whose difference from the wanted signal is quietest as the small
// speaker plays it. Unlike an error-feedback loop it has no dead zone around silence and never
// runs away when the signal comes near full scale.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace speech {

struct LookAheadSettings {
  std::size_t paths = 64;         // sequences kept at each sample
  double level_weight = 0.05;     // weight of the slow level (below about 30 Hz) in the error
  // Pole of a first-order weighting 1 / (1 - pole z^-1) of the error before the speaker model: it
  // counts errors at low frequencies more, so the noise moves up towards where the speaker cuts
  // (the look-ahead counterpart of an error-feedback loop's noise transfer 1 - pole z^-1).
  double weight_pole = 0.0;
};

// wanted: levels in -1..1, 1 = cone out; returns one bit a sample (1 = cone out). The speaker is at
// rest (bit 0) before the first sample and after the last, and the search counts what it plays
// while it settles after the end, so the chosen sequence ends without a click.
std::vector<uint8_t> quantise_look_ahead(const std::vector<float>& wanted, const LookAheadSettings& settings);

}  // namespace speech
