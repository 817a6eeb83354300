// Tones on the speaker timeline, the delay, and the delay calibration against the tick count.
#include <gtest/gtest.h>

#include <optional>

#include "game/game_state.h"
#include "game/sound/timing.h"
#include "game/sound/tones.h"
#include "support/game_machine.h"

namespace game_test {
namespace {

struct Sounded {
  uint32_t divisor;
  uint64_t start_us;
  uint64_t length_us;
};

// The first stretch in which the speaker followed channel 2 (gate and data both on).
std::optional<Sounded> first_sound(const ScriptedHost& host) {
  const auto& events = host.speaker_events;
  for (size_t i = 0; i < events.size(); ++i) {
    const pc::SpeakerState& s = events[i].state;
    if (!(s.gate && s.data)) continue;
    for (size_t j = i + 1; j < events.size(); ++j) {
      if (!(events[j].state.gate && events[j].state.data)) {
        return Sounded{s.divisor, events[i].at_us, events[j].at_us - events[i].at_us};
      }
    }
    return std::nullopt;
  }
  return std::nullopt;
}

TEST(Tone, SoundsTheDivisorForTheDuration) {
  struct Case {
    int16_t freq_hz;
    uint16_t duration;
  };
  for (const Case& c : {Case{50, 2}, Case{50, 3}, Case{150, 5}, Case{200, 15}}) {
    GameMachine game;
    game.run([&] {
      game.host.advance_us(12345);
      tone(c.freq_hz, c.duration);
    });
    const std::optional<Sounded> sound = first_sound(game.host);
    ASSERT_TRUE(sound.has_value()) << c.freq_hz;
    EXPECT_EQ(sound->divisor, 1193180u / static_cast<uint32_t>(c.freq_hz));
    EXPECT_EQ(sound->start_us, 12345u);
    EXPECT_EQ(sound->length_us, c.duration * 10000u);
  }
}

TEST(Tone, SilentAndWithoutPauseWhenSoundIsOff) {
  for (uint8_t off_value : {uint8_t{0}, uint8_t{2}}) {  // only exactly 1 is on
    GameMachine game;
    uint64_t start = 0;
    uint64_t end = 0;
    game.run([&] {
      sound_on = off_value;
      start = game.host.now_us();
      tone(150, 5);
      end = game.host.now_us();
    });
    EXPECT_TRUE(game.host.speaker_events.empty());
    EXPECT_EQ(end, start);
  }
}

TEST(Delay, WaitsTenMillisecondsAUnit) {
  GameMachine game;
  game.run([&] {
    uint64_t t = game.host.now_us();
    delay(100);
    EXPECT_EQ(game.host.now_us() - t, 1000000u);
    t = game.host.now_us();
    delay(0);
    EXPECT_EQ(game.host.now_us(), t);
    t = game.host.now_us();
    delay(65535);
    EXPECT_EQ(game.host.now_us() - t, 655350000u);
  });
}

TEST(CalibrateDelay, CountsThePassesOfOneTick) {
  GameMachine game;
  game.run([&] {
    calibrate_delay();
    // Each read of the tick count lets the test host move on 1 ms: about 55 passes a tick,
    // of which 0.182 make a delay unit.
    EXPECT_GE(delay_loops, 9);
    EXPECT_LE(delay_loops, 10);
  });
}

}  // namespace
}  // namespace game_test
