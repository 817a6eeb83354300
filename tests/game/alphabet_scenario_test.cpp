// Whole screens of the shipped pictures and glyphs, compared with reviewed golden images in both
// graphics modes: the alphabet as one flag word, every large-letter glyph and the eight tints,
// and the letter card of the longest meaning.
//
// Each run writes its snapshots to <build>/tests/game/snapshots/. After a deliberate change, look
// at them and run with SUITE_UPDATE_GOLDEN=1 to make them the new golden images.
//
// The comparison needs the headless PNG writer and libpng: the build links them into game_tests
// and defines GAME_TESTS_WITH_PNG. Without them the scenario reports itself skipped.
#include <gtest/gtest.h>

#ifndef GAME_TESTS_WITH_PNG

TEST(AlphabetScenario, NeedsThePngWriterLinked) {
  GTEST_SKIP() << "game_tests is built without host_headless and libpng (GAME_TESTS_WITH_PNG)";
}

#else

#include <functional>
#include <ostream>
#include <string>

#include "game/graphics/flag_shapes.h"
#include "game/graphics/large_letters.h"
#include "game/graphics/video_setup.h"
#include "game/modes/letter_card.h"
#include "game/game_state.h"
#include "support/game_machine.h"
#include "support/golden_images.h"
#include "support/shipped_resources.h"

namespace game_test {
namespace {

// The alphabet as one flag word in three rows; below it every glyph of the alpha data in white
// on two lines, and a word in each of the eight tints.
void draw_alphabet_screen() {
  flags_x = 20;
  flags_y = 4;
  draw_flag_word("ABCDEFGHIJKLMNOPQRSTUVWXYZ");

  std::string glyphs;
  for (int c = 32; c <= 91; ++c) glyphs.push_back(static_cast<char>(c));
  cursor_x = 10;
  cursor_y = 106;
  print_large(glyphs.data(), color_white);

  for (int16_t tint = 0; tint < 8; ++tint) {
    char word[] = "FLAG";
    cursor_x = static_cast<int16_t>(10 + 78 * tint);
    cursor_y = 150;
    print_large(word, tint);
  }
}

// The card of Q, whose meaning is the longest.
void draw_card_screen() {
  show_card_flag('Q' - 'A');
  reveal_card('Q' - 'A', color_light_green);
}

struct Scenario {
  const char* name;
  pc::AdapterKind adapter;
  void (*draw)();
};

const Scenario scenarios[] = {
    {"alphabet_sixteen_colours", pc::AdapterKind::vga, draw_alphabet_screen},
    {"alphabet_two_colours", pc::AdapterKind::cga, draw_alphabet_screen},
    {"card_sixteen_colours", pc::AdapterKind::vga, draw_card_screen},
    {"card_two_colours", pc::AdapterKind::cga, draw_card_screen},
};

void PrintTo(const Scenario& scenario, std::ostream* os) { *os << scenario.name; }

class AlphabetScenario : public testing::TestWithParam<Scenario> {};

TEST_P(AlphabetScenario, LooksAsReviewed) {
  GameMachine game({GetParam().adapter, true});
  game.run([&] {
    adapter_code = setup_video();
    load_shipped_resources();
    large_margin = 10;
    GetParam().draw();
  });
  expect_golden_frame(game.frame(), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(ShippedData, AlphabetScenario, testing::ValuesIn(scenarios),
                         [](const testing::TestParamInfo<Scenario>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace game_test

#endif  // GAME_TESTS_WITH_PNG
