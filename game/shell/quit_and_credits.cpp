// The quit dialog with its picture and two buttons, and the credits box.
#include "game/shell/quit_and_credits.h"

#include "game/graphics/bios_text.h"
#include "game/graphics/flag_shapes.h"
#include "game/graphics/windows.h"
#include "game/game_state.h"
#include "game/shell/input.h"

// Both dialogs follow one path: a frame window is opened and its number kept, contents are drawn
// over it, wait_yes_no blocks for an answer, and closing the kept number restores the screen.
// Colours and positions travel through the shared globals text_attr, flags_x and flags_y, so these
// are set before the drawing that uses them.
const char* const author_credit = "by the Hoistel team";

namespace {

constexpr int16_t quit_picture = 0;   // the shapes data's one picture that is no letter flag

// Corners in pixels, whereas Line counts in 8 by 8 pixel text cells; a box and its label must be
// moved together.
struct Box {
  int16_t x1, y1, x2, y2;
};
constexpr Box quit_box{218, 72, 418, 126};
constexpr Box yes_button{222, 108, 286, 123};
constexpr Box no_button{320, 108, 415, 123};
constexpr Box credits_box{218, 72, 428, 142};

struct Line {
  int16_t column, row;
  const char* text;
};
constexpr Line quit_question[] = {{35, 10, "Are you sure you"}, {35, 11, "want to quit?"}};
// Column 29, row 14 starts at pixel (232, 112); six characters end at x 279, inside yes_button's
// 222 to 286.
constexpr Line yes_label{29, 14, "Y:Quit"};
constexpr Line no_label{41, 14, "N:Continue"};
constexpr Line credits_name{36, 10, "HOISTEL"};
constexpr int16_t credit_column = 32;
constexpr int16_t credit_row = 16;

constexpr int16_t quit_picture_x = 228;
constexpr int16_t quit_picture_y = 77;
constexpr int16_t credits_flags_x = 230;
constexpr int16_t credits_flags_y = 96;

int16_t open_box(const Box& b, uint8_t fill, uint8_t frame) { return open_window(b.x1, b.y1, b.x2, b.y2, fill, frame); }

void print_line(const Line& l) {
  set_text_pos(l.column, l.row);
  print_string(l.text);
}

// The window number is dropped because closing the dialog's own window also closes the buttons
// opened after it.
void open_button(const Box& b, const Line& label) {
  (void)open_box(b, color_white, color_light_red);
  text_attr = text_on_white(color_light_blue);
  print_line(label);
}

}  // namespace

int16_t run_quit_dialog() {
  const int16_t w = open_box(quit_box, color_white, color_light_red);
  draw_shape(quit_picture_x, quit_picture_y, quit_picture);
  text_attr = text_on_white(color_light_blue);
  for (const Line& l : quit_question) print_line(l);
  open_button(yes_button, yes_label);
  open_button(no_button, no_label);
  const uint8_t answer = wait_yes_no();
  close_window(w);   // the buttons go with it
  // The answer was taken before the window closed, so the covered screen is already back when the
  // caller acts on it.
  return answer == key::yes ? 1 : 0;
}

void show_credits_box() {
  const int16_t w = open_box(credits_box, color_black, color_light_cyan);
  // draw_flag_word takes its starting place from these globals, so they must be set first.
  flags_x = credits_flags_x;
  flags_y = credits_flags_y;
  draw_flag_word("QAV");
  text_attr = static_cast<uint8_t>(color_black * 16 + color_light_green);
  print_line(credits_name);
  set_text_pos(credit_column, credit_row);
  print_string(author_credit);
  (void)wait_yes_no();
  close_window(w);
}
