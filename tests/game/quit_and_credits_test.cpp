// The quit dialog and the credits box through handle_function_key: the answers that quit and
// those that continue, what the windows show, the screen and the window stack restored, and the
// keys without a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/graphics/video_setup.h"
#include "game/graphics/windows.h"
#include "game/shell/function_key_menus.h"
#include "game/game_state.h"
#include "game/shell/mouse_input.h"
#include "game/shell/quit_and_credits.h"
#include "services/mouse.h"
#include "support/game_machine.h"
#include "support/screen_text_and_tones.h"
#include "support/shipped_resources.h"

namespace game_test {
namespace {

// A play screen with one window open and the pointer shown, as during play.
void play_screen() {
  adapter_code = setup_video();
  load_shipped_resources();
  start_mouse();
  // On a patterned screen a spot that a closing window fails to restore shows up. The window
  // opened next makes 1 the count to expect afterwards.
  fill_screen_with_pattern(5);
  (void)open_window(282, 66, 357, 104, color_black, color_light_cyan);
  show_mouse(1);
}

// What a run leaves for the checks. The starting values are the opposite of what the tests expect,
// so a step that is never reached makes them fail.
struct DialogRun {
  int16_t result = -1;
  pc::Frame shown;      // at the moment of the answer
  bool restored = false;
  int16_t windows_after = -1;
  bool pointer_during = true;
  bool pointer_after = false;
};

// Opens the window for the key and answers it by script. The actions are scheduled before the run
// because handle_function_key returns only after an answer: the picture is taken at 500 ms, and
// the answers follow from 600 ms in steps of 50, so a click goes down at 600 and up at 650.
DialogRun run_window(uint8_t key, const std::vector<ScriptedHost::Action>& answer) {
  GameMachine game;
  DialogRun run;
  game.host.at_us(500 * ms, [&](pc::Machine& m) {
    run.shown = game.frame();
    run.pointer_during = m.mouse().pointer_visible();
  });
  for (size_t i = 0; i < answer.size(); ++i) game.host.at_us((600 + 50 * i) * ms, answer[i]);
  game.run([&] {
    play_screen();
    // Taken with the first window open and the pointer shown, which is the state to be restored.
    const pc::Frame before = game.frame();
    run.result = handle_function_key(key);
    run.restored = frame_differences(game.frame(), before).empty();
    run.windows_after = window_count;
    run.pointer_after = game.machine.mouse().pointer_visible();
  });
  return run;
}

std::vector<ScriptedHost::Action> click(uint16_t button) { return {mouse_button(button, true), mouse_button(button, false)}; }

TEST(QuitDialog, YesQuitsAndEverythingElseContinues) {
  struct Case {
    const char* what;
    std::vector<ScriptedHost::Action> answer;
    int16_t result;
  };
  const Case cases[] = {
      {"Y", {type_key("Y")}, 1},
      {"y", {type_key("y")}, 1},
      {"a left click", click(pc::mouse_button::left), 1},
      {"N", {type_key("N")}, 0},
      {"n", {type_key("n")}, 0},
      {"Enter", {type_key("enter")}, 0},
      {"space", {type_key("space")}, 0},
      {"ESC", {type_key("esc")}, 0},
      {"an arrow", {type_key("down")}, 0},
      {"a right click", click(pc::mouse_button::right), 0},
  };
  for (const Case& c : cases) {
    // 27 is the code of ESC. The same key pressed again inside the dialog continues the game, as
    // the cases above show.
    const DialogRun run = run_window(27, c.answer);
    EXPECT_EQ(run.result, c.result) << c.what;
    EXPECT_TRUE(run.restored) << c.what << ": the screen is as before";
    EXPECT_EQ(run.windows_after, 1) << c.what;
    EXPECT_TRUE(run.pointer_after) << c.what;
  }
}

TEST(QuitDialog, AsksBesideItsPicture) {
  const DialogRun run = run_window(27, {type_key("n")});
  const uint8_t on_white = 15;
  EXPECT_EQ(screen_text(run.shown, 35, 10, 16, on_white), "Are you sure you");
  EXPECT_EQ(screen_text(run.shown, 35, 11, 13, on_white), "want to quit?");
  EXPECT_EQ(screen_text(run.shown, 29, 14, 6, on_white), "Y:Quit");
  EXPECT_EQ(screen_text(run.shown, 41, 14, 10, on_white), "N:Continue");
  // Exclusive-or mixes the letter colour with the background: light blue 9 on white 15 appears as
  // 15 ^ 9 = 6.
  EXPECT_EQ(text_colour(run.shown, 35, 10, on_white), 15 ^ 9) << "light blue exclusive-ored on white";
  EXPECT_EQ(pixel(run.shown, 300, 100), 15) << "the dialog is white";
  EXPECT_EQ(pixel(run.shown, 218, 100), 0) << "its outline";
  EXPECT_EQ(pixel(run.shown, 220, 100), 12) << "its light red bevel";
  // One pixel that is not white within the picture's area is enough, so the search stops at the
  // first it finds.
  bool picture = false;
  for (int y = 77; y < 105 && !picture; ++y) {
    for (int x = 228; x < 270 && !picture; ++x) picture = pixel(run.shown, x, y) != 15;
  }
  EXPECT_TRUE(picture) << "picture 0 of the shapes at (228, 77)";
  EXPECT_FALSE(run.pointer_during) << "the pointer is hidden while the window waits";
}

TEST(CreditsBox, ShowsTheNameAndTheCreditAndWaits) {
  // Two keys and both mouse buttons close the box, among them F10, the key that opens it. The
  // result is 0 for all four, so closing the credits does not quit.
  for (const auto& answer : {std::vector<ScriptedHost::Action>{type_key("esc")}, click(pc::mouse_button::left),
                             click(pc::mouse_button::right), std::vector<ScriptedHost::Action>{type_key("f10")}}) {
    // 68 is the code of F10.
    const DialogRun run = run_window(68, answer);
    EXPECT_EQ(run.result, 0);
    EXPECT_TRUE(run.restored);
    EXPECT_EQ(run.windows_after, 1);
    EXPECT_EQ(screen_text(run.shown, 36, 10, 7, 0), "HOISTEL");
    EXPECT_EQ(text_colour(run.shown, 36, 10, 0), 10) << "light green";
    EXPECT_EQ(screen_text(run.shown, 32, 16, static_cast<int>(std::string(author_credit).size()), 0), author_credit);
    EXPECT_NE(pixel(run.shown, 262, 112), 0) << "the flag of Q at (230, 96)";
  }
}

TEST(CreditsBox, TheCreditFitsInsideTheBox) {
  // From column 32 the box's inside ends before x 425.
  EXPECT_LE((32 + static_cast<int>(std::string(author_credit).size())) * 8, 425);
}

TEST(FunctionKeys, KeysWithoutAWindowDoNothing) {
  // These are the codes of F5 to F9. A fresh machine for each key keeps one key's effects from
  // hiding another's.
  for (uint8_t key = 63; key <= 67; ++key) {
    GameMachine game;
    game.run([&] {
      play_screen();
      const pc::Frame before = game.frame();
      // The host's clock would move on if the call waited for a key or a click, so an equal time
      // afterwards means that it returned directly.
      const uint64_t start = game.host.now_us();
      EXPECT_EQ(handle_function_key(key), 0);
      EXPECT_EQ(game.host.now_us(), start) << "no wait";
      EXPECT_EQ(frame_differences(game.frame(), before), std::vector<std::string>{});
      EXPECT_EQ(window_count, 1);
      EXPECT_TRUE(game.machine.mouse().pointer_visible());
    });
  }
}

}  // namespace
}  // namespace game_test
