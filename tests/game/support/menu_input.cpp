// Scheduled clicks, frame captures and the inked cells of a text row.
#include "support/menu_input.h"

#include <cstring>

#include "services/mouse.h"

namespace game_test {

// Prepares timed input and measures text on captured screens. press, click and pointer_to return
// functions that touch no host until they are given one with a time, so a test can choose its
// inputs before their times. inked_cells reads a column range from pixels and cells_of_text works
// it out from a string, so the two can be compared directly.
void schedule_click(ScriptedHost& host, uint64_t at_us, uint16_t button) {
  host.at_us(at_us, mouse_button(button, true));
  host.at_us(at_us + 30 * ms_us, mouse_button(button, false));
}

Input press(const char* key_name) {
  // The pointer is captured, not the text, so the name must outlive the Input; a string literal
  // does.
  return [key_name](ScriptedHost& host, uint64_t at_us) { host.at_us(at_us, type_key(key_name)); };
}

Input click(uint16_t button) {
  return [button](ScriptedHost& host, uint64_t at_us) { schedule_click(host, at_us, button); };
}

Input pointer_to(int x, int y) {
  return [x, y](ScriptedHost& host, uint64_t at_us) { host.at_us(at_us, move_mouse(x, y)); };
}

ScriptedHost::Action capture_frame(std::vector<pc::Frame>& into) {
  // The vector is held by reference and must still exist when the action runs.
  return [&into](pc::Machine& m) {
    into.emplace_back();
    m.adapter().render(into.back());
  };
}

InkedCells inked_cells(const pc::Frame& frame, int row, int first_column, int last_column, uint8_t background) {
  InkedCells cells;
  for (int column = first_column; column <= last_column; ++column) {
    bool inked = false;
    // Cells are 8 by 8 pixels: row 3, column 5 covers y 24 to 31 and x 40 to 47.
    for (int y = 8 * row; y < 8 * row + 8 && !inked; ++y) {
      for (int x = 8 * column; x < 8 * column + 8 && !inked; ++x) inked = pixel(frame, x, y) != background;
    }
    if (!inked) continue;
    if (cells.first < 0) cells.first = column;
    cells.last = column;
  }
  return cells;
}

InkedCells cells_of_text(const char* text, int column) {
  InkedCells cells;
  const int length = static_cast<int>(std::strlen(text));
  for (int i = 0; i < length; ++i) {
    // Inner spaces do not split the range: "  AB C" from column 10 gives 12 and 15.
    if (text[i] == ' ') continue;
    if (cells.first < 0) cells.first = column + i;
    cells.last = column + i;
  }
  return cells;
}

}  // namespace game_test
