// plot_pixel, draw_hline and draw_line against the adapter model: exactly the pixels asked for,
// the colour reduction of the two-colour mode, nothing on a text-only adapter, the line's pixel
// order, and the graphics controller left in its power-on state.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/graphics/primitives.h"
#include "game/graphics/video_setup.h"
#include "game/game_state.h"
#include "services/constants.h"
#include "services/ports.h"
#include "support/game_machine.h"

namespace game_test {
namespace {

// Expects `after` to equal `before` except at the listed pixels, which must have `color`.
void expect_only_changed(const pc::Frame& before, const pc::Frame& after,
                         const std::vector<std::pair<int, int>>& pixels, uint8_t color) {
  pc::Frame expected = before;
  // Frame pixels are stored row by row, 640 to a row, so pixel (5, 30) is index 30 * 640 + 5 =
  // 19205. A y outside the frame would write past the vector, so callers pass on-screen pixels
  // only.
  for (auto [x, y] : pixels) expected.index[static_cast<size_t>(y * 640 + x)] = color;
  // The whole frame is compared, so a stray pixel anywhere fails as surely as a missing one. The
  // empty vector means no differences; on a failure gtest prints the ones found.
  EXPECT_EQ(frame_differences(expected, after), std::vector<std::string>{});
}

// Both ends are included: (5, 5) gives one pixel and (0, 639) gives 640. With x1 beyond x2 the
// list is empty.
std::vector<std::pair<int, int>> run_pixels(int x1, int x2, int y) {
  std::vector<std::pair<int, int>> out;
  for (int x = x1; x <= x2; ++x) out.push_back({x, y});
  return out;
}

struct RunCase {
  int16_t x1, x2;
};
// Chosen around the eight-pixel byte: one pixel, the full row, two pixels inside a byte (3, 4),
// two on either side of a boundary (7, 8), exactly one whole byte (8 to 15), partial bytes at both
// ends (1 to 638, 13 to 300), and the row's last byte (632 to 639). Keep one of each kind when
// changing the list.
const RunCase run_cases[] = {{5, 5}, {0, 639}, {3, 4}, {7, 8}, {8, 15}, {1, 638}, {13, 300}, {632, 639}};

TEST(DrawHline, SetsExactlyTheRunInSixteenColours) {
  GameMachine game;
  game.run([&] {
    adapter_code = setup_video();
    // Drawing goes over a pattern, not a blank screen, so that a run that spoils its neighbours in
    // a shared byte shows up in the comparison.
    fill_screen_with_pattern(5);
    int16_t y = 30;
    for (const RunCase& c : run_cases) {
      SCOPED_TRACE(testing::Message() << c.x1 << ".." << c.x2);
      // Taken anew for each case, because the screen already holds the earlier runs; the
      // comparison then covers this one call alone.
      const pc::Frame before = game.frame();
      draw_hline(c.x1, y, c.x2, y, 10);
      expect_only_changed(before, game.frame(), run_pixels(c.x1, c.x2, y), 10);
      ++y;
    }
  });
}

// In the CGA graphics mode even and odd rows lie in separate memory banks. Since y advances once
// per colour from 30, colour 7 falls on the even rows and colour 8 on the odd ones, and the runs
// reach both banks.
TEST(DrawHline, SetsExactlyTheRunInTwoColoursOnBothBanks) {
  GameMachine game({pc::AdapterKind::cga, true});
  game.run([&] {
    adapter_code = setup_video();
    fill_screen_with_pattern(5);
    int16_t y = 30;
    for (const RunCase& c : run_cases) {
      for (int16_t color : std::initializer_list<int16_t>{7, 8}) {  // odd shows white, even black
        SCOPED_TRACE(testing::Message() << c.x1 << ".." << c.x2 << " row " << y << " colour " << color);
        const pc::Frame before = game.frame();
        draw_hline(c.x1, y, c.x2, y, color);
        // The frame holds 0 or 1 here, so the expected value is the colour's bit 0: 7 gives 1 and
        // 8 gives 0.
        expect_only_changed(before, game.frame(), run_pixels(c.x1, c.x2, y), static_cast<uint8_t>(color & 1));
        ++y;
      }
    }
  });
}

TEST(PlotPixel, EveryColourAtEveryBitOfAByte) {
  GameMachine game;
  game.run([&] {
    adapter_code = setup_video();
    fill_screen_with_pattern(9);
    for (int16_t color = 0; color < 16; ++color) {
      // A step of 9 moves on one byte and one bit: colour 0 is at x 100 (bit position 4 of its
      // byte), colour 1 at 109 (position 5), and colour 4 at 136 (position 0). Sixteen colours
      // thus visit each of the eight positions twice.
      const int16_t x = static_cast<int16_t>(100 + color * 9);
      const pc::Frame before = game.frame();
      plot_pixel(x, 77, color);
      expect_only_changed(before, game.frame(), {{x, 77}}, static_cast<uint8_t>(color));
    }
  });
}

TEST(PlotPixel, TwoColoursKeepOnlyBitZero) {
  struct Case {
    const char* name;
    pc::AdapterKind adapter;
  };
  for (const Case& screen : {Case{"cga", pc::AdapterKind::cga}, Case{"ega mono", pc::AdapterKind::ega_mono}}) {
    SCOPED_TRACE(screen.name);
    GameMachine game({screen.adapter, true});
    game.run([&] {
      adapter_code = setup_video();
      fill_screen_with_pattern(1);
      // Odd and even colours from both halves of the palette: 7, 15 and 9 must show as 1, while 0,
      // 8 and 12 must show as 0. The high bits must make no difference.
      for (int16_t color : std::initializer_list<int16_t>{0, 7, 8, 15, 12, 9}) {
        // One even and one odd row, so that on the CGA both memory banks are written.
        for (int16_t y : std::initializer_list<int16_t>{60, 61}) {
          const int16_t x = static_cast<int16_t>(200 + color);
          const pc::Frame before = game.frame();
          plot_pixel(x, y, color);
          expect_only_changed(before, game.frame(), {{x, y}}, static_cast<uint8_t>(color & 1));
        }
      }
    });
  }
}

TEST(Primitives, ATextOnlyAdapterCodeDrawsNothing) {
  for (pc::AdapterKind kind : {pc::AdapterKind::vga, pc::AdapterKind::cga}) {
    GameMachine game({kind, true});
    game.run([&] {
      adapter_code = setup_video();
      fill_screen_with_pattern(2);
      const pc::Frame before = game.frame();
      // Overwritten only after setup_video has set a real graphics mode and the pattern is on
      // screen. A routine that ignored the code would then leave visible pixels; with no graphics
      // mode set there would be nothing to compare.
      adapter_code = adapter_text;
      plot_pixel(10, 10, 15);
      draw_hline(0, 20, 639, 20, 15);
      draw_line(5, 5, 5, 100, 15);
      EXPECT_EQ(frame_differences(before, game.frame()), std::vector<std::string>{});
    });
  }
}

// Runs the line stepper without a screen and keeps its pixels in the order produced, which a
// comparison of frames could not show.
std::vector<std::pair<int, int>> walk(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  std::vector<std::pair<int, int>> out;
  // The walk's progress is held in w, which each next_line_pixel call moves on; x and y only
  // receive the result. The call that returns false ends the loop, and its x and y are not
  // recorded.
  LineWalk w = start_line(x1, y1, x2, y2);
  int16_t x = 0;
  int16_t y = 0;
  while (next_line_pixel(w, x, y)) out.push_back({x, y});
  return out;
}

TEST(DrawLine, PixelsInOrderFromTheFirstEnd) {
  using P = std::vector<std::pair<int, int>>;
  // Both end pixels belong to the line, and it runs from the first point given, here upwards from
  // y 5 to y 1. The next case does the same leftwards.
  EXPECT_EQ(walk(10, 5, 10, 1), (P{{10, 5}, {10, 4}, {10, 3}, {10, 2}, {10, 1}}));
  EXPECT_EQ(walk(3, 7, 0, 7), (P{{3, 7}, {2, 7}, {1, 7}, {0, 7}}));
  // A line whose ends coincide is still one pixel, not none.
  EXPECT_EQ(walk(2, 2, 2, 2), (P{{2, 2}}));
  // The error is added before each pixel is plotted: a slope may step at once.
  EXPECT_EQ(walk(0, 0, 4, 2), (P{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}));
  // With equal spans the step in y comes before the first pixel, so the walk begins at (0, 1) and
  // its last pixel is on row 3, although the line was asked for from y 0 to y 2.
  EXPECT_EQ(walk(0, 0, 2, 2), (P{{0, 1}, {1, 2}, {2, 3}}));
}

TEST(DrawLine, PlotsItsPixelsOnTheScreen) {
  GameMachine game;
  game.run([&] {
    adapter_code = setup_video();
    const pc::Frame before = game.frame();
    draw_line(10, 5, 10, 1, 12);
    draw_line(300, 150, 290, 150, 12);
    // The expected pixels come from the same walk the order test pins down, so this test checks
    // only that draw_line puts those pixels, and no others, on the screen in colour 12.
    std::vector<std::pair<int, int>> pixels = walk(10, 5, 10, 1);
    for (auto p : walk(300, 150, 290, 150)) pixels.push_back(p);
    expect_only_changed(before, game.frame(), pixels, 12);
  });
}

// Graphics controller registers 0 to 8 (read map select and misc not compared) and the map mask.
struct ControllerState {
  // Indexed by register number, so graphics[8] is register 8.
  uint8_t graphics[9];
  uint8_t map_mask;
};

// Only the two index ports are written, so reading does not alter the registers under test. It
// does leave other registers selected: 8 in the graphics controller and 2 in the sequencer.
ControllerState read_controller() {
  ControllerState s{};
  for (uint8_t i = 0; i < 9; ++i) {
    // The index must go out first: the data port answers for whichever register was last selected.
    pc::outp(pc::port::graphics_index, i);
    s.graphics[i] = pc::inp(pc::port::graphics_data);
  }
  // Sequencer register 2 is the map mask.
  pc::outp(pc::port::sequencer_index, 2);
  s.map_mask = pc::inp(pc::port::sequencer_data);
  return s;
}

// The name passed in goes into the trace, so a failure tells which routine left the register
// changed. Registers 2, 4 and 6 are read but not compared.
void expect_power_on_state(const char* after) {
  SCOPED_TRACE(after);
  const ControllerState s = read_controller();
  EXPECT_EQ(s.graphics[0], 0) << "set/reset";
  EXPECT_EQ(s.graphics[1], 0) << "enable set/reset";
  EXPECT_EQ(s.graphics[3], 0) << "function and rotation";
  EXPECT_EQ(s.graphics[5], 0) << "mode";
  EXPECT_EQ(s.graphics[7], 0x0F) << "colour don't care";
  // All eight bits set lets a write reach every pixel of a byte. A narrower mask left behind would
  // make later plain writes change only some pixels.
  EXPECT_EQ(s.graphics[8], 0xFF) << "bit mask";
  EXPECT_EQ(s.map_mask, 0x0F) << "map mask";
}

// The state is checked after each call and not once at the end, since a later routine could
// restore what an earlier one left changed and hide it.
TEST(Primitives, SixteenColourRoutinesLeaveTheControllerInItsPowerOnState) {
  GameMachine game;  // a VGA, whose registers read back
  game.run([&] {
    adapter_code = setup_video();
    const pc::FarPtr buffer = allocate_far_bytes(4000);
    plot_pixel(3, 3, 9);
    expect_power_on_state("plot_pixel");
    draw_hline(3, 4, 100, 4, 9);
    expect_power_on_state("draw_hline");
    // Must come before both put_image calls, which draw the image it stores in the buffer.
    save_image(5, 2, 60, 20, buffer);
    expect_power_on_state("save_image");
    // x 13 is five pixels into a byte, while x 16 below starts on a byte boundary; both positions
    // are tried.
    put_image(buffer, 13, 40);
    expect_power_on_state("put_image unaligned");
    put_image(buffer, 16, 40);
    expect_power_on_state("put_image");
  });
}

}  // namespace
}  // namespace game_test
