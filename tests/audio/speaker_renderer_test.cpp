// The speaker's sound as rendered from the machine's timeline: tones at the timer's frequency,
// starting when the program turned them on, the sound kit's bits at their own rate, the cone
// held out fading through the high-pass, and nothing aliased down from tones above hearing.
#include "host/audio/speaker_renderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "services/constants.h"

namespace host::audio {
namespace {

constexpr double rate_hz = SpeakerRenderer::output_rate_hz;
constexpr double us_per_sample = 1e6 / rate_hz;

SoundEvent speaker(bool gate, bool data, uint32_t divisor, uint64_t at_us, uint8_t mode = 3) {
  SoundEvent e;
  e.kind = SoundEvent::Kind::speaker;
  e.at_us = at_us;
  e.speaker = pc::SpeakerState{gate, data, divisor, mode};
  return e;
}

SoundEvent samples(std::vector<uint8_t> bits, uint64_t at_us) {
  SoundEvent e;
  e.kind = SoundEvent::Kind::samples;
  e.at_us = at_us;
  e.samples = std::move(bits);
  return e;
}

// Renders `seconds` of sound from time 0 in device-sized pieces, as the audio callback does.
std::vector<float> render(SpeakerRenderer& r, double seconds) {
  std::vector<float> out(static_cast<size_t>(seconds * rate_hz));
  constexpr size_t piece = 512;
  for (size_t at = 0; at < out.size(); at += piece) {
    r.render(static_cast<double>(at) * us_per_sample, out.data() + at, std::min(piece, out.size() - at));
  }
  return out;
}

double rms(const std::vector<float>& s, double from_s, double to_s) {
  const auto a = static_cast<size_t>(from_s * rate_hz);
  const auto b = std::min(s.size(), static_cast<size_t>(to_s * rate_hz));
  double sum = 0;
  for (size_t i = a; i < b; ++i) sum += static_cast<double>(s[i]) * s[i];
  return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0;
}

// Frequency from the rising zero crossings between the two times.
double frequency_hz(const std::vector<float>& s, double from_s, double to_s) {
  const auto a = static_cast<size_t>(from_s * rate_hz);
  const auto b = std::min(s.size(), static_cast<size_t>(to_s * rate_hz));
  size_t first = 0;
  size_t last = 0;
  int crossings = 0;
  for (size_t i = a + 1; i < b; ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) {
      if (crossings == 0) first = i;
      last = i;
      ++crossings;
    }
  }
  if (crossings < 2) return 0;
  return (crossings - 1) * rate_hz / static_cast<double>(last - first);
}

size_t first_sound(const std::vector<float>& s) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (std::fabs(s[i]) > 1e-4) return i;
  }
  return s.size();
}

TEST(SpeakerRenderer, ToneSoundsAtTheTimersFrequencyFromWhenItWasTurnedOn) {
  for (uint32_t divisor : {1193u, 2712u, 4560u, 597u}) {
    SpeakerRenderer r;
    r.add(speaker(true, true, divisor, 100000));
    r.add(speaker(false, false, divisor, 600000));
    const std::vector<float> s = render(r, 1.0);
    const double expected_hz = static_cast<double>(pc::pit_clock_hz) / divisor;
    EXPECT_NEAR(frequency_hz(s, 0.2, 0.55), expected_hz, expected_hz * 0.003) << divisor;
    EXPECT_GT(rms(s, 0.2, 0.55), 0.1) << divisor;
    // Silent before, starting on time (the filters delay the onset by well under a millisecond).
    const size_t onset = first_sound(s);
    EXPECT_GE(onset, static_cast<size_t>(0.1 * rate_hz)) << divisor;
    EXPECT_LE(onset, static_cast<size_t>(0.1 * rate_hz + 48)) << divisor;
    // And gone soon after it was turned off.
    EXPECT_LT(rms(s, 0.7, 1.0), 1e-3) << divisor;
  }
}

TEST(SpeakerRenderer, GateAloneIsSilentAndTheBitAloneIsAClickThatFades) {
  SpeakerRenderer gate_only;
  gate_only.add(speaker(true, false, 1193, 10000));
  const std::vector<float> quiet = render(gate_only, 0.3);
  EXPECT_EQ(rms(quiet, 0, 0.3), 0.0);

  SpeakerRenderer bit_only;
  bit_only.add(speaker(false, true, 1193, 10000));
  const std::vector<float> click = render(bit_only, 0.5);
  float peak = 0;
  for (size_t i = 0; i < static_cast<size_t>(0.02 * rate_hz); ++i) peak = std::max(peak, click[i]);
  EXPECT_GT(peak, 0.3f) << "the cone moving out is heard";
  EXPECT_LT(rms(click, 0.3, 0.5), 0.005) << "a cone held out makes no sound";
}

TEST(SpeakerRenderer, TonesAboveHearingLeaveNoAliases) {
  SpeakerRenderer audible;
  audible.add(speaker(true, true, 1193, 0));
  const double reference = rms(render(audible, 0.5), 0.1, 0.5);
  // 19.9 kHz, 39.8 kHz and 398 kHz: point-sampled, each would fold down into the audible band.
  for (uint32_t divisor : {60u, 30u, 3u}) {
    SpeakerRenderer r;
    r.add(speaker(true, true, divisor, 0));
    EXPECT_LT(rms(render(r, 0.5), 0.1, 0.5), reference * 0.005) << divisor;
  }
}

TEST(SpeakerRenderer, SoundKitBitsPlayAtTheirRateAndTime) {
  // 0F0h repeated: four bits high and four low, a square wave at pit_clock_hz / 72 / 8.
  const std::vector<uint8_t> bits(2000, 0xF0);  // about 0.97 s
  const double duration_s = 2000.0 * 8 * pc::soundkit_divisor / pc::pit_clock_hz;
  SpeakerRenderer r;
  r.add(samples(bits, 50000));
  const std::vector<float> s = render(r, 1.5);
  const double expected_hz = static_cast<double>(pc::pit_clock_hz) / pc::soundkit_divisor / 8;
  EXPECT_NEAR(frequency_hz(s, 0.2, 0.9), expected_hz, expected_hz * 0.003);
  const size_t onset = first_sound(s);
  EXPECT_GE(onset, static_cast<size_t>(0.05 * rate_hz));
  EXPECT_LE(onset, static_cast<size_t>(0.05 * rate_hz + 48));
  EXPECT_GT(rms(s, 0.2, 0.9), 0.05);
  EXPECT_LT(rms(s, 0.05 + duration_s + 0.1, 1.5), 1e-3) << "the block ends";
}

TEST(SpeakerRenderer, LateEventsSoundAtOnceAndFrequencyChangesAreSmooth) {
  SpeakerRenderer r;
  std::vector<float> out(4800);
  r.render(0, out.data(), out.size());  // 100 ms rendered before the event arrives
  r.add(speaker(true, true, 1193, 20000));
  r.render(100000, out.data(), out.size());
  EXPECT_LE(first_sound(out), 48u);

  // A sweep: the divisor changes every 5 ms while the wave runs; no sample jumps further than
  // the filtered square wave itself can move.
  SpeakerRenderer sweep;
  for (uint32_t i = 0; i < 100; ++i) sweep.add(speaker(true, true, 1000 + i * 20, i * 5000));
  const std::vector<float> s = render(sweep, 0.5);
  float largest_step = 0;
  for (size_t i = 1; i < s.size(); ++i) largest_step = std::max(largest_step, std::fabs(s[i] - s[i - 1]));
  EXPECT_LT(largest_step, 0.25f);
}

}  // namespace
}  // namespace host::audio
