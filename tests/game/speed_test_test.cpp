// The Speed test: the clock from the tick count with its colours and its redraw on a new second
// only, across midnight and past ten hours; 26 different flags and the congratulations after the
// last one; no judging in the pass that picks a flag; the error signal; and the congratulations
// left only by the space bar, not by a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/graphics/large_letters.h"
#include "game/graphics/primitives.h"
#include "game/graphics/windows.h"
#include "game/main_loop.h"
#include "game/modes/speed_test.h"
#include "game/game_state.h"
#include "game/sound/timing.h"
#include "support/game_machine.h"
#include "support/play_screen.h"

namespace game_test {
namespace {

// The clock's glyphs cover x 500 to 611, y 40 to 55.
constexpr int clock_x1 = 500;
constexpr int clock_y1 = 40;
constexpr int clock_x2 = 611;
constexpr int clock_y2 = 55;

void enter_speed_test() {
  set_up_play_screen();
  voice_on = 0;   // the spoken names only make the runs longer
  play_mode = speed_play_mode;
  drawn_mode = 0;
  reset_speed_test_state();
}

int32_t elapsed_shown() { return speed_last_second - speed_start; }

// The clock as large text alone would draw it, on a fresh machine.
std::vector<uint8_t> clock_as_printed(const std::string& text, uint8_t (*colour)()) {
  GameMachine reference;
  reference.run([&] {
    set_up_play_screen();
    std::string s = text;
    cursor_x = clock_x1;
    cursor_y = clock_y1;
    print_large(s.data(), colour());
  });
  return pixels_of(reference.frame(), clock_x1, clock_y1, clock_x2, clock_y2);
}

uint8_t light_green() { return color_light_green; }
uint8_t yellow() { return color_yellow; }
uint8_t light_red() { return color_light_red; }

TEST(SpeedTestClock, ShowsTheElapsedTimeInItsColourFromTheFirstPass) {
  // What the clock shows as a test runs: the time and the colour chosen for it.
  struct Case {
    int32_t elapsed_s;
    const char* text;
    uint8_t (*colour)();
  };
  const Case cases[] = {
      {0, "0:00:00", light_green}, {52, "0:00:52", light_green}, {53, "0:00:53", yellow},
      {104, "0:01:44", yellow},    {105, "0:01:45", light_red},  {106, "0:01:46", light_red},
  };
  std::map<int32_t, std::vector<uint8_t>> seen;
  GameMachine game;
  game.run([&] {
    enter_speed_test();
    speed_tick(255);
    seen[elapsed_shown()] = pixels_of(game.frame(), clock_x1, clock_y1, clock_x2, clock_y2);
    while (elapsed_shown() < 106) {
      const int32_t before = speed_last_second;
      speed_tick(255);
      if (speed_last_second != before) seen[elapsed_shown()] = pixels_of(game.frame(), clock_x1, clock_y1, clock_x2, clock_y2);
    }
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_EQ(seen.count(c.elapsed_s), 1u);
    EXPECT_EQ(seen[c.elapsed_s], clock_as_printed(c.text, c.colour));
  }
  for (int32_t s = 0; s <= 106; ++s) EXPECT_EQ(seen.count(s), 1u) << "second " << s << " never shown";
}

TEST(SpeedTestClock, IsRedrawnOnlyWhenTheSecondChanges) {
  GameMachine game;
  game.run([&] {
    enter_speed_test();
    speed_tick(255);
    // A mark over the clock stays as long as the clock is not drawn again.
    int32_t shown = speed_last_second;
    int passes_in_second = 0;
    for (int i = 0; i < 3; ++i) {
      plot_pixel(clock_x1, clock_y1, 5);
      while (speed_last_second == shown) {
        EXPECT_EQ(pixel(game.frame(), clock_x1, clock_y1), 5) << "redrawn within second " << shown;
        speed_tick(255);
        ++passes_in_second;
      }
      EXPECT_NE(pixel(game.frame(), clock_x1, clock_y1), 5) << "not redrawn at second " << speed_last_second;
      shown = speed_last_second;
    }
    EXPECT_GT(passes_in_second, 10);
  });
}

TEST(SpeedTestClock, GoesOnCountingAcrossMidnight) {
  GameMachineConfig config;
  config.power_on = pc::DateTime{1991, 6, 14, 23, 59, 50};
  GameMachine game(config);
  game.run([&] {
    enter_speed_test();
    speed_tick(255);
    const int32_t start = speed_start;
    std::vector<uint8_t> at_20s;
    while (second_of_day() >= start || second_of_day() < 10) {
      speed_tick(255);
      if (speed_last_second < start && speed_last_second + 86431 - start == 20 && at_20s.empty()) {
        at_20s = pixels_of(game.frame(), clock_x1, clock_y1, clock_x2, clock_y2);
      }
    }
    EXPECT_EQ(at_20s, clock_as_printed("0:00:20", light_green));
  });
}

TEST(SpeedTestClock, DrawsNoMoreThanItsSevenCharactersCanShow) {
  struct Case {
    int32_t elapsed_s;
    const char* text;
  };
  for (const Case& c : {Case{3599, "0:59:59"}, Case{35999, "9:59:59"}, Case{36000, "9:59:59"}, Case{200000, "9:59:59"}, Case{-5, "0:00:00"}}) {
    SCOPED_TRACE(c.elapsed_s);
    GameMachine game;
    game.run([&] {
      set_up_play_screen();
      draw_elapsed_time(c.elapsed_s, color_light_red);
      EXPECT_EQ(cursor_x, 612);
    });
    EXPECT_EQ(pixels_of(game.frame(), clock_x1, clock_y1, clock_x2, clock_y2), clock_as_printed(c.text, light_red));
  }
}

TEST(SpeedTestClock, StartsFromTheFirstPassEvenAtMidnight) {
  GameMachineConfig config;
  config.power_on = pc::DateTime{1991, 6, 14, 0, 0, 0};
  GameMachine game(config);
  game.run([&] {
    enter_speed_test();
    ASSERT_EQ(second_of_day(), 0);
    speed_tick(255);
    EXPECT_EQ(speed_last_second, 0);
  });
  EXPECT_EQ(pixels_of(game.frame(), clock_x1, clock_y1, clock_x2, clock_y2), clock_as_printed("0:00:00", light_green));
}

TEST(SpeedTestClock, SecondOfTheDayIsTicksTimesTenOver182) {
  // The machine starts its tick count at the power-on time, rounded up to a whole tick.
  auto ticks_at = [](int64_t s) { return (s * 1573040 + 86399) / 86400; };
  struct Case {
    pc::DateTime power_on;
    int64_t seconds_since_midnight;
  };
  for (const Case& c : {Case{{1991, 6, 14, 0, 0, 0}, 0}, Case{{1991, 6, 14, 9, 30, 0}, 34200},
                        Case{{1991, 6, 14, 23, 59, 59}, 86399}}) {
    GameMachine game({pc::AdapterKind::vga, true, c.power_on});
    game.run([&] { EXPECT_EQ(second_of_day(), ticks_at(c.seconds_since_midnight) * 10 / 182); });
  }
}

// Passes until a flag is on show; returns its letter.
uint8_t flag_on_show() {
  for (int i = 0; i < 5 && mode_step != 1; ++i) speed_tick(255);
  EXPECT_EQ(mode_step, 1);
  return static_cast<uint8_t>(current_letter);
}

TEST(SpeedTest, ShowsAll26FlagsOnceAndThenTheCongratulations) {
  GameMachine game;
  game.run([&] {
    enter_speed_test();
    std::set<uint8_t> asked;
    for (int answer = 1; answer <= 26; ++answer) {
      const uint8_t letter = flag_on_show();
      EXPECT_TRUE(asked.insert(letter).second) << "asked twice: " << letter;
      EXPECT_EQ(flag_box, 1);
      EXPECT_EQ(congrats_shown, 0);
      EXPECT_EQ(drawn_mode, speed_play_mode);
      speed_tick(letter);
      EXPECT_EQ(mode_step, 0);
      EXPECT_NE(caption_box, -1);   // the card is revealed
    }
    EXPECT_EQ(asked.size(), 26u);
    EXPECT_EQ(congrats_shown, 1);
    EXPECT_EQ(drawn_mode, congrats_drawn_mode);
    EXPECT_EQ(window_count, 3);   // flag box, meaning box, congratulations
    EXPECT_EQ(window_x[3], 192);
    EXPECT_EQ(window_y[3], 37);
    // No 27th flag: the screen stays as it is, clock included.
    const pc::Frame done = game.frame();
    const int16_t last = current_letter;
    game.host.advance_us(5 * us_per_second);
    for (int i = 0; i < 20; ++i) speed_tick(255);
    EXPECT_EQ(current_letter, last);
    EXPECT_EQ(mode_step, 0);
    EXPECT_EQ(frame_differences(done, game.frame()), std::vector<std::string>{});
  });
}

TEST(SpeedTest, TheKeyOfThePassThatPicksAFlagIsNotJudged) {
  for (uint8_t key : {uint8_t{'K'}, uint8_t{'B'}, uint8_t{'5'}, uint8_t{0}}) {
    SCOPED_TRACE(key);
    GameMachine game;
    game.run([&] {
      enter_speed_test();
      speed_tick(flag_on_show());   // one right answer; the next pass picks again
      ASSERT_EQ(mode_step, 0);
      letter_used.fill(1);
      letter_used['K' - 'A'] = 0;   // so that the next flag is K's
      const size_t events = game.host.speaker_events.size();
      speed_tick(key);
      EXPECT_EQ(current_letter, 'K');
      EXPECT_EQ(mode_step, 1);
      EXPECT_EQ(caption_box, -1);   // not revealed
      EXPECT_EQ(heard_tones(game.host, events), std::vector<Heard>{});
    });
  }
}

TEST(SpeedTest, AWrongKeySoundsTheErrorSignalAndTheFlagStays) {
  const std::vector<Heard> signal = {{100, 5}, {150, 5}, {120, 15}};
  GameMachine game;
  game.run([&] {
    enter_speed_test();
    const uint8_t letter = flag_on_show();
    const uint8_t wrong_letter = letter == 'A' ? 'B' : 'A';
    for (uint8_t key : {wrong_letter, uint8_t{'7'}, uint8_t{' '}, uint8_t{13}, uint8_t{0}}) {
      SCOPED_TRACE(key);
      const size_t events = game.host.speaker_events.size();
      speed_tick(key);
      EXPECT_EQ(heard_tones(game.host, events), signal) << describe(heard_tones(game.host, events));
      EXPECT_EQ(current_letter, letter);
      EXPECT_EQ(mode_step, 1);
      EXPECT_EQ(caption_box, -1);
    }
    const size_t events = game.host.speaker_events.size();
    speed_tick(255);
    EXPECT_EQ(heard_tones(game.host, events), std::vector<Heard>{});
  });
}

TEST(SpeedTest, ARightAnswerPausesHalfASecondWithoutRedrawingTheClock) {
  GameMachine game;
  game.run([&] {
    enter_speed_test();
    const uint8_t letter = flag_on_show();
    plot_pixel(clock_x1, clock_y1, 5);
    const int32_t shown = speed_last_second;
    const uint64_t before = game.host.now_us();
    speed_tick(letter);
    EXPECT_GE(game.host.now_us() - before, 500 * us_per_ms);
    EXPECT_EQ(speed_last_second, shown);
    EXPECT_EQ(pixel(game.frame(), clock_x1, clock_y1), 5);
  });
}

void play_to_congratulations() {
  enter_speed_test();
  for (int answer = 0; answer < 26; ++answer) speed_tick(flag_on_show());
  ASSERT_EQ(congrats_shown, 1);
}

TEST(SpeedTest, OnlyTheSpaceBarLeavesTheCongratulations) {
  GameMachine game;
  game.run([&] {
    play_to_congratulations();
    key_code = 255;
    // A click in the Messages prompt band, a click elsewhere, and keys other than SPACE.
    click_now(game, 300, 100);
    for (int i = 0; i < 50; ++i) main_loop_pass();
    click_now(game, 100, 150);
    for (int i = 0; i < 50; ++i) main_loop_pass();
    for (const char* key : {"a", "enter", "5", "up"}) {
      press_key_now(game, key);
      for (int i = 0; i < 5; ++i) main_loop_pass();
    }
    EXPECT_EQ(congrats_shown, 1);
    EXPECT_EQ(drawn_mode, congrats_drawn_mode);
    EXPECT_EQ(window_count, 3);

    press_key_now(game, "space");
    main_loop_pass();
    EXPECT_EQ(congrats_shown, 0);
    EXPECT_EQ(drawn_mode, speed_play_mode);
    EXPECT_EQ(mode_step, 1);   // the new test's first flag is up
    EXPECT_EQ(window_count, 1);
    EXPECT_EQ(std::count(letter_used.begin(), letter_used.end(), 1), 1);
    EXPECT_EQ(speed_last_second, speed_start);
  });
}

TEST(SpeedTest, AnotherModeAfterTheCongratulationsStartsANewTestOnReturn) {
  GameMachine game;
  game.run([&] {
    play_to_congratulations();
    drawn_mode = 1;   // another mode's screen has been set up meanwhile
    speed_tick(255);
    EXPECT_EQ(congrats_shown, 0);
    EXPECT_EQ(drawn_mode, speed_play_mode);
    EXPECT_EQ(mode_step, 1);
    EXPECT_EQ(window_count, 1);
  });
}

}  // namespace
}  // namespace game_test
