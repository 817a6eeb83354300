// A machine for the game's tests: the virtual-clock test host with input scheduled at machine
// times, and a way to run a test body as the program on the machine, so that the game's code
// finds a current machine.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "tests/pc/support/test_host.h"

namespace game_test {

// A millisecond and a second of machine time, in the host's microseconds.
constexpr uint64_t ms = 1000;
constexpr uint64_t seconds = 1000 * ms;

// The test host, plus actions applied when machine time reaches them (checked on every poll
// and wait), the video modes set, and an optional end of the run.
class ScriptedHost : public pc::test::TestHost {
 public:
  using Action = std::function<void(pc::Machine&)>;

  // Thrown out of a poll or wait once the machine time passes the limit of stop_after_us.
  struct Stopped {};

  void attach(pc::Machine& machine) { machine_ = &machine; }
  void at_us(uint64_t when_us, Action action);
  void after_us(uint64_t delay_us, Action action) { at_us(now_us() + delay_us, std::move(action)); }
  void stop_after_us(uint64_t limit_us) { stop_at_us_ = limit_us; }

  void idle() override;
  void wait_until(uint64_t deadline_us) override;
  void video_mode_set(uint8_t mode, uint64_t at_us) override;

  std::vector<uint8_t> modes_set;

 private:
  void apply_due();

  struct Scheduled {
    uint64_t when_us;
    Action action;
  };
  std::vector<Scheduled> scheduled_;
  pc::Machine* machine_ = nullptr;
  uint64_t stop_at_us_ = UINT64_MAX;
};

// Input actions for scheduling.
ScriptedHost::Action type_key(const std::string& name);  // press and release at once
ScriptedHost::Action move_mouse(int x, int y);
ScriptedHost::Action mouse_button(uint16_t button, bool down);

// The folder of the shipped data, where the game normally starts.
std::string shipped_data_dir();

struct GameMachineConfig {
  pc::AdapterKind adapter = pc::AdapterKind::vga;
  bool mouse = true;
  pc::DateTime power_on{};
  // The game starts where its shipped files are, as it is meant to be run, unless a test gives
  // a host directory of its own.
  std::string start_dir = shipped_data_dir();
  std::string appended_dir{};   // a data folder behind the start folder (none when empty)
  uint32_t memory_kb = pc::DosConfig{}.memory_kb;
};

class GameMachine {
 public:
  explicit GameMachine(const GameMachineConfig& config = {});

  // Runs `body` as the program on the machine, every game global at its value at load first.
  void run(const std::function<void()>& body);
  // Runs the game itself with the given arguments after the program name.
  pc::ProgramResult run_game(const std::vector<std::string>& args);
  // Runs `body` and says whether it waited: true when it was still running `limit_us` of machine
  // time later (the run is stopped there), false when it came back before.
  bool waits(const std::function<void()>& body, uint64_t limit_us);

  // The picture as the adapter shows it, without the mouse pointer.
  pc::Frame frame();

  ScriptedHost host;
  pc::Machine machine;
};

pc::MachineConfig machine_config(const GameMachineConfig& config);

// Inside a body: fills the whole graphics screen of the current mode (14 or 6) with a pattern
// of pseudo-random pixels, written straight into display memory.
void fill_screen_with_pattern(uint32_t seed);

// Inside a body: the screen after `draw` on the pattern of `seed`.
inline pc::Frame drawn_on_pattern(GameMachine& game, uint32_t seed, const std::function<void()>& draw) {
  fill_screen_with_pattern(seed);
  draw();
  return game.frame();
}

// The picture as the adapter shows it.
inline pc::Frame frame_of(pc::Machine& m) {
  pc::Frame f;
  m.adapter().render(f);
  return f;
}

// Inside a body: far memory from DOS, or a null pointer.
pc::FarPtr allocate_far_bytes(uint32_t bytes);

// The colour index of pixel (x, y) of a frame.
inline uint8_t pixel(const pc::Frame& frame, int x, int y) {
  return frame.index[static_cast<size_t>(y * frame.width + x)];
}

// The positions where two frames differ, as "(x,y)" texts, at most `limit` of them.
std::vector<std::string> frame_differences(const pc::Frame& a, const pc::Frame& b, size_t limit = 8);

}  // namespace game_test
