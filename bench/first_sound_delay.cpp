// How soon a sound is heard after a silence long enough for the host to close the audio device:
// the program is silent for a second and a half (the device closes after one), then plays a
// tone; the host's audio side notes, for the sound that broke the silence, the time from the
// machine time it was made to the moment its first sample went to the device. Repeated a few
// times; also says whether the device was closed during each silence.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "host/sdl/run.h"
#include "services/bios.h"
#include "services/constants.h"
#include "services/ports.h"

namespace {

constexpr int tones = 8;
constexpr uint32_t silence_us = 1500000;
constexpr uint32_t tone_us = 100000;
constexpr uint16_t tone_divisor = 1193;  // about 1 kHz

host::sdl::SdlHost* g_host = nullptr;
std::vector<double> g_delays_s;
int g_closed = 0;

int silence_then_tones(int, char**) {
  for (int n = 0; n < tones; ++n) {
    pc::bios_wait_us(silence_us);
    if (g_host != nullptr && !g_host->audio().device_open()) ++g_closed;
    pc::outp(pc::port::pit_command, 0xB6);
    pc::outp(pc::port::pit_channel2, static_cast<uint8_t>(tone_divisor & 0xFF));
    pc::outp(pc::port::pit_channel2, static_cast<uint8_t>(tone_divisor >> 8));
    pc::outp(pc::port::system_control, static_cast<uint8_t>(pc::inp(pc::port::system_control) | 3));
    pc::bios_wait_us(tone_us);
    pc::outp(pc::port::system_control, static_cast<uint8_t>(pc::inp(pc::port::system_control) & 0xFC));
    if (g_host != nullptr) g_delays_s.push_back(static_cast<double>(g_host->audio().first_sound_delay_us()) / 1e6);
  }
  return 0;
}

struct Attach : host::sdl::Observer {
  std::string drivers;
  void frame_presented(host::sdl::SdlHost& host) override {
    g_host = &host;
    if (drivers.empty()) drivers = bench::drivers();
  }
};

}  // namespace

int main() {
  Attach attach;
  host::Options options;
  options.program_args = {"sound"};
  host::sdl::run(options, &silence_then_tones, &attach);
  std::printf("First sound after a silence, from the program making it to its first sample going to the device\n"
              "(%d tones; the device was closed before %d of them; %s):\n",
              tones, g_closed, attach.drivers.c_str());
  std::printf("  %s\n", bench::summary(g_delays_s, 1000, "ms").c_str());
  return 0;
}
