// Type mode: the set-up on entry with its title and no card, a typed letter showing its whole
// card in one pass (lower case as capitals, through the main loop), the same letter again, and
// the low tone for keys that are no letters, which leaves the screen as it was.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "game/graphics/large_letters.h"
#include "game/graphics/windows.h"
#include "game/main_loop.h"
#include "game/modes/letter_card.h"
#include "game/modes/type_mode.h"
#include "game/game_state.h"
#include "game/shell/status_bar.h"
#include "game/sound/speech.h"
#include "support/game_machine.h"
#include "support/play_screen.h"

namespace game_test {
namespace {

using Frames = std::vector<std::string>;

void enter_type_mode() {
  set_up_play_screen();
  play_mode = type_play_mode;
  drawn_mode = 0;
}

void title_only_screen() {
  set_up_play_screen();
  char title[] = "TYPE LETTERS A-Z AND WATCH FLAGS";
  cursor_x = 64;
  cursor_y = 180;
  print_large(title, color_white);
}

TEST(TypeMode, EntryClosesTheCardLeftOpenAndShowsOnlyTheTitle) {
  GameMachine expected;
  expected.run(title_only_screen);
  GameMachine game;
  game.run([&] {
    enter_type_mode();
    show_card_flag(3);        // the card another mode left open
    reveal_card(3, color_white);
    no_space_prompt = 0;
    type_tick(255);
    EXPECT_EQ(drawn_mode, type_play_mode);
    EXPECT_EQ(flag_box, -1);
    EXPECT_EQ(caption_box, -1);
    EXPECT_EQ(window_count, 0);
    EXPECT_EQ(no_space_prompt, 1);
  });
  EXPECT_EQ(frame_differences(expected.frame(), game.frame()), Frames{});
}

TEST(TypeMode, ALetterShowsItsWholeCardInThePassThatReadsIt) {
  // Lower case arrives as capitals through the main loop; the card is that of the capital.
  for (const char* key : {"b", "B", "q", "Z"}) {
    SCOPED_TRACE(key);
    const int16_t n = static_cast<int16_t>(std::toupper(key[0]) - 'A');
    GameMachine expected;
    expected.run([&] {
      title_only_screen();
      show_card_flag(n);
      clear_card();
      reveal_card(n, color_light_gray);
    });
    GameMachine game;
    game.run([&] {
      enter_type_mode();
      key_code = 255;
      main_loop_pass();
      const size_t spoken = game.host.played.size();
      press_key_now(game, key);
      main_loop_pass();
      EXPECT_EQ(flag_box, 1);
      EXPECT_EQ(caption_box, 2);
      EXPECT_EQ(window_count, 2);
      EXPECT_EQ(letter_text[0], 'A' + n);
      ASSERT_EQ(game.host.played.size(), spoken + 1);
      EXPECT_EQ(game.host.played.back().samples.size(), speech_lengths[static_cast<size_t>(n + 3)]);
    });
    EXPECT_EQ(frame_differences(expected.frame(), game.frame()), Frames{});
  }
}

TEST(TypeMode, TheSameLetterAgainRedrawsTheCardAndSpeaksAgain) {
  GameMachine game;
  game.run([&] {
    enter_type_mode();
    type_tick('M');
    const pc::Frame once = game.frame();
    const size_t spoken = game.host.played.size();
    type_tick('M');
    EXPECT_EQ(game.host.played.size(), spoken + 1);
    EXPECT_EQ(window_count, 2);
    EXPECT_EQ(frame_differences(once, game.frame()), Frames{});
  });
}

TEST(TypeMode, AKeyThatIsNoLetterSoundsTheLowToneAndChangesNothing) {
  for (uint8_t key : {uint8_t{'5'}, uint8_t{' '}, uint8_t{'+'}, uint8_t{'-'}, uint8_t{'['}, uint8_t{'@'}, uint8_t{13}, uint8_t{0}}) {
    SCOPED_TRACE(key);
    GameMachine game;
    game.run([&] {
      enter_type_mode();
      type_tick('C');
      const pc::Frame before = game.frame();
      const size_t events = game.host.speaker_events.size();
      const size_t spoken = game.host.played.size();
      type_tick(key);
      EXPECT_EQ(heard_tones(game.host, events), (std::vector<Heard>{{50, 10}}));
      EXPECT_EQ(game.host.played.size(), spoken);
      EXPECT_EQ(frame_differences(before, game.frame()), Frames{});
    });
  }
}

TEST(TypeMode, NoKeyDoesNothing) {
  GameMachine game;
  game.run([&] {
    enter_type_mode();
    type_tick(255);
    const pc::Frame before = game.frame();
    const size_t events = game.host.speaker_events.size();
    for (int i = 0; i < 10; ++i) type_tick(255);
    EXPECT_EQ(game.host.speaker_events.size(), events);
    EXPECT_EQ(frame_differences(before, game.frame()), Frames{});
  });
}

}  // namespace
}  // namespace game_test
