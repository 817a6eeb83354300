// random_upto's range, and the generator's seed from the calendar time.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/game_state.h"
#include "game/sound/random_numbers.h"
#include "services/dos.h"
#include "support/game_machine.h"

namespace game_test {
namespace {

TEST(RandomUpto, GivesEveryValueFromZeroToN) {
  reset_game_state();
  // The fixed seed makes the 5000 draws the same on each run, so the count check below cannot pass
  // or fail by chance.
  seed_random(4321);
  std::array<int, 26> seen{};
  for (int i = 0; i < 5000; ++i) {
    const int16_t r = random_upto(25);
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 25);
    ++seen[static_cast<size_t>(r)];
  }
  for (size_t v = 0; v < seen.size(); ++v) EXPECT_GT(seen[v], 100) << v;  // about 192 each
  for (int i = 0; i < 100; ++i) EXPECT_EQ(random_upto(0), 0);
}

TEST(RandomUpto, ValuesAreFifteenBits) {
  reset_game_state();
  seed_random(1);
  // 16384 is bit 14 alone, so one value at or above it shows that the top bit of the fifteen is
  // used, while the check for r >= 0 keeps bit 15 clear.
  bool high_half = false;
  for (int i = 0; i < 1000; ++i) {
    const int16_t r = next_random();
    ASSERT_GE(r, 0);
    high_half = high_half || r >= 16384;
  }
  EXPECT_TRUE(high_half);
}

// Builds a fresh machine on each call, so two calls share nothing but the power-on time.
std::vector<int16_t> first_values_at(const pc::DateTime& power_on) {
  GameMachine game({pc::AdapterKind::vga, true, power_on});
  std::vector<int16_t> values;
  game.run([&] {
    seed_random_from_clock();
    for (int i = 0; i < 8; ++i) values.push_back(random_upto(25));
  });
  return values;
}

TEST(SeedRandom, TheSeedIsTheLowSixteenBitsOfTheCalendarSeconds) {
  const pc::DateTime t{1991, 6, 14, 9, 30, 7};
  GameMachine game({pc::AdapterKind::vga, true, t});
  game.run([&] {
    const pc::DosDate date = pc::dos_get_date();
    const pc::DosTime time = pc::dos_get_time();
    seed_random_from_clock();
    // The difference of the last two terms moves the day count's base from 1980 to 1970, 3652 days
    // earlier.
    const int64_t days = pc::days_since_1980(date.year, date.month, date.day) + pc::days_since_1980(1980, 1, 1) -
                         pc::days_since_1980(1970, 1, 1);
    // At exactly 9:30:07 this is 7834 days and 34207 seconds, 676891807 in all, whose low sixteen
    // bits are 35999.
    const int64_t secs = days * 86400 + time.hour * 3600 + time.minute * 60 + time.second;
    EXPECT_EQ(date.year, 1991);
    EXPECT_EQ(random_state, static_cast<uint32_t>(secs & 0xFFFF));
  });
  EXPECT_EQ(first_values_at(t), first_values_at(t));
  pc::DateTime later = t;
  later.second = 8;
  EXPECT_NE(first_values_at(t), first_values_at(later));
}

}  // namespace
}  // namespace game_test
