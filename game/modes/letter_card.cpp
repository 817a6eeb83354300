// The letter card's positions, colours and windows, over the flag writer, large letters, speech
// and the window stack.
#include "game/modes/letter_card.h"

#include <array>
#include <cstddef>

#include "game/graphics/bios_text.h"
#include "game/graphics/flag_shapes.h"
#include "game/graphics/large_letters.h"
#include "game/graphics/screen_geometry.h"
#include "game/graphics/windows.h"
#include "game/modes/flag_alphabet.h"
#include "game/game_state.h"
#include "game/shell/mouse_input.h"
#include "game/sound/speech.h"

namespace {

constexpr int16_t no_window = -1;

// The flag box, and where its flag goes.
constexpr int16_t flag_box_x1 = 282;
constexpr int16_t flag_box_y1 = 66;
constexpr int16_t flag_box_x2 = 357;
constexpr int16_t flag_box_y2 = 104;
constexpr int16_t card_flag_x = 290;
constexpr int16_t card_flag_y = 70;

// The letter cell and the name line, in large letters.
constexpr int16_t letter_x = 375;
constexpr int16_t letter_y = 80;
constexpr int16_t name_line_x = 250;   // nine blank cells to x 393 cover every name
constexpr int16_t name_y = 110;
constexpr int16_t centre_column = 40;  // names and meanings are centred on x 320
constexpr std::size_t longest_name = 8;

// The meaning box around text row 19.
constexpr int16_t meaning_box_y1 = 146;
constexpr int16_t meaning_box_y2 = 165;
constexpr int16_t meaning_box_left_px = 9;     // to the left of the text
constexpr int16_t meaning_box_right_px = 11;   // to the right of the text's last cell
constexpr int16_t meaning_row = 19;

bool is_letter(int16_t n) { return n >= 0 && n < letter_count; }

int16_t length_of(const char* s) {
  int16_t length = 0;
  while (s[length] != 0) ++length;
  return length;
}

void large_text_at(char* s, int16_t x, int16_t y, int16_t color) {
  cursor_x = x;
  cursor_y = y;
  print_large(s, color);
}

}  // namespace

void show_card_flag(int16_t n) {
  if (!is_letter(n)) return;
  if (flag_box == no_window) {
    show_mouse(0);
    flag_box = open_window(flag_box_x1, flag_box_y1, flag_box_x2, flag_box_y2, color_black, color_light_cyan);
    show_mouse(1);
  }
  letter_text[0] = static_cast<char>('A' + n);
  letter_text[1] = 0;
  flags_x = card_flag_x;
  flags_y = card_flag_y;
  draw_flag_word(letter_text.data());
}

void clear_card() {
  char one_space[] = " ";
  large_text_at(one_space, letter_x, letter_y, color_white);
  char nine_spaces[] = "         ";
  large_text_at(nine_spaces, name_line_x, name_y, color_white);
  if (caption_box != no_window) {
    close_window(caption_box);
    caption_box = no_window;
  }
}

void reveal_card(int16_t n, int16_t name_color) {
  if (!is_letter(n)) return;
  const std::size_t i = static_cast<std::size_t>(n);
  large_text_at(letter_text.data(), letter_x, letter_y, color_white);

  // print_large takes a string it may change, so the name is printed from a copy.
  std::array<char, longest_name + 1> name{};
  const int16_t name_length = length_of(flag_names[i]);
  for (int16_t k = 0; k < name_length && static_cast<std::size_t>(k) < longest_name; ++k) {
    name[static_cast<std::size_t>(k)] = flag_names[i][k];
  }
  large_text_at(name.data(), static_cast<int16_t>((centre_column - name_length) * cell_px), name_y, name_color);

  speak(letter_recording(n));

  show_mouse(0);
  const int16_t meaning_length = length_of(flag_meanings[i]);
  const int16_t x = static_cast<int16_t>((centre_column - meaning_length / 2) * cell_px);
  caption_box = open_window(static_cast<int16_t>(x - meaning_box_left_px), meaning_box_y1,
                            static_cast<int16_t>(x + cell_px * meaning_length + meaning_box_right_px),
                            meaning_box_y2, color_black, color_light_blue);
  text_attr = static_cast<uint8_t>(color_black * 16 + color_white);
  set_text_pos(static_cast<int16_t>(x / cell_px), meaning_row);
  print_string(flag_meanings[i]);
  show_mouse(1);
}
