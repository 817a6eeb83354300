// The game tests' machine, its scheduled input and the helpers that fill and compare screens.
#include "support/game_machine.h"

#include <algorithm>
#include <stdexcept>

#include "game/entry.h"
#include "game/game_state.h"
#include "services/constants.h"
#include "services/dos.h"
#include "services/far.h"
#include "services/ports.h"

namespace game_test {

// Runs tests on a simulated machine whose input arrives by machine time. Scheduled actions wait in
// a queue sorted by time; the host's polls and waits apply those that are due and throw Stopped
// once the clock passes the limit. GameMachine attaches its host to the machine, then runs a test
// body or the game's own entry as the program. A body travels through the shared pointer g_body,
// because the program entry is a plain function. waits combines the time limit, run and Stopped to
// tell a blocked body from one that returned.
void ScriptedHost::at_us(uint64_t when_us, Action action) {
  scheduled_.push_back(Scheduled{when_us, std::move(action)});
  // A stable sort keeps actions with equal times in the order they were added, so a press
  // scheduled before its release stays first.
  std::stable_sort(scheduled_.begin(), scheduled_.end(),
                   [](const Scheduled& a, const Scheduled& b) { return a.when_us < b.when_us; });
}

void ScriptedHost::apply_due() {
  while (!scheduled_.empty() && scheduled_.front().when_us <= now_us()) {
    // The action leaves the queue before it runs, so it may schedule more input itself; an
    // addition that is already due runs in this same loop.
    Action action = std::move(scheduled_.front().action);
    scheduled_.erase(scheduled_.begin());
    if (machine_ != nullptr) action(*machine_);
  }
  // Due actions come first, then the limit. The comparison is strict: a clock exactly at the limit
  // does not stop the run.
  if (now_us() > stop_at_us_) throw Stopped{};
}

void ScriptedHost::idle() {
  TestHost::idle();
  apply_due();
}

void ScriptedHost::wait_until(uint64_t deadline_us) {
  // Actions due during the wait take effect at their own times, as input would arrive.
  while (!scheduled_.empty() && scheduled_.front().when_us <= deadline_us) {
    // The wait is cut at each action's time: with actions at 1000 and 3000, a wait until 5000 goes
    // to 1000, 3000 and then 5000.
    TestHost::wait_until(scheduled_.front().when_us);
    apply_due();
  }
  TestHost::wait_until(deadline_us);
  apply_due();
}

void ScriptedHost::video_mode_set(uint8_t mode, uint64_t at_us) {
  (void)at_us;
  modes_set.push_back(mode);
}

ScriptedHost::Action type_key(const std::string& name) {
  // The name is resolved while the action is being made, so a wrong name throws at the scheduling
  // call and not in the middle of a run.
  std::optional<pc::KeyStroke> stroke = pc::key_from_name(name, 0);
  if (!stroke) throw std::invalid_argument("no key named " + name);
  return [key = *stroke](pc::Machine& m) {
    m.keyboard().press(key);
    m.keyboard().release(key.scan);
  };
}

ScriptedHost::Action move_mouse(int x, int y) {
  return [x, y](pc::Machine& m) { m.mouse().move_to(x, y); };
}

ScriptedHost::Action mouse_button(uint16_t button, bool down) {
  return [button, down](pc::Machine& m) { m.mouse().set_button(button, down); };
}

std::string shipped_data_dir() { return std::string(SUITE_SOURCE_DIR) + "/game/data"; }

pc::MachineConfig machine_config(const GameMachineConfig& config) {
  pc::MachineConfig mc;
  mc.adapter = config.adapter;
  mc.mouse = config.mouse;
  mc.power_on = config.power_on;
  mc.dos.start_dir = config.start_dir;
  mc.dos.appended_dir = config.appended_dir;
  mc.dos.memory_kb = config.memory_kb;
  return mc;
}

GameMachine::GameMachine(const GameMachineConfig& config) : machine(machine_config(config), host) {
  host.attach(machine);
}

namespace {
const std::function<void()>* g_body = nullptr;

int run_body(int, char**) {
  reset_game_state();
  (*g_body)();
  return 0;
}
}  // namespace

void GameMachine::run(const std::function<void()>& body) {
  // Keeping the outer pointer lets a body start a run on another machine, as a reference drawing
  // may, and still be the current body afterwards.
  const std::function<void()>* previous = g_body;
  g_body = &body;
  char name[] = "TEST";
  char* argv[] = {name, nullptr};
  try {
    pc::run_program(machine, &run_body, 1, argv);
  } catch (...) {
    // Stopped passes through here on its way to waits, so the pointer must be restored on this
    // path too.
    g_body = previous;
    throw;
  }
  g_body = previous;
}

pc::ProgramResult GameMachine::run_game(const std::vector<std::string>& args) {
  std::vector<std::string> storage{"HOISTEL"};
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers refer into storage, which must not grow from here on. The closing null is not
  // counted in the argument count.
  for (std::string& s : storage) argv.push_back(s.data());
  argv.push_back(nullptr);
  return pc::run_program(machine, &hoistel_main, static_cast<int>(storage.size()), argv.data());
}

bool GameMachine::waits(const std::function<void()>& body, uint64_t limit_us) {
  host.stop_after_us(host.now_us() + limit_us);
  bool stopped = false;
  try {
    run(body);
  } catch (const ScriptedHost::Stopped&) {
    stopped = true;
  }
  // Lifting the limit keeps later runs on this host from being stopped by it.
  host.stop_after_us(UINT64_MAX);
  return stopped;
}

pc::Frame GameMachine::frame() {
  pc::Frame f;
  machine.adapter().render(f);
  return f;
}

void fill_screen_with_pattern(uint32_t seed) {
  uint32_t state = seed * 2654435761u + 1;
  auto next_byte = [&state] {
    // The 32-bit arithmetic wraps, and the top byte is used because the low bits of such a
    // generator repeat quickly. Equal seeds give equal patterns.
    state = state * 1664525u + 1013904223u;
    return static_cast<uint8_t>(state >> 24);
  };
  const uint8_t mode = pc::peekb(pc::FarPtr{0, pc::low_memory::video_mode});
  if (mode == 14) {
    for (uint8_t plane = 0; plane < 4; ++plane) {
      // The low byte selects sequencer register 2, the high byte is its plane mask: plane 2 sends
      // 0x0402, so the bytes that follow reach that plane alone.
      pc::outpw(pc::port::sequencer_index, static_cast<uint16_t>(2 | ((1u << plane) << 8)));
      for (uint16_t off = 0; off < 80 * 200; ++off) pc::pokeb(pc::FarPtr{pc::segment::ega_memory, off}, next_byte());
    }
    // Opens the four planes again; otherwise later drawing would reach just plane 3.
    pc::outpw(pc::port::sequencer_index, static_cast<uint16_t>(2 | (0x0F << 8)));
  } else {
    for (uint16_t off = 0; off < 0x4000; ++off) pc::pokeb(pc::FarPtr{pc::segment::cga_memory, off}, next_byte());
  }
}

pc::FarPtr allocate_far_bytes(uint32_t bytes) {
  uint16_t segment = 0;
  uint16_t largest = 0;
  // DOS counts in 16-byte paragraphs, so the size is rounded up: 17 bytes take 2 paragraphs.
  if (pc::dos_allocate(static_cast<uint16_t>((bytes + 15) / 16), segment, largest) != 0) return pc::FarPtr{};
  return pc::FarPtr{segment, 0};
}

std::vector<std::string> frame_differences(const pc::Frame& a, const pc::Frame& b, size_t limit) {
  std::vector<std::string> out;
  for (int y = 0; y < a.height && out.size() < limit; ++y) {
    for (int x = 0; x < a.width && out.size() < limit; ++x) {
      // The loops follow the size of a, so b must have the same size.
      if (pixel(a, x, y) != pixel(b, x, y)) out.push_back("(" + std::to_string(x) + "," + std::to_string(y) + ")");
    }
  }
  return out;
}

}  // namespace game_test
