// The machine's one clock under the window host: real time, in microseconds since power-on,
// from the host's monotonic clock. Safe to read from any thread (the audio side reads it to
// place sounds).
#pragma once
#include <chrono>
#include <cstdint>

namespace host::sdl {

class MachineClock {
 public:
  MachineClock() : power_on_(std::chrono::steady_clock::now()) {}
  uint64_t now_us() const {
    const auto elapsed = std::chrono::steady_clock::now() - power_on_;
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
  }

 private:
  std::chrono::steady_clock::time_point power_on_;
};

}  // namespace host::sdl
