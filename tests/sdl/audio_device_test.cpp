// The speaker through the window host's audio path (events queued to the audio callback,
// machine time mapped onto the stream, the renderer), captured by SDL's file-writing audio
// driver: a tone the program plays comes out at its pitch for as long as it was on, then the
// sound kit's block at its own; before, between and after them the stream is silent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "host/sdl/audio_output.h"
#include "host/sdl/machine_clock.h"
#include "host/sdl/run.h"
#include "services/bios.h"
#include "services/constants.h"
#include "services/far.h"
#include "services/ports.h"
#include "services/soundkit.h"
#include "support/leak_scope.h"
#include "support/private_display.h"

namespace host::test {
namespace {

namespace fs = std::filesystem;

constexpr double rate_hz = 48000;
constexpr uint16_t tone_divisor = 1193;  // 1000.2 Hz
constexpr uint32_t tone_us = 300000;
constexpr uint16_t block_bytes = 4000;   // four times the block that plays (about 0.48 s)
constexpr uint16_t block_segment = 0x3000;

int tone_then_samples(int, char**) {
  pc::bios_wait_us(200000);
  pc::outp(pc::port::pit_command, 0xB6);
  pc::outp(pc::port::pit_channel2, static_cast<uint8_t>(tone_divisor & 0xFF));
  pc::outp(pc::port::pit_channel2, static_cast<uint8_t>(tone_divisor >> 8));
  pc::outp(pc::port::system_control, static_cast<uint8_t>(pc::inp(pc::port::system_control) | 3));
  pc::bios_wait_us(tone_us);
  pc::outp(pc::port::system_control, static_cast<uint8_t>(pc::inp(pc::port::system_control) & 0xFC));
  pc::bios_wait_us(200000);
  // A sound-kit block of 0F0h bytes: a square wave at pit_clock_hz / 72 / 8.
  for (uint16_t i = 0; i < block_bytes / 4; ++i) pc::pokeb(pc::FarPtr{block_segment, i}, 0xF0);
  pc::pokew(pc::FarPtr{0, pc::low_memory::intra_app_area + 6}, block_bytes / 4);
  pc::pokew(pc::FarPtr{0, pc::low_memory::intra_app_area + 10}, block_segment);
  pc::play_samples();
  pc::bios_wait_us(300000);
  return 0;
}

struct Span {
  size_t start = 0;
  size_t end = 0;  // one past the last sounding sample
};

// The stretches of sound, splitting wherever 20 ms pass in silence.
std::vector<Span> sounding(const std::vector<float>& s) {
  std::vector<Span> spans;
  const auto gap = static_cast<size_t>(0.02 * rate_hz);
  for (size_t i = 0; i < s.size(); ++i) {
    if (std::fabs(s[i]) < 0.02f) continue;
    if (spans.empty() || i > spans.back().end + gap) spans.push_back(Span{i, i + 1});
    spans.back().end = i + 1;
  }
  return spans;
}

double frequency_hz(const std::vector<float>& s, const Span& span) {
  int crossings = 0;
  size_t first = 0;
  size_t last = 0;
  for (size_t i = span.start + 1; i < span.end; ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) {
      if (crossings++ == 0) first = i;
      last = i;
    }
  }
  return crossings < 2 ? 0 : (crossings - 1) * rate_hz / static_cast<double>(last - first);
}

TEST(AudioDevice, SpeakerSoundsComeOutAtTheirPitchAndLength) {
  PrivateDisplay display;
  ASSERT_TRUE(display.ok()) << display.error();
  const fs::path out = fs::path(SUITE_BINARY_DIR) / "tests" / "sdl" / "audio_out.raw";
  fs::create_directories(out.parent_path());
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  Options o;
  o.program_args = {"sound"};
  pc::ProgramResult result;
  {
    WindowSystemAllocations window_system;
    result = sdl::run(o, &tone_then_samples, nullptr);
  }
  ASSERT_EQ(result.exit_status, 0);

  std::ifstream in(out, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> s(bytes.size() / sizeof(float));
  std::memcpy(s.data(), bytes.data(), s.size() * sizeof(float));

  const std::vector<Span> spans = sounding(s);
  ASSERT_EQ(spans.size(), 2u) << "the tone, then the block, with silence around them";
  auto length_s = [](const Span& span) { return static_cast<double>(span.end - span.start) / rate_hz; };
  // What the machine played: the sounds' pitches and lengths, with the filters' few
  // milliseconds of ringing after each.
  const double ring_s = 0.005;
  const double tone_hz = static_cast<double>(pc::pit_clock_hz) / tone_divisor;
  const double block_hz = static_cast<double>(pc::pit_clock_hz) / pc::soundkit_divisor / 8;
  const double tone_s = tone_us / 1e6 + ring_s;
  const double block_s = static_cast<double>(pc::soundkit_duration_us(block_bytes / 4)) / 1e6 + ring_s;
  // The file-writing driver takes samples only roughly at 48 kHz, and the stream keeps to the
  // machine's clock, so everything comes out stretched or squeezed by a percent or two alike
  // (on a real device's steady clock, not at all): the ratios are close, the values roughly so.
  const double tone_found_hz = frequency_hz(s, spans[0]);
  const double block_found_hz = frequency_hz(s, spans[1]);
  EXPECT_NEAR(block_found_hz / tone_found_hz, block_hz / tone_hz, 0.05 * block_hz / tone_hz);
  EXPECT_NEAR(length_s(spans[1]) / length_s(spans[0]), block_s / tone_s, 0.15 * block_s / tone_s);
  // The absolute values follow the driver's own pace, which a busy machine slows: they are only
  // checked to be the right sounds, not timed (the renderer's own tests time them exactly).
  EXPECT_NEAR(tone_found_hz, tone_hz, 0.15 * tone_hz);
  EXPECT_NEAR(block_found_hz, block_hz, 0.15 * block_hz);
  EXPECT_NEAR(length_s(spans[0]), tone_s, 0.25 * tone_s);
  EXPECT_NEAR(length_s(spans[1]), block_s, 0.25 * block_s);
}

// Without a sound device the host says so once, when the program first makes a sound, and says
// nothing to a program that makes none.
TEST(AudioDevice, NoDeviceIsSaidOnceWhenASoundIsMissed) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  sdl::MachineClock clock;
  testing::internal::CaptureStderr();
  {
    sdl::AudioOutput output(clock);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    testing::internal::CaptureStderr();
    const uint8_t samples[] = {0xF0, 0x0F};
    for (uint64_t at_us = 0; at_us < 3; ++at_us) output.samples_played(samples, sizeof samples, at_us);
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.rfind("no sound: no sound device could be opened (", 0), 0u) << said;
  EXPECT_EQ(said.find("no sound:", 1), std::string::npos) << said;
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace host::test
