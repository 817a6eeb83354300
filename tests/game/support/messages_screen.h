// Helpers of the Messages mode tests: a message file put straight into message_buf, the mode
// entered, keys typed, and the Messages screen read back independently of the mode's drawing —
// the slot frames, the flags in their slots, the typed line and the edges of a window.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "pc/video/adapter.h"

namespace game_test {

// Inside a body: `bytes` in message_buf as a file's bytes after the text-mode read, made current.
void load_file(const std::string& bytes);

// Inside a body: what the file-selection window does after a successful load of `bytes`.
void load_file_as_f2_does(const std::string& bytes);

// Inside a body: the play screen, the file loaded, and the first pass of the Messages mode.
void enter_messages_mode(const std::string& file);

// Inside a body: one pass of the mode for each character of `keys`.
void type_text(const std::string& keys);

// The slots (0 to 44) whose whole two-pixel frame shows in light green.
std::set<int> framed_slots(const pc::Frame& f);

// The flags shown in the 45 slots, each cell the rectangle inside the slot's frame.
using Cells = std::vector<std::vector<uint8_t>>;
Cells flag_cells(const pc::Frame& f);

// The cells of a text as the flag pictures drawn straight at their slots show them: letters
// from slot 0 on, a space an empty slot, anything else no slot. Made on a machine of its own,
// so call it outside the body of a run (a run inside a run would reset the game's globals).
Cells expected_cells(const std::string& text);

// Expects the frame's slots to show `expected`, slot by slot.
void expect_flags_of(const pc::Frame& f, const Cells& expected);

// The typed line (text row 23), and the line showing `typed` in yellow from column 2, made on a
// machine of its own (outside a body).
std::vector<uint8_t> typed_line(const pc::Frame& f);
std::vector<uint8_t> typed_line_showing(const std::string& typed);

// Expects a window from (x1, y1) to (x2, y2) with the frame colour `light` and its dark shade,
// judged by where the bevel's colours begin and end.
void expect_window_at(const pc::Frame& f, int x1, int y1, int x2, int y2, uint8_t light, uint8_t dark);

}  // namespace game_test
