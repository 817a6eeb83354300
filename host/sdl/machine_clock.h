// The machine's one clock under the window host: real time, in microseconds since power-on,
// from the host's monotonic clock. Safe to read from any thread (the audio side reads it to
// place sounds).
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>

namespace host::sdl {

class MachineClock {
 public:
  MachineClock() : power_on_(std::chrono::steady_clock::now()) {}
  uint64_t now_us() const {
    const auto elapsed = std::chrono::steady_clock::now() - power_on_;
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()) +
           ahead_us_.load(std::memory_order_relaxed);
  }
  // The machine has been on `us` longer than the host has been running it: the clock moves on at
  // once (never back).
  void move_on(uint64_t us) { ahead_us_.fetch_add(us, std::memory_order_relaxed); }

 private:
  std::chrono::steady_clock::time_point power_on_;
  std::atomic<uint64_t> ahead_us_{0};
};

}  // namespace host::sdl
