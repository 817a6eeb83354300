// The window stack against the adapter model: the bevelled frame row by row, nesting and closing
// a lower level, the save buffer's size, and what happens past the stack's limits.
#include <gtest/gtest.h>

#include <vector>

#include "game/graphics/primitives.h"
#include "game/graphics/video_setup.h"
#include "game/graphics/windows.h"
#include "game/game_state.h"
#include "services/dos.h"
#include "support/game_machine.h"

namespace game_test {
namespace {

// Opens, nests and closes windows on an emulated machine, then checks pixels, window_count and
// free DOS memory. The tests that draw do so inside game.run, and set adapter_code from
// setup_video before opening a window. Those that close windows compare pictures taken before and
// after, so a wrongly restored area shows up as differing pixels. Free memory is measured by
// asking DOS for 0xFFFF paragraphs, more than it can grant: the request fails and reports the
// largest free block instead.
uint16_t largest_free_paragraphs() {
  uint16_t segment = 0;
  uint16_t largest = 0;
  (void)pc::dos_allocate(0xFFFF, segment, largest);
  return largest;
}

// dark is the shade of the right and bottom edges. Clearing bit 3 turns 11 into 3 and 15 into 7;
// frame 4 lacks that bit, so its light and dark edges are the same colour.
struct FrameCase {
  int16_t frame;
  uint8_t dark;  // frame AND 7
};

// The colours a row of the window (100,50)-(200,80) should show, from its left edge to its right.
std::vector<uint8_t> expected_row(int y, uint8_t fill, uint8_t f, uint8_t s) {
  // These corners must match the open_window call in RowByRow, since set() turns a screen x into
  // an index by subtracting x1.
  const int x1 = 100, y1 = 50, x2 = 200, y2 = 80;
  const uint8_t b = 0;
  // Every pixel starts as black border, 200 - 100 + 1 = 101 of them, so the branches below only
  // paint what differs.
  std::vector<uint8_t> row(static_cast<size_t>(x2 - x1 + 1), b);
  auto set = [&](int from, int to, uint8_t c) {
    for (int x = from; x <= to; ++x) row[static_cast<size_t>(x - x1)] = c;
  };
  // An ordinary row such as 60 reaches the last branch: 102-103 frame, 104-196 fill, 197 frame,
  // 198-199 shade, with two black pixels left at the start and one at the end.
  if (y == y1 || y == y2) return row;
  if (y == y1 + 1) {
    set(x1 + 2, x2 - 3, f);
    set(x2 - 2, x2 - 2, s);
  } else if (y == y2 - 2) {
    set(x1 + 2, x2 - 3, f);
    set(x2 - 2, x2 - 1, s);
  } else if (y == y2 - 1) {
    set(x1 + 3, x2 - 1, s);
  } else {
    set(x1 + 2, x1 + 3, f);
    set(x1 + 4, x2 - 4, fill);
    set(x2 - 3, x2 - 3, f);
    set(x2 - 2, x2 - 1, s);
  }
  return row;
}

class WindowFrameTest : public testing::TestWithParam<FrameCase> {};

TEST_P(WindowFrameTest, RowByRow) {
  GameMachine game;
  game.run([&] {
    adapter_code = setup_video();
    fill_screen_with_pattern(4);
    const int16_t level = open_window(100, 50, 200, 80, color_blue, GetParam().frame);
    EXPECT_EQ(level, 1);
    // The picture is taken once, after the window is drawn, and all 31 rows are read from it.
    const pc::Frame f = game.frame();
    for (int y = 50; y <= 80; ++y) {
      std::vector<uint8_t> shown;
      for (int x = 100; x <= 200; ++x) shown.push_back(pixel(f, x, y));
      EXPECT_EQ(shown, expected_row(y, color_blue, static_cast<uint8_t>(GetParam().frame), GetParam().dark)) << "row " << y;
    }
  });
}

INSTANTIATE_TEST_SUITE_P(FrameColours, WindowFrameTest,
                         testing::Values(FrameCase{11, 3}, FrameCase{4, 4}, FrameCase{12, 4}, FrameCase{15, 7}));

TEST(Windows, ClosingALowerLevelRestoresTheScreenAndFreesTheBuffers) {
  for (pc::AdapterKind kind : {pc::AdapterKind::vga, pc::AdapterKind::cga}) {
    GameMachine game({kind, true});
    game.run([&] {
      adapter_code = setup_video();
      fill_screen_with_pattern(8);
      const pc::Frame before = game.frame();
      const uint16_t free_before = largest_free_paragraphs();

      const int16_t first = open_window(100, 50, 300, 120, color_black, color_light_red);
      EXPECT_EQ(first, 1);
      EXPECT_EQ(window_count, first);
      draw_hline(110, 60, 290, 60, color_yellow);  // drawing inside the first window
      // Overlaps the first window in 250-300 by 100-120, so the pixels under it there belong to
      // the first window, not to the pattern.
      const int16_t second = open_window(250, 100, 403, 151, color_white, color_light_cyan);
      EXPECT_EQ(second, 2);
      EXPECT_EQ(window_count, second);

      // Closing level 1 must also close level 2, and put back the upper window's pixels first; the
      // other order would leave a piece of the first window on the screen.
      close_window(first);
      EXPECT_EQ(window_count, first - 1);
      EXPECT_EQ(frame_differences(before, game.frame()), std::vector<std::string>{});
      // The largest block returns to its old size only if both save buffers are given back.
      EXPECT_EQ(largest_free_paragraphs(), free_before);
    });
  }
}

TEST(Windows, SaveBufferSize) {
  // 101 pixels wide: (101 + 16) / 8 = 14 bytes a row, times 31 rows, times 4, plus 5 makes 1741.
  // The whole screen gives 82 * 200 * 4 + 5 = 65605, which would wrap to 69 in 16 bits.
  EXPECT_EQ(window_buffer_bytes(100, 50, 200, 80), 1741);
  EXPECT_EQ(window_buffer_bytes(0, 0, 0, 0), (17 / 8) * 1 * 4 + 5);
  // The whole screen does not fit one buffer: it is reported as more than 65535, not wrapped.
  EXPECT_GT(window_buffer_bytes(0, 0, 639, 199), 65535);
}

TEST(Windows, AFifteenthWindowIsDrawnButNotStacked) {
  GameMachine game;
  game.run([&] {
    adapter_code = setup_video();
    fill_screen_with_pattern(6);
    const pc::Frame before = game.frame();
    for (int16_t i = 1; i <= 14; ++i) {
      const int16_t x = static_cast<int16_t>(20 + 10 * i);
      EXPECT_EQ(open_window(x, 30, static_cast<int16_t>(x + 40), 60, color_black, color_light_blue), i);
    }
    const pc::Frame fourteen = game.frame();
    // Lies inside the area the fourteen windows cover, 30-200 by 30-60. That is why closing level
    // 1 can wipe out this window too, although it has no level of its own.
    EXPECT_EQ(open_window(40, 40, 80, 50, color_white, color_light_red), -1);
    EXPECT_EQ(window_count, 14);
    EXPECT_NE(frame_differences(fourteen, game.frame()), std::vector<std::string>{});
    close_window(1);
    EXPECT_EQ(window_count, 0);
    EXPECT_EQ(frame_differences(before, game.frame()), std::vector<std::string>{});
  });
}

TEST(Windows, WithoutMemoryAWindowOpensUnsavedAndTheStackStaysInStep) {
  GameMachine game;
  game.run([&] {
    adapter_code = setup_video();
    // Opened while memory is still free, so the unsaved window becomes level 2 and closing it must
    // leave this one open.
    const int16_t kept = open_window(300, 20, 360, 40, color_black, color_light_blue);  // saved
    // Take every free paragraph.
    uint16_t segment = 0;
    uint16_t largest = largest_free_paragraphs();
    ASSERT_EQ(pc::dos_allocate(largest, segment, largest), 0);
    const pc::Frame before = game.frame();

    const int16_t level = open_window(100, 50, 200, 80, color_black, color_light_blue);
    EXPECT_EQ(level, kept + 1);
    EXPECT_EQ(window_count, level);
    const pc::Frame drawn = game.frame();
    EXPECT_NE(frame_differences(before, drawn), std::vector<std::string>{});
    close_window(level);
    EXPECT_EQ(window_count, kept);
    // Nothing could be saved, so the unsaved window's pixels stay.
    EXPECT_EQ(frame_differences(drawn, game.frame()), std::vector<std::string>{});
    pc::dos_free(segment);
    // The saved window below can still be closed after the unsaved one has come and gone.
    close_window(kept);
    EXPECT_EQ(window_count, 0);
  });
}

TEST(Windows, ClosingALevelThatIsNotOpenChangesNothing) {
  GameMachine game;
  game.run([&] {
    adapter_code = setup_video();
    fill_screen_with_pattern(12);
    open_window(100, 50, 200, 80, color_black, color_light_blue);
    open_window(120, 60, 220, 90, color_black, color_light_green);
    const pc::Frame before = game.frame();
    // Two levels are open: 0 and -1 lie below the stack, 3 is just above the top, 15 is past the
    // fourteen it can hold, and 32767 is the largest int16_t.
    for (int16_t level : std::initializer_list<int16_t>{0, -1, 3, 15, 32767}) {
      close_window(level);
      EXPECT_EQ(window_count, 2) << "level " << level;
      EXPECT_EQ(frame_differences(before, game.frame()), std::vector<std::string>{}) << "level " << level;
    }
  });
}

}  // namespace
}  // namespace game_test
