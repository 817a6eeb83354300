// The game's random generator: a linear congruential generator of the classic run-time kind,
// whose state lives in random_state, and its seeding from the DOS date and time.
#include "game/sound/random_numbers.h"

#include "game/game_state.h"
#include "services/dos.h"

namespace {
constexpr uint32_t lcg_multiplier = 1103515245u;
constexpr uint32_t lcg_increment = 12345u;
constexpr uint32_t seconds_per_day = 86400u;

// Days from 1970-01-01 to the given date (the calendar time's epoch).
uint32_t days_since_1970(uint16_t year, uint8_t month, uint8_t day) {
  const int32_t y = static_cast<int32_t>(year) - (month <= 2 ? 1 : 0);
  const int32_t era = y / 400;
  const int32_t year_of_era = y - era * 400;
  const int32_t m = month;
  const int32_t day_of_year = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + day - 1;
  const int32_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return static_cast<uint32_t>(era * 146097 + day_of_era - 719468);
}
}  // namespace

void seed_random(uint16_t seed) { random_state = seed; }

void seed_random_from_clock() {
  const pc::DosDate date = pc::dos_get_date();
  const pc::DosTime time = pc::dos_get_time();
  const uint32_t seconds = days_since_1970(date.year, date.month, date.day) * seconds_per_day +
                           static_cast<uint32_t>(time.hour) * 3600u + static_cast<uint32_t>(time.minute) * 60u + time.second;
  seed_random(static_cast<uint16_t>(seconds));
}

int16_t next_random() {
  random_state = random_state * lcg_multiplier + lcg_increment;
  return static_cast<int16_t>((random_state >> 16) & 0x7FFF);
}

int16_t random_upto(int16_t n) {
  if (n < 0) return 0;
  return static_cast<int16_t>(next_random() % (n + 1));
}
