// What the machine needs from whatever runs it (a window or the headless test host): one clock,
// a way to wait on it, a chance to take in input when a program polls, and the sounds it makes.
// All calls come from the program's own thread, inside a machine service.
#pragma once
#include <cstddef>
#include <cstdint>

namespace pc {

// The speaker as the timer and port 61h drive it.
struct SpeakerState {
  bool gate = false;          // port 61h bit 0: timer channel 2 runs
  bool data = false;          // port 61h bit 1: the speaker follows channel 2 (or the bit itself)
  uint32_t divisor = 65536;   // channel 2's count, 1..65536
  uint8_t mode = 3;           // channel 2's counter mode (3 = square wave)
};

class Host {
 public:
  virtual ~Host() = default;

  // Machine time in microseconds since power-on. Never goes back.
  virtual uint64_t now_us() = 0;

  // The program waits until machine time reaches `deadline_us`. The host sleeps (or moves its
  // virtual clock on) and takes in the input that falls due meanwhile.
  virtual void wait_until(uint64_t deadline_us) = 0;

  // A poll (key test, mouse read, tick-count read) is being made: the host may take in input and
  // let a little time pass, so that a program that only polls costs almost nothing.
  virtual void idle() = 0;

  // The program waits in a key read with no key in the buffer: nothing it can see changes until
  // input comes or until machine time `until_us` (a held key's repeat falls due; UINT64_MAX when
  // nothing is due). The host may sleep until then, waking for input. By default, a poll.
  virtual void wait_for_input(uint64_t until_us) {
    (void)until_us;
    idle();
  }

  // The speaker changed at machine time `at_us`.
  virtual void speaker_changed(const SpeakerState& state, uint64_t at_us) {
    (void)state;
    (void)at_us;
  }

  // The sound kit plays `count` bytes of 1-bit samples (MSB first, pit_clock_hz / 72 a second),
  // starting at machine time `at_us`. The data stays valid only during the call.
  virtual void samples_played(const uint8_t* samples, size_t count, uint64_t at_us) {
    (void)samples;
    (void)count;
    (void)at_us;
  }

  // A video mode was set.
  virtual void video_mode_set(uint8_t mode, uint64_t at_us) {
    (void)mode;
    (void)at_us;
  }
};

}  // namespace pc
