// What the window-host benchmarks share: injecting a key into the host's event queue as the
// window system would deliver it, the process's CPU time, and a summary of timings.
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

namespace bench {

// Pushes a key-down or key-up event for the window's keyboard focus (safe from any thread).
void push_key(SDL_Scancode scancode, SDL_Keycode sym, bool down);

// User plus system CPU time of the whole process (every thread), in seconds.
double process_cpu_s();

// Seconds on the monotonic clock.
double now_s();

// "min 1.2 median 1.9 mean 2.0 p95 3.1 max 4.0" of the values, in the unit given.
std::string summary(std::vector<double> values, double scale, const char* unit);

// The video and audio drivers SDL is using, for the report.
std::string drivers();

}  // namespace bench
