// The flag alphabet: the tables line up with the letters and keep within the card's room, and
// the random pick returns only unshown letters, marks them, and treats them alike.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "game/modes/flag_alphabet.h"
#include "game/game_state.h"
#include "game/sound/random_numbers.h"

namespace game_test {
namespace {

// The tables are indexed by letter number, 0 for A to 25 for Z, so an entry inserted or lost would
// shift all that follow. The first-letter check catches this: entry 13 must begin with 'A' + 13,
// which is N.
TEST(FlagTables, NamesStartWithTheirLetterAndFitTheNameLine) {
  for (int16_t n = 0; n < letter_count; ++n) {
    const std::string name = flag_names[static_cast<size_t>(n)];
    SCOPED_TRACE(name);
    EXPECT_EQ(name[0], 'A' + n);
    EXPECT_GE(name.size(), 4u);
    EXPECT_LE(name.size(), 8u);  // the nine-cell blank of the card covers every name
    // The hyphen is allowed for X-RAY.
    for (char c : name) EXPECT_TRUE((c >= 'A' && c <= 'Z') || c == '-');
  }
  EXPECT_STREQ(flag_names[13], "NOVEMBER");
  EXPECT_STREQ(flag_names[23], "X-RAY");
  EXPECT_STREQ(flag_names[25], "ZULU");
}

// Finds the longest meaning by a running maximum. The comparison is strict, so of two equally long
// texts the earlier would be kept. Q, number 16, must come out with 41 characters; a longer text
// added elsewhere fails here.
TEST(FlagTables, MeaningsFitTheCardAndQIsTheLongest) {
  size_t longest = 0;
  int16_t longest_at = -1;
  for (int16_t n = 0; n < letter_count; ++n) {
    const size_t length = std::strlen(flag_meanings[static_cast<size_t>(n)]);
    EXPECT_GT(length, 0u);
    if (length > longest) {
      longest = length;
      longest_at = n;
    }
  }
  EXPECT_EQ(longest, 41u);
  EXPECT_EQ(longest_at, 'Q' - 'A');
  EXPECT_STREQ(flag_meanings[0], "Diver is down - Keep clear of me");
  EXPECT_STREQ(flag_meanings[1], "I am carrying dangerous goods");
  EXPECT_STREQ(flag_meanings[16], "My vessel is healthy, I request clearance");
  EXPECT_STREQ(flag_meanings[17], "No signal");
  EXPECT_STREQ(flag_meanings[25], "I require a tug");
}

// Letter numbers start at 0, but pictures for letters start at 1 and recordings at 3, so Z, number
// 25, has picture 26 and recording 28.
TEST(FlagTables, LettersMapToTheirPictureAndRecording) {
  EXPECT_EQ(letter_shape(0), 1);
  EXPECT_EQ(letter_shape(25), 26);
  EXPECT_EQ(letter_recording(0), 3);
  EXPECT_EQ(letter_recording(25), 28);
}

// With a single letter free there is just one right answer, whatever the random numbers give. Each
// of the 26 positions is tried, with a different seed each time.
TEST(PickUnshownLetter, WithOneLetterLeftReturnsItAndMarksIt) {
  for (int16_t left = 0; left < letter_count; ++left) {
    SCOPED_TRACE(testing::Message() << "left " << left);
    reset_game_state();
    seed_random(static_cast<uint16_t>(1234 + left));
    // Filled after the reset, so the flags are as the test needs them whatever the reset leaves.
    letter_used.fill(1);
    letter_used[static_cast<size_t>(left)] = 0;
    EXPECT_EQ(pick_unshown_letter(), left);
    EXPECT_EQ(letter_used[static_cast<size_t>(left)], 1);
  }
}

// Relies on reset_game_state leaving every letter unshown. Twenty-six picks must then use up the
// alphabet with no repeat.
TEST(PickUnshownLetter, ACycleShowsEveryLetterOnce) {
  for (uint16_t seed : std::initializer_list<uint16_t>{1, 2, 77, 65535}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    reset_game_state();
    seed_random(seed);
    std::array<int, 26> seen{};
    for (int i = 0; i < letter_count; ++i) {
      const int16_t n = pick_unshown_letter();
      // Fatal checks, because n is the index into the 26 counters just below.
      ASSERT_GE(n, 0);
      ASSERT_LT(n, letter_count);
      ++seen[static_cast<size_t>(n)];
    }
    for (int count : seen) EXPECT_EQ(count, 1);
    for (uint8_t used : letter_used) EXPECT_EQ(used, 1);
  }
}

// All letters are made unshown before each pick, so every trial chooses among 26. The seed is
// fixed and set once, outside the loop: the result is repeatable, yet the trials use successive
// random numbers.
TEST(PickUnshownLetter, TreatsTheUnshownLettersAlike) {
  reset_game_state();
  seed_random(99);
  std::array<int, 26> first{};
  constexpr int trials = 2600;
  for (int i = 0; i < trials; ++i) {
    letter_used.fill(0);
    ++first[static_cast<size_t>(pick_unshown_letter())];
  }
  for (int count : first) {
    // 2600 trials over 26 letters average 100 each; the limits accept 51 to 199, wide enough for
    // ordinary scatter but not for a favoured or neglected letter.
    EXPECT_GT(count, trials / 26 / 2);
    EXPECT_LT(count, trials / 26 * 2);
  }
}

// A search that simply retried until it met an unshown letter would never return here. The pick
// must still give a valid index, and no flag may be cleared on the way.
TEST(PickUnshownLetter, EndsEvenWhenEveryLetterIsShown) {
  reset_game_state();
  letter_used.fill(1);
  const int16_t n = pick_unshown_letter();
  EXPECT_GE(n, 0);
  EXPECT_LT(n, letter_count);
  for (uint8_t used : letter_used) EXPECT_EQ(used, 1);
}

}  // namespace
}  // namespace game_test
