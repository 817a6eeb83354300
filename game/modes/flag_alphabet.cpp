// The flag alphabet's two text tables and the random pick of a letter not yet shown.
#include "game/modes/flag_alphabet.h"

#include <algorithm>
#include <cstddef>

#include "game/game_state.h"
#include "game/sound/random_numbers.h"

// The position is the letter index, so the order must stay A to Z. reveal_card copies at most
// eight characters, which NOVEMBER fills exactly.
const std::array<const char*, letter_count> flag_names{
    "ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO", "FOXTROT", "GOLF", "HOTEL", "INDIA",
    "JULIETT", "KILO", "LIMA", "MIKE", "NOVEMBER", "OSCAR", "PAPA", "QUEBEC", "ROMEO",
    "SIERRA", "TANGO", "UNIFORM", "VICTOR", "WHISKY", "X-RAY", "YANKEE", "ZULU",
};

// Same order as flag_names. reveal_card sizes its box from the text: Q's 41 characters start at
// column 40 - 20 = 20, giving a box from x 151 to 499.
const std::array<const char*, letter_count> flag_meanings{
    "Diver is down - Keep clear of me",
    "I am carrying dangerous goods",
    "YES - Affirmative",
    "I am maneuvering with difficulty",
    "I am altering my course to starboard",
    "I am disabled - Communicate with me",
    "I require a Pilot",
    "I have a Pilot on board",
    "I am altering my course to port",
    "I am on fire with dangerous cargo",
    "I wish to communicate with you",
    "Stop your vessel instantly",
    "My vessel is stopped",
    "NO - Negative",
    "Man overboard",
    "All aboard - vessel ready to leave",
    "My vessel is healthy, I request clearance",
    "No signal",
    "My engines are going astern",
    "I am engaged in pair trawling",
    "You are running into danger",
    "I require assistance",
    "I require medical assistance",
    "Stop your action - watch my signal",
    "I am dragging my anchor",
    "I require a tug",
};

int16_t pick_unshown_letter() {
  constexpr int16_t last_letter = letter_count - 1;
  const bool any_left = std::find(letter_used.begin(), letter_used.end(), uint8_t{0}) != letter_used.end();
  // Without this exit the loop below would never end once every byte is set.
  if (!any_left) return random_upto(last_letter);
  int16_t n = 0;
  // Used letters are drawn again instead of moving on to the next free one, which would favour
  // letters that follow a used run. The fewer letters are left, the more draws it takes.
  do {
    n = random_upto(last_letter);
  } while (letter_used[static_cast<std::size_t>(n)] != 0);
  // The mark keeps later calls from returning this letter while another is still unused.
  letter_used[static_cast<std::size_t>(n)] = 1;
  return n;
}
