// The mouse: finding the driver, starting it, the pointer's shape and nested visibility, and the
// main loop's poll with its status-bar ranges.
#include <gtest/gtest.h>

#include "game/graphics/video_setup.h"
#include "game/game_state.h"
#include "game/shell/mouse_input.h"
#include "services/far.h"
#include "services/mouse.h"
#include "support/game_machine.h"

namespace game_test {
namespace {

TEST(DetectMouse, FollowsTheInterruptVector) {
  {
    GameMachine game({pc::AdapterKind::vga, true});
    game.run([] {
      detect_mouse();
      EXPECT_EQ(mouse_present, -1);
    });
  }
  {
    GameMachine game({pc::AdapterKind::vga, false});  // vector 0000:0000
    game.run([] {
      detect_mouse();
      EXPECT_EQ(mouse_present, 0);
    });
  }
  {
    GameMachine game({pc::AdapterKind::vga, true});
    game.run([] {
      // Point interrupt 33h at a bare IRET (the machine keeps one at F000:FF53).
      pc::pokew(pc::FarPtr{0, 0x33 * 4}, 0xFF53);
      // A vector takes four bytes, offset word first, so interrupt 33h has its offset at 0xCC and
      // its segment at 0xCE.
      pc::pokew(pc::FarPtr{0, 0x33 * 4 + 2}, 0xF000);
      // CFh is the IRET opcode. Without this check, the 0 expected below would not prove that a
      // handler which returns at once counts as no driver.
      ASSERT_EQ(pc::peekb(pc::FarPtr{0xF000, 0xFF53}), 0xCF);
      detect_mouse();
      EXPECT_EQ(mouse_present, 0);
    });
  }
}

TEST(StartMouse, PlacesThePointerHidden) {
  GameMachine game;
  game.run([&] {
    start_mouse();
    EXPECT_EQ(mouse_present, -1);
    const pc::MouseState s = game.machine.mouse().state();
    EXPECT_EQ(s.x, 16);
    EXPECT_EQ(s.y, 5);
    EXPECT_FALSE(game.machine.mouse().pointer_visible());
  });
}

// A vector that leads to a resident stub rather than a driver: the reset is not answered with
// FFFFh, so the game is played without a mouse, and no later call reaches the stub.
TEST(StartMouse, AStubWithoutADriverIsNoMouse) {
  GameMachine game({pc::AdapterKind::vga, false});
  game.run([&] {
    // A stub's first instructions (xor ax, ax; iret) in free low memory, and the vector on them.
    pc::pokew(pc::FarPtr{0x0050, 0x0010}, 0xC031);
    pc::pokeb(pc::FarPtr{0x0050, 0x0012}, 0xCF);
    pc::pokew(pc::FarPtr{0, 0x33 * 4}, 0x0010);
    pc::pokew(pc::FarPtr{0, 0x33 * 4 + 2}, 0x0050);
    detect_mouse();
    EXPECT_EQ(mouse_present, -1) << "the vector alone looks like a driver";
    start_mouse();
    EXPECT_EQ(mouse_present, 0);
    show_mouse(1);
    EXPECT_EQ(poll_mouse(), mouse_answer::nothing);
  });
}

TEST(StartMouse, WithNoMouseTheDriverIsNotCalled) {
  GameMachine game;
  game.run([&] {
    // A place other than start_mouse's own (16, 5), so that an x still at 333 shows the driver was
    // left alone.
    game.machine.mouse().set_position(333, 111);
    // The default machine does have a driver, as the test above shows, so the 0 in mouse_present
    // comes from this flag alone.
    no_mouse = 1;
    start_mouse();
    EXPECT_EQ(mouse_present, 0);
    EXPECT_EQ(game.machine.mouse().state().x, 333);
    show_mouse(1);
    EXPECT_FALSE(game.machine.mouse().pointer_visible());
  });
}

TEST(ShowMouse, HidesAndShowsNest) {
  GameMachine game;
  game.run([&] {
    start_mouse();
    pc::MouseDriver& driver = game.machine.mouse();
    show_mouse(1);
    EXPECT_TRUE(driver.pointer_visible());
    show_mouse(0);
    // Hides add up: after two of them the first show leaves the pointer hidden, and the second
    // brings it back.
    show_mouse(0);
    show_mouse(1);
    EXPECT_FALSE(driver.pointer_visible());
    show_mouse(1);
    EXPECT_TRUE(driver.pointer_visible());
  });
}

TEST(ShowMouse, ThePointerIsTheFlagWithItsHotSpotAtTheTop) {
  GameMachine game;
  game.run([&] {
    adapter_code = setup_video();
    start_mouse();
    pc::mouse_set_position(100, 50);
    show_mouse(1);
    pc::Frame f;
    game.machine.render(f);
    // Row 1 of the cursor mask is 0x7F80: pixels 1 to 8 of the pointer, whose left edge is
    // seven pixels left of the hot spot.
    for (int x = 90; x < 110; ++x) EXPECT_EQ(pixel(f, x, 51), (x >= 94 && x <= 101) ? 15 : 0) << x;
    // The hot spot is in the pointer's top row, which therefore falls on y 50 and has no lit
    // pixel. A hot spot one row lower would move the lit run from y 51 to this row.
    for (int x = 90; x < 110; ++x) EXPECT_EQ(pixel(f, x, 50), 0) << x;
  });
}

struct PollCase {
  int x, y;
  int16_t answer;
};

class PollMouseTest : public testing::TestWithParam<PollCase> {};

TEST_P(PollMouseTest, ALeftClickAnswersByWhereItWasPressed) {
  GameMachine game;
  game.run([&] {
    mouse_present = -1;
    // The move is queued ahead of the press, both for time 0, so that the button goes down at the
    // case's position.
    game.host.at_us(0, move_mouse(GetParam().x, GetParam().y));
    game.host.at_us(0, mouse_button(pc::mouse_button::left, true));
    game.host.at_us(40 * ms, move_mouse(620, 190));  // where it is let go does not count
    game.host.at_us(50 * ms, mouse_button(pc::mouse_button::left, false));
    EXPECT_EQ(poll_mouse(), GetParam().answer);
    EXPECT_EQ(mouse_x, GetParam().x);
    EXPECT_EQ(mouse_y, GetParam().y);
  });
}

// The x values sit on both sides of each boundary. Up to row 10 the answers change at x 80, 160,
// 248, 350, 371, 520 and 541, with 0 in the two gaps 350 to 370 and 520 to 540. From row 11 down
// the answer is 13 at either x tried.
INSTANTIATE_TEST_SUITE_P(
    StatusBar, PollMouseTest,
    testing::Values(PollCase{79, 10, 59}, PollCase{80, 10, 60}, PollCase{159, 0, 60}, PollCase{160, 0, 61},
                    PollCase{247, 3, 61}, PollCase{248, 3, 62}, PollCase{349, 5, 62}, PollCase{350, 5, 0},
                    PollCase{360, 5, 0}, PollCase{370, 5, 0}, PollCase{371, 5, 68}, PollCase{519, 5, 68},
                    PollCase{520, 5, 0}, PollCase{540, 5, 0}, PollCase{541, 5, 27}, PollCase{639, 0, 27},
                    PollCase{300, 11, 13}, PollCase{0, 199, 13}));

TEST(PollMouse, ARightClickOrNoClickAnswersNothingButKeepsThePosition) {
  for (uint16_t buttons : {uint16_t{0}, pc::mouse_button::right}) {
    GameMachine game;
    game.run([&] {
      mouse_present = -1;
      game.host.at_us(0, move_mouse(30, 4));
      // With buttons 0 this queues the release of a button that was not down, so that round has no
      // click at all.
      game.host.at_us(0, mouse_button(pc::mouse_button::right, buttons != 0));
      EXPECT_EQ(poll_mouse(), 0);
      EXPECT_EQ(mouse_x, 30);
      EXPECT_EQ(mouse_y, 4);
      EXPECT_TRUE(game.host.speaker_events.empty());
    });
  }
}

TEST(PollMouse, HoldingTheLeftButtonKeepsThePollWaitingAndTheClickSounds) {
  GameMachine game;
  game.run([&] {
    mouse_present = -1;
    game.host.at_us(0, move_mouse(300, 100));
    game.host.at_us(0, mouse_button(pc::mouse_button::left, true));
    game.host.at_us(700 * ms, mouse_button(pc::mouse_button::left, false));
    EXPECT_EQ(poll_mouse(), 13);
    // The host's time moves on inside poll_mouse, so reaching 700 ms means that it returned only
    // after the release.
    EXPECT_GE(game.host.now_us(), 700 * ms);
    ASSERT_FALSE(game.host.speaker_events.empty());
  });
}

TEST(PollMouse, WithoutAMouseNothingIsRead) {
  GameMachine game;
  game.run([&] {
    mouse_present = 0;
    game.host.at_us(0, move_mouse(300, 100));
    game.host.at_us(0, mouse_button(pc::mouse_button::left, true));
    EXPECT_EQ(poll_mouse(), 0);
    // The same move and press answer 13 in the test above, so the 0 left in mouse_x is due to
    // mouse_present.
    EXPECT_EQ(mouse_x, 0);
  });
}

}  // namespace
}  // namespace game_test
