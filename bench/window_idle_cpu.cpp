// How much CPU a program costs in the window while it only waits: for each way of waiting (a
// loop on the BIOS key test, a loop on the tick count, a loop of timed waits), the share of one
// core the whole process uses over a few seconds, measured with getrusage.
#include <cstdio>
#include <thread>

#include "bench/bench_support.h"
#include "host/sdl/run.h"
#include "services/bios.h"
#include "services/constants.h"
#include "services/far.h"

namespace {

constexpr double warm_up_s = 0.5;
constexpr double measure_s = 3.0;

// The program's screen: something to show, drawn once.
void draw_screen() {
  pc::bios_set_video_mode(14);
  pc::far_fill(pc::FarPtr{pc::segment::ega_memory, 0}, 0x55, 8000);
}

int poll_keys(int, char**) {
  draw_screen();
  uint16_t key = 0;
  while (!pc::bios_key_peek(key)) {
  }
  return 0;
}

int read_key(int, char**) {
  draw_screen();
  pc::bios_key_read();
  return 0;
}

int poll_ticks(int, char**) {
  draw_screen();
  uint16_t key = 0;
  for (;;) {
    const uint16_t tick = pc::peekw(pc::FarPtr{0, pc::low_memory::tick_count});
    while (pc::peekw(pc::FarPtr{0, pc::low_memory::tick_count}) == tick) {
    }
    if (pc::bios_key_peek(key)) return 0;
  }
}

int timed_waits(int, char**) {
  draw_screen();
  uint16_t key = 0;
  while (!pc::bios_key_peek(key)) pc::bios_wait_us(50000);
  return 0;
}

struct Way {
  const char* name;
  pc::ProgramMain main;
};

}  // namespace

int main() {
  const Way ways[] = {
      {"loop on the key test (int 16h, 01h)", &poll_keys},
      {"key read (int 16h, 00h)", &read_key},
      {"loop on the tick count (0040:006C)", &poll_ticks},
      {"timed waits of 50 ms (int 15h, 86h)", &timed_waits},
  };
  std::printf("CPU used by a program that only waits, as a share of one core (%.1f s each):\n", measure_s);
  for (const Way& way : ways) {
    double share = 0;
    std::thread meter([&share] {
      std::this_thread::sleep_for(std::chrono::duration<double>(warm_up_s));
      const double cpu0 = bench::process_cpu_s();
      const double t0 = bench::now_s();
      std::this_thread::sleep_for(std::chrono::duration<double>(measure_s));
      share = (bench::process_cpu_s() - cpu0) / (bench::now_s() - t0);
      bench::push_key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true);
      bench::push_key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, false);
    });
    host::Options options;
    options.program_args = {"idle"};
    std::string drivers;
    struct Drivers : host::sdl::Observer {
      std::string* out;
      void frame_presented(host::sdl::SdlHost&) override { *out = bench::drivers(); }
    } observer;
    observer.out = &drivers;
    const pc::ProgramResult result = host::sdl::run(options, way.main, &observer);
    meter.join();
    std::printf("  %-40s %6.2f %%  (exit %d; %s)\n", way.name, share * 100, result.exit_status, drivers.c_str());
  }
  return 0;
}
