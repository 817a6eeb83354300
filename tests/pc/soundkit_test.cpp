// The sound kit's playback: its parameters, its playing time and what it leaves alone.
#include <gtest/gtest.h>

#include <array>

#include "services/constants.h"
#include "services/far.h"
#include "services/soundkit.h"
#include "support/machine_fixture.h"

namespace pc {
namespace {

// Plays samples from the machine's memory through play_samples and checks what the host received,
// how much virtual time passed and which state was left untouched. The call takes no arguments, so
// the byte count at offset 6 and the segment at offset 10 of the intra-application area must be
// poked first. The second test swaps in a host that presses a key whenever the machine waits, to
// show that playback does not lose it.
TEST(SoundKit, PlaysTheBufferNamedInTheParameterAreaForItsExactTime) {
  test::MachineFixture f;
  const uint16_t seg = 0x3000;
  for (uint16_t i = 0; i < 5887; ++i) pokeb(FarPtr{seg, i}, static_cast<uint8_t>(i * 7));
  std::array<uint8_t, 20> before{};
  for (uint16_t i = 0; i < 20; ++i) {
    before[i] = static_cast<uint8_t>(0xA0 + i);
    pokeb(FarPtr{0, static_cast<uint16_t>(low_memory::intra_app_area + i)}, before[i]);
  }
  pokew(FarPtr{0, low_memory::intra_app_area + 6}, 5887);
  pokew(FarPtr{0, low_memory::intra_app_area + 10}, seg);
  // The expected bytes mirror the words just poked, low byte first: 5887 is 0x16FF, so 0xFF then
  // 0x16.
  before[6] = 5887 & 0xFF;
  before[7] = 5887 >> 8;
  before[10] = seg & 0xFF;
  before[11] = seg >> 8;
  const uint64_t start = f.host.now_us();
  play_samples();
  ASSERT_EQ(f.host.played.size(), 1u);
  EXPECT_EQ(f.host.played[0].samples.size(), 5887u);
  // The fill pattern wraps at 8 bits: 100 x 7 = 700, stored as 188.
  EXPECT_EQ(f.host.played[0].samples[100], static_cast<uint8_t>(700));
  // N bytes take N x 8 x 72 / 1193182 seconds, to within one sample (about 60 us).
  const double expected_us = 5887.0 * 8 * 72 / 1193182 * 1e6;
  // The expected time comes to about 2.842 seconds on the virtual clock.
  EXPECT_NEAR(static_cast<double>(f.host.now_us() - start), expected_us, 61.0);
  for (uint16_t i = 0; i < 20; ++i) {
    EXPECT_EQ(peekb(FarPtr{0, static_cast<uint16_t>(low_memory::intra_app_area + i)}), before[i]) << i;
  }
  EXPECT_FALSE(f.machine.timer().speaker().gate);
  EXPECT_EQ(f.machine.timer().channel0_divisor(), pit_tick_divisor);
}

TEST(SoundKit, KeysPressedDuringPlaybackArriveAfterwards) {
  struct PressingHost : test::TestHost {
    Keyboard* keyboard = nullptr;
    void wait_until(uint64_t deadline_us) override {
      // The pointer is null until the machine exists, since the host has to be built first; a wait
      // before then presses nothing.
      if (keyboard != nullptr) keyboard->press(KeyStroke{0x1E, 'a'});
      TestHost::wait_until(deadline_us);
    }
  };
  PressingHost host;
  Machine machine(MachineConfig{}, host);
  CurrentMachineScope scope(machine);
  host.keyboard = &machine.keyboard();
  pokew(FarPtr{0, low_memory::intra_app_area + 6}, 100);
  pokew(FarPtr{0, low_memory::intra_app_area + 10}, 0x3000);
  play_samples();
  uint16_t word = 0;
  EXPECT_TRUE(machine.keyboard().peek(word));
  EXPECT_EQ(word, 0x1E61);
}

}  // namespace
}  // namespace pc
