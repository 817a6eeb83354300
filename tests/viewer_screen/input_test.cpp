// Input: reading keys without waiting, finding the mouse driver, turning mouse motion into steps
// and GetKey's keys from the keyboard and the mouse.
#include <gtest/gtest.h>

#include <vector>

#include "pc/keyboard.h"
#include "tests/viewer_screen/support/viewer_machine.h"
#include "viewer/screen/input.h"

namespace {

using viewer_test::ViewerMachine;

// Checks the input unit against a simulated machine. A test sets up the mouse or the keyboard from
// outside, runs the unit's calls as the program with Run, and then reads the globals they leave,
// such as LastKey, the steps and the accumulators. That state lasts from one Run to the next, so a
// case can be played as several moves and polls. InitInput has to come before any motion that
// should count, because it decides MousePresent and drops the motion made so far. Where a call
// waits, the host's idle hook plays the user.
pc::MachineConfig WithMouse(bool mouse) {
  pc::MachineConfig config;
  config.mouse = mouse;
  return config;
}

// A key pressed and released, as a user types it.
void Type(ViewerMachine& viewer, const char* name, uint8_t shift_flags = 0) {
  pc::Keyboard& keyboard = viewer.machine().keyboard();
  // The flags are set before the name is looked up and stay set after the release.
  keyboard.set_shift_flags(shift_flags);
  const auto key = pc::key_from_name(name, shift_flags);
  // A failed ASSERT leaves only this helper, so the calling test goes on without the key. It also
  // guards the dereference below.
  ASSERT_TRUE(key.has_value()) << name;
  keyboard.press(*key);
  keyboard.release(key->scan);
}

// Points interrupt vector 33h at an IRET, as a dummy handler does.
void PointMouseVectorAtIret(ViewerMachine& viewer) {
  // A vector takes four bytes, the offset first and then the segment: 21h lies at 0x84 and 0x86,
  // 33h at 0xCC and 0xCE.
  pc::Memory& memory = viewer.machine().memory();
  const uint16_t seg = memory.read16(0x21 * 4 + 2);  // any unserved vector holds the IRET stub
  const uint16_t off = memory.read16(0x21 * 4);
  // 0xCF is the opcode of IRET. The check makes sure that the borrowed vector really leads to one
  // before 33h is pointed there.
  ASSERT_EQ(memory.read8(pc::linear_address(pc::FarPtr{seg, off})), 0xCF);
  memory.write16(0x33 * 4, off);
  memory.write16(0x33 * 4 + 2, seg);
}

TEST(ReadKeyNow, ReturnsTheNextKeyWordOrZeroWithoutWaiting) {
  ViewerMachine viewer;
  std::vector<uint16_t> read;
  // Nothing has been typed yet, so this call has to come back with 0 instead of waiting for a key.
  viewer.Run([&] { read.push_back(ReadKeyNow()); });
  Type(viewer, "a");
  Type(viewer, "esc");
  // Two keys are queued and three reads made: the keys come out in the order typed, and the third
  // read finds the queue empty again.
  viewer.Run([&] {
    read.push_back(ReadKeyNow());
    read.push_back(ReadKeyNow());
    read.push_back(ReadKeyNow());
  });
  // The high byte is the scan code and the low byte the character: 0x1E61 is scan code 1Eh with
  // 'a' (61h), 0x011B is scan code 01h with Esc (1Bh).
  EXPECT_EQ(read, (std::vector<uint16_t>{0, 0x1E61, 0x011B, 0}));
}

TEST(MousePresent, NeedsAVectorThatIsNeitherZeroNorAnIret) {
  struct Case {
    const char* what;
    bool driver;
    bool iret;
    bool present;
  };
  // The last case keeps the driver installed and changes only the vector, which shows that the
  // answer comes from what vector 33h points at.
  const Case cases[] = {
      {"driver installed", true, false, true},
      {"vector 0000:0000", false, false, false},
      {"vector at an IRET", true, true, false},
  };
  for (const Case& c : cases) {
    ViewerMachine viewer(WithMouse(c.driver));
    if (c.iret) PointMouseVectorAtIret(viewer);
    viewer.Run([] { InitInput(); });
    EXPECT_EQ(MousePresent, c.present) << c.what;
  }
}

TEST(MousePresent, WithoutADriverOnlyTheKeyboardIsRead) {
  ViewerMachine viewer;
  PointMouseVectorAtIret(viewer);
  // The button and the motion are there to be found, and 200 is far more than a step on either
  // axis. The zeros expected below therefore show that GetKey left the mouse alone.
  viewer.machine().mouse().set_button(pc::mouse_button::left, true);
  viewer.machine().mouse().move_by(200, 200);
  Type(viewer, "x");
  viewer.Run([] {
    InitInput();
    GetKey();
  });
  EXPECT_EQ(LastKey, 0x2D78);
  EXPECT_EQ(MouseAccumulatorX, 0);
  EXPECT_EQ(MouseButtons, 0);
}

TEST(InitInput, DiscardsMotionFromBeforeTheStart) {
  ViewerMachine viewer;
  // Both distances exceed a step. If InitInput kept them, PollMouse would report steps of 1 and -1
  // and leave 68 and -34.
  viewer.machine().mouse().move_by(100, -50);
  viewer.Run([] {
    InitInput();
    PollMouse();
  });
  EXPECT_EQ(MouseAccumulatorX, 0);
  EXPECT_EQ(MouseAccumulatorY, 0);
  EXPECT_EQ(MouseStepX, 0);
  EXPECT_EQ(MouseStepY, 0);
}

TEST(PollMouse, MakesAtMostOneStepAnAxisAndKeepsTheRest) {
  struct Poll {
    int dx, dy;
    int16_t step_x, step_y;
    int16_t left_x, left_y;  // the accumulators afterwards
  };
  struct Case {
    const char* what;
    std::vector<Poll> polls;
  };
  // A step takes 32 units across or 16 down, and the rest keeps its sign. In the first case 40
  // gives a step and leaves 8, and 24 more makes exactly 32, a step with nothing left. In the
  // last, 100 falls to 68, 36 and 4 over three polls, and the fourth has too little for a step.
  const std::vector<Case> cases = {
      {"40 then 24 right", {{40, 0, 1, 0, 8, 0}, {24, 0, 1, 0, 0, 0}}},
      {"40 left", {{-40, 0, -1, 0, -8, 0}, {-23, 0, 0, 0, -31, 0}, {-1, 0, -1, 0, 0, 0}}},
      {"31 right is no step", {{31, 0, 0, 0, 31, 0}}},
      {"16 down, 15 up", {{0, 16, 0, 1, 0, 0}, {0, -15, 0, 0, 0, -15}, {0, -1, 0, -1, 0, 0}}},
      {"20 down and 40 right", {{40, 20, 1, 1, 8, 4}}},
      {"a long move steps once a poll", {{100, 0, 1, 0, 68, 0}, {0, 0, 1, 0, 36, 0}, {0, 0, 1, 0, 4, 0}, {0, 0, 0, 0, 4, 0}}},
  };
  for (const Case& c : cases) {
    ViewerMachine viewer;
    // Starts each case with empty accumulators, since the unit's globals outlive the machine of
    // the case before.
    viewer.Run([] { InitInput(); });
    for (const Poll& p : c.polls) {
      viewer.machine().mouse().move_by(p.dx, p.dy);
      viewer.Run([] { PollMouse(); });
      // The steps belong to the latest poll only: after 40 left, a further 23 left gives 0, not
      // the -1 from before.
      EXPECT_EQ(MouseStepX, p.step_x) << c.what;
      EXPECT_EQ(MouseStepY, p.step_y) << c.what;
      EXPECT_EQ(MouseAccumulatorX, p.left_x) << c.what;
      EXPECT_EQ(MouseAccumulatorY, p.left_y) << c.what;
    }
  }
}

TEST(GetKey, TurnsMouseMotionIntoArrowKeysWithVerticalWinning) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> moves;  // one move before each GetKey
    std::vector<uint16_t> keys;
  };
  // Where both axes reach a step, as with 40 across and 20 down, the vertical key is returned.
  // With 15 down the vertical axis is one short of its 16, so the horizontal key comes through.
  const std::vector<Case> cases = {
      {"40 then 24 right", {{40, 0}, {24, 0}}, {KeyRight, KeyRight}},
      {"left", {{-32, 0}}, {KeyLeft}},
      {"down", {{0, 16}}, {KeyDown}},
      {"up", {{0, -16}}, {KeyUp}},
      {"20 down and 40 right", {{40, 20}}, {KeyDown}},
      {"20 up and 40 left", {{-40, -20}}, {KeyUp}},
      {"40 right and 15 down", {{40, 15}}, {KeyRight}},
  };
  for (const Case& c : cases) {
    ViewerMachine viewer;
    viewer.Run([] { InitInput(); });
    // Every move has to complete a step, or GetKey would go on waiting. The 24 of the first case
    // does so only with the 8 left over from the 40 before it.
    for (size_t i = 0; i < c.moves.size(); ++i) {
      viewer.machine().mouse().move_by(c.moves[i].first, c.moves[i].second);
      viewer.Run([] { GetKey(); });
      EXPECT_EQ(LastKey, c.keys[i]) << c.what << ", key " << i;
    }
  }
}

TEST(GetKey, WaitsWhileTheMotionStaysBelowAStep) {
  ViewerMachine viewer;
  viewer.Run([] { InitInput(); });
  pc::MouseDriver& mouse = viewer.machine().mouse();
  mouse.move_by(10, 5);
  int polls = 0;
  // Runs whenever the program idles inside GetKey. The first move, 10 and 5, is below a step on
  // both axes; at the 20th idle call the horizontal sum becomes 40, which gives KeyRight and
  // leaves 8.
  viewer.host().on_idle = [&] {
    if (++polls == 20) mouse.move_by(30, 0);
  };
  viewer.Run([] { GetKey(); });
  // The hook refers to local variables that are destroyed before the viewer, so it is taken out
  // once the run is over.
  viewer.host().on_idle = nullptr;
  EXPECT_EQ(LastKey, KeyRight);
  EXPECT_GE(polls, 20);
  EXPECT_EQ(MouseAccumulatorX, 8);
  EXPECT_EQ(MouseAccumulatorY, 5);
}

TEST(GetKey, ButtonsAreEnterAndEscAndWaitForTheRelease) {
  struct Case {
    const char* what;
    uint16_t buttons;
    uint16_t key;
  };
  // With both buttons down the left one decides, so the result is Enter.
  const Case cases[] = {
      {"left", pc::mouse_button::left, KeyEnter},
      {"right", pc::mouse_button::right, KeyEsc},
      {"both", pc::mouse_button::left | pc::mouse_button::right, KeyEnter},
  };
  for (const Case& c : cases) {
    ViewerMachine viewer;
    viewer.Run([] { InitInput(); });
    pc::MouseDriver& mouse = viewer.machine().mouse();
    if (c.buttons & pc::mouse_button::left) mouse.set_button(pc::mouse_button::left, true);
    if (c.buttons & pc::mouse_button::right) mouse.set_button(pc::mouse_button::right, true);
    // The user moves the mouse a little while holding the button, then lets go.
    int polls = 0;
    viewer.host().on_idle = [&] {
      ++polls;
      // 20 and 10 stay below the 32 and 16 of a step, so this motion can only show up in the
      // accumulators.
      if (polls == 4) mouse.move_by(20, 10);
      if (polls == 10) mouse.release_all();
    };
    viewer.Run([] { GetKey(); });
    viewer.host().on_idle = nullptr;
    EXPECT_EQ(LastKey, c.key) << c.what;
    EXPECT_GE(polls, 10) << c.what << ": returned before the button was released";
    EXPECT_EQ(MouseButtons, 0) << c.what;
    // The motion made while the button was held was polled away without making a step.
    EXPECT_EQ(MouseAccumulatorX, 20) << c.what;
    EXPECT_EQ(MouseAccumulatorY, 10) << c.what;
  }
}

TEST(GetKey, KeyboardComesFirstAndKeysAboveTheSpaceBarLoseTheirCharacter) {
  struct Case {
    const char* key;
    uint8_t shift_flags;
    uint16_t word;
  };
  const uint8_t num_lock = pc::shift_flag::num_lock;
  // With Num Lock on, kp8 types an 8, the word 0x4838. Its scan code 48h is above the space bar's
  // 39h, so the low byte is cleared and the result is the same KeyUp as without Num Lock. The
  // space bar itself (0x3920) and 'a' (0x1E61) keep their characters.
  const Case cases[] = {
      {"kp8", num_lock, KeyUp},    {"kp2", num_lock, KeyDown}, {"kp4", num_lock, KeyLeft},
      {"kp6", num_lock, KeyRight}, {"kp7", num_lock, KeyHome}, {"kp1", num_lock, KeyEnd},
      {"kp9", num_lock, KeyPgUp},  {"kp3", num_lock, KeyPgDn}, {"kp8", 0, KeyUp},
      {"up", 0, KeyUp},            {"pgdn", 0, KeyPgDn},       {"enter", 0, KeyEnter},
      {"esc", 0, KeyEsc},          {"a", 0, 0x1E61},           {"space", 0, 0x3920},
      {"f1", 0, 0x3B00},
  };
  for (const Case& c : cases) {
    ViewerMachine viewer;
    viewer.Run([] { InitInput(); });
    viewer.machine().mouse().set_button(pc::mouse_button::right, true);  // a key waiting wins
    Type(viewer, c.key, c.shift_flags);
    // The button is never released here, so a GetKey that looked at the mouse first would wait for
    // the release and not return.
    viewer.Run([] { GetKey(); });
    EXPECT_EQ(LastKey, c.word) << c.key << " with flags " << int{c.shift_flags};
  }
}

}  // namespace
