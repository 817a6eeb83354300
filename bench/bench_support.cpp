// Helpers of the window-host benchmarks.
#include "bench/bench_support.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>

namespace bench {

void push_key(SDL_Scancode scancode, SDL_Keycode sym, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = sym;
  SDL_PushEvent(&event);
}

double process_cpu_s() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Adds the whole seconds and the microseconds of one time: 2 s and 500000 us give 2.5.
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double now_s() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Sorts its own copy of the values, so the caller's vector keeps its order. Each figure is
// multiplied by scale: seconds with a scale of 1000 print as milliseconds.
std::string summary(std::vector<double> values, double scale, const char* unit) {
  // An empty list must leave here, since front(), back() and size() - 1 below need at least one
  // value.
  if (values.empty()) return "no values";
  std::sort(values.begin(), values.end());
  const double mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
  // Takes the value at a rank rounded down, with no interpolation. Of 8 values the median is index
  // 3 (0.5 * 7 = 3.5), the lower of the middle two; of 60, p95 is index 56.
  auto at = [&](double q) { return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1))]; };
  char text[200];
  std::snprintf(text, sizeof text, "min %.2f  median %.2f  mean %.2f  p95 %.2f  max %.2f %s", values.front() * scale,
                at(0.5) * scale, mean * scale, at(0.95) * scale, values.back() * scale, unit);
  return text;
}

std::string drivers() {
  const char* video = SDL_GetCurrentVideoDriver();
  const char* audio = SDL_GetCurrentAudioDriver();
  return std::string("video ") + (video ? video : "none") + ", audio " + (audio ? audio : "none");
}

}  // namespace bench
