// The encoder settings compared when the speech file was made. The first is the one the shipped
// file uses: it scored best on the band-envelope index and the spectral-shape correlation (figures
// in docs/speech.md). The others change one thing each, or try another kind of quantiser.
#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "tools/speech/one_bit_encoder.h"

namespace speech {

inline constexpr std::size_t encoder_preset_count = 14;

inline constexpr std::array<EncoderSettings, encoder_preset_count> encoder_presets = [] {
  std::array<EncoderSettings, encoder_preset_count> presets{};
  presets[0].name = "shipped";   // the defaults of EncoderSettings
  // Pre-emphasis 0.95, gain control to 0.8 over 20 ms, leak 0.8: the starting point.
  presets[1].name = "notes";
  presets[1].preemphasis = 0.95;
  presets[1].agc_target = 0.8;
  presets[1].agc_window_ms = 20.0;
  presets[2].name = "leak-0.6";
  presets[2].leak = 0.6;
  presets[3].name = "leak-0.9";
  presets[3].leak = 0.9;
  presets[4].name = "first-order";
  presets[4].leak = 1.0;
  presets[5].name = "second-order";
  presets[5].shaping = NoiseShaping::second_order;
  presets[6].name = "sign";
  presets[6].shaping = NoiseShaping::sign_only;
  presets[7].name = "look-ahead";
  presets[7].shaping = NoiseShaping::look_ahead;
  presets[8].name = "no-agc";
  presets[8].agc_window_ms = 0.0;
  presets[9].name = "target-1.0";
  presets[9].agc_target = 1.0;
  presets[10].name = "preemphasis-0.95";
  presets[10].preemphasis = 0.95;
  presets[11].name = "agc-20ms";
  presets[11].agc_window_ms = 20.0;
  presets[12].name = "dither-0.3";
  presets[12].dither = 0.3;
  presets[13].name = "no-ramp";
  presets[13].rest_ramp_ms = 0.0;
  return presets;
}();

inline std::optional<EncoderSettings> find_preset(std::string_view name) {
  for (const auto& preset : encoder_presets) {
    if (preset.name == name) return preset;
  }
  return std::nullopt;
}

}  // namespace speech
