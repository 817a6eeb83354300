// The mouse driver: the vector test, the visibility counter, positions, motion counters and the
// pointer drawn by the host.
#include <gtest/gtest.h>

#include "services/dos.h"
#include "services/far.h"
#include "services/mouse.h"
#include "support/machine_fixture.h"

namespace pc {
namespace {

MachineConfig with_mouse(bool mouse) {
  MachineConfig c;
  c.mouse = mouse;
  return c;
}

// The programs' own detection: a zero vector or one pointing at an IRET means no driver.
bool driver_found() {
  FarPtr v = dos_get_vector(0x33);
  return !(v.seg == 0 && v.off == 0) && peekb(v) != 0xCF;
}

TEST(MouseVector, AnswersAsTheOptionSays) {
  {
    test::MachineFixture f(with_mouse(true));
    EXPECT_TRUE(driver_found());
    uint16_t buttons = 0;
    EXPECT_EQ(mouse_reset(buttons), 0xFFFF);
    EXPECT_EQ(buttons, 2);
  }
  {
    test::MachineFixture f(with_mouse(false));
    EXPECT_TRUE(dos_get_vector(0x33) == (FarPtr{0, 0}));
    EXPECT_FALSE(driver_found());
    // Another vector points at an IRET.
    EXPECT_EQ(peekb(dos_get_vector(0x10)), 0xCF);
  }
}

TEST(MouseVisibility, HidesNestAndShowNeverGoesAboveVisible) {
  test::MachineFixture f;
  uint16_t buttons = 0;
  mouse_reset(buttons);
  MouseDriver& m = f.machine.mouse();
  EXPECT_FALSE(m.pointer_visible());
  mouse_show();
  EXPECT_TRUE(m.pointer_visible());
  mouse_hide();
  mouse_hide();
  mouse_show();
  EXPECT_FALSE(m.pointer_visible());
  mouse_show();
  EXPECT_TRUE(m.pointer_visible());
  mouse_show();  // already visible: the counter stays at 0
  mouse_hide();
  EXPECT_FALSE(m.pointer_visible());
}

TEST(MouseMotion, CountersAccumulateAndResetOnReading) {
  test::MachineFixture f;
  uint16_t buttons = 0;
  mouse_reset(buttons);
  MouseDriver& m = f.machine.mouse();
  m.move_by(10, 4);
  m.move_by(30, -20);
  MouseMotion motion = mouse_get_motion();
  EXPECT_EQ(motion.dx, 40);
  EXPECT_EQ(motion.dy, -16);
  motion = mouse_get_motion();
  EXPECT_EQ(motion.dx, 0);
  EXPECT_EQ(motion.dy, 0);
  // 40 mickeys across move 40 pixels; -16 down move 8 pixels up, from the centre.
  MouseState s = mouse_get_state();
  EXPECT_EQ(s.x, 360);
  EXPECT_EQ(s.y, 92);
  // An absolute move counts as the motion that takes the pointer there.
  m.move_to(370, 100);
  motion = mouse_get_motion();
  EXPECT_EQ(motion.dx, 10);
  EXPECT_EQ(motion.dy, 16);
}

// Movements a host can hand over, however large and however many without a read, keep the
// arithmetic in range (the sanitize build stops on a signed overflow): the reads report them
// clamped to 16 bits and the pointer stops at the edges.
TEST(MouseMotion, HugeMovesAndLongRunsOfThemStayInRange) {
  test::MachineFixture f;
  uint16_t buttons = 0;
  mouse_reset(buttons);
  MouseDriver& m = f.machine.mouse();
  m.move_by(300'000'000, 0);
  MouseMotion motion = mouse_get_motion();
  EXPECT_EQ(motion.dx, 32767);
  EXPECT_EQ(mouse_get_state().x, MouseDriver::max_x);
  for (int i = 0; i < 70'000; ++i) m.move_by(200'000'000, 200'000'000);
  motion = mouse_get_motion();
  EXPECT_EQ(motion.dx, 32767);
  EXPECT_EQ(motion.dy, 32767);
  for (int i = 0; i < 70'000; ++i) m.move_by(-MouseDriver::max_move_mickeys, -MouseDriver::max_move_mickeys);
  motion = mouse_get_motion();
  EXPECT_EQ(motion.dx, -32768);
  EXPECT_EQ(motion.dy, -32768);
  MouseState s = mouse_get_state();
  EXPECT_EQ(s.x, 0);
  EXPECT_EQ(s.y, 0);
}

TEST(MousePosition, IsClampedToTheScreenAndButtonsReport) {
  test::MachineFixture f;
  uint16_t buttons = 0;
  mouse_reset(buttons);
  mouse_set_position(700, -5);
  MouseState s = mouse_get_state();
  EXPECT_EQ(s.x, 639);
  EXPECT_EQ(s.y, 0);
  f.machine.mouse().set_button(mouse_button::left, true);
  f.machine.mouse().set_button(mouse_button::right, true);
  EXPECT_EQ(mouse_get_state().buttons, 3);
  f.machine.mouse().set_button(mouse_button::left, false);
  EXPECT_EQ(mouse_get_state().buttons, 2);
}

TEST(MousePointer, IsDrawnFromTheMasksAtTheHotSpotAndNeverIntoMemory) {
  test::MachineFixture f;
  uint16_t buttons = 0;
  mouse_reset(buttons);
  uint16_t masks[32] = {};
  masks[16] = 0x8000;  // cursor mask: the top-left pixel only; the screen mask clears everything
  mouse_set_graphics_pointer(1, 0, masks);
  mouse_set_position(100, 50);
  mouse_show();
  Frame frame;
  frame.width = 640;
  frame.bits_per_pixel = 4;
  frame.index.fill(7);
  f.machine.mouse().draw_pointer(frame, false);
  EXPECT_EQ(frame.index[50 * 640 + 99], 15);   // XOR of a cleared pixel
  EXPECT_EQ(frame.index[50 * 640 + 100], 0);   // cleared by the screen mask
  EXPECT_EQ(frame.index[50 * 640 + 98], 7);    // outside the pointer
  EXPECT_EQ(frame.index[66 * 640 + 99], 7);    // below its 16 rows
  mouse_hide();
  frame.index.fill(7);
  f.machine.mouse().draw_pointer(frame, false);
  EXPECT_EQ(frame.index[50 * 640 + 99], 7);
}

}  // namespace
}  // namespace pc
