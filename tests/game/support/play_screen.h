// Helpers for the tests of the Type, Speed test and Messages modes: a play screen set up as the
// game's start-up leaves it, the tones the speaker sounded, and keys and clicks given at once.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "support/game_machine.h"

namespace game_test {

constexpr uint64_t us_per_ms = 1000;
constexpr uint64_t us_per_second = 1000000;

// Inside a body: the video mode and colours, the shipped pictures, glyphs and speech, the
// large-letter margin, the mouse (when the machine has one), the status bar and the framed play
// area, as start-up and the entry leave them.
void set_up_play_screen();

// A tone as the game asked for it: the frequency (from channel 2's count) and the duration in
// 10 ms units.
struct Heard {
  int16_t freq_hz;
  uint16_t duration;
  bool operator==(const Heard&) const = default;
};
std::vector<Heard> heard_tones(const ScriptedHost& host, size_t from_event = 0);
std::string describe(const std::vector<Heard>& tones);

// Inside a body: a key pressed and released now (by its script name: "a", "A", "space", "5",
// "enter", "up"...), to be read by the next keyboard poll.
void press_key_now(GameMachine& game, const std::string& name);

// Inside a body: a left click at (x, y), the button going down now and up 30 ms later.
void click_now(GameMachine& game, int x, int y);

// The colour indices found in a rectangle of a frame (inclusive), sorted, without repeats.
std::vector<uint8_t> colours_in(const pc::Frame& frame, int x1, int y1, int x2, int y2);

// The pixels of a rectangle of a frame (inclusive), row by row.
std::vector<uint8_t> pixels_of(const pc::Frame& frame, int x1, int y1, int x2, int y2);

// From now on, every period_us of machine time: step(machine), until it answers false. The step
// runs inside the program's polls and waits, so it may read the game's globals like a player
// watching the screen.
void repeat_every(ScriptedHost& host, uint64_t period_us, std::function<bool(pc::Machine&)> step);

// The inputs of a player who leaves the title screen with SPACE as soon as the game waits there,
// and then picks item `mode` (0 Look to 3 Messages) of the mode menu: F4, cursor down, Enter.
// `then` runs once the chosen mode's screen is up.
void choose_mode_after_title(ScriptedHost& host, int mode, std::function<void(pc::Machine&)> then);

}  // namespace game_test
