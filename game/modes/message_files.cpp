// Message files: loading with its error boxes, counting, reading one message, and the name field
// with its directory search and mouse clicks.
#include "game/modes/message_files.h"

#include <array>
#include <cstddef>

#include "game/far_memory.h"
#include "game/graphics/bios_text.h"
#include "game/modes/message_decoding.h"
#include "game/graphics/windows.h"
#include "game/game_state.h"
#include "game/shell/input.h"
#include "game/shell/mouse_input.h"
#include "game/sound/tones.h"
#include "services/dos.h"
#include "services/far.h"
#include "services/mouse.h"

namespace {

// The error box, and its text.
constexpr int16_t error_box_x1 = 276;
constexpr int16_t error_box_y1 = 18;
constexpr int16_t error_box_x2 = 438;
constexpr int16_t error_box_y2 = 38;
constexpr int16_t error_text_column = 37;
constexpr int16_t error_text_row = 3;

// The name field's keys.
constexpr uint8_t key_backspace = 8;
constexpr uint8_t key_tab = 9;
constexpr uint8_t no_key = 255;
constexpr const char* message_file_pattern = "*.flg";
constexpr const char* message_file_extension = ".FLG";
constexpr int16_t field_cells = file_name_max_chars + 1;   // the name and the cursor after it

// The signal that the search has gone round to the first file again.
struct Beep {
  int16_t freq_hz;
  uint16_t duration;
};
constexpr std::array<Beep, 4> wrap_signal{{{100, 3}, {150, 5}, {100, 3}, {200, 10}}};

// The key lines of the file-selection window that a left click can press (pixel rows).
constexpr int16_t key_lines_left_x = 92;
constexpr int16_t key_lines_right_x = 268;
constexpr int16_t tab_line_top_y = 36;
constexpr int16_t return_line_top_y = 52;
constexpr int16_t esc_line_top_y = 68;
constexpr int16_t esc_line_bottom_y = 84;

// The bytes of message_buf in near memory, where the decoding reads them.
std::array<uint8_t, message_buf_bytes> near_bytes;

const uint8_t* message_bytes(uint16_t count) {
  pc::far_read(message_buf, near_bytes.data(), count);
  return near_bytes.data();
}

void show_error_box(const char* text) {
  (void)open_window(error_box_x1, error_box_y1, error_box_x2, error_box_y2, color_white, color_light_red);
  text_attr = static_cast<uint8_t>(color_white * 16 + color_light_blue);
  set_text_pos(error_text_column, error_text_row);
  print_string(text);
  (void)wait_yes_no();
}

struct NameField {
  int16_t column;
  int16_t row;
  int16_t len = 0;
  bool searching = false;
  pc::FindData found{};
};

void print_at(const NameField& field, int16_t cell, const char* s) {
  set_text_pos(static_cast<int16_t>(field.column + cell), field.row);
  print_string(s);
}

// Offers the next message file of the directory in the field, or the first one when no search
// is under way or the search has run out (then with the signal).
void offer_next_file(NameField& field) {
  for (int16_t i = 0; i < field_cells; ++i) print_at(field, i, " ");
  field.len = 0;

  bool wrapped = false;
  bool have_file = false;
  if (field.searching) {
    have_file = pc::dos_find_next(field.found) == pc::dos_error::none;
    wrapped = !have_file;
  }
  if (!have_file) have_file = pc::dos_find_first(message_file_pattern, 0, field.found) == pc::dos_error::none;
  field.searching = have_file;

  if (have_file) {
    set_text_pos(field.column, field.row);
    const std::size_t name_size = sizeof field.found.name;
    for (std::size_t i = 0; i < name_size && field.len < file_name_max_chars; ++i) {
      const char c = field.found.name[i];
      if (c == 0) break;
      selected_file[static_cast<std::size_t>(field.len)] = c;
      print_char(static_cast<uint8_t>(c));
      if (c == '.') break;   // the cursor rests on the dot, so typing replaces the extension
      ++field.len;
    }
  }
  if (wrapped) {
    for (const Beep& b : wrap_signal) tone(b.freq_hz, b.duration);
  }
}

// The key of one pass: a waiting keystroke wins over the mouse's answer.
uint8_t next_field_key(uint8_t mouse_key) {
  if (!pc::dos_key_ready()) return mouse_key;
  const uint8_t c = pc::dos_read_key();
  if (c != 0) return c;
  return pc::dos_read_key() == key::left ? key_backspace : no_key;
}

bool within(int16_t v, int16_t low, int16_t high) { return v >= low && v <= high; }

uint8_t left_click_answer(int16_t x, int16_t y) {
  if (within(x, key_lines_left_x, key_lines_right_x)) {
    if (within(y, tab_line_top_y, static_cast<int16_t>(return_line_top_y - 1))) return key_tab;
    if (within(y, esc_line_top_y, esc_line_bottom_y)) return key::esc;
  }
  return key::enter;
}

// Sounds the click and waits for `button` to be released; true if both buttons were down at
// the press or at any poll while waiting.
bool take_click(uint16_t buttons, uint16_t button) {
  constexpr uint16_t both = pc::mouse_button::left | pc::mouse_button::right;
  bool both_down = (buttons & both) == both;
  tone(click_freq_hz, wait_click_duration);
  for (;;) {
    const uint16_t now = pc::mouse_get_state().buttons;
    if ((now & both) == both) both_down = true;
    if ((now & button) == 0) return both_down;
  }
}

}  // namespace

int16_t load_message_file() {
  std::array<char, 18> name{};
  for (std::size_t i = 0; i + 1 < name.size(); ++i) name[i] = selected_file[i];

  uint16_t handle = 0;
  if (pc::dos_open(name.data(), pc::DosAccess::read, handle) != pc::dos_error::none) {
    show_error_box("Open error, sorry");
    return -1;
  }
  uint16_t bytes_read = 0;
  const bool read_failed = is_null(message_buf) ||
                           pc::dos_read_text_far(handle, message_buf, message_buf_bytes, bytes_read) != pc::dos_error::none;
  if (read_failed || bytes_read == 0) {
    show_error_box(read_failed ? "Read error, sorry" : "Empty file, sorry");
    (void)pc::dos_close(handle);
    return -1;
  }
  (void)pc::dos_close(handle);
  message_pos = 0;
  return static_cast<int16_t>(bytes_read);
}

int16_t reset_message_file(int16_t n) {
  const uint16_t limit = n < 0 ? 0 : (n > static_cast<int16_t>(message_buf_bytes) ? message_buf_bytes : static_cast<uint16_t>(n));
  message_count = is_null(message_buf) ? int16_t{0} : count_messages(message_bytes(limit), limit);
  message_index = 0;
  messages_loaded = 1;
  return message_count;
}

void read_message(int16_t k) {
  if (is_null(message_buf)) {
    const uint8_t no_bytes[1] = {0};
    decode_message(no_bytes, 0, k, message_text, message_note);
    return;
  }
  decode_message(message_bytes(message_buf_bytes), message_buf_bytes, k, message_text, message_note);
}

int16_t edit_file_name(int16_t column, int16_t row) {
  NameField field{column, row};
  offer_next_file(field);
  for (;;) {
    const uint8_t mouse_key = selector_mouse_key();
    print_at(field, field.len, "_");
    const uint8_t c = next_field_key(mouse_key);
    switch (c) {
      case key_tab:
        offer_next_file(field);
        break;
      case key_backspace:
        if (field.len > 0) {
          --field.len;
          print_at(field, field.len, "  ");
        }
        break;
      case key::esc:
        return 0;
      case key::enter: {
        std::size_t at = static_cast<std::size_t>(field.len);
        for (const char* e = message_file_extension; *e != 0; ++e) selected_file[at++] = *e;
        selected_file[at] = 0;
        return 1;
      }
      case no_key:
        break;
      default:
        if (field.len < file_name_max_chars) {
          selected_file[static_cast<std::size_t>(field.len)] = static_cast<char>(c);
          set_text_pos(static_cast<int16_t>(field.column + field.len), field.row);
          print_char(c);
          ++field.len;
        }
        break;
    }
  }
}

uint8_t selector_mouse_key() {
  if (mouse_present == 0) return no_key;
  const pc::MouseState state = pc::mouse_get_state();
  if ((state.buttons & pc::mouse_button::left) != 0) {
    if (take_click(state.buttons, pc::mouse_button::left)) return key::enter;
    return left_click_answer(state.x, state.y);
  }
  if ((state.buttons & pc::mouse_button::right) != 0) {
    return take_click(state.buttons, pc::mouse_button::right) ? key::enter : key::esc;
  }
  return no_key;
}
