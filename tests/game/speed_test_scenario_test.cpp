// The whole game on the shipped data, played as a user would: the Speed test chosen in the mode
// menu, every flag named (half of them typed in lower case), the congratulations, a click that
// does not leave them and the space bar that does, then ESC and Y. The running clock and the
// congratulations are compared with reviewed golden images.
//
// Each run writes its snapshots to <build>/tests/game/snapshots/type_speed_messages/. After a deliberate change,
// look at them and run with SUITE_UPDATE_GOLDEN=1 to make them the new golden images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "game/modes/speed_test.h"
#include "game/game_state.h"
#include "services/mouse.h"
#include "support/game_machine.h"
#include "support/golden_images.h"
#include "support/play_screen.h"

namespace game_test {
namespace {

int letters_shown() { return static_cast<int>(std::count(letter_used.begin(), letter_used.end(), 1)); }

struct SpeedRun {
  std::map<std::string, pc::Frame> snaps;
  std::set<int> letters_asked;
  int answers = 0;
  bool new_test_started = false;
  pc::ProgramResult result;
};

SpeedRun play_a_whole_speed_test(pc::AdapterKind adapter) {
  SpeedRun run;
  GameMachine game({adapter, true});
  ScriptedHost& host = game.host;
  choose_mode_after_title(host, speed_play_mode, [&](pc::Machine&) {
    int answered_shown = 0;
    repeat_every(host, 200 * us_per_ms, [&, answered_shown](pc::Machine& m) mutable {
      if (drawn_mode == congrats_drawn_mode) {
        run.snaps["congratulations"] = frame_of(m);
        // A click in the prompt band and another key leave the congratulations up; SPACE ends them.
        m.mouse().move_to(300, 100);
        host.after_us(100 * us_per_ms, mouse_button(pc::mouse_button::left, true));
        host.after_us(150 * us_per_ms, mouse_button(pc::mouse_button::left, false));
        host.after_us(500 * us_per_ms, type_key("x"));
        host.after_us(1000 * us_per_ms, [&](pc::Machine& later) {
          run.snaps["after_click"] = frame_of(later);
          type_key("space")(later);
        });
        host.after_us(1500 * us_per_ms, [&](pc::Machine& later) {
          run.new_test_started = drawn_mode == speed_play_mode && mode_step == 1 && letters_shown() == 1;
          type_key("esc")(later);
        });
        host.after_us(2000 * us_per_ms, type_key("y"));
        return false;
      }
      if (mode_step != 1 || letters_shown() == answered_shown) return true;
      answered_shown = letters_shown();
      run.letters_asked.insert(current_letter);
      if (answered_shown == 13) run.snaps["running_clock"] = frame_of(m);
      const char letter = static_cast<char>(current_letter);
      type_key(std::string(1, answered_shown % 2 == 0 ? static_cast<char>(std::tolower(letter)) : letter))(m);
      ++run.answers;
      return true;
    });
  });
  host.stop_after_us(400 * us_per_second);
  run.result = game.run_game({});
  return run;
}

TEST(SpeedTestScenario, AWholeTestToItsCongratulations) {
  const SpeedRun run = play_a_whole_speed_test(pc::AdapterKind::vga);
  EXPECT_EQ(run.result.exit_status, 0);
  EXPECT_EQ(run.answers, 26);
  EXPECT_EQ(run.letters_asked.size(), 26u);
  EXPECT_TRUE(run.new_test_started);
  ASSERT_EQ(run.snaps.size(), 3u);
  EXPECT_EQ(frame_differences(run.snaps.at("congratulations"), run.snaps.at("after_click")), std::vector<std::string>{});
  expect_golden_frame(run.snaps.at("running_clock"), "type_speed_messages/speed_running_clock");
  expect_golden_frame(run.snaps.at("congratulations"), "type_speed_messages/speed_congratulations");
}

TEST(SpeedTestScenario, TheCongratulationsInTwoColours) {
  const SpeedRun run = play_a_whole_speed_test(pc::AdapterKind::cga);
  EXPECT_EQ(run.result.exit_status, 0);
  ASSERT_EQ(run.snaps.count("congratulations"), 1u);
  expect_golden_frame(run.snaps.at("congratulations"), "type_speed_messages/speed_congratulations_two_colours");
}

}  // namespace
}  // namespace game_test
