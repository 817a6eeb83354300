// Input and screen captures for the tests of the help pages and the function-key menus: clicks
// and pointer moves scheduled at machine times, and frames taken while a window waits.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "pc/video/adapter.h"
#include "support/game_machine.h"

namespace game_test {

constexpr uint64_t ms_us = 1000;

// Presses the button at `at_us` and lets it go 30 ms later.
void schedule_click(ScriptedHost& host, uint64_t at_us, uint16_t button);

// One input of a window's test, put on the host's schedule at a machine time.
using Input = std::function<void(ScriptedHost&, uint64_t at_us)>;
Input press(const char* key_name);      // press and release the key
Input click(uint16_t button);           // press the button and let it go 30 ms later
Input pointer_to(int x, int y);         // move the mouse pointer there

// Takes the picture as the adapter shows it (without the pointer) when the action runs.
ScriptedHost::Action capture_frame(std::vector<pc::Frame>& into);

// The cells of text row `row` between columns first_column and last_column that hold pixels
// other than `background`, as the first and last such column; {-1, -1} when there are none.
struct InkedCells {
  int first = -1;
  int last = -1;
  bool operator==(const InkedCells&) const = default;
};
InkedCells inked_cells(const pc::Frame& frame, int row, int first_column, int last_column, uint8_t background);

// The cells a line of text printed from `column` inks: from its first to its last character
// that is not a space.
InkedCells cells_of_text(const char* text, int column);

}  // namespace game_test
