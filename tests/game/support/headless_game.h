// Whole-game runs on the headless host from a script, and their snapshots compared with reviewed
// golden images in tests/game/golden/title_and_look/. After a deliberate change, look at the snapshots in the
// run's folder and run with SUITE_UPDATE_GOLDEN=1 to make them the new golden images.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pc/machine.h"

namespace game_test {

struct HeadlessGame {
  pc::AdapterKind adapter = pc::AdapterKind::vga;
  bool mouse = true;
  std::string start_dir{};      // the shipped data when empty
  uint32_t memory_kb = pc::DosConfig{}.memory_kb;
  std::vector<std::string> args{};
  std::string script;           // the headless script's text
};

struct HeadlessResult {
  pc::ProgramResult program;
  std::string out_dir;          // snapshots and trace.txt
  std::vector<std::string> trace;
};

// Runs hoistel headless in a fresh folder <process_scratch_root>/run_<name>, with a time limit of
// two machine minutes.
HeadlessResult run_headless(const std::string& name, const HeadlessGame& game);

// Expects each snapshot NAME.png of the run to match golden/7/NAME.png pixel for pixel.
void expect_snapshots_match(const HeadlessResult& run, const std::vector<std::string>& names);

// The trace lines whose event (the word after the time) is `event`, without the time.
std::vector<std::string> trace_events(const HeadlessResult& run, const std::string& event);

}  // namespace game_test
