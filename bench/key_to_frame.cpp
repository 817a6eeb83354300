// Time from a key press in the host to the frame that shows the program's answer on screen:
// a key event enters the host's event queue (as the window system delivers it), the program,
// waiting in a loop on the key test, reads it and redraws, and the time is taken when the
// frame presenting the new picture has been handed to the display (SDL_RenderPresent returned).
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "host/sdl/run.h"
#include "services/bios.h"
#include "services/constants.h"
#include "services/far.h"
#include "services/ports.h"

namespace {

constexpr int presses = 60;
constexpr double press_timeout_s = 2.0;
constexpr uint8_t escape_char = 0x1B;
constexpr uint8_t map_mask_index = 2;

std::atomic<int> g_answered{0};  // keys the program has drawn its answer to

// Waits for keys; each one repaints the screen in the next colour, until Esc.
int answer_keys(int, char**) {
  pc::bios_set_video_mode(14);
  uint8_t colour = 1;
  for (;;) {
    uint16_t key = 0;
    while (!pc::bios_key_peek(key)) {
    }
    key = pc::bios_key_read();
    if (static_cast<uint8_t>(key) == escape_char) return 0;
    pc::outp(pc::port::sequencer_index, map_mask_index);
    pc::outp(pc::port::sequencer_data, 0x0F);
    pc::far_fill(pc::FarPtr{pc::segment::ega_memory, 0}, 0x00, 16000);
    pc::outp(pc::port::sequencer_data, colour);
    pc::far_fill(pc::FarPtr{pc::segment::ega_memory, 0}, 0xFF, 16000);
    colour = static_cast<uint8_t>(colour % 15 + 1);
    ++g_answered;
  }
}

class Presented : public host::sdl::Observer {
 public:
  void frame_presented(host::sdl::SdlHost&) override {
    const int answered = g_answered.load();
    std::lock_guard<std::mutex> lock(mutex_);
    if (drivers_.empty()) drivers_ = bench::drivers();
    if (answered > shown_) {
      shown_ = answered;
      shown_at_s_ = bench::now_s();
      changed_.notify_all();
    }
  }
  // Waits until the frame answering key `n` is presented; its time, or a negative on timeout.
  double wait_for(int n) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!changed_.wait_for(lock, std::chrono::duration<double>(press_timeout_s), [&] { return shown_ >= n; })) {
      return -1;
    }
    return shown_at_s_;
  }
  std::string drivers() {
    std::lock_guard<std::mutex> lock(mutex_);
    return drivers_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int shown_ = 0;
  double shown_at_s_ = 0;
  std::string drivers_;
};

}  // namespace

int main() {
  Presented presented;
  std::vector<double> latencies;
  int lost = 0;
  std::thread presser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (int n = 1; n <= presses; ++n) {
      // Irregular gaps, so that presses fall at every point of the host's frame pacing.
      std::this_thread::sleep_for(std::chrono::microseconds(20000 + (n * 7919) % 30000));
      const double pressed_at = bench::now_s();
      bench::push_key(SDL_SCANCODE_RETURN, SDLK_RETURN, true);
      const double shown_at = presented.wait_for(n);
      bench::push_key(SDL_SCANCODE_RETURN, SDLK_RETURN, false);
      if (shown_at < 0) {
        ++lost;
        break;
      }
      latencies.push_back(shown_at - pressed_at);
    }
    bench::push_key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true);
    bench::push_key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, false);
  });
  host::Options options;
  options.program_args = {"keys"};
  const pc::ProgramResult result = host::sdl::run(options, &answer_keys, &presented);
  presser.join();
  std::printf("Key press in the host to the frame showing the answer (%zu presses, %s):\n", latencies.size(),
              presented.drivers().c_str());
  std::printf("  %s\n", bench::summary(latencies, 1000, "ms").c_str());
  if (lost != 0) std::printf("  a press got no frame within %.1f s\n", press_timeout_s);
  return result.exit_status;
}
