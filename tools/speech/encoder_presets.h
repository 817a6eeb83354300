// The encoder settings compared when the speech file was made, by name. The first is the default of
// EncoderSettings; the others change one thing each, or try another kind of quantiser; the "notes-"
// ones vary the starting point (pre-emphasis 0.95, gain control to 0.8 over 20 ms). Which of them
// each recording of the shipped file uses is in recordings.tsv (figures in docs/speech.md).
#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "tools/speech/one_bit_encoder.h"

namespace speech {

inline constexpr std::size_t encoder_preset_count = 34;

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
  // Around the starting point, the settings the recognition sweep tries (sweep_speech.py).
  for (std::size_t i = 14; i < encoder_preset_count; ++i) presets[i] = presets[1];
  presets[14].name = "notes-target-0.6";
  presets[14].agc_target = 0.6;
  presets[15].name = "notes-target-1.0";
  presets[15].agc_target = 1.0;
  presets[16].name = "notes-target-1.3";
  presets[16].agc_target = 1.3;
  presets[17].name = "notes-leak-0.6";
  presets[17].leak = 0.6;
  presets[18].name = "notes-leak-0.9";
  presets[18].leak = 0.9;
  presets[19].name = "notes-first-order";
  presets[19].leak = 1.0;
  presets[20].name = "notes-preemphasis-0.8";
  presets[20].preemphasis = 0.8;
  presets[21].name = "notes-preemphasis-0.8-target-1.0";
  presets[21].preemphasis = 0.8;
  presets[21].agc_target = 1.0;
  presets[22].name = "notes-agc-40ms";
  presets[22].agc_window_ms = 40.0;
  presets[23].name = "notes-agc-10ms";
  presets[23].agc_window_ms = 10.0;
  presets[24].name = "notes-gate-30";
  presets[24].gate_db = -30.0;
  presets[25].name = "notes-dither-0.2";
  presets[25].dither = 0.2;
  // Around the best of those for recognition: the gain control to 1.3.
  for (std::size_t i = 26; i < encoder_preset_count; ++i) presets[i] = presets[16];
  presets[26].name = "hot-target-1.6";
  presets[26].agc_target = 1.6;
  presets[27].name = "hot-target-2.0";
  presets[27].agc_target = 2.0;
  presets[28].name = "hot-leak-0.6";
  presets[28].leak = 0.6;
  presets[29].name = "hot-leak-0.9";
  presets[29].leak = 0.9;
  presets[30].name = "hot-preemphasis-0.8";
  presets[30].preemphasis = 0.8;
  presets[31].name = "hot-agc-30ms";
  presets[31].agc_window_ms = 30.0;
  presets[32].name = "hot-gate-30";
  presets[32].gate_db = -30.0;
  presets[33].name = "hot-gate-50";
  presets[33].gate_db = -50.0;
  return presets;
}();

inline std::optional<EncoderSettings> find_preset(std::string_view name) {
  for (const auto& preset : encoder_presets) {
    if (preset.name == name) return preset;
  }
  return std::nullopt;
}

}  // namespace speech
