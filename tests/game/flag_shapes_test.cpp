// The flag pictures and the flag writer on the shipped shapes file: which picture a character
// draws and where, the advance and the wrap after x 575, carriage returns, the characters that
// draw nothing, and damaged or missing shapes data that must draw nothing rather than read past
// a picture's place.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/graphics/flag_shapes.h"
#include "game/graphics/image_block.h"
#include "game/graphics/primitives.h"
#include "game/graphics/video_setup.h"
#include "game/game_state.h"
#include "game/shell/mouse_input.h"
#include "support/game_machine.h"
#include "support/shipped_resources.h"

namespace game_test {
namespace {

using Frames = std::vector<std::string>;

// The picture itself, put without the flag writer.
void put_picture(int16_t n, int16_t x, int16_t y) {
  // Goes straight to the data, without the checks of draw_shape, so the resources must be loaded
  // and n must be 0 to 28.
  put_image(far_advance(shapes_data, shape_offsets[static_cast<size_t>(n)]), x, y);
}

// Entry 29 is no picture but the end of the last one, so each picture's room is the next offset
// minus its own: 465 bytes for picture 0, 965 for each letter and 149 for 27 and 28. For example
// 465 + 26 * 965 = 25555, the start of picture 27.
TEST(ShapeOffsets, LayOutTheTwentyNinePicturesBackToBack) {
  EXPECT_EQ(shape_offsets[0], 0);
  EXPECT_EQ(shape_offsets[1], 465);
  for (size_t n = 2; n <= 26; ++n) EXPECT_EQ(shape_offsets[n], shape_offsets[n - 1] + 965) << n;
  EXPECT_EQ(shape_offsets[27], 25555);
  EXPECT_EQ(shape_offsets[28], 25704);
  EXPECT_EQ(shape_offsets[29], 25853);
  // The end offset must equal the file's size, or the table and the shipped data have drifted
  // apart.
  EXPECT_EQ(shipped_file("shapes.qav").size(), size_t{shape_offsets[29]});
}

TEST(FlagLetter, EachLetterInEitherCaseDrawsItsOwnPictureAndAdvances) {
  for (pc::AdapterKind kind : {pc::AdapterKind::vga, pc::AdapterKind::cga}) {
    GameMachine game({kind, true});
    game.run([&] {
      adapter_code = setup_video();
      load_shipped_resources();
      for (int16_t k = 0; k < 26; ++k) {
        // Both frames are drawn on the same pattern, so they differ only if the flag writer picks
        // another picture or place. x 101 is not a multiple of 8, which makes the pictures
        // straddle bytes.
        const pc::Frame expected = drawn_on_pattern(game, 3, [&] { put_picture(static_cast<int16_t>(k + 1), 101, 50); });
        for (char c : {static_cast<char>('A' + k), static_cast<char>('a' + k)}) {
          SCOPED_TRACE(testing::Message() << "character " << c);
          const pc::Frame shown = drawn_on_pattern(game, 3, [&] {
            flags_x = 101;
            flags_y = 50;
            draw_flag_letter(c);
          });
          EXPECT_EQ(frame_differences(expected, shown), Frames{});
          // One cell is 64 pixels wide: 101 + 64 = 165. The row stays, as 165 is not beyond 575.
          EXPECT_EQ(flags_x, 165);
          EXPECT_EQ(flags_y, 50);
        }
      }
    });
  }
}

// end_dy is the change in y, not a position: 32 after a wrap and 0 otherwise.
struct WrapCase {
  const char* name;
  int16_t start_x;
  char c;
  bool draws;
  int16_t end_x;
  int16_t end_dy;
};

// The new x decides the wrap: 511 + 64 = 575 stays, while 512 + 64 = 576 goes back to x 20, one
// row of 32 lower. A space moves and wraps like a letter but draws nothing.
const WrapCase wrap_cases[] = {
    {"letter at 532 wraps", 532, 'A', true, 20, 32},
    {"letter at 468 stays on the row", 468, 'Q', true, 532, 0},
    {"space at 532 wraps", 532, ' ', false, 20, 32},
    {"space at 20 leaves an empty cell", 20, ' ', false, 84, 0},
    {"letter at 512 reaches 576 and wraps", 512, 'z', true, 20, 32},
    {"letter at 511 reaches 575 and stays", 511, 'z', true, 575, 0},
};

TEST(FlagLetter, AdvancesOneCellAndWrapsBeyond575) {
  GameMachine game;
  game.run([&] {
    adapter_code = setup_video();
    load_shipped_resources();
    for (const WrapCase& c : wrap_cases) {
      SCOPED_TRACE(c.name);
      // Setting bit 20h turns a capital into its small letter, so 'A' and 'a' both give picture 1
      // and 'z' gives 26. The -1 for a space is never used, because its case has draws false.
      const int16_t n = c.c == ' ' ? int16_t{-1} : static_cast<int16_t>((c.c | 0x20) - 'a' + 1);
      const pc::Frame expected = drawn_on_pattern(game, 7, [&] {
        // For a space the expected frame is the bare pattern.
        if (c.draws) put_picture(n, c.start_x, 100);
      });
      const pc::Frame shown = drawn_on_pattern(game, 7, [&] {
        flags_x = c.start_x;
        flags_y = 100;
        draw_flag_letter(c.c);
      });
      EXPECT_EQ(frame_differences(expected, shown), Frames{});
      EXPECT_EQ(flags_x, c.end_x);
      EXPECT_EQ(flags_y, 100 + c.end_dy);
    }
  });
}

TEST(FlagLetter, CharactersOutsideTheAlphabetDrawNothingAndDoNotAdvance) {
  GameMachine game;
  game.run([&] {
    adapter_code = setup_video();
    load_shipped_resources();
    fill_screen_with_pattern(11);
    const pc::Frame before = game.frame();
    // '@', '[', '`' and '{' are the direct neighbours of the two letter ranges, where a limit
    // wrong by one would show. C1h and E1h are 'A' and 'a' with the top bit set, and bytes from
    // 80h up are negative where char is signed. The carriage return is here too: it starts a row
    // in draw_flag_word, not in draw_flag_letter.
    for (char c : {'[', '{', '@', '`', '5', '-', '\t', '\r', static_cast<char>(200), static_cast<char>(0xC1),
                   static_cast<char>(0xE1), static_cast<char>(0x80), static_cast<char>(0xFF)}) {
      // Going through unsigned char prints byte 200 as 200, even where char is signed and would
      // give -56.
      SCOPED_TRACE(testing::Message() << "byte " << static_cast<int>(static_cast<unsigned char>(c)));
      flags_x = 100;
      flags_y = 60;
      draw_flag_letter(c);
      EXPECT_EQ(flags_x, 100);
      EXPECT_EQ(flags_y, 60);
      EXPECT_EQ(frame_differences(before, game.frame()), Frames{});
    }
  });
}

TEST(FlagWord, ARowHoldsNineFlagsAndACarriageReturnStartsTheNextRow) {
  struct WordCase {
    const char* word;
    int16_t start_x;
    std::vector<std::pair<int16_t, int16_t>> places;  // of the word's letters, in order
    int16_t end_x, end_y;
  };
  // Nine cells from x 20 end with one at 532; 532 + 64 = 596 is beyond 575, so J goes to (20, 42)
  // and leaves x at 84. In "a b" the space takes the cell at 468, and b at 532 wraps after it is
  // drawn. Two carriage returns go down two rows, from 10 to 74, and an empty word leaves the
  // position alone.
  const WordCase cases[] = {
      {"ABCDEFGHIJ", 20, {{20, 10}, {84, 10}, {148, 10}, {212, 10}, {276, 10}, {340, 10}, {404, 10}, {468, 10}, {532, 10}, {20, 42}}, 84, 42},
      {"AB\rC", 300, {{300, 10}, {364, 10}, {20, 42}}, 84, 42},
      {"a b", 404, {{404, 10}, {532, 10}}, 20, 42},
      {"\r\rX", 200, {{20, 74}}, 84, 74},
      {"", 200, {}, 200, 10},
  };
  GameMachine game;
  game.run([&] {
    adapter_code = setup_video();
    load_shipped_resources();
    for (const WordCase& c : cases) {
      SCOPED_TRACE(c.word);
      std::vector<int16_t> shapes;
      // Collects pictures for the letters only. Spaces and carriage returns have none; they show
      // up in the places of the letters after them.
      for (const char* p = c.word; *p != 0; ++p) {
        if (*p >= 'A' && *p <= 'Z') shapes.push_back(static_cast<int16_t>(*p - 'A' + 1));
        if (*p >= 'a' && *p <= 'z') shapes.push_back(static_cast<int16_t>(*p - 'a' + 1));
      }
      // Fatal, because the drawing below indexes places by the position in shapes; a case with too
      // few places would read past its end.
      ASSERT_EQ(shapes.size(), c.places.size());
      const pc::Frame expected = drawn_on_pattern(game, 2, [&] {
        for (size_t i = 0; i < shapes.size(); ++i) put_picture(shapes[i], c.places[i].first, c.places[i].second);
      });
      const pc::Frame shown = drawn_on_pattern(game, 2, [&] {
        flags_x = c.start_x;
        flags_y = 10;
        draw_flag_word(c.word);
      });
      EXPECT_EQ(frame_differences(expected, shown), Frames{});
      EXPECT_EQ(flags_x, c.end_x);
      EXPECT_EQ(flags_y, c.end_y);
    }
  });
}

TEST(DrawShape, DrawsNothingForAnImageItCannotTrust) {
  GameMachine game;
  game.run([&] {
    adapter_code = setup_video();
    fill_screen_with_pattern(9);
    // The one reference for every refusal below: nothing may be drawn until the intact picture at
    // the end.
    const pc::Frame before = game.frame();

    draw_shape(100, 50, 1);  // nothing loaded yet
    EXPECT_EQ(frame_differences(before, game.frame()), Frames{});

    load_shipped_resources();
    // The numbers just outside the valid 0 to 28. Offset 29 exists in the table, but only as the
    // end of the data.
    draw_shape(100, 50, -1);
    draw_shape(100, 50, 29);
    EXPECT_EQ(frame_differences(before, game.frame()), Frames{});

    // Headers that claim more bytes than the picture's place holds.
    write_image_header(far_advance(shapes_data, shape_offsets[1]), ImageHeader{0x7FFF, 8, 0xF0});
    // Claims 4 x 30 x 8 = 960 bytes of picture, as much as a letter's, where picture 0 has only
    // 465 bytes in all. The excess would come from the next picture, still inside the loaded data,
    // so a check against the file's size alone would miss it.
    write_image_header(far_advance(shapes_data, shape_offsets[0]), ImageHeader{30, 8, 0xF0});
    write_image_header(far_advance(shapes_data, shape_offsets[28]), ImageHeader{12, 0xFFFF, 0xFF});
    // 4 x 8000h x 8000h bytes is 2^32: a size worked out in 32 bits would come to 0.
    write_image_header(far_advance(shapes_data, shape_offsets[27]), ImageHeader{0x8000, 0x8000, 0xF0});
    // The four damaged pictures are drawn in one go, and the single comparison after them covers
    // them all.
    for (int16_t n : std::initializer_list<int16_t>{1, 0, 28, 27}) draw_shape(100, 50, n);
    EXPECT_EQ(frame_differences(before, game.frame()), Frames{});

    // An intact picture beside them still draws.
    draw_shape(100, 50, 2);
    // Shows that the empty comparisons above came from refusing bad data, and not from a
    // draw_shape that never draws.
    EXPECT_NE(frame_differences(before, game.frame()), Frames{});
  });
}

// The word is ten cells long from x 20, so it includes a space and a wrap to the second row; the
// pointer must still be visible after all of it.
TEST(DrawShape, LeavesTheMousePointerShown) {
  GameMachine game;
  game.run([&] {
    adapter_code = setup_video();
    load_shipped_resources();
    start_mouse();
    show_mouse(1);
    // Fatal, since the check at the end means nothing unless the pointer was visible to begin
    // with.
    ASSERT_TRUE(game.machine.mouse().pointer_visible());
    flags_x = 20;
    flags_y = 10;
    draw_flag_word("HOISTEL ME");
    EXPECT_TRUE(game.machine.mouse().pointer_visible());
  });
}

}  // namespace
}  // namespace game_test
