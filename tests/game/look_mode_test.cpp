// Look mode: the cycle through the alphabet, the time of a flag and of its reveal, the pace keys
// and their limits, the set-up on entry and the first pass after start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/graphics/video_setup.h"
#include "game/graphics/windows.h"
#include "game/modes/look_mode.h"
#include "game/game_state.h"
#include "game/shell/status_bar.h"
#include "support/game_machine.h"
#include "support/screen_text_and_tones.h"
#include "support/shipped_resources.h"

namespace game_test {
namespace {

// The state the entry leaves for the first pass: the play area cleared, Look on screen.
void look_set_up() {
  adapter_code = setup_video();
  load_shipped_resources();
  large_margin = 10;
  voice_on = 0;   // the spoken names take long and sound through the speaker
  reset_look_mode();
  clear_play_area();
  play_mode = 0;
  drawn_mode = 0;
}

// What one flag looked like from the passes.
struct FlagRun {
  char letter = 0;
  int passes = 0;          // passes from its first to its last
  int reveal_step = -1;    // mode_step of the pass that revealed it
  int16_t period = 0;
};

// Runs passes with no key until `flags` flags have run their full time; a flag already on show
// counts as the first, from this pass on.
std::vector<FlagRun> run_flags(int flags) {
  std::vector<FlagRun> runs;
  while (true) {
    const int16_t step = mode_step;
    if (step == 0 || runs.empty()) {
      if (static_cast<int>(runs.size()) == flags) break;
      runs.push_back({});
      runs.back().period = look_flag_period;
    }
    look_tick(255);
    FlagRun& run = runs.back();
    if (step == 0) {
      run.letter = letter_text[0];
      run.period = look_flag_period;
      EXPECT_EQ(caption_box, -1) << "the meaning box is closed at a new flag";
      EXPECT_EQ(flag_box, 1) << "the flag box stays open from flag to flag";
    }
    if (look_revealed == 1 && run.reveal_step < 0) {
      run.reveal_step = step;
      EXPECT_NE(caption_box, -1) << "the meaning box opens at the reveal";
    }
    ++run.passes;
  }
  return runs;
}

TEST(LookMode, EachLetterOncePerCycleAtItsPace) {
  for (const int16_t period : {int16_t{60}, int16_t{20}, int16_t{250}}) {
    GameMachine game;
    std::vector<FlagRun> runs;
    game.run([&] {
      look_set_up();
      look_period = period;
      runs = run_flags(period == 250 ? 27 : 52);
    });
    for (size_t cycle = 0; cycle + 26 <= runs.size(); cycle += 26) {
      std::string letters;
      for (size_t i = cycle; i < cycle + 26; ++i) letters.push_back(runs[i].letter);
      std::sort(letters.begin(), letters.end());
      EXPECT_EQ(letters, "ABCDEFGHIJKLMNOPQRSTUVWXYZ") << "period " << period << ", cycle " << cycle / 26;
    }
    for (const FlagRun& r : runs) {
      EXPECT_EQ(r.period, period);
      EXPECT_EQ(r.passes, period + 2) << "mode_step runs from 0 to the period + 1";
      EXPECT_EQ(r.reveal_step, period / 2);
    }
  }
}

TEST(LookMode, EveryPassWaitsFourHundredths) {
  GameMachine game;
  game.run([&] {
    look_set_up();
    (void)run_flags(1);   // the first flag and its reveal draw; later passes only wait
    const uint64_t start = game.host.now_us();
    look_tick(255);
    look_tick(255);
    const uint64_t two_passes = game.host.now_us() - start;
    EXPECT_GE(two_passes, 80000u);
    EXPECT_LT(two_passes, 90000u);
  });
}

TEST(LookMode, PaceKeysAndTheirLimits) {
  struct Case {
    std::string keys;
    int16_t period;
    size_t tones;
  };
  const Case cases[] = {
      {"++++", 20, 0},
      {"+++++", 20, 1},
      {"====", 20, 0},
      {"+=+=+=", 20, 2},
      {std::string(19, '-'), 250, 0},
      {std::string(20, '-'), 250, 1},
      {std::string(21, '_'), 250, 2},
      {"+-_=", 60, 0},
      {std::string("AZ \r\x1b") + std::string(1, '\0') + "\xff" + "0;[", 60, 0},
  };
  for (const Case& c : cases) {
    GameMachine game;
    game.run([&] {
      look_set_up();
      for (const char k : c.keys) look_tick(static_cast<uint8_t>(k));
      EXPECT_EQ(look_period, c.period) << c.keys;
    });
    const std::vector<std::pair<uint32_t, uint64_t>> limit_tones(c.tones, tone_of(150, 5));
    EXPECT_EQ(tones_sounded(game.host), limit_tones) << c.keys;
  }
}

TEST(LookMode, APaceChangeWaitsForTheNextFlag) {
  GameMachine game;
  game.run([&] {
    look_set_up();
    for (int i = 0; i < 5; ++i) look_tick(255);
    look_tick('+');
    EXPECT_EQ(look_period, 50);
    EXPECT_EQ(look_flag_period, 60);
    std::vector<FlagRun> runs = run_flags(2);
    EXPECT_EQ(runs[0].passes, 62 - 6);
    EXPECT_EQ(runs[0].reveal_step, 30) << "the reveal point of the flag on show does not move";
    EXPECT_EQ(runs[1].passes, 52);
    EXPECT_EQ(runs[1].reveal_step, 25);
  });
}

TEST(LookMode, TheFirstPassDrawsTheTitleAndTheFirstFlag) {
  GameMachine game;
  game.run([&] {
    look_set_up();
    const pc::Frame before = game.frame();
    look_tick(255);
    const pc::Frame after = game.frame();
    EXPECT_EQ(look_title_pending, 0);
    EXPECT_NE(flag_box, -1);
    EXPECT_EQ(mode_step, 1);
    bool title_drawn = false;
    for (int x = 136; x < 504 && !title_drawn; ++x) title_drawn = pixel(after, x, 186) != pixel(before, x, 186);
    EXPECT_TRUE(title_drawn) << "LOOK, LISTEN, and LEARN at (136, 180)";
    EXPECT_EQ(std::count(letter_used.begin(), letter_used.end(), 1), 1);
  });
}

TEST(LookMode, EntryFromAnotherModeSetsTheScreenUpAfresh) {
  GameMachine game;
  pc::Frame fresh;
  game.run([&] {
    look_set_up();
    look_tick(255);
    fresh = game.frame();
  });
  const char first_letter = letter_text[0];

  GameMachine again;
  again.run([&] {
    look_set_up();
    look_title_pending = 0;   // start-up is long past
    look_period = 30;         // chosen earlier; kept
    play_mode = 0;
    drawn_mode = 1;           // the Type screen is up
    fill_screen_with_pattern(11);
    flag_box = open_window(282, 66, 357, 104, color_black, color_light_cyan);
    caption_box = open_window(100, 146, 540, 165, color_black, color_light_blue);
    letter_used.fill(1);
    no_space_prompt = 0;
    mode_step = 17;
    draw_status_bar();
    look_tick(255);
    EXPECT_EQ(drawn_mode, 0);
    EXPECT_EQ(window_count, 1) << "only the new flag box is open";
    EXPECT_EQ(flag_box, 1);
    EXPECT_EQ(caption_box, -1);
    EXPECT_EQ(no_space_prompt, 1);
    EXPECT_EQ(mode_step, 1);
    EXPECT_EQ(look_flag_period, 30);
    EXPECT_EQ(std::count(letter_used.begin(), letter_used.end(), 1), 1) << "a new cycle";
    // The same random sequence picks the same first letter, so below the status bar the screen is
    // what the first pass of the game shows.
    ASSERT_EQ(letter_text[0], first_letter);
    const pc::Frame now = again.frame();
    for (int y = 10; y < 200; ++y) {
      for (int x = 0; x < 640; ++x) ASSERT_EQ(pixel(now, x, y), pixel(fresh, x, y)) << x << "," << y;
    }
  });
}

}  // namespace
}  // namespace game_test
