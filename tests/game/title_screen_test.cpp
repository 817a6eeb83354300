// The title screen (its text, the mouse line, the keys and clicks that leave it, the motto), the
// status bar's entries and colours, and the play-area frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/graphics/video_setup.h"
#include "game/graphics/windows.h"
#include "game/game_state.h"
#include "game/shell/mouse_input.h"
#include "game/shell/status_bar.h"
#include "game/shell/title_screen.h"
#include "game/sound/speech.h"
#include "services/dos.h"
#include "services/mouse.h"
#include "support/game_machine.h"
#include "support/screen_text_and_tones.h"
#include "support/shipped_resources.h"

namespace game_test {
namespace {

// Call this inside a body. Without with_mouse the mouse is never started, which is how the tests
// get a title screen with no mouse line.
void title_set_up(bool with_mouse) {
  adapter_code = setup_video();
  load_shipped_resources();
  large_margin = 10;
  if (with_mouse) start_mouse();
}

TEST(TitleScreen, ShowsItsTextAndTheMouseLineOnlyWithAMouse) {
  for (const bool with_mouse : {false, true}) {
    GameMachine game;
    // The key comes at 4 s, after the motto, because keys typed earlier do not end the wait.
    game.host.at_us(4000 * ms, type_key("space"));
    pc::Frame frame;
    game.run([&] {
      title_set_up(with_mouse);
      show_title_screen();
      // The frame is taken inside the body, as soon as the title screen returns and with its
      // windows still open.
      frame = game.frame();
      EXPECT_EQ(window_count, with_mouse ? 2 : 1) << "the windows stay open";
    });
    EXPECT_EQ(screen_text(frame, 29, 21, 22, 0), "Press any key to begin");
    EXPECT_EQ(text_colour(frame, 29, 21, 0), 15);
    // Without a mouse the same 14 cells must read as blanks, so a leftover of the line would fail
    // too.
    EXPECT_EQ(screen_text(frame, 33, 18, 14, 0), with_mouse ? "Click mouse or" : "              ") << with_mouse;
    // Title lines start at column 6, and this one has 17 leading spaces, so its text begins at
    // column 23.
    EXPECT_EQ(screen_text(frame, 23, 7, 33, 0), "Let's all learn to read the flags");
    EXPECT_EQ(text_colour(frame, 23, 7, 0), 11) << "light cyan from row 5 on";
    for (int row = 2; row <= 4; ++row) {
      const std::string line = title_lines[static_cast<size_t>(row)];
      const size_t first = line.find_first_not_of(' ');
      // The leading spaces are skipped, because text_colour needs a cell with some pixel that
      // differs from the background.
      const int column = 6 + static_cast<int>(first);
      EXPECT_EQ(screen_text(frame, column, row, static_cast<int>(line.size() - first), 0), line.substr(first));
      EXPECT_EQ(text_colour(frame, column, row, 0), 15) << "the notice is white";
    }
    // Cells are 8 pixels square, so x 248 is column 31, and row 10 (y 80 to 87) cuts through
    // letters that start at y 78. Only their colour is checked, as they are not in the BIOS font.
    EXPECT_EQ(text_colour(frame, 31, 10, 0), 12) << "HOISTEL in large light red letters at (248, 78)";
    EXPECT_NE(pixel(frame, 52, 116), 0) << "the first flag of the word at (20, 100)";
    ASSERT_EQ(game.host.played.size(), 1u) << "the motto is spoken";
    EXPECT_EQ(game.host.played[0].samples.size(), speech_lengths[1]);
  }
}

TEST(TitleScreen, TheTitleLinesFitTheirRows) {
  ASSERT_EQ(title_lines.size(), 25u);
  // Printing starts at column 6 of 80, so a line may have at most 74 characters.
  for (const char* line : title_lines) EXPECT_LE(6 + std::string(line).size(), 80u) << line;
  EXPECT_EQ(std::string(title_lines[7]), std::string(17, ' ') + "Let's all learn to read the flags");
}

// The input of each case starts at 4 s, and waits() must report that the body finished before its
// 8 s limit.
TEST(TitleScreen, AnyKeyOrEitherButtonLeavesItAndIsConsumed) {
  struct Case {
    const char* what;
    std::vector<ScriptedHost::Action> input;   // applied 50 ms apart from 4 s on, after the motto
  };
  const Case cases[] = {
      {"a letter", {type_key("a")}},
      {"ESC", {type_key("esc")}},
      {"F1", {type_key("f1")}},
      {"an arrow", {type_key("up")}},
      {"the left button", {mouse_button(pc::mouse_button::left, true), mouse_button(pc::mouse_button::left, false)}},
      {"the right button", {mouse_button(pc::mouse_button::right, true), mouse_button(pc::mouse_button::right, false)}},
  };
  for (const Case& c : cases) {
    GameMachine game;
    // A button case presses at 4000 ms and releases at 4050 ms; a key case has just the one
    // action.
    for (size_t i = 0; i < c.input.size(); ++i) game.host.at_us((4000 + 50 * i) * ms, c.input[i]);
    const bool waited = game.waits(
        [&] {
          title_set_up(true);
          show_title_screen();
          // This rules out a title screen that returned by itself before the input came.
          EXPECT_GE(game.host.now_us(), 4000 * ms) << c.what;
          EXPECT_FALSE(pc::dos_key_ready()) << c.what << ": the key does not reach the main loop";
        },
        8000 * ms);
    EXPECT_FALSE(waited) << c.what;
  }
}

// Here waits() must answer true: the body is still waiting at 8 s, so the key typed at 1 s was not
// taken as the answer.
TEST(TitleScreen, KeysTypedBeforeTheWaitDoNotLeaveIt) {
  GameMachine game;
  game.host.at_us(1000 * ms, type_key("a"));   // typed while the motto plays
  EXPECT_TRUE(game.waits(
      [&] {
        title_set_up(false);
        show_title_screen();
      },
      8000 * ms));
}

struct Entry {
  int column;
  const char* text;
  uint8_t colour;   // in the 16-colour set-up
};
// A key name and its word are separate entries because their colours differ, even where they
// touch: "<F1>" fills columns 0 to 3 and "Help" starts at 4.
const Entry status_entries[] = {
    {0, "<F1>", 12},  {4, "Help", 15},  {10, "<F2>", 12},  {14, "File", 15},     {20, "<F3>", 12}, {24, "Sound", 15},
    {31, "<F4>", 12}, {35, "Mode", 15}, {50, "Hoistel", 11}, {69, "<ESC>", 12}, {74, "Quit", 15},
};

TEST(StatusBar, EntriesAtTheirColumnsInTheirColours) {
  for (const pc::AdapterKind adapter : {pc::AdapterKind::vga, pc::AdapterKind::cga}) {
    GameMachine game({.adapter = adapter});
    game.run([&] {
      adapter_code = setup_video();
      draw_status_bar();
    });
    const pc::Frame frame = game.frame();
    // Starting from 80 spaces makes the final comparison cover the gaps as well, so stray text
    // between entries fails.
    std::string row(80, ' ');
    for (const Entry& e : status_entries) {
      row.replace(static_cast<size_t>(e.column), std::string(e.text).size(), e.text);
      if (adapter == pc::AdapterKind::vga) {
        EXPECT_EQ(text_colour(frame, e.column, 0, 0), e.colour) << e.text;
      }
    }
    EXPECT_EQ(screen_text(frame, 0, 0, 80, 0), row);
  }
}

TEST(ClearPlayArea, FramesThePlayAreaAndLeavesTheStatusBar) {
  for (const pc::AdapterKind adapter : {pc::AdapterKind::vga, pc::AdapterKind::cga}) {
    GameMachine game({.adapter = adapter});
    pc::Frame before;
    game.run([&] {
      adapter_code = setup_video();
      // The pattern gives the untouched rows something to keep and the cleared rows something to
      // lose.
      fill_screen_with_pattern(7);
      before = game.frame();
      clear_play_area();
    });
    const pc::Frame after = game.frame();
    // On CGA the band colour is read from the screen itself; the check that it is not 0 keeps the
    // later comparison from passing on an empty screen.
    const uint8_t band = adapter == pc::AdapterKind::vga ? 9 : pixel(after, 0, 10);
    EXPECT_NE(band, 0);
    for (int y = 0; y < 200; ++y) {
      const bool in_band = (y >= 10 && y <= 12) || (y >= 176 && y <= 178) || y >= 197;
      // A step of 7 samples 92 columns a row and, sharing no factor with 8, reaches every pixel
      // position within a byte.
      for (int x = 0; x < 640; x += 7) {
        if (y < 10) {
          ASSERT_EQ(pixel(after, x, y), pixel(before, x, y)) << x << "," << y << ": rows 0 to 9 are not touched";
        } else {
          ASSERT_EQ(pixel(after, x, y), in_band ? band : 0) << x << "," << y;
        }
      }
    }
  }
}

// The first window covers rows 0 to 9, which clear_play_area leaves alone. Those rows can match
// the windowless frame only if closing the window puts back what was under it.
TEST(ClearPlayArea, OpenWindowsAreClosedFirst) {
  GameMachine game;
  pc::Frame without_windows;
  pc::Frame with_windows;
  game.run([&] {
    adapter_code = setup_video();
    fill_screen_with_pattern(3);
    clear_play_area();
    without_windows = game.frame();
    // The pattern is drawn again so that both passes start from the same screen.
    fill_screen_with_pattern(3);
    (void)open_window(0, 0, 200, 60, color_white, color_light_red);   // over the status bar too
    (void)open_window(100, 40, 400, 150, color_black, color_light_cyan);
    (void)open_window(300, 100, 639, 199, color_white, color_light_blue);
    clear_play_area();
    with_windows = game.frame();
    EXPECT_EQ(window_count, 0);
  });
  EXPECT_EQ(frame_differences(with_windows, without_windows), std::vector<std::string>{});
}

}  // namespace
}  // namespace game_test
