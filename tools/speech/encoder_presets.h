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
  // Variants of one setting each, for the recognition sweep (sweep_speech.py): of the starting
  // point ("notes-"), and of the best of those for recognition, the gain control to 1.3 ("hot-").
  const auto variant = [](EncoderSettings base, std::string_view name, double EncoderSettings::*setting,
                          double value) {
    base.name = name;
    base.*setting = value;
    return base;
  };
  presets[14] = variant(presets[1], "notes-target-0.6", &EncoderSettings::agc_target, 0.6);
  presets[15] = variant(presets[1], "notes-target-1.0", &EncoderSettings::agc_target, 1.0);
  presets[16] = variant(presets[1], "notes-target-1.3", &EncoderSettings::agc_target, 1.3);
  presets[17] = variant(presets[1], "notes-leak-0.6", &EncoderSettings::leak, 0.6);
  presets[18] = variant(presets[1], "notes-leak-0.9", &EncoderSettings::leak, 0.9);
  presets[19] = variant(presets[1], "notes-first-order", &EncoderSettings::leak, 1.0);
  presets[20] = variant(presets[1], "notes-preemphasis-0.8", &EncoderSettings::preemphasis, 0.8);
  presets[21] = variant(presets[20], "notes-preemphasis-0.8-target-1.0", &EncoderSettings::agc_target, 1.0);
  presets[22] = variant(presets[1], "notes-agc-40ms", &EncoderSettings::agc_window_ms, 40.0);
  presets[23] = variant(presets[1], "notes-agc-10ms", &EncoderSettings::agc_window_ms, 10.0);
  presets[24] = variant(presets[1], "notes-gate-30", &EncoderSettings::gate_db, -30.0);
  presets[25] = variant(presets[1], "notes-dither-0.2", &EncoderSettings::dither, 0.2);
  presets[26] = variant(presets[16], "hot-target-1.6", &EncoderSettings::agc_target, 1.6);
  presets[27] = variant(presets[16], "hot-target-2.0", &EncoderSettings::agc_target, 2.0);
  presets[28] = variant(presets[16], "hot-leak-0.6", &EncoderSettings::leak, 0.6);
  presets[29] = variant(presets[16], "hot-leak-0.9", &EncoderSettings::leak, 0.9);
  presets[30] = variant(presets[16], "hot-preemphasis-0.8", &EncoderSettings::preemphasis, 0.8);
  presets[31] = variant(presets[16], "hot-agc-30ms", &EncoderSettings::agc_window_ms, 30.0);
  presets[32] = variant(presets[16], "hot-gate-30", &EncoderSettings::gate_db, -30.0);
  presets[33] = variant(presets[16], "hot-gate-50", &EncoderSettings::gate_db, -50.0);
  return presets;
}();

inline std::optional<EncoderSettings> find_preset(std::string_view name) {
  for (const auto& preset : encoder_presets) {
    if (preset.name == name) return preset;
  }
  return std::nullopt;
}

}  // namespace speech
