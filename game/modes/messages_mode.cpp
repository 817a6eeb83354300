// Messages mode's pass, its prompts, the drawing of a message as flags, the frame on the flag to
// decode, the fill-in of what needs no typing, and the note box of a finished message.
#include "game/modes/messages_mode.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "game/graphics/bios_text.h"
#include "game/graphics/flag_shapes.h"
#include "game/graphics/large_letters.h"
#include "game/graphics/primitives.h"
#include "game/graphics/screen_geometry.h"
#include "game/graphics/windows.h"
#include "game/modes/message_files.h"
#include "game/game_state.h"
#include "game/shell/input.h"
#include "game/shell/mouse_input.h"
#include "game/shell/status_bar.h"
#include "game/sound/tones.h"

int16_t message_slot = 0;
int16_t note_box = -1;

namespace {

constexpr int16_t no_window = -1;
constexpr int16_t no_prompt = 0;   // prompt_window while no prompt box is open
constexpr uint8_t no_key = 255;

// Flag slots: nine to a row, 64 pixels apart across and 32 down; the frame of a slot starts two
// pixels left of and one pixel above its flag and is 65 pixels wide and 32 high.
constexpr int16_t slots_per_row = 9;
constexpr int16_t first_flag_y = 14;
constexpr int16_t frame_left_x = 18;
constexpr int16_t frame_top_y = 13;
constexpr int16_t frame_width_px = 64;    // x2 - x1
constexpr int16_t frame_height_px = 31;   // y2 - y1

// What show_message clears: the flag area and the text line below it; the bands stay.
constexpr int16_t flag_area_top_y = 13;
constexpr int16_t flag_area_bottom_y = 174;
constexpr int16_t text_line_top_y = 179;
constexpr int16_t text_line_bottom_y = 196;

// The typed line: character p of the text goes to text column p + 2 of row 23.
constexpr int16_t typed_first_column = 2;
constexpr int16_t typed_row = 23;

// The note box around text row 20, centred on x 320.
constexpr int16_t centre_column = 40;
constexpr int16_t note_box_left_px = 5;
constexpr int16_t note_box_right_px = 7;
constexpr int16_t note_box_y1 = 154;
constexpr int16_t note_box_y2 = 173;
constexpr int16_t note_row = 20;

// The prompt box and its lines.
constexpr int16_t prompt_x1 = 184;
constexpr int16_t prompt_y1 = 59;
constexpr int16_t prompt_x2 = 458;
constexpr int16_t prompt_y2 = 115;
constexpr int16_t prompt_text_x = 200;
constexpr int16_t press_space_y = 79;
constexpr int16_t new_file_first_y = 68;
constexpr int16_t new_file_second_y = 90;

// The error signal for any wrong key that is not a letter: one low tone (Hz, 10 ms units).
constexpr int16_t wrong_key_freq_hz = 50;
constexpr uint16_t wrong_key_duration = 10;

// The marks that are filled in for the player; like a space, they follow a right key.
constexpr std::array<char, 6> filled_marks = {'!', '\'', ',', '-', '.', '?'};

}  // namespace

char flag_letter_of(char c) {
  if (c >= 'A' && c <= 'Z') return c;
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  return 0;
}

bool is_filled_mark(char c) {
  return std::find(filled_marks.begin(), filled_marks.end(), c) != filled_marks.end();
}

namespace {

void large_text_at(char* s, int16_t x, int16_t y, int16_t color) {
  cursor_x = x;
  cursor_y = y;
  print_large(s, color);
}

bool takes_slot(char c) { return flag_letter_of(c) != 0 || c == ' '; }

// A character with no flag that is neither a space nor one of the marks (a digit, say) cannot
// be read off the flags, so it is never asked for, not even as a message's first character.
bool is_flagless_other(char c) { return !takes_slot(c) && !is_filled_mark(c); }

int16_t bounded_length(const char* s, int16_t limit) {
  int16_t n = 0;
  while (n < limit && s[n] != 0) ++n;
  return n;
}

int16_t text_length() { return bounded_length(message_text.data(), message_text_max_chars); }

char text_at(int16_t pos) { return message_text[static_cast<std::size_t>(pos)]; }

void set_typed_colour() { text_attr = static_cast<uint8_t>(color_black * 16 + color_yellow); }

void draw_frame(int16_t s, int16_t color) {
  if (s < 0) return;
  const int16_t x1 = static_cast<int16_t>(frame_left_x + flag_cell_width_px * (s % slots_per_row));
  const int16_t y1 = static_cast<int16_t>(frame_top_y + flag_cell_height_px * (s / slots_per_row));
  const int16_t x2 = static_cast<int16_t>(x1 + frame_width_px);
  const int16_t y2 = static_cast<int16_t>(y1 + frame_height_px);
  show_mouse(0);
  draw_line(x1, y1, x2, y1, color);                                        // top
  draw_line(x2, y1, x2, y2, color);                                        // right, two wide
  draw_line(static_cast<int16_t>(x2 - 1), y1, static_cast<int16_t>(x2 - 1), y2, color);
  draw_line(x2, y2, x1, y2, color);                                        // bottom
  draw_line(x1, y2, x1, y1, color);                                        // left, two wide
  draw_line(static_cast<int16_t>(x1 - 1), y2, static_cast<int16_t>(x1 - 1), y1, color);
  show_mouse(1);
}

void open_new_file_box() {
  prompt_window = open_window(prompt_x1, prompt_y1, prompt_x2, prompt_y2, color_black, color_light_cyan);
  char first[] = "  PRESS F2 TO ";
  large_text_at(first, prompt_text_x, new_file_first_y, color_light_cyan);
  char second[] = " LOAD NEW FILE";
  large_text_at(second, prompt_text_x, new_file_second_y, color_light_cyan);
}

void mark_file_used_up() {
  messages_loaded = 0;
  message_index = 0;
  messages_done = 1;
}

void close_prompt_box() {
  if (prompt_window > no_prompt) close_window(prompt_window);
  prompt_window = no_prompt;
}

void show_note_box() {
  show_mouse(0);
  const int16_t length = bounded_length(message_note.data(), message_note_max_chars);
  const int16_t x = static_cast<int16_t>((centre_column - length / 2) * cell_px);
  note_box = open_window(static_cast<int16_t>(x - note_box_left_px), note_box_y1,
                         static_cast<int16_t>(x + cell_px * length + note_box_right_px), note_box_y2,
                         color_black, color_light_cyan);
  text_attr = static_cast<uint8_t>(color_black * 16 + color_white);
  set_text_pos(static_cast<int16_t>(x / cell_px), note_row);
  for (int16_t i = 0; i < length; ++i) print_char(static_cast<uint8_t>(message_note[static_cast<std::size_t>(i)]));
  show_mouse(1);
}

void finish_message() {
  show_note_box();
  ++message_index;
  if (message_index < message_count) {
    show_prompt();
    return;
  }
  show_mouse(0);
  open_new_file_box();
  mark_file_used_up();
  show_mouse(1);
}

// After the text cursor's character: prints the characters that need no typing and moves the
// slot past the spaces among them. Returns true when the message is complete.
bool fill_in(bool (*needs_no_typing)(char)) {
  const int16_t length = text_length();
  while (message_pos < length && needs_no_typing(text_at(message_pos))) {
    const char c = text_at(message_pos);
    print_char(static_cast<uint8_t>(c));
    if (takes_slot(c)) ++message_slot;
    ++message_pos;
  }
  return message_pos >= length;
}

bool has_no_flag(char c) { return flag_letter_of(c) == 0; }

void start_message() {
  close_prompt_box();
  if (note_box != no_window) {
    close_window(note_box);
    note_box = no_window;
  }
  no_space_prompt = 1;
  message_slot = 0;
  message_pos = 0;
  show_message(message_index);
  set_typed_colour();
  set_text_pos(typed_first_column, typed_row);
  if (fill_in(is_flagless_other)) {
    finish_message();
    return;
  }
  frame_slot(message_slot);
}

// The key the player types for character c of the text.
uint8_t key_for(char c) {
  const char letter = flag_letter_of(c);
  return static_cast<uint8_t>(letter != 0 ? letter : c);
}

void take_right_key(uint8_t key) {
  set_typed_colour();
  set_text_pos(static_cast<int16_t>(message_pos + typed_first_column), typed_row);
  print_char(key);
  unframe_slot(message_slot);
  if (takes_slot(text_at(message_pos))) ++message_slot;
  ++message_pos;
  if (fill_in(has_no_flag)) {
    finish_message();
    return;
  }
  frame_slot(message_slot);
}

void refuse_key(uint8_t key) {
  if (key >= 'A' && key <= 'Z') {
    wrong_answer_signal();
  } else {
    tone(wrong_key_freq_hz, wrong_key_duration);
  }
}

void set_up_screen() {
  clear_play_area();   // closes every window, the prompt and note boxes among them
  prompt_window = no_prompt;
  note_box = no_window;
  drawn_mode = play_mode;
  show_prompt();
}

}  // namespace

void reset_messages_mode_state() {
  message_slot = 0;
  note_box = no_window;
}

void messages_tick(uint8_t key) {
  if (flag_box != no_window) {
    close_window(flag_box);   // a card left open by another mode, its meaning box with it
    flag_box = no_window;
    caption_box = no_window;
  }
  if (drawn_mode != play_mode) set_up_screen();
  if (messages_loaded == 0) return;
  if (no_space_prompt == 0) {
    if (key == key::space) start_message();
    return;
  }
  if (key == no_key) return;
  if (message_pos < text_length() && key == key_for(text_at(message_pos))) {
    take_right_key(key);
  } else {
    refuse_key(key);
  }
}

void show_prompt() {
  if (drawn_mode != messages_play_mode) return;
  show_mouse(0);
  message_pos = 0;
  no_space_prompt = 0;
  // A file without a single complete line has nothing to offer: it is used up at once.
  if (messages_loaded != 0 && message_index >= message_count) mark_file_used_up();
  // Only one prompt box is ever open, so repeated loads cannot fill the window stack.
  close_prompt_box();
  if (messages_done == 1) {
    open_new_file_box();
  } else {
    prompt_window = open_window(prompt_x1, prompt_y1, prompt_x2, prompt_y2, color_black, color_light_red);
    char press_space[] = "PRESS SPACE BAR";
    large_text_at(press_space, prompt_text_x, press_space_y, color_light_red);
  }
  show_mouse(1);
}

void show_message(int16_t k) {
  show_mouse(0);
  read_message(k);
  for (int16_t y = flag_area_top_y; y <= flag_area_bottom_y; ++y) draw_hline(0, y, screen_width_px - 1, y, color_black);
  for (int16_t y = text_line_top_y; y <= text_line_bottom_y; ++y) draw_hline(0, y, screen_width_px - 1, y, color_black);
  flags_x = flag_row_start_x;
  flags_y = first_flag_y;
  const int16_t length = text_length();
  for (int16_t i = 0; i < length; ++i) draw_flag_letter(text_at(i));
  show_mouse(1);
}

void frame_slot(int16_t s) { draw_frame(s, color_light_green); }

void unframe_slot(int16_t s) { draw_frame(s, color_black); }
