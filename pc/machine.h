// The whole machine: memory, ports, timer and speaker, display adapter, keyboard, mouse driver
// and DOS, run by a host. A program reaches the current machine only through the services of
// services/far.h, services/ports.h, services/bios.h, services/dos.h, services/mouse.h and services/soundkit.h.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "pc/kernel/dos.h"
#include "pc/host.h"
#include "pc/keyboard.h"
#include "pc/memory.h"
#include "pc/mouse_driver.h"
#include "pc/timer.h"
#include "pc/video/adapter.h"

namespace pc {

// A calendar date and time of day, to the second.
struct DateTime {
  int year = 1991;
  int month = 6;
  int day = 14;
  int hour = 9;
  int minute = 30;
  int second = 0;
};

struct MachineConfig {
  AdapterKind adapter = AdapterKind::vga;
  bool mouse = true;
  DosConfig dos;
  DateTime power_on;
};

class Machine {
 public:
  Machine(const MachineConfig& config, Host& host);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Host& host() { return host_; }
  Memory& memory() { return *memory_; }
  VideoAdapter& adapter() { return *adapter_; }
  Timer& timer() { return *timer_; }
  Keyboard& keyboard() { return *keyboard_; }
  MouseDriver& mouse() { return *mouse_; }
  Dos& dos() { return *dos_; }

  uint64_t now_us() { return host_.now_us(); }

  // Port bus.
  uint8_t in(uint16_t port);
  void out(uint16_t port, uint8_t value);

  // The BIOS tick count brought up to date with the clock (and the midnight flag set when it
  // wrapped), as the timer interrupt would have kept it.
  void update_tick_count();
  // The date and time of day now.
  DateTime date_time();

  // The picture as shown, with the mouse pointer.
  void render(Frame& frame);

 private:
  void install_vectors(bool mouse);

  MachineConfig config_;
  Host& host_;
  std::unique_ptr<VideoAdapter> adapter_;
  std::unique_ptr<Memory> memory_;
  std::unique_ptr<Timer> timer_;
  std::unique_ptr<Keyboard> keyboard_;
  std::unique_ptr<MouseDriver> mouse_;
  std::unique_ptr<Dos> dos_;
  uint64_t power_on_ticks_ = 0;  // ticks since midnight at power-on
  int64_t power_on_days_ = 0;    // days since 1980-01-01 at power-on
  uint64_t last_tick_ = 0;
};

namespace detail {
// The machine the program runs on (see current_machine); null between runs.
extern Machine* current;
[[noreturn]] void no_current_machine();
}  // namespace detail

// The machine the program runs on. Set for the duration of a run by ProgramRun. Inline: every
// byte a program reads or writes through the services asks for it.
inline Machine& current_machine() {
  if (detail::current == nullptr) [[unlikely]] detail::no_current_machine();
  return *detail::current;
}

// Makes `machine` the current one while the scope lasts, for tests and tools that call the
// program-facing services directly.
class CurrentMachineScope {
 public:
  explicit CurrentMachineScope(Machine& machine);
  ~CurrentMachineScope();
  CurrentMachineScope(const CurrentMachineScope&) = delete;
  CurrentMachineScope& operator=(const CurrentMachineScope&) = delete;

 private:
  Machine* previous_;
};

// How a program is started: the machine's command line has lost its --pc- options by now.
using ProgramMain = int (*)(int argc, char** argv);

// Runs `main` on `machine` with the given arguments (argv[0] is the program name) and returns
// its exit status (that of dos_exit if it ends that way). Afterwards `text_output` holds what
// the text screen shows if the program ended in text mode: the lines from the first to the last
// non-blank one, trailing blanks trimmed, each ending in a newline.
struct ProgramResult {
  int exit_status = 0;
  std::string text_output;
};
ProgramResult run_program(Machine& machine, ProgramMain main, int argc, char** argv);

// The text screen as lines (see run_program); empty in graphics modes.
std::string text_screen_output(VideoAdapter& adapter);

// How long the sound kit takes to play `bytes` bytes of samples, in microseconds.
uint64_t soundkit_duration_us(uint32_t bytes);

// Days from 1980-01-01 to the date (proleptic Gregorian), and back.
int64_t days_since_1980(int year, int month, int day);

}  // namespace pc
