// The letter card in both graphics modes: the flag box opened once and the flag drawn in it, the
// letter, the centred name in its colour, the spoken name and the meaning box at the places the
// card's layout gives, and the clear that blanks the letter and name and closes the meaning box.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "game/graphics/bios_text.h"
#include "game/graphics/flag_shapes.h"
#include "game/graphics/image_block.h"
#include "game/graphics/large_letters.h"
#include "game/graphics/primitives.h"
#include "game/graphics/video_setup.h"
#include "game/graphics/windows.h"
#include "game/modes/flag_alphabet.h"
#include "game/modes/letter_card.h"
#include "game/game_state.h"
#include "game/shell/mouse_input.h"
#include "game/sound/speech.h"
#include "support/game_machine.h"
#include "support/shipped_resources.h"

namespace game_test {
namespace {

using Frames = std::vector<std::string>;

// Inside a body, as the card draws it by hand: the flag box with the flag of letter n.
void draw_flag_box(int16_t n) {
  open_window(282, 66, 357, 104, color_black, color_light_cyan);
  put_image(far_advance(shapes_data, shape_offsets[static_cast<size_t>(n + 1)]), 290, 70);
}

void large_at(std::string text, int16_t x, int16_t y, int16_t color) {
  cursor_x = x;
  cursor_y = y;
  print_large(text.data(), color);
}

// The width of a window's rectangle, from its save buffer's header.
int16_t saved_width(int16_t level) {
  const ImageHeader h = read_image_header(window_save[static_cast<size_t>(level)]);
  int16_t width = static_cast<int16_t>(8 * (h.bytes_per_row - 1));
  for (uint8_t m = h.last_mask; m != 0; m = static_cast<uint8_t>(m << 1)) ++width;
  return width;
}

class LetterCardTest : public testing::TestWithParam<pc::AdapterKind> {};

TEST_P(LetterCardTest, TheFlagBoxOpensOnceAndTakesEachNewFlag) {
  GameMachine game({GetParam(), true});
  game.run([&] {
    adapter_code = setup_video();
    load_shipped_resources();
    const std::vector<int16_t> letters = {1, 4, 25};
    // Flags are opaque over their whole rectangle, so each flag drawn over the last one looks
    // as if it were the first one drawn in a fresh box.
    std::vector<pc::Frame> expected;
    for (int16_t n : letters) {
      fill_screen_with_pattern(21);
      draw_flag_box(n);
      expected.push_back(game.frame());
      close_window(1);
    }
    fill_screen_with_pattern(21);
    for (size_t i = 0; i < letters.size(); ++i) {
      const int16_t n = letters[i];
      SCOPED_TRACE(testing::Message() << "letter " << n);
      show_card_flag(n);
      EXPECT_EQ(frame_differences(expected[i], game.frame()), Frames{});
      EXPECT_EQ(flag_box, 1);
      EXPECT_EQ(window_count, 1);
      EXPECT_EQ(window_x[1], 282);
      EXPECT_EQ(window_y[1], 66);
      EXPECT_EQ(saved_width(1), 357 - 282 + 1);
      EXPECT_EQ(std::string(letter_text.data()), std::string(1, static_cast<char>('A' + n)));
      EXPECT_EQ(flags_x, 290 + 64);
      EXPECT_EQ(flags_y, 70);
    }
  });
}

struct CardCase {
  char letter;
  int16_t name_x;
  int16_t box_x1, box_x2;
  int16_t text_column;
};

const CardCase card_cases[] = {
    {'Q', 272, 151, 499, 20},  // the longest meaning, 41 characters
    {'R', 280, 279, 371, 36},  // "No signal"
    {'N', 256, 263, 387, 34},  // the longest name: x 256 to 383
    {'Z', 288, 255, 395, 33},
    {'X', 280, 175, 467, 23},  // a name with a hyphen
    {'A', 280, 183, 459, 24},
};

TEST_P(LetterCardTest, RevealShowsLetterNameAndMeaningWhereTheLayoutSays) {
  const std::vector<uint8_t> speech = shipped_file("qav.sez");
  GameMachine game({GetParam(), true});
  game.run([&] {
    adapter_code = setup_video();
    load_shipped_resources();
    for (const CardCase& c : card_cases) {
      SCOPED_TRACE(testing::Message() << "letter " << c.letter);
      const int16_t n = static_cast<int16_t>(c.letter - 'A');
      const char* meaning = flag_meanings[static_cast<size_t>(n)];
      const int16_t meaning_length = static_cast<int16_t>(std::string(meaning).size());

      fill_screen_with_pattern(17);
      draw_flag_box(n);
      large_at(std::string(1, c.letter), 375, 80, color_white);
      large_at(flag_names[static_cast<size_t>(n)], c.name_x, 110, color_light_green);
      open_window(c.box_x1, 146, c.box_x2, 165, color_black, color_light_blue);
      text_attr = static_cast<uint8_t>(color_black * 16 + color_white);
      set_text_pos(c.text_column, 19);
      print_string(meaning);
      const pc::Frame expected = game.frame();
      close_window(1);

      fill_screen_with_pattern(17);
      text_attr = 0;
      game.host.played.clear();
      show_card_flag(n);
      reveal_card(n, color_light_green);
      EXPECT_EQ(frame_differences(expected, game.frame()), Frames{});
      EXPECT_EQ(caption_box, 2);
      EXPECT_EQ(window_x[2], c.box_x1);
      EXPECT_EQ(window_y[2], 146);
      EXPECT_EQ(saved_width(2), c.box_x2 - c.box_x1 + 1);
      EXPECT_EQ(cursor_x, c.text_column + meaning_length);
      EXPECT_EQ(cursor_y, 19);

      // The spoken name is recording n + 3.
      const size_t recording = static_cast<size_t>(n + 3);
      const size_t offset = std::accumulate(speech_lengths.begin(), speech_lengths.begin() + static_cast<long>(recording), size_t{0});
      ASSERT_EQ(game.host.played.size(), 1u);
      EXPECT_EQ(game.host.played[0].samples,
                std::vector<uint8_t>(speech.begin() + static_cast<long>(offset),
                                     speech.begin() + static_cast<long>(offset + speech_lengths[recording])));

      close_window(flag_box);
      flag_box = -1;
      caption_box = -1;
    }
  });
}

TEST_P(LetterCardTest, ClearBlanksLetterAndNameAndClosesTheMeaningBox) {
  GameMachine game({GetParam(), true});
  game.run([&] {
    adapter_code = setup_video();
    load_shipped_resources();
    voice_on = 0;
    fill_screen_with_pattern(23);
    draw_flag_box(13);
    draw_hline(375, 80, 390, 80, color_black);
    for (int16_t y = 80; y < 96; ++y) draw_hline(375, y, 390, y, color_black);
    for (int16_t y = 110; y < 126; ++y) draw_hline(250, y, 393, y, color_black);
    const pc::Frame expected = game.frame();
    close_window(1);

    fill_screen_with_pattern(23);
    show_card_flag(13);
    reveal_card(13, color_yellow);
    ASSERT_EQ(caption_box, 2);
    clear_card();
    EXPECT_EQ(caption_box, -1);
    EXPECT_EQ(window_count, 1);
    EXPECT_EQ(flag_box, 1);
    EXPECT_EQ(frame_differences(expected, game.frame()), Frames{});

    // Again with the meaning box already closed: only the blanks are drawn again.
    clear_card();
    EXPECT_EQ(window_count, 1);
    EXPECT_EQ(frame_differences(expected, game.frame()), Frames{});
  });
}

INSTANTIATE_TEST_SUITE_P(BothModes, LetterCardTest, testing::Values(pc::AdapterKind::vga, pc::AdapterKind::cga),
                         [](const testing::TestParamInfo<pc::AdapterKind>& param) {
                           return param.param == pc::AdapterKind::vga ? std::string("SixteenColours") : std::string("TwoColours");
                         });

TEST(LetterCard, ANumberThatIsNoLetterChangesNothing) {
  GameMachine game;
  game.run([&] {
    adapter_code = setup_video();
    load_shipped_resources();
    fill_screen_with_pattern(3);
    const pc::Frame before = game.frame();
    for (int16_t n : std::initializer_list<int16_t>{-1, 26, 255}) {
      show_card_flag(n);
      reveal_card(n, color_white);
    }
    EXPECT_EQ(flag_box, -1);
    EXPECT_EQ(caption_box, -1);
    EXPECT_EQ(window_count, 0);
    EXPECT_TRUE(game.host.played.empty());
    EXPECT_EQ(frame_differences(before, game.frame()), Frames{});
  });
}

TEST(LetterCard, LeavesTheMousePointerShown) {
  GameMachine game;
  game.run([&] {
    adapter_code = setup_video();
    load_shipped_resources();
    start_mouse();
    show_mouse(1);
    show_card_flag(7);
    reveal_card(7, color_light_red);
    EXPECT_TRUE(game.machine.mouse().pointer_visible());
    clear_card();
    EXPECT_TRUE(game.machine.mouse().pointer_visible());
  });
}

}  // namespace
}  // namespace game_test
