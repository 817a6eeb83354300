// The timer's channels and the speaker gate, modelled at the level programs program them:
// command byte, divisor bytes, port 61h bits.
#include "pc/timer.h"

#include <cmath>

#include "services/constants.h"

namespace pc {

namespace {
constexpr uint8_t gate_bit = 0x01;
constexpr uint8_t speaker_data_bit = 0x02;
}  // namespace

Timer::Timer(Host& host) : host_(host) {}

bool Timer::handles_port(uint16_t p) const {
  return (p >= port::pit_channel0 && p <= port::pit_command) || p == port::system_control;
}

uint8_t Timer::in(uint16_t p) {
  if (p == port::system_control) {
    // Bit 4 toggles with memory refresh; programs that time themselves on it see it move.
    refresh_toggle_ ^= 0x10;
    uint8_t out2 = speaker_.gate ? 0x20 : 0;
    return static_cast<uint8_t>((port61_ & 0x0F) | refresh_toggle_ | out2);
  }
  if (p == port::pit_command) return 0xFF;
  // Reading a count is not something our programs do; answer with the divisor's low byte.
  return static_cast<uint8_t>(channels_[p - port::pit_channel0].divisor);
}

void Timer::out(uint16_t p, uint8_t value) {
  if (p == port::system_control) {
    port61_ = value;
    speaker_update();
    return;
  }
  if (p == port::pit_command) {
    int index = value >> 6;
    if (index == 3) return;  // read-back command
    uint8_t access = (value >> 4) & 3;
    if (access == 0) return;  // counter latch
    Channel& c = channels_[index];
    c.access = access;
    c.mode = (value >> 1) & 7;
    if (c.mode > 5) c.mode -= 4;  // modes 6 and 7 are 2 and 3
    c.expect_high = false;
    if (index == 2) speaker_update();
    return;
  }
  int index = p - port::pit_channel0;
  Channel& c = channels_[index];
  uint32_t count = 0;
  switch (c.access) {
    case 1: count = value; break;
    case 2: count = static_cast<uint32_t>(value) << 8; break;
    default:
      if (!c.expect_high) {
        c.latch_low = value;
        c.expect_high = true;
        return;
      }
      c.expect_high = false;
      count = c.latch_low | (static_cast<uint32_t>(value) << 8);
      break;
  }
  load_divisor(index, count == 0 ? 65536u : count);
}

void Timer::load_divisor(int index, uint32_t divisor) {
  channels_[index].divisor = divisor;
  if (index == 0) {
    uint64_t now = host_.now_us();
    ticks_at_rebase_ = channel0_ticks_exact(now);
    rebase_us_ = now;
    channel0_divisor_ = divisor;
  } else if (index == 2) {
    speaker_update();
  }
}

double Timer::channel0_ticks_exact(uint64_t now_us) const {
  double elapsed_s = static_cast<double>(now_us - rebase_us_) / 1e6;
  return ticks_at_rebase_ + elapsed_s * pit_clock_hz / channel0_divisor_;
}

uint64_t Timer::channel0_ticks(uint64_t now_us) const {
  return static_cast<uint64_t>(channel0_ticks_exact(now_us));
}

uint64_t Timer::until_next_tick_us(uint64_t now_us) const {
  const uint64_t tick = channel0_ticks(now_us);
  const double next_s = (static_cast<double>(tick + 1) - ticks_at_rebase_) * channel0_divisor_ / pit_clock_hz;
  const double next_us = std::ceil(static_cast<double>(rebase_us_) + next_s * 1e6);
  uint64_t wait_us = next_us > static_cast<double>(now_us) ? static_cast<uint64_t>(next_us) - now_us : 1;
  // Rounding may leave the count one step short of moving, or the wait a microsecond long.
  while (channel0_ticks(now_us + wait_us) == tick) ++wait_us;
  while (wait_us > 1 && channel0_ticks(now_us + wait_us - 1) != tick) --wait_us;
  return wait_us;
}

void Timer::speaker_update() {
  SpeakerState next;
  next.gate = (port61_ & gate_bit) != 0;
  next.data = (port61_ & speaker_data_bit) != 0;
  next.divisor = channels_[2].divisor;
  next.mode = channels_[2].mode;
  if (next.gate == speaker_.gate && next.data == speaker_.data && next.divisor == speaker_.divisor &&
      next.mode == speaker_.mode) {
    return;
  }
  speaker_ = next;
  host_.speaker_changed(speaker_, host_.now_us());
}

}  // namespace pc
