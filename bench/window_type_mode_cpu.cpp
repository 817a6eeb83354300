// How much CPU the game costs in the window while it waits in Type mode, the figure to set beside
// the browser tab's (bench/web_figures.mjs): the game on its shipped data is taken from the title
// to Type mode by keys pushed into the window's event queue, then the whole process's share of
// one core is measured over a few seconds with getrusage.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "bench/bench_support.h"
#include "game/entry.h"
#include "game/modes/type_mode.h"
#include "game/game_state.h"
#include "host/sdl/run.h"

namespace {

constexpr double title_s = 4.0;     // the title's motto, then Space leaves it
constexpr double warm_up_s = 2.0;   // Type mode has settled
constexpr double measure_s = 10.0;

void sleep_s(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

void press(SDL_Scancode scancode, SDL_Keycode sym, double then_s) {
  bench::push_key(scancode, sym, true);
  bench::push_key(scancode, sym, false);
  sleep_s(then_s);
}

// Space types a character: the window host waits for the text that comes with its key.
void press_space(double then_s) {
  bench::push_key(SDL_SCANCODE_SPACE, SDLK_SPACE, true);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.text[0] = ' ';
  SDL_PushEvent(&text);
  bench::push_key(SDL_SCANCODE_SPACE, SDLK_SPACE, false);
  sleep_s(then_s);
}

}  // namespace

int main() {
  double share = 0;
  std::string drivers;
  std::thread meter([&share, &drivers] {
    sleep_s(title_s);
    press_space(1.5);
    press(SDL_SCANCODE_F4, SDLK_F4, 0.5);
    press(SDL_SCANCODE_DOWN, SDLK_DOWN, 0.2);
    press(SDL_SCANCODE_RETURN, SDLK_RETURN, warm_up_s);
    const double cpu0 = bench::process_cpu_s();
    const double t0 = bench::now_s();
    sleep_s(measure_s);
    share = (bench::process_cpu_s() - cpu0) / (bench::now_s() - t0);
    drivers = bench::drivers();  // the names SDL keeps of the drivers it opened
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  host::Options options;
  options.program_args = {"hoistel"};
  options.machine.dos.start_dir = SUITE_SOURCE_DIR "/game/data";
  const pc::ProgramResult result = host::sdl::run(options, &hoistel_main);
  meter.join();
  // The window closed in the mode the game was in; its globals keep it.
  std::printf("CPU of the game in the window while it waits in Type mode, over %.0f s: %.2f %% of a core"
              " (%s; exit %d; %s)\n", measure_s, share * 100,
              play_mode == type_play_mode ? "in Type mode" : "NOT in Type mode", result.exit_status, drivers.c_str());
  return 0;
}
