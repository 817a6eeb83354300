// The main loop's key codes: the reduction of character codes, and what one pass takes from the
// keyboard and the mouse.
#include <gtest/gtest.h>

#include "game/main_loop.h"
#include "game/game_state.h"
#include "services/dos.h"
#include "support/game_machine.h"

namespace game_test {
namespace {

TEST(KeyCodes, CodesFrom97UpAreLoweredBy32) {
  struct Case {
    uint8_t typed;
    uint8_t handed;
  };
  const Case cases[] = {{'a', 65}, {'z', 90}, {'A', 65}, {'{', 91}, {'+', 43}, {'-', 45},
                        {'=', 61}, {'_', 95}, {'`', 96}, {13, 13}, {32, 32}, {97, 65}, {255, 223}};
  for (const Case& c : cases) EXPECT_EQ(reduce_key_code(c.typed), c.handed) << "typed " << int{c.typed};
}

TEST(MainLoop, APassTakesAnExtendedKeyWhole) {
  for (const char* name : {"up", "f5", "f9", "pgdn"}) {
    GameMachine game;
    game.run([&] {
      game.host.at_us(0, type_key(name));
      game.host.at_us(0, type_key("x"));
      EXPECT_EQ(main_loop_pass(), 0);
      // The scan code went with the 0: the next waiting byte is the following key.
      ASSERT_TRUE(pc::dos_key_ready()) << name;
      EXPECT_EQ(pc::dos_read_key(), 'x') << name;
    });
  }
}

TEST(MainLoop, EndsAtTheStartOfThePassAfterAMouseQuit) {
  GameMachine game;
  game.run([&] {
    key_code = quit_requested;
    game.host.at_us(0, type_key("a"));
    EXPECT_EQ(main_loop_pass(), 1);
    EXPECT_TRUE(pc::dos_key_ready());  // the key was not read
  });
}

TEST(MainLoop, AClickBelowTheStatusBarLeavesNoKeyCode) {
  GameMachine game;
  game.run([&] {
    mouse_present = -1;
    play_mode = 255;  // no play mode runs in this pass, so the click is the pass's only business
    game.host.at_us(0, move_mouse(93, 88));
    game.host.at_us(0, mouse_button(pc::mouse_button::left, true));
    game.host.at_us(20000, move_mouse(300, 150));
    game.host.at_us(30000, mouse_button(pc::mouse_button::left, false));
    EXPECT_EQ(main_loop_pass(), 0);
    EXPECT_EQ(key_code, no_key);
    EXPECT_EQ(mouse_x, 93);
    EXPECT_EQ(mouse_y, 88);
  });
}

}  // namespace
}  // namespace game_test
