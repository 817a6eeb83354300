// The help window: which page each key and mouse action leads to, read off the screen, and the
// play screen put back exactly when it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/graphics/video_setup.h"
#include "game/graphics/windows.h"
#include "game/shell/function_key_menus.h"
#include "game/game_state.h"
#include "game/shell/help_pages.h"
#include "game/shell/input.h"
#include "services/mouse.h"
#include "support/game_machine.h"
#include "support/menu_input.h"

namespace game_test {
namespace {

constexpr int line_column = 2;
constexpr int first_line_row = 2;
constexpr int last_page_column = 57;  // the page window's inside ends at x 466

// The page shown, 1 to 5, found by comparing every line's inked cells with the help text; 0
// when the screen matches no page (a page printed twice over itself, for one, loses its text).
int page_on_screen(const pc::Frame& frame) {
  const uint8_t page_white = pixel(frame, 10, 12);  // the page window's fill, in the frame's own colour numbers
  for (int page = 1; page <= 5; ++page) {
    bool same = true;
    for (int i = 0; i < help_lines_per_page && same; ++i) {
      const char* line = help_lines[static_cast<size_t>(9 * (page - 1) + i)];
      same = inked_cells(frame, first_line_row + i, line_column, last_page_column, page_white) == cells_of_text(line, line_column);
    }
    if (same) return page;
  }
  return 0;
}

// One input in the help window, scheduled at a machine time, and the page expected after it
// (0: the help is closed).
struct Step {
  const char* what;
  Input input;
  int page;
};

// Each step 100 ms after the one before; the screen is looked at before the first and 70 ms
// after each step that leaves the help open.
void run_steps(GameMachine& game, const std::vector<Step>& steps, std::vector<pc::Frame>& frames) {
  uint64_t t = 100 * ms_us;
  game.host.at_us(t - 30 * ms_us, capture_frame(frames));
  for (const Step& s : steps) {
    s.input(game.host, t);
    if (s.page != 0) game.host.at_us(t + 70 * ms_us, capture_frame(frames));
    t += 100 * ms_us;
  }
}

void expect_pages(const std::vector<Step>& steps, const std::vector<pc::Frame>& frames) {
  ASSERT_EQ(frames.size(), steps.size());  // the first look, and one after each step but the last
  EXPECT_EQ(page_on_screen(frames[0]), 1) << "help opens on page 1";
  for (size_t i = 0; i + 1 < steps.size(); ++i) EXPECT_EQ(page_on_screen(frames[i + 1]), steps[i].page) << steps[i].what;
}

TEST(HelpPages, KeysTurnThePagesAndStopAtBothEnds) {
  const std::vector<std::vector<Step>> sequences = {
      {{"PgUp on page 1", press("pgup"), 1},   {"PgDn", press("pgdn"), 2},
       {"Enter", press("enter"), 3},           {"space", press("space"), 4},
       {"cursor right", press("right"), 5},    {"cursor down on 5", press("down"), 5},
       {"PgDn on 5", press("pgdn"), 5},        {"cursor up", press("up"), 4},
       {"cursor left", press("left"), 3},      {"PgUp", press("pgup"), 2},
       {"letter a ignored", press("a"), 2},    {"F1", press("f1"), 3},
       {"Home", press("home"), 4},             {"ESC", press("esc"), 0}},
      {{"Enter 1", press("enter"), 2}, {"Enter 2", press("enter"), 3}, {"Enter 3", press("enter"), 4},
       {"Enter 4", press("enter"), 5}, {"Enter 5", press("enter"), 5}, {"Enter 6", press("enter"), 5},
       {"ESC on 5", press("esc"), 0}},
  };
  for (const std::vector<Step>& steps : sequences) {
    GameMachine game;
    std::vector<pc::Frame> frames;
    game.run([&] {
      adapter_code = setup_video();
      run_steps(game, steps, frames);
      run_help_pages();
    });
    expect_pages(steps, frames);
  }
}

TEST(HelpPages, TheMouseTurnsThePagesAndTheRightButtonLeaves) {
  // menu_key(1) anchors the pointer at y 48: more than 30 below turns forward, above turns back.
  const std::vector<Step> steps = {
      {"left click", click(pc::mouse_button::left), 2}, {"pointer to y 79", pointer_to(300, 79), 3},
      {"pointer to y 78", pointer_to(300, 78), 3},      {"pointer to y 17", pointer_to(300, 17), 2},
      {"pointer to y 18", pointer_to(300, 18), 2},      {"right click", click(pc::mouse_button::right), 0},
  };
  GameMachine game;
  std::vector<pc::Frame> frames;
  int16_t count_after = -1;
  game.run([&] {
    adapter_code = setup_video();
    mouse_present = -1;
    run_steps(game, steps, frames);
    run_help_pages();
    count_after = window_count;
  });
  expect_pages(steps, frames);
  EXPECT_EQ(count_after, 0);
}

TEST(HelpPages, TheLastLineOfSpacesLeavesItsRowWhite) {
  EXPECT_EQ(std::string(help_lines[43]), std::string(46, ' '));
  GameMachine game;
  std::vector<pc::Frame> frames;
  game.run([&] {
    adapter_code = setup_video();
    for (int i = 0; i < 4; ++i) game.host.at_us((10 + 10 * static_cast<uint64_t>(i)) * ms_us, type_key("pgdn"));
    game.host.at_us(100 * ms_us, capture_frame(frames));
    game.host.at_us(110 * ms_us, type_key("esc"));
    run_help_pages();
  });
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(page_on_screen(frames[0]), 5);
  // Row 10 holds line 43; the whole inside of the page there is white.
  EXPECT_EQ(inked_cells(frames[0], first_line_row + 7, 1, last_page_column, pixel(frames[0], 10, 12)), InkedCells{});
}

// Brown is an even colour number in two colours, where only bit 0 counts: the help text must
// still show on the white page of every two-colour screen, as it does in 16 colours.
TEST(HelpPages, EveryPageCanBeReadInTwoColoursAsInSixteen) {
  for (const pc::AdapterKind adapter :
       {pc::AdapterKind::cga, pc::AdapterKind::mcga, pc::AdapterKind::ega_mono, pc::AdapterKind::vga}) {
    GameMachine game({adapter, true});
    std::vector<pc::Frame> frames;
    game.run([&] {
      adapter_code = setup_video();
      for (int page = 1; page <= 5; ++page) {
        const uint64_t at = 50 * static_cast<uint64_t>(page) * ms_us;
        game.host.at_us(at, capture_frame(frames));
        game.host.at_us(at + 10 * ms_us, type_key(page < 5 ? "pgdn" : "esc"));
      }
      run_help_pages();
    });
    ASSERT_EQ(frames.size(), 5u);
    for (int page = 1; page <= 5; ++page) {
      EXPECT_EQ(page_on_screen(frames[static_cast<size_t>(page - 1)]), page)
          << "adapter " << static_cast<int>(adapter) << ", page " << page;
    }
  }
}

TEST(HelpPages, EveryLineFitsInsideThePage) {
  for (const char* line : help_lines) EXPECT_LE(cells_of_text(line, line_column).last, last_page_column) << line;
}

// F1 over a play screen with a window of its own open: the help leaves the screen and the window
// stack exactly as they were, in both graphics modes, on whichever page it is left.
TEST(HelpPages, LeavingRestoresThePlayScreenExactly) {
  struct Case {
    pc::AdapterKind adapter;
    int pages_forward;
    bool right_click;
  };
  for (const Case& c : {Case{pc::AdapterKind::vga, 0, false}, Case{pc::AdapterKind::vga, 2, true},
                        Case{pc::AdapterKind::cga, 4, false}, Case{pc::AdapterKind::ega, 1, true}}) {
    GameMachine game({c.adapter, true});
    pc::Frame before;
    pc::Frame after;
    std::vector<pc::Frame> open;
    int16_t count_before = 0;
    int16_t count_after = 0;
    game.run([&] {
      adapter_code = setup_video();
      mouse_present = -1;
      fill_screen_with_pattern(9);
      (void)open_window(282, 66, 357, 104, color_black, color_light_cyan);
      before = game.frame();
      count_before = window_count;
      for (int i = 0; i < c.pages_forward; ++i) game.host.at_us((50 + 50 * static_cast<uint64_t>(i)) * ms_us, type_key("pgdn"));
      const uint64_t leave_at = (50 + 50 * static_cast<uint64_t>(c.pages_forward)) * ms_us;
      game.host.at_us(leave_at - 10 * ms_us, capture_frame(open));
      if (c.right_click) {
        schedule_click(game.host, leave_at, pc::mouse_button::right);
      } else {
        game.host.at_us(leave_at, type_key("esc"));
      }
      EXPECT_EQ(handle_function_key(key::f1), 0);
      count_after = window_count;
      after = game.frame();
    });
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(page_on_screen(open[0]), 1 + c.pages_forward);
    EXPECT_EQ(count_after, count_before);
    EXPECT_EQ(frame_differences(before, after), std::vector<std::string>{}) << "pages forward " << c.pages_forward;
  }
}

}  // namespace
}  // namespace game_test
