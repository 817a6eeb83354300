// Large lettering on the shipped alpha file: where each glyph goes (the wrap after x 624 with its
// look-ahead, the carriage return, the 80-character cut), the change made to the caller's
// string, the tint by colour bits in both modes, and the work buffer and damaged glyphs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/graphics/image_block.h"
#include "game/graphics/large_letters.h"
#include "game/graphics/primitives.h"
#include "game/graphics/video_setup.h"
#include "game/game_state.h"
#include "services/dos.h"
#include "support/game_machine.h"
#include "support/shipped_resources.h"

namespace game_test {
namespace {

using Frames = std::vector<std::string>;

// One glyph and the top left corner of its 16 by 16 cell.
struct Placed {
  char glyph;
  int16_t x, y;
};

// Inside a body: the shipped glyphs put straight from the alpha data; in white they are the
// glyphs unchanged.
void put_glyphs(const std::vector<Placed>& glyphs) {
  for (const Placed& g : glyphs) {
    // The glyph blocks follow one another from the space, character 32, at 133 bytes each: a
    // 5-byte header and 4 planes of 16 rows of 2 bytes. 'A' is 65, so its block starts at 33 * 133
    // = 4389. The cast to uint8_t keeps characters above 127 from turning negative.
    put_image(far_advance(alpha_data, static_cast<uint32_t>(static_cast<uint8_t>(g.glyph) - 32) * 133), g.x, g.y);
  }
}

// Asks DOS for 0xFFFF paragraphs, more than it can give, so that the call fails and reports the
// largest free block instead.
uint16_t largest_free_paragraphs() {
  uint16_t segment = 0;
  uint16_t largest = 0;
  (void)pc::dos_allocate(0xFFFF, segment, largest);
  return largest;
}

// A string printed from a start position, with the glyphs expected on screen, the cursor
// afterwards and the string as print_large leaves it.
struct LayoutCase {
  const char* name;
  std::string text;
  int16_t start_x, start_y;
  std::vector<Placed> glyphs;
  int16_t end_x, end_y;
  std::string text_after;
};

std::vector<LayoutCase> layout_cases() {
  // Each glyph moves x on by 16, and a cursor past 624 goes to the margin one line lower. After a
  // space the whole next word is measured: in GO AHEAD from 500 the word would start at 548 and
  // end at 548 + 5 * 16 = 628, so it moves down. From 450 it ends at 578 and stays. Ending exactly
  // at 624 still fits.
  std::vector<LayoutCase> cases = {
      {"AA at 600: the second glyph at 616, then a new line", "AA", 600, 20, {{'A', 600, 20}, {'A', 616, 20}}, 10, 36, "AA"},
      {"GO AHEAD at 500: the next word goes to a new line whole",
       "GO AHEAD", 500, 20,
       {{'G', 500, 20}, {'O', 516, 20}, {' ', 532, 20}, {'A', 10, 36}, {'H', 26, 36}, {'E', 42, 36}, {'A', 58, 36}, {'D', 74, 36}},
       90, 36, "GO AHEAD"},
      {"a word that fits stays on the line", "GO AHEAD", 450, 20,
       {{'G', 450, 20}, {'O', 466, 20}, {' ', 482, 20}, {'A', 498, 20}, {'H', 514, 20}, {'E', 530, 20}, {'A', 546, 20}, {'D', 562, 20}},
       578, 20, "GO AHEAD"},
      {"a word that reaches exactly 624 stays on the line", "A BCDE", 528, 20,
       {{'A', 528, 20}, {' ', 544, 20}, {'B', 560, 20}, {'C', 576, 20}, {'D', 592, 20}, {'E', 608, 20}}, 624, 20, "A BCDE"},
      {"a word of ten letters is looked ahead at", "A ABCDEFGHIJ", 450, 20,
       {{'A', 450, 20}, {' ', 466, 20}, {'A', 10, 36}, {'B', 26, 36}, {'C', 42, 36}, {'D', 58, 36}, {'E', 74, 36},
        {'F', 90, 36}, {'G', 106, 36}, {'H', 122, 36}, {'I', 138, 36}, {'J', 154, 36}},
       170, 36, "A ABCDEFGHIJ"},
      {"a carriage return moves to the margin one line lower", "A\rB", 300, 40, {{'A', 300, 40}, {'B', 10, 56}}, 26, 56, "A\rB"},
      {"small letters print as capitals and the string is changed", "abc", 100, 60,
       {{'A', 100, 60}, {'B', 116, 60}, {'C', 132, 60}}, 148, 60, "ABC"},
      {"characters without a glyph print '[' and are changed to it", std::string("\t{") + static_cast<char>(200) + "`~" + "\x1f" + "@Z[", 100, 80,
       {{'[', 100, 80}, {'[', 116, 80}, {'[', 132, 80}, {'[', 148, 80}, {'[', 164, 80}, {'[', 180, 80}, {'@', 196, 80},
        {'Z', 212, 80}, {'[', 228, 80}},
       244, 80, "[[[[[[@Z["},
  };
  // A word of eleven letters is not looked ahead at: it runs on until the cursor passes 624.
  LayoutCase long_word{"a word longer than the look-ahead is not moved", "A BCDEFGHIJKL", 450, 100, {}, 0, 0, "A BCDEFGHIJKL"};
  int16_t x = 450, y = 100;
  // Follows the plain wrap without look-ahead. From 450 the eleventh glyph, 'J', takes x to 626,
  // so 'K' and 'L' land at (10, 116) and (26, 116), and the cursor ends at (42, 116).
  for (char c : long_word.text) {
    long_word.glyphs.push_back({c, x, y});
    x = static_cast<int16_t>(x + 16);
    if (x > 624) {
      x = 10;
      y = static_cast<int16_t>(y + 16);
    }
  }
  long_word.end_x = x;
  long_word.end_y = y;
  cases.push_back(long_word);
  return cases;
}

TEST(PrintLarge, PlacesEveryGlyphAndChangesTheString) {
  GameMachine game;
  game.run([&] {
    adapter_code = setup_video();
    load_shipped_resources();
    large_margin = 10;
    for (const LayoutCase& c : layout_cases()) {
      SCOPED_TRACE(c.name);
      // The same pattern seed lies under both frames, so a difference can come only from the
      // lettering, including a glyph drawn outside its cell.
      const pc::Frame expected = drawn_on_pattern(game, 5, [&] { put_glyphs(c.glyphs); });
      // print_large writes into the string it is given, so it gets a copy and the case keeps its
      // original text.
      std::string text = c.text;
      const pc::Frame shown = drawn_on_pattern(game, 5, [&] {
        cursor_x = c.start_x;
        cursor_y = c.start_y;
        print_large(text.data(), color_white);
      });
      EXPECT_EQ(frame_differences(expected, shown), Frames{});
      EXPECT_EQ(cursor_x, c.end_x);
      EXPECT_EQ(cursor_y, c.end_y);
      EXPECT_EQ(text, c.text_after);
    }
  });
}

TEST(PrintLarge, PrintsOnlyTheFirstEightyCharacters) {
  GameMachine game;
  game.run([&] {
    adapter_code = setup_video();
    load_shipped_resources();
    large_margin = 10;
    std::string text(100, 'q');
    cursor_x = 10;
    cursor_y = 10;
    print_large(text.data(), color_white);
    // 39 glyphs fill a line from x 10; 80 = 39 + 39 + 2.
    EXPECT_EQ(cursor_x, 10 + 2 * 16);
    EXPECT_EQ(cursor_y, 10 + 2 * 16);
    // The cut limits the change to capitals too: the 20 characters after the first 80 keep their
    // small letters.
    EXPECT_EQ(text, std::string(80, 'Q') + std::string(20, 'q'));
  });
}

TEST(PrintLarge, TintsAWhiteGlyphByTheColoursLowThreeBits) {
  GameMachine game;
  game.run([&] {
    adapter_code = setup_video();
    load_shipped_resources();
    cursor_x = 0;
    cursor_y = 0;
    char white[] = "W";
    // This white glyph is the reference shape: its nonzero pixels are the ones that must take the
    // tint below.
    print_large(white, 15);
    const pc::Frame glyph = game.frame();
    for (int16_t color = 0; color < 16; ++color) {
      SCOPED_TRACE(testing::Message() << "colour " << color);
      fill_screen_with_pattern(static_cast<uint32_t>(color));
      cursor_x = 200;
      cursor_y = 100;
      char text[] = "W";
      print_large(text, color);
      const pc::Frame shown = game.frame();
      int set = 0;
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
          // Bit 3 stays set and the low three bits come from the colour, so 1 and 9 both show as
          // 9, and 0 shows as 8. Unset pixels must be 0 whatever the pattern was, since the glyph
          // covers its whole cell.
          const uint8_t expected = pixel(glyph, x, y) != 0 ? static_cast<uint8_t>(8 + (color & 7)) : uint8_t{0};
          set += pixel(glyph, x, y) != 0;
          ASSERT_EQ(pixel(shown, 200 + x, 100 + y), expected) << x << "," << y;
        }
      }
      // A blank glyph would pass the pixel checks without testing any tint, so at least one pixel
      // has to be set.
      EXPECT_GT(set, 0);
    }
  });
}

// A put in this mode shows the intensity plane of a four-plane block, and the tint changes only
// the three lower colour bits, so the shape must come out the same for each colour.
TEST(PrintLarge, IsWhiteWhateverTheColourInTheTwoColourMode) {
  GameMachine game({pc::AdapterKind::cga, true});
  game.run([&] {
    adapter_code = setup_video();
    load_shipped_resources();
    const pc::Frame expected = drawn_on_pattern(game, 4, [&] { put_glyphs({{'K', 300, 51}, {'7', 316, 51}}); });
    for (int16_t color : std::initializer_list<int16_t>{0, 8, 12, 15}) {
      SCOPED_TRACE(testing::Message() << "colour " << color);
      const pc::Frame shown = drawn_on_pattern(game, 4, [&] {
        cursor_x = 300;
        cursor_y = 51;
        char text[] = "k7";
        print_large(text, color);
      });
      EXPECT_EQ(frame_differences(expected, shown), Frames{});
    }
  });
}

TEST(PrintLarge, GivesBackItsWorkBufferAndLeavesTheGlyphsAlone) {
  GameMachine game;
  game.run([&] {
    adapter_code = setup_video();
    load_shipped_resources();
    const std::vector<uint8_t> glyphs_before = [] {
      // 7980 bytes are 60 blocks of 133, the whole range of glyphs from the space to '['.
      std::vector<uint8_t> bytes(7980);
      pc::far_read(alpha_data, bytes.data(), 7980);
      return bytes;
    }();
    // Measured after the resources are loaded, so that their memory does not count as a loss.
    const uint16_t free_before = largest_free_paragraphs();
    cursor_x = 10;
    cursor_y = 10;
    char text[] = "Tinted text";
    // Colour 1 clears planes in the glyphs it prints. That has to happen in the work buffer, as a
    // change in alpha_data would tint later text as well.
    print_large(text, 1);
    EXPECT_EQ(largest_free_paragraphs(), free_before);
    std::vector<uint8_t> glyphs_after(7980);
    pc::far_read(alpha_data, glyphs_after.data(), 7980);
    EXPECT_EQ(glyphs_after, glyphs_before);
  });
}

TEST(PrintLarge, WithoutGlyphsOrMemoryItDrawsNothingButStillLaysOut) {
  GameMachine game;
  game.run([&] {
    adapter_code = setup_video();
    large_margin = 10;
    fill_screen_with_pattern(13);
    const pc::Frame before = game.frame();

    // Before the glyphs are loaded.
    cursor_x = 600;
    cursor_y = 10;
    char first[] = "ab";
    print_large(first, color_white);
    EXPECT_EQ(std::string(first), "AB");
    // The two cells take x from 600 to 632, past 624, so the cursor wraps to the margin and from y
    // 10 to 26 although nothing was drawn.
    EXPECT_EQ(cursor_x, 10);
    EXPECT_EQ(cursor_y, 26);
    EXPECT_EQ(frame_differences(before, game.frame()), Frames{});

    // With every paragraph of far memory taken, there is no work buffer.
    load_shipped_resources();
    uint16_t segment = 0;
    uint16_t largest = largest_free_paragraphs();
    // The glyphs are loaded before the memory is taken, so this time the work buffer is the one
    // thing lacking.
    ASSERT_EQ(pc::dos_allocate(largest, segment, largest), 0);
    cursor_x = 100;
    cursor_y = 100;
    char second[] = "cd";
    print_large(second, color_white);
    EXPECT_EQ(std::string(second), "CD");
    EXPECT_EQ(cursor_x, 132);
    EXPECT_EQ(frame_differences(before, game.frame()), Frames{});
    pc::dos_free(segment);
  });
}

TEST(PrintLarge, AGlyphWhoseHeaderClaimsMoreThanItsBytesIsNotDrawn) {
  GameMachine game;
  game.run([&] {
    adapter_code = setup_video();
    load_shipped_resources();
    write_image_header(far_advance(alpha_data, ('B' - 32) * 133), ImageHeader{200, 80, 0xFF});
    // Just one row too many: 5 + 4 * 2 * 17 = 141 bytes against the 133 of a block.
    write_image_header(far_advance(alpha_data, ('C' - 32) * 133), ImageHeader{17, 2, 0xFF});
    // 0x8000 * 0x8000 * 4 planes comes to 0 in 32 bits, so a size check done in that width would
    // let this header through.
    write_image_header(far_advance(alpha_data, ('E' - 32) * 133), ImageHeader{0x8000, 0x8000, 0xFF});  // 2^32 bytes
    // 'D' stands at 100 + 3 * 16 = 148, because the glyphs left out before it still take up their
    // cells.
    const pc::Frame expected = drawn_on_pattern(game, 6, [&] { put_glyphs({{'A', 100, 30}, {'D', 148, 30}}); });
    const pc::Frame shown = drawn_on_pattern(game, 6, [&] {
      cursor_x = 100;
      cursor_y = 30;
      char text[] = "ABCDE";
      print_large(text, color_white);
    });
    EXPECT_EQ(frame_differences(expected, shown), Frames{});
    // All five characters advance the cursor, drawn or not: 100 + 5 * 16 = 180.
    EXPECT_EQ(cursor_x, 180);
  });
}

}  // namespace
}  // namespace game_test
