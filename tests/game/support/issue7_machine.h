// Test helpers for start-up, message files, the title screen, Look mode and the quit and credits
// windows: a game machine with its start directory and memory size chosen, scratch directories
// of game files, text read back off the graphics screen, and the tones the speaker sounded.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "pc/machine.h"
#include "support/game_machine.h"

namespace game_test::issue7 {

// The folder of the shipped data, where the game normally starts.
std::string shipped_data_dir();

struct MachineSetup {
  pc::AdapterKind adapter = pc::AdapterKind::vga;
  bool mouse = true;
  std::string start_dir = shipped_data_dir();
  uint32_t memory_kb = 640;
};

// The scripted test host and a machine made to the setup.
class Machine7 {
 public:
  explicit Machine7(const MachineSetup& setup = {});

  // Runs `body` as the program on the machine, every game global at its value at load first.
  void run(const std::function<void()>& body);
  // Runs the game itself with the given arguments after the program name.
  pc::ProgramResult run_game(const std::vector<std::string>& args);
  // Runs `body` and says whether it waited: true when it was still running `limit_us` of machine
  // time later (the run is stopped there), false when it came back before.
  bool waits(const std::function<void()>& body, uint64_t limit_us);
  pc::Frame frame();

  ScriptedHost host;
  pc::Machine machine;
};

// A fresh folder <build>/tests/game/issue7/<name> holding copies of the named shipped files and
// the given files (name, bytes).
std::string scratch_dir(const std::string& name, const std::vector<std::string>& shipped,
                        const std::vector<std::pair<std::string, std::string>>& files = {});
inline const std::vector<std::string> all_shipped{"shapes.qav", "alpha.qav", "qav.sez", "sample.flg"};

// The characters printed in `length` text cells from (column, row) of a graphics screen: in each
// cell the pixels that differ from `background` are matched against the BIOS font; a cell that
// matches no glyph reads as '?'.
std::string screen_text(const pc::Frame& frame, int column, int row, int length, uint8_t background);
// The colour index of the first pixel of the cell that differs from `background`, or background.
uint8_t text_colour(const pc::Frame& frame, int column, int row, uint8_t background);

// The tones in order: (timer divisor, length in microseconds) of each stretch in which the
// speaker followed channel 2.
std::vector<std::pair<uint32_t, uint64_t>> tones_sounded(const ScriptedHost& host);
// The divisor and length tone(freq_hz, duration) gives.
std::pair<uint32_t, uint64_t> tone_of(int freq_hz, int duration);

}  // namespace game_test::issue7
