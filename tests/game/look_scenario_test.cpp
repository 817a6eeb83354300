// The whole game headless from the shipped data: the title screen, Look mode at two paces, the
// credits box, the quit dialog and the farewell, in both graphics modes, with snapshots compared
// with reviewed golden images; the title without a mouse; the game without speech; and the
// start-up failures as the user sees them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_game.h"
#include "support/scratch_directory.h"

namespace game_test {
namespace {

// The motto takes almost three seconds; the first flag is revealed 31 passes after the title
// screen is left, and its card is complete once the name has been spoken. "+" four times makes
// the next flags come three times as fast.
const char* const play_script = R"(
wait 3500
snap {m}_title
key space
wait 300
snap {m}_look_flag
wait 1600
snap {m}_look_card
key + + + +
wait 2600
snap {m}_look_fast_flag
wait 700
snap {m}_look_fast_card
key f10
wait 300
snap {m}_credits
key esc
wait 300
snap {m}_look_after_credits
key esc
wait 300
snap {m}_quit_dialog
key n
wait 300
key esc
wait 300
key y
wait 4000
)";

std::string script_for(const std::string& mode) {
  std::string s = play_script;
  for (size_t at = s.find("{m}"); at != std::string::npos; at = s.find("{m}")) s.replace(at, 3, mode);
  return s;
}

// The machine time in milliseconds of the first trace line with this event, or -1.
long event_time_ms(const HeadlessResult& run, const std::string& event) {
  for (const std::string& line : run.trace) {
    const size_t space = line.find(' ');
    if (space != std::string::npos && line.substr(space + 1) == event) return std::stol(line.substr(0, space));
  }
  return -1;
}

const char* const farewell = "                            Keep those flags flying.\n";

struct ModeCase {
  const char* name;
  pc::AdapterKind adapter;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class LookScenario : public testing::TestWithParam<ModeCase> {};

TEST_P(LookScenario, FromTheTitleToTheFarewell) {
  const std::string mode = GetParam().name;
  const HeadlessResult run = run_headless("look_" + mode, {.adapter = GetParam().adapter, .script = script_for(mode)});
  EXPECT_EQ(run.program.exit_status, 0);
  EXPECT_EQ(run.program.text_output, farewell);

  std::vector<std::string> snapshots;
  for (const char* s : {"title", "look_flag", "look_card", "look_fast_flag", "look_fast_card", "credits",
                        "look_after_credits", "quit_dialog"}) {
    snapshots.push_back(mode + "_" + s);
  }
  expect_snapshots_match(run, snapshots);

  // The motto, the names of the three flags revealed (two at the first pace, the pace change taking
  // effect with the next flag; one at the fast pace) and the farewell were spoken, in that order.
  const std::vector<std::string> spoken = trace_events(run, "samples");
  ASSERT_EQ(spoken.size(), 5u);
  EXPECT_EQ(spoken.front(), "samples 5887");
  EXPECT_EQ(spoken.back(), "samples 3456");
  // "N" in the quit dialog continued: the text mode came back only after the second ESC and "Y",
  // 600 ms after the dialog's snapshot.
  EXPECT_EQ(trace_events(run, "mode"), (std::vector<std::string>{"mode " + std::string(mode == "vga" ? "14" : "6"), "mode 3"}));
  EXPECT_EQ(event_time_ms(run, "mode 3") - event_time_ms(run, "snap " + mode + "_quit_dialog"), 600);
}

INSTANTIATE_TEST_SUITE_P(Modes, LookScenario,
                         testing::Values(ModeCase{"vga", pc::AdapterKind::vga}, ModeCase{"cga", pc::AdapterKind::cga}),
                         [](const testing::TestParamInfo<ModeCase>& p) { return std::string(p.param.name); });

TEST(LookScenario, WithoutAMouseTheTitleAsksOnlyForAKey) {
  const HeadlessResult run = run_headless("no_mouse", {.mouse = false, .script = R"(
wait 3500
snap vga_title_no_mouse
key esc
wait 500
key esc
wait 300
key Y
wait 4000
)"});
  EXPECT_EQ(run.program.exit_status, 0);
  EXPECT_EQ(run.program.text_output, farewell) << "ESC left the title, the second ESC opened the dialog";
  expect_snapshots_match(run, {"vga_title_no_mouse"});
}

TEST(LookScenario, WithoutSpeechTheGamePlaysSilently) {
  const std::string dir = scratch_dir("no_speech", {"shapes.qav", "alpha.qav", "sample.flg"});
  const HeadlessResult run = run_headless("no_speech", {.start_dir = dir, .script = R"(
wait 1000
key space
wait 4000
key esc
wait 300
key y
wait 1000
)"});
  EXPECT_EQ(run.program.exit_status, 0);
  EXPECT_EQ(run.program.text_output, farewell);
  EXPECT_EQ(trace_events(run, "samples"), std::vector<std::string>{}) << "nothing spoken, whatever the voice setting";
}

TEST(LookScenario, WithoutTheShapesTheGameReportsStartupTrouble) {
  const std::string dir = scratch_dir("no_shapes", {"alpha.qav", "qav.sez", "sample.flg"});
  const HeadlessResult run = run_headless("no_shapes", {.start_dir = dir, .script = R"(
wait 500
snap vga_startup_no_shapes
key space
wait 500
snap vga_startup_trouble
key space
wait 500
)"});
  EXPECT_EQ(run.program.exit_status, 0);
  EXPECT_EQ(run.program.text_output, "") << "the text screen is cleared when the start-up mode is set again";
  expect_snapshots_match(run, {"vga_startup_no_shapes", "vga_startup_trouble"});
  EXPECT_EQ(trace_events(run, "mode"), (std::vector<std::string>{"mode 14", "mode 3"}));
}

TEST(LookScenario, ShortOfMemoryTheGameReportsWithoutTheFirstWait) {
  const HeadlessResult run = run_headless("small_memory", {.adapter = pc::AdapterKind::cga, .memory_kb = 271, .script = R"(
wait 500
snap cga_startup_short_of_memory
key space
wait 500
)"});
  EXPECT_EQ(run.program.exit_status, 0);
  expect_snapshots_match(run, {"cga_startup_short_of_memory"});
  EXPECT_EQ(trace_events(run, "mode"), (std::vector<std::string>{"mode 6", "mode 3"})) << "one key was enough";
}

}  // namespace
}  // namespace game_test
