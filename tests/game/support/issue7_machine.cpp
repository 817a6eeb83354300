// The game machine with a start directory and a memory size, scratch folders, screen text and
// tones for the start-up, message-file, title, Look mode and quit/credits tests.
#include "support/issue7_machine.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "game/entry.h"
#include "game/shell/game_state.h"
#include "pc/video/rom_font.h"

namespace game_test::issue7 {

namespace fs = std::filesystem;

// Runs a test body or the whole game on a simulated machine and reads back what reached the screen
// and the speaker. Machine7::run passes the body to the program entry through the file-wide
// pointer g_body, and waits builds on run by setting a stop time on the host. A rendered frame is
// read in cells of 8 by 8 pixels, as text or as a colour. The host's speaker events become pairs
// of divisor and length that can be compared with what tone_of gives.
std::string shipped_data_dir() { return std::string(SUITE_SOURCE_DIR) + "/game/data"; }

namespace {

pc::MachineConfig config_of(const MachineSetup& setup) {
  pc::MachineConfig config;
  config.adapter = setup.adapter;
  config.mouse = setup.mouse;
  config.dos.start_dir = setup.start_dir;
  config.dos.memory_kb = setup.memory_kb;
  return config;
}

// Borrowed, not owned: it points at the caller's function only while Machine7::run is active.
const std::function<void()>* g_body = nullptr;

// The program entry has the shape of main and cannot carry a capture, so the body is reached
// through g_body. The reset comes first so that globals left by an earlier body do not leak into
// this one.
int run_body(int, char**) {
  reset_game_state();
  (*g_body)();
  return 0;
}

}  // namespace

// Members are built in the order the class declares them, host before machine, so the machine is
// handed a finished host; attach then gives the host the finished machine.
Machine7::Machine7(const MachineSetup& setup) : machine(config_of(setup), host) { host.attach(machine); }

void Machine7::run(const std::function<void()>& body) {
  // The earlier pointer is put back on both the normal and the exception path, so a run started
  // inside another leaves the outer body in place.
  const std::function<void()>* previous = g_body;
  g_body = &body;
  char name[] = "TEST";
  char* argv[] = {name, nullptr};
  try {
    pc::run_program(machine, &run_body, 1, argv);
  } catch (...) {
    g_body = previous;
    throw;
  }
  g_body = previous;
}

pc::ProgramResult Machine7::run_game(const std::vector<std::string>& args) {
  // argv points into these strings, so the list must be complete before the pointers are taken and
  // must outlive the run. The closing null is not counted in argc.
  std::vector<std::string> storage{"HOISTEL"};
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : storage) argv.push_back(s.data());
  argv.push_back(nullptr);
  return pc::run_program(machine, &hoistel_main, static_cast<int>(storage.size()), argv.data());
}

bool Machine7::waits(const std::function<void()>& body, uint64_t limit_us) {
  // The limit counts from the machine's present time, so it holds equally after earlier runs on
  // the same machine.
  host.stop_after_us(host.now_us() + limit_us);
  bool stopped = false;
  try {
    run(body);
  } catch (const ScriptedHost::Stopped&) {
    stopped = true;
  }
  // Puts the stop time out of reach, so that a later run on this machine is not cut short by this
  // limit.
  host.stop_after_us(UINT64_MAX);
  return stopped;
}

pc::Frame Machine7::frame() {
  pc::Frame f;
  machine.adapter().render(f);
  return f;
}

std::string scratch_dir(const std::string& name, const std::vector<std::string>& shipped,
                        const std::vector<std::pair<std::string, std::string>>& files) {
  // ctest runs each case in a process of its own, side by side: the folder is the process's own.
  // Each process has a folder of its own, named so that DOS needs no short name for it.
  const fs::path dir = fs::path(SUITE_BINARY_DIR) / "tests" / "game" / "issue7" / std::to_string(::getpid()) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const std::string& f : shipped) fs::copy_file(fs::path(shipped_data_dir()) / f, dir / f);
  // Written after the shipped copies, so a given file with the same name as a shipped one replaces
  // it.
  for (const auto& [file, bytes] : files) {
    std::ofstream out(dir / file, std::ios::binary);
    out << bytes;
  }
  return dir.string();
}

namespace {
// Packs one pixel line of a cell into a byte, leftmost pixel in the top bit, to be compared with a
// glyph's line: ink in the first and last pixel gives 0x81.
uint8_t cell_bits(const pc::Frame& frame, int column, int row, int line, uint8_t background) {
  uint8_t bits = 0;
  for (int x = 0; x < 8; ++x) {
    if (pixel(frame, column * 8 + x, row * 8 + line) != background) bits = static_cast<uint8_t>(bits | (0x80 >> x));
  }
  return bits;
}
}  // namespace

std::string screen_text(const pc::Frame& frame, int column, int row, int length, uint8_t background) {
  std::string out;
  for (int c = column; c < column + length; ++c) {
    char found = '?';
    // Printable characters first, so a glyph that is another's inverse cannot be mistaken.
    for (int code = 32; code < 288; ++code) {
      // Codes 256 to 287 wrap round to 0 to 31, so those glyphs are tried only after 32 to 255.
      // The first match wins, which makes a blank cell read as a space.
      const uint8_t ch = static_cast<uint8_t>(code & 0xFF);
      const auto glyph = pc::rom_glyph(ch);
      bool same = true;
      for (int line = 0; line < 8 && same; ++line) same = glyph[static_cast<size_t>(line)] == cell_bits(frame, c, row, line, background);
      if (same) {
        found = static_cast<char>(ch);
        break;
      }
    }
    out.push_back(found);
  }
  return out;
}

uint8_t text_colour(const pc::Frame& frame, int column, int row, uint8_t background) {
  for (int y = row * 8; y < row * 8 + 8; ++y) {
    for (int x = column * 8; x < column * 8 + 8; ++x) {
      if (pixel(frame, x, y) != background) return pixel(frame, x, y);
    }
  }
  return background;
}

std::vector<std::pair<uint32_t, uint64_t>> tones_sounded(const ScriptedHost& host) {
  std::vector<std::pair<uint32_t, uint64_t>> out;
  const auto& events = host.speaker_events;
  for (size_t i = 0; i < events.size(); ++i) {
    const pc::SpeakerState& s = events[i].state;
    if (!(s.gate && s.data)) continue;
    if (i > 0 && events[i - 1].state.gate && events[i - 1].state.data) continue;   // still the same tone
    // The tone lasts until the first later event with gate or data off: on at 1000 and off at
    // 51000 gives 50000. A divisor change in between does not split it, and a tone with no such
    // event is left out.
    for (size_t j = i + 1; j < events.size(); ++j) {
      if (!(events[j].state.gate && events[j].state.data)) {
        out.emplace_back(s.divisor, events[j].at_us - events[i].at_us);
        break;
      }
    }
  }
  return out;
}

std::pair<uint32_t, uint64_t> tone_of(int freq_hz, int duration) {
  // The PC timer's input clock is 1193180 Hz, and the division drops the fraction: tone_of(1000,
  // 5) gives {1193, 50000}. freq_hz must not be 0.
  return {1193180u / static_cast<uint32_t>(freq_hz), static_cast<uint64_t>(duration) * 10000u};
}

}  // namespace game_test::issue7
