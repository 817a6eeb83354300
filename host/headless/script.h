// The headless host's input script: one command a line, '#' starts a comment, names are
// case-insensitive. Parsing is separate from running so that a bad script is refused before
// the program starts.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host::headless {

enum class CommandKind {
  key,       // press and release each key of `words`
  type,      // the characters of `text` as keys
  hold,      // press words[0] and keep it down
  release,   // let words[0] go
  numlock,   // value: 1 on, 0 off
  wait,      // value: milliseconds
  mouse,     // put the pointer at (x, y)
  move,      // move by (x, y) mickeys
  press,     // button (1 left, 2 right) down
  unpress,   // button up (the script's "release left|right")
  click,     // optional position, press, 50 ms, release
  snap,      // text: file name without extension
  mark,      // text: written into the trace
};

// The ranges of the scripts' numbers: a wait of up to a day; pointer positions in the mouse
// driver's coordinates (see pc::MouseDriver); moves of up to pc::MouseDriver::max_move_mickeys.
constexpr int64_t max_wait_ms = 86'400'000;
// A snapshot's name, so that NAME.png and the file it is written in beside it fit a file name.
constexpr size_t max_snap_name_bytes = 200;

struct Command {
  CommandKind kind;
  int line = 0;
  std::vector<std::string> words;
  std::string text;
  int64_t value = 0;
  int x = 0;
  int y = 0;
  bool has_position = false;
};

// Parses a whole script: a function of its text only. A UTF-8 byte-order mark at its start is
// passed over. On an error (an unknown word, a number out of its range, a control character in a
// line, `type` text with a character no key gives) returns nullopt and sets `error` to "line N: ...".
std::optional<std::vector<Command>> parse_script(const std::string& script, std::string& error);

}  // namespace host::headless
