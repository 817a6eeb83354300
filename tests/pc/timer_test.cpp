// The timer's channel 2 and the speaker gate as a tone program drives them, and channel 0 as
// the BIOS tick count follows it.
#include <gtest/gtest.h>

#include "services/constants.h"
#include "services/dos.h"
#include "services/far.h"
#include "services/ports.h"
#include "support/machine_fixture.h"

namespace pc {
namespace {

void start_tone(uint32_t divisor) {
  outp(port::pit_command, 0xB6);
  outp(port::pit_channel2, static_cast<uint8_t>(divisor));
  outp(port::pit_channel2, static_cast<uint8_t>(divisor >> 8));
  outp(port::system_control, static_cast<uint8_t>(inp(port::system_control) | 3));
}

void stop_tone() { outp(port::system_control, static_cast<uint8_t>(inp(port::system_control) & 0xFC)); }

TEST(TimerSpeaker, ToneProgramReachesTheHostWithItsDivisorAndTimes) {
  test::MachineFixture f;
  f.host.advance_us(1000);
  start_tone(1193180 / 150);
  f.host.advance_us(50000);
  stop_tone();
  ASSERT_GE(f.host.speaker_events.size(), 2u);
  const auto& on = f.host.speaker_events[f.host.speaker_events.size() - 2];
  const auto& off = f.host.speaker_events.back();
  EXPECT_TRUE(on.state.gate && on.state.data);
  EXPECT_EQ(on.state.divisor, 1193180u / 150);
  EXPECT_EQ(on.state.mode, 3);
  EXPECT_FALSE(off.state.gate || off.state.data);
  EXPECT_EQ(off.at_us - on.at_us, 50000u);
}

TEST(TimerSpeaker, DivisorZeroMeans65536AndSingleByteAccessWorks) {
  test::MachineFixture f;
  start_tone(0);
  EXPECT_EQ(f.machine.timer().speaker().divisor, 65536u);
  outp(port::pit_command, 0x96);  // channel 2, low byte only, mode 3
  outp(port::pit_channel2, 100);
  EXPECT_EQ(f.machine.timer().speaker().divisor, 100u);
}

TEST(TickCount, FollowsTheClockFromTheTimeOfDay) {
  MachineConfig config;
  config.power_on = DateTime{1991, 6, 14, 12, 0, 0};
  test::MachineFixture f(config);
  const uint32_t noon = ticks_per_day / 2;
  EXPECT_EQ(peekw(FarPtr{0, low_memory::tick_count}) | (peekw(FarPtr{0, low_memory::tick_count + 2}) << 16),
            noon + 0u);  // the read itself idles 1 ms: not a whole tick
  f.host.advance_us(10'000'000);
  const uint32_t ticks = static_cast<uint32_t>(peekw(FarPtr{0, low_memory::tick_count})) |
                         static_cast<uint32_t>(peekw(FarPtr{0, low_memory::tick_count + 2})) << 16;
  // 10 s at 1193182 / 65536 ticks a second is 182 ticks.
  EXPECT_NEAR(static_cast<double>(ticks - noon), 182.0, 1.0);
}

TEST(TickCount, WrapsAtMidnightAndSetsTheFlag) {
  MachineConfig config;
  config.power_on = DateTime{1991, 12, 31, 23, 59, 59};
  test::MachineFixture f(config);
  f.host.advance_us(2'000'000);
  const uint8_t low = peekb(FarPtr{0, low_memory::tick_count});
  EXPECT_LT(low, 40);
  EXPECT_EQ(peekb(FarPtr{0, low_memory::midnight_flag}), 1);
  DosDate date = dos_get_date();
  EXPECT_EQ(date.year, 1992);
  EXPECT_EQ(date.month, 1);
  EXPECT_EQ(date.day, 1);
  EXPECT_EQ(date.weekday, 3);  // a Wednesday
}

// A host sleeps exactly until the tick count moves: one microsecond earlier it has not.
TEST(TickCount, UntilNextTickEndsWhereTheCountMoves) {
  test::MachineFixture f;
  const Timer& timer = f.machine.timer();
  for (uint64_t now_us : {uint64_t{0}, uint64_t{1}, uint64_t{54925}, uint64_t{54926}, uint64_t{123456789}}) {
    const uint64_t wait_us = timer.until_next_tick_us(now_us);
    EXPECT_GE(wait_us, 1u);
    EXPECT_LE(wait_us, 54926u);
    EXPECT_EQ(timer.channel0_ticks(now_us + wait_us), timer.channel0_ticks(now_us) + 1) << now_us;
    EXPECT_EQ(timer.channel0_ticks(now_us + wait_us - 1), timer.channel0_ticks(now_us)) << now_us;
  }
}

}  // namespace
}  // namespace pc
