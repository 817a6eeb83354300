// Delay calibration against the BIOS tick count at 0000:046C, and the delay itself.
#include "game/sound/timing.h"

#include "game/game_state.h"
#include "services/bios.h"
#include "services/constants.h"
#include "services/far.h"

namespace {
constexpr uint32_t delay_unit_us = 10000;
// One delay unit is 0.182 of a tick (18.2 ticks a second): count x 182 div 1000.
constexpr uint32_t unit_per_tick_numerator = 182;
constexpr uint32_t unit_per_tick_denominator = 1000;

uint8_t tick_low_byte() { return pc::peekb(pc::FarPtr{0, pc::low_memory::tick_count}); }
}  // namespace

void calibrate_delay() {
  // Start at a tick boundary, then count the passes until the next one.
  const uint8_t before = tick_low_byte();
  while (tick_low_byte() == before) {
  }
  const uint8_t boundary = tick_low_byte();
  uint16_t count = 0;
  while (tick_low_byte() == boundary) count = static_cast<uint16_t>(count + 1);
  delay_loops = static_cast<uint16_t>(static_cast<uint32_t>(count) * unit_per_tick_numerator / unit_per_tick_denominator);
}

void delay(uint16_t n) {
  if (n == 0) return;
  pc::bios_wait_us(static_cast<uint32_t>(n) * delay_unit_us);
}
