// The Messages mode tests' file loading, mode entry and screen read-back.
#include "support/messages_screen.h"

#include <gtest/gtest.h>

#include "game/graphics/bios_text.h"
#include "game/graphics/flag_shapes.h"
#include "game/modes/message_files.h"
#include "game/modes/messages_mode.h"
#include "game/game_state.h"
#include "services/far.h"
#include "support/game_machine.h"
#include "support/play_screen.h"

namespace game_test {

namespace {
// Loads message files into the game, feeds keys to Messages mode and reads the screen back as
// pixels. The screen is taken as 45 slots, nine across and five down, and slot_box gives their
// geometry to both the frame search and the flag reader. Expected pixels are drawn by the game's
// own routines on a second GameMachine and read through the same functions as the tested screen,
// so both sides cover the same areas.
constexpr int slot_count = 45;
constexpr uint8_t light_green = 10;

struct SlotBox {
  int x1, y1, x2, y2;
};
// Slot 10 is column 1 of row 1, which gives x 82 to 146 and y 45 to 76. Its left edge is also the
// right edge of slot 9.
SlotBox slot_box(int s) {
  const int x1 = 18 + 64 * (s % 9);
  const int y1 = 13 + 32 * (s / 9);
  return {x1, y1, x1 + 64, y1 + 31};
}

bool frame_in(const pc::Frame& f, int s, uint8_t colour) {
  const SlotBox b = slot_box(s);
  for (int x = b.x1; x <= b.x2; ++x) {
    if (pixel(f, x, b.y1) != colour || pixel(f, x, b.y2) != colour) return false;
  }
  for (int y = b.y1; y <= b.y2; ++y) {
    // The sides are two pixels wide and coincide with the neighbours' sides, so the top and bottom
    // rows tell which of two adjoining slots is framed.
    for (int x : {b.x1 - 1, b.x1, b.x2 - 1, b.x2}) {
      if (pixel(f, x, y) != colour) return false;
    }
  }
  return true;
}
}  // namespace

void load_file(const std::string& bytes) {
  // A zero segment means there is no buffer yet; a later load reuses the one already allocated.
  if (message_buf.seg == 0) message_buf = allocate_far_bytes(message_buf_bytes);
  // Clearing first keeps the tail of a longer earlier file from following a shorter one.
  pc::far_fill(message_buf, 0, message_buf_bytes);
  pc::far_write(message_buf, bytes.data(), static_cast<uint16_t>(bytes.size()));
  // The length is passed as a signed 16-bit value, so the text must stay within 32767 bytes as
  // well as within the buffer.
  reset_message_file(static_cast<int16_t>(bytes.size()));
}

void load_file_as_f2_does(const std::string& bytes) {
  messages_done = 0;
  load_file(bytes);
  show_prompt();
}

void enter_messages_mode(const std::string& file) {
  set_up_play_screen();
  load_file(file);
  play_mode = messages_play_mode;
  drawn_mode = 0;
  reset_messages_mode_state();
  messages_tick(255);
}

void type_text(const std::string& keys) {
  // The cast keeps characters above 127 from arriving as negative values.
  for (char c : keys) messages_tick(static_cast<uint8_t>(c));
}

std::set<int> framed_slots(const pc::Frame& f) {
  std::set<int> out;
  for (int s = 0; s < slot_count; ++s) {
    if (frame_in(f, s, light_green)) out.insert(s);
  }
  return out;
}

Cells flag_cells(const pc::Frame& f) {
  Cells cells;
  for (int s = 0; s < slot_count; ++s) {
    const SlotBox b = slot_box(s);
    // The inset leaves out the slot's frame, so a flag compares equal whether or not its slot is
    // framed.
    cells.push_back(pixels_of(f, b.x1 + 2, b.y1 + 1, b.x2 - 2, b.y2 - 1));
  }
  return cells;
}

Cells expected_cells(const std::string& text) {
  GameMachine reference;
  reference.run([&] {
    set_up_play_screen();
    int s = 0;
    for (char c : text) {
      if (c >= 'A' && c <= 'Z') {
        // The origin is the slot's corner plus (2, 1), the first pixel flag_cells reads: slot 10
        // draws at (84, 46). Letters A to Z select shapes 1 to 26.
        draw_shape(static_cast<int16_t>(20 + 64 * (s % 9)), static_cast<int16_t>(14 + 32 * (s / 9)), static_cast<int16_t>(c - 'A' + 1));
        ++s;
      } else if (c == ' ') {
        // A space uses up a slot and other characters do not: "A B" fills slots 0 and 2, "A-B"
        // fills 0 and 1.
        ++s;
      }
    }
  });
  return flag_cells(reference.frame());
}

void expect_flags_of(const pc::Frame& f, const Cells& expected) {
  const Cells shown = flag_cells(f);
  for (size_t s = 0; s < shown.size() && s < expected.size(); ++s) EXPECT_EQ(shown[s], expected[s]) << "slot " << s;
}

// Pixel rows 184 to 191 are text row 23, where typed_line_showing prints.
std::vector<uint8_t> typed_line(const pc::Frame& f) { return pixels_of(f, 0, 184, 639, 191); }

std::vector<uint8_t> typed_line_showing(const std::string& typed) {
  GameMachine reference;
  reference.run([&] {
    set_up_play_screen();
    text_attr = static_cast<uint8_t>(color_black * 16 + color_yellow);
    set_text_pos(2, 23);
    print_string(typed.c_str());
  });
  return typed_line(reference.frame());
}

// On the top bevel row the frame colour runs to x2 - 3 and the dark shade follows at x2 - 2;
// on the bottom one the dark shade starts at x1 + 3, with the frame colour above it.
void expect_window_at(const pc::Frame& f, int x1, int y1, int x2, int y2, uint8_t light, uint8_t dark) {
  EXPECT_EQ(pixel(f, x1 + 2, y1 + 1), light);
  EXPECT_EQ(pixel(f, x2 - 3, y1 + 1), light);
  // The neighbouring pixels x2 - 3, x2 - 2 and x2 - 1 are expected in the frame, dark and black
  // colours, so a window one pixel off sideways fails when those colours differ.
  EXPECT_EQ(pixel(f, x2 - 2, y1 + 1), dark);
  EXPECT_EQ(pixel(f, x2 - 1, y1 + 1), 0);
  EXPECT_EQ(pixel(f, x1 + 2, y2 - 1), 0);
  EXPECT_EQ(pixel(f, x1 + 3, y2 - 1), dark);
  EXPECT_EQ(pixel(f, x1 + 3, y2 - 2), light);
}

}  // namespace game_test
