// BIOS text output: the 80-character limit of print_string, the cursor's advance, and the
// colour text_attr gives in a graphics mode.
#include <gtest/gtest.h>

#include <string>

#include "game/graphics/bios_text.h"
#include "game/graphics/video_setup.h"
#include "game/game_state.h"
#include "support/game_machine.h"

namespace game_test {
namespace {

TEST(BiosText, PrintStringStopsAfterItsEightiethCharacter) {
  GameMachine game;  // starts in text mode 3
  std::string hundred;
  // The letters run through the alphabet, so text that is shifted or starts late would not match.
  for (int i = 0; i < 100; ++i) hundred += static_cast<char>('A' + i % 26);
  game.run([&] {
    text_attr = 7;
    set_text_pos(0, 5);
    print_string(hundred.c_str());
    // Column 79 is the last, so 80 means the cursor rests past the edge and has not wrapped to row
    // 6.
    EXPECT_EQ(cursor_x, 80);
    EXPECT_EQ(cursor_y, 5);
  });
  EXPECT_EQ(game.machine.adapter().text_row(5), hundred.substr(0, 80));
  EXPECT_EQ(game.machine.adapter().text_row(6), std::string(80, ' '));
}

TEST(BiosText, PrintCharAtTheLastColumnMovesTheCursorPastIt) {
  GameMachine game;
  game.run([&] {
    set_text_pos(79, 3);
    print_char('Z');
    EXPECT_EQ(cursor_x, 80);
    EXPECT_EQ(cursor_y, 3);
  });
  EXPECT_EQ(game.machine.adapter().text_row(3).back(), 'Z');
}

TEST(BiosText, ShortStringsPrintWholeFromTheCursor) {
  GameMachine game;
  game.run([&] {
    set_text_pos(28, 13);
    print_string("Keep those flags flying.");
    // The text has 24 characters, so the cursor ends at column 52.
    EXPECT_EQ(cursor_x, 28 + 24);
  });
  EXPECT_EQ(game.machine.adapter().text_row(13).substr(28, 24), "Keep those flags flying.");
}

TEST(BiosText, GlyphsTakeTheForegroundOfTextAttrInTheSixteenColourMode) {
  GameMachine game;
  game.run([&] {
    adapter_code = setup_video();
    // The background is the high four bits and the foreground the low four: black on 0 leaves just
    // the 12 looked for below.
    text_attr = static_cast<uint8_t>(color_black * 16 + color_light_red);
    set_text_pos(3, 8);
    print_char('H');
    const pc::Frame f = game.frame();
    int lit = 0;
    // Characters are 8 by 8 pixels, so column 3, row 8 covers x 24 to 31 and y 64 to 71.
    for (int y = 64; y < 72; ++y) {
      for (int x = 24; x < 32; ++x) {
        const uint8_t p = pixel(f, x, y);
        EXPECT_TRUE(p == 0 || p == 12) << x << "," << y;
        lit += p == 12;
      }
    }
    // An empty cell would pass the loop, so at least one pixel must be lit.
    EXPECT_GT(lit, 0);
  });
}

}  // namespace
}  // namespace game_test
