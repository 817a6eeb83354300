// A host for machine tests: a virtual clock that moves only when the machine waits or idles,
// and a record of what the speaker and the sound kit did.
#pragma once
#include <cstdint>
#include <vector>

#include "pc/host.h"

namespace pc::test {

class TestHost : public Host {
 public:
  static constexpr uint64_t idle_step_us = 1000;

  uint64_t now_us() override { return now_us_; }
  void wait_until(uint64_t deadline_us) override {
    if (deadline_us > now_us_) now_us_ = deadline_us;
  }
  void idle() override {
    now_us_ += idle_step_us;
    ++idle_calls;
  }
  void speaker_changed(const SpeakerState& state, uint64_t at_us) override {
    speaker_events.push_back({state, at_us});
  }
  void samples_played(const uint8_t* samples, size_t count, uint64_t at_us) override {
    played.push_back({std::vector<uint8_t>(samples, samples + count), at_us});
  }

  void advance_us(uint64_t us) { now_us_ += us; }

  struct SpeakerEvent {
    SpeakerState state;
    uint64_t at_us;
  };
  struct Playback {
    std::vector<uint8_t> samples;
    uint64_t at_us;
  };
  std::vector<SpeakerEvent> speaker_events;
  std::vector<Playback> played;
  uint64_t idle_calls = 0;

 private:
  uint64_t now_us_ = 0;
};

}  // namespace pc::test
