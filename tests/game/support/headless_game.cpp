// Headless whole-game runs, their snapshots compared with golden images and their traces read.
#include "support/headless_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/entry.h"
#include "launch/launcher.h"
#include "support/game_machine.h"
#include "support/golden_images.h"
#include "support/scratch_directory.h"

namespace game_test {

namespace fs = std::filesystem;

namespace {

// Plays the whole game from a script and checks what the run leaves behind. run_headless prepares
// a folder, runs the game there and loads the trace into the result. expect_snapshots_match later
// opens the PNG files through out_dir, so the folder must still exist then, while trace_events
// needs just the lines in memory.
fs::path golden_dir() { return fs::path(SUITE_SOURCE_DIR) / "tests" / "game" / "golden" / "title_and_look"; }

}  // namespace

HeadlessResult run_headless(const std::string& name, const HeadlessGame& game) {
  HeadlessResult result;
  const fs::path dir = process_scratch_root() / ("run_" + name);
  // Clears results of an earlier run with this name, so an old snapshot cannot stand in for one
  // this run failed to write.
  fs::remove_all(dir);
  fs::create_directories(dir);
  result.out_dir = dir.string();
  const fs::path script = dir / "script.txt";
  // The temporary stream closes at the end of the statement, so the script is complete on disk
  // before the host reads it.
  std::ofstream(script) << game.script;

  host::Options options;
  options.machine.adapter = game.adapter;
  options.machine.mouse = game.mouse;
  options.machine.dos.start_dir = game.start_dir.empty() ? shipped_data_dir() : game.start_dir;
  options.machine.dos.memory_kb = game.memory_kb;
  options.headless = true;
  options.script_path = script.string();
  options.out_dir = dir.string();
  options.timeout_s = 120;
  options.program_args = {"HOISTEL"};
  options.program_args.insert(options.program_args.end(), game.args.begin(), game.args.end());
  result.program = host::headless::run(options, &hoistel_main);

  // If the trace cannot be opened, the result simply holds no lines.
  std::ifstream trace(dir / "trace.txt");
  for (std::string line; std::getline(trace, line);) result.trace.push_back(line);
  return result;
}

void expect_snapshots_match(const HeadlessResult& run, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    expect_snapshot_matches_golden(fs::path(run.out_dir) / (name + ".png"), golden_dir(), name);
    // Plain pixel mismatches are not fatal, so the remaining names are still compared. A fatal
    // failure from earlier in the same test also ends the loop.
    if (testing::Test::HasFatalFailure()) return;  // a missing snapshot or golden image ends the check
  }
}

std::vector<std::string> trace_events(const HeadlessResult& run, const std::string& event) {
  std::vector<std::string> out;
  for (const std::string& line : run.trace) {
    std::istringstream words(line);
    std::string time;
    std::string word;
    words >> time >> word;
    if (word != event) continue;
    std::string rest;
    std::getline(words, rest);
    // Removes the one separating space that getline leaves: "1500 tone 440 20" becomes "tone 440
    // 20" for the event "tone".
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    out.push_back(word + (rest.empty() ? "" : " " + rest));
  }
  return out;
}

}  // namespace game_test
