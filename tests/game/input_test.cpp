// The waits that take keys and clicks alike: wait_yes_no and menu_key, with input scheduled at
// machine times while they wait.
#include <gtest/gtest.h>

#include <string>

#include "game/game_state.h"
#include "game/shell/input.h"
#include "services/mouse.h"
#include "support/game_machine.h"

namespace game_test {
namespace {

// Each key goes to a fresh machine 5 ms in, while the call is already waiting. Among the keys
// tried, y or Y gives 'Y' and esc gives 27; the rest, including enter, space and the extended
// keys, count as 'N'.
TEST(WaitYesNo, AnswersByKey) {
  struct Case {
    const char* key;
    uint8_t answer;
  };
  const Case cases[] = {{"n", 'N'},   {"N", 'N'},     {"enter", 'N'}, {"space", 'N'}, {"up", 'N'},
                        {"f1", 'N'},  {"y", 'Y'},     {"Y", 'Y'},     {"esc", 27},    {"q", 'N'}};
  for (const Case& c : cases) {
    GameMachine game;
    game.run([&] {
      game.host.at_us(5 * ms, type_key(c.key));
      EXPECT_EQ(wait_yes_no(), c.answer) << c.key;
    });
  }
}

TEST(WaitYesNo, IgnoresKeysTypedBeforeTheCall) {
  GameMachine game;
  game.run([&] {
    // The stale "y" comes first, so a wait that read the queue without emptying it would return
    // 'Y' instead of the 'N' typed later.
    game.host.at_us(0, type_key("y"));
    game.host.at_us(0, type_key("up"));
    (void)pc::mouse_get_state();  // a poll lets the keys arrive before the wait starts
    game.host.after_us(20 * ms, type_key("n"));
    EXPECT_EQ(wait_yes_no(), 'N');
  });
}

// The button goes down at 5 ms and up at 400 ms. The clock check proves that the call did not
// return on the press, which would leave a held button for the next wait to see.
TEST(WaitYesNo, AClickAnswersOnlyOnceItsButtonIsUp) {
  struct Case {
    uint16_t button;
    uint8_t answer;
  };
  for (const Case& c : {Case{pc::mouse_button::left, 'Y'}, Case{pc::mouse_button::right, 'N'}}) {
    GameMachine game;
    game.run([&] {
      mouse_present = -1;
      game.host.at_us(5 * ms, mouse_button(c.button, true));
      game.host.at_us(400 * ms, mouse_button(c.button, false));
      EXPECT_EQ(wait_yes_no(), c.answer);
      EXPECT_GE(game.host.now_us(), 400 * ms);
    });
  }
}

// A left click would answer 'Y' at 5 ms; getting 27 shows that the wait ran on to the esc at 50
// ms.
TEST(WaitYesNo, WithoutAMouseClicksAreNotLookedAt) {
  GameMachine game;
  game.run([&] {
    mouse_present = 0;
    game.host.at_us(5 * ms, mouse_button(pc::mouse_button::left, true));
    game.host.at_us(50 * ms, type_key("esc"));
    EXPECT_EQ(wait_yes_no(), 27);
  });
}

TEST(MenuKey, AnswersByKey) {
  struct Case {
    const char* key;
    uint8_t answer;
  };
  // The paging and arrow keys fold into two answers, 72 and 80, the scan codes of up and down. F1
  // and home answer with their scan codes, while enter, esc and space answer with their character
  // codes.
  const Case cases[] = {{"pgup", 72},  {"left", 72}, {"up", 72},    {"pgdn", 80}, {"right", 80},
                        {"down", 80},  {"f1", 59},   {"home", 71},  {"enter", 13}, {"esc", 27},
                        {"space", 32}};
  for (const Case& c : cases) {
    GameMachine game;
    game.run([&] {
      game.host.at_us(5 * ms, type_key(c.key));
      EXPECT_EQ(menu_key(0), c.answer) << c.key;
    });
  }
}

TEST(MenuKey, IgnoresOtherCharacters) {
  GameMachine game;
  game.run([&] {
    game.host.at_us(5 * ms, type_key("a"));
    game.host.at_us(10 * ms, type_key("Y"));
    game.host.at_us(60 * ms, type_key("enter"));
    EXPECT_EQ(menu_key(2), 13);
    // The answer alone could not show when the call returned; the time shows that neither letter
    // ended the wait.
    EXPECT_GE(game.host.now_us(), 60 * ms);
  });
}

TEST(MenuKey, CtrlCAnswersUnlessTheMouseAnswersInTheSamePass) {
  const pc::KeyStroke ctrl_c{0x2E, 3};
  {
    GameMachine game;
    game.run([&] {
      mouse_present = -1;
      game.host.at_us(5 * ms, [&](pc::Machine& m) { m.keyboard().press(ctrl_c); m.keyboard().release(ctrl_c.scan); });
      EXPECT_EQ(menu_key(0), 3);
    });
  }
  {
    GameMachine game;
    game.run([&] {
      mouse_present = -1;
      // Key and button change inside one scheduled event, so the same pass finds both. The click's
      // 13 must win over the 3 of Ctrl-C.
      game.host.at_us(5 * ms, [&](pc::Machine& m) {
        m.keyboard().press(ctrl_c);
        m.keyboard().release(ctrl_c.scan);
        m.mouse().set_button(pc::mouse_button::left, true);
      });
      // The button has to come up again, because a click is answered only after its release.
      game.host.at_us(50 * ms, mouse_button(pc::mouse_button::left, false));
      EXPECT_EQ(menu_key(0), 13);
    });
  }
}

TEST(MenuKey, ClicksSelectAndLeave) {
  struct Case {
    uint16_t button;
    uint8_t answer;
  };
  for (const Case& c : {Case{pc::mouse_button::left, 13}, Case{pc::mouse_button::right, 27}}) {
    GameMachine game;
    game.run([&] {
      mouse_present = -1;
      game.host.at_us(5 * ms, mouse_button(c.button, true));
      game.host.at_us(300 * ms, mouse_button(c.button, false));
      EXPECT_EQ(menu_key(0), c.answer);
      EXPECT_GE(game.host.now_us(), 300 * ms);
    });
  }
}

// With item 1 highlighted the pointer is placed at y 48; moving it more than 30 pixels away
// answers, and the pointer goes back where it was.
TEST(MenuKey, PointerAnchor) {
  struct Case {
    int moved_to_y;
    int answer;  // -1: no answer from the move (ESC ends the wait then)
  };
  // The limits sit on both sides of 48: 79 and 17 are 31 pixels away and answer, while 78 and 18
  // are exactly 30 away and do not. The last case moves the pointer sideways only, which must not
  // answer.
  const Case cases[] = {{79, 80}, {78, -1}, {17, 72}, {18, -1}, {48, -1}};
  for (const Case& c : cases) {
    GameMachine game;
    game.run([&] {
      mouse_present = -1;
      game.machine.mouse().set_position(200, 120);
      int anchor_y = -1;
      // Read at 2 ms, after menu_key has placed the pointer and before the move at 5 ms, so this
      // sees the anchor itself.
      game.host.at_us(2 * ms, [&](pc::Machine& m) { anchor_y = m.mouse().state().y; });
      game.host.at_us(5 * ms, move_mouse(210, c.moved_to_y));
      // This ends the wait for moves that give no answer; otherwise menu_key has returned before
      // it matters.
      game.host.at_us(80 * ms, type_key("esc"));
      EXPECT_EQ(menu_key(1), c.answer < 0 ? 27 : c.answer) << "moved to y " << c.moved_to_y;
      EXPECT_EQ(anchor_y, 48);
      const pc::MouseState after = game.machine.mouse().state();
      // The pointer started at (200, 120) and was moved to x 210, so both coordinates must have
      // been put back, not just y.
      EXPECT_EQ(after.x, 200);
      EXPECT_EQ(after.y, 120);
    });
  }
}

}  // namespace
}  // namespace game_test
