// The sound kit's playback: takes its parameters from the inter-application area, hands the
// samples to the host to sound, and keeps the program waiting for exactly the playing time.
#include "services/soundkit.h"

#include <vector>

#include "services/constants.h"
#include "pc/machine.h"

namespace pc {

namespace {
constexpr uint32_t length_word = low_memory::intra_app_area + 6;   // 0000:04F6
constexpr uint32_t segment_word = low_memory::intra_app_area + 10;  // 0000:04FA
}  // namespace

// Playing time of `bytes` bytes of samples, in microseconds, rounded to the nearest.
uint64_t soundkit_duration_us(uint32_t bytes) {
  const uint64_t samples = static_cast<uint64_t>(bytes) * 8;
  return (samples * soundkit_divisor * 1000000 + pit_clock_hz / 2) / pit_clock_hz;
}

void play_samples() {
  Machine& m = current_machine();
  Memory& memory = m.memory();
  const uint16_t length = memory.read16(length_word);
  const uint16_t seg = memory.read16(segment_word);
  if (length == 0) return;
  std::vector<uint8_t> samples(length);
  for (uint16_t i = 0; i < length; ++i) {
    samples[i] = memory.read8(linear_address(FarPtr{seg, i}));
  }
  const uint64_t start_us = m.now_us();
  m.host().samples_played(samples.data(), samples.size(), start_us);
  m.host().wait_until(start_us + soundkit_duration_us(length));
}

}  // namespace pc
