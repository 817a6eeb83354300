// The real-time hosts' pacing on a clock of the test's own, where every look at the clock costs
// a microsecond and a sleep moves the clock on: a program that reads the tick count until two
// reads agree (the Speed test's clock) gets its answer without any input; the delay calibration
// ends and counts passes; a program that only polls still sleeps about once a tick; a held key's
// repeat and a script's key reach a waiting program when they fall due.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/modes/speed_test.h"
#include "game/game_state.h"
#include "game/sound/timing.h"
#include "host/common/paced_host.h"
#include "host/headless/script.h"
#include "services/bios.h"
#include "pc/machine.h"

namespace host::test {
namespace {

// Longer than any of these programs may take: the test fails instead of hanging.
constexpr uint64_t give_up_us = 10'000'000;

struct ClockRanOut {};

class ClockHost final : public PacedHost {
 public:
  ClockHost() : PacedHost(Pacing{100000, 1000, 8000}) {}
  void attach(pc::Machine& machine) { attach_machine(machine); }

  uint64_t now_us() override {
    if (t_us_ > give_up_us) throw ClockRanOut{};
    return t_us_++;
  }
  int sleeps = 0;

 private:
  void sleep_until(uint64_t until_us, Lateness lateness) override {
    ++sleeps;
    // A sleep that may end late ends up to a millisecond after the moment asked, as a window's
    // does.
    t_us_ = until_us + (lateness == Lateness::a_little ? 700 : 0);
  }
  void pump() override {}
  void show_frame() override {}
  bool write_snapshot(const std::string&, std::string&) override { return true; }

  uint64_t t_us_ = 0;
};

class PacedHostTest : public ::testing::Test {
 protected:
  PacedHostTest() : machine_(pc::MachineConfig{}, host_) { host_.attach(machine_); }

  template <typename F>
  void run(F body) {
    pc::CurrentMachineScope scope(machine_);
    try {
      body();
    } catch (const ClockRanOut&) {
      FAIL() << "the program was still waiting after " << give_up_us / 1000 << " ms of machine time";
    }
  }

  ClockHost host_;
  pc::Machine machine_;
};

TEST_F(PacedHostTest, TwoReadsOfTheTickCountAgreeWithoutInput) {
  run([&] {
    for (int i = 0; i < 10; ++i) {
      const uint64_t before_us = host_.now_us();
      const int32_t second = second_of_day();
      EXPECT_LT(host_.now_us() - before_us, 200'000u) << "read " << i;
      EXPECT_GE(second, 0);
      // The program polls on a while, as the Speed test does between its clock's updates.
      uint16_t key = 0;
      for (int k = 0; k < 30; ++k) pc::bios_key_peek(key);
    }
  });
}

TEST_F(PacedHostTest, TheDelayCalibrationEndsAndCountsPasses) {
  run([&] {
    calibrate_delay();
    EXPECT_GT(delay_loops, 0u);
  });
}

TEST_F(PacedHostTest, AProgramThatOnlyPollsSleepsAboutOnceATick) {
  run([&] {
    uint16_t key = 0;
    const uint64_t start_us = host_.now_us();
    while (host_.now_us() - start_us < 1'000'000) pc::bios_key_peek(key);
  });
  // 18.2 ticks a second; a wake that comes early may take a second sleep.
  EXPECT_GE(host_.sleeps, 17);
  EXPECT_LE(host_.sleeps, 40);
}

TEST_F(PacedHostTest, AHeldKeysRepeatAndAScriptsKeyWakeTheProgramOnTime) {
  run([&] {
    // A held key repeats after half a second: a polling program sees it then, not a tick later.
    pc::Keyboard& keyboard = machine_.keyboard();
    const pc::KeyStroke a = *pc::key_from_char('a');
    keyboard.press(a);
    const uint64_t pressed_us = host_.now_us();
    EXPECT_EQ(pc::bios_key_read(), 0x1E61);
    uint16_t key = 0;
    while (!pc::bios_key_peek(key)) {
    }
    const uint64_t repeat_seen_us = host_.now_us() - pressed_us;
    EXPECT_GE(repeat_seen_us, pc::Keyboard::repeat_delay_us);
    EXPECT_LT(repeat_seen_us, pc::Keyboard::repeat_delay_us + 2000);
    keyboard.release(a.scan);
    pc::bios_key_read();

    // A script's key falls due while the program waits in a key read.
    std::string error;
    std::optional<std::vector<headless::Command>> script = headless::parse_script("wait 300\nkey b\n", error);
    ASSERT_TRUE(script.has_value()) << error;
    host_.play_script(std::move(*script), "", std::nullopt);
    const uint64_t start_us = host_.now_us();
    EXPECT_EQ(pc::bios_key_read(), 0x3062);
    EXPECT_GE(host_.now_us() - start_us, 300'000u);
    EXPECT_LT(host_.now_us() - start_us, 302'000u);
  });
}

}  // namespace
}  // namespace host::test
