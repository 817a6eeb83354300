// The programmable interval timer and the speaker gate at port 61h. Channel 0 drives the BIOS
// tick count; channel 2 drives the speaker. Every change of what the speaker does is handed to
// the host with its machine time, so the host can render it (SDL) or trace it (headless).
#pragma once
#include <cstdint>

#include "pc/host.h"

namespace pc {

class Timer {
 public:
  explicit Timer(Host& host);

  bool handles_port(uint16_t port) const;
  uint8_t in(uint16_t port);
  void out(uint16_t port, uint8_t value);

  const SpeakerState& speaker() const { return speaker_; }
  uint32_t channel0_divisor() const { return channel0_divisor_; }

  // Ticks of channel 0 between power-on and `now_us`, counting reprogrammed rates.
  uint64_t channel0_ticks(uint64_t now_us) const;
  // Microseconds from `now_us` until that count next moves, at the rate now set (at least 1): how
  // long a host may sleep while a program that watches the tick count sees nothing change.
  uint64_t until_next_tick_us(uint64_t now_us) const;

 private:
  struct Channel {
    uint8_t access = 3;   // 1 low byte, 2 high byte, 3 low then high
    uint8_t mode = 3;
    bool expect_high = false;
    uint16_t latch_low = 0;
    uint32_t divisor = 65536;
  };
  void load_divisor(int index, uint32_t divisor);
  void speaker_update();
  double channel0_ticks_exact(uint64_t now_us) const;

  Host& host_;
  Channel channels_[3];
  uint32_t channel0_divisor_ = 65536;
  // Channel 0 history: ticks counted up to `rebase_us`, then the current divisor.
  uint64_t rebase_us_ = 0;
  double ticks_at_rebase_ = 0;
  uint8_t port61_ = 0;
  uint8_t refresh_toggle_ = 0;
  SpeakerState speaker_;
};

}  // namespace pc
