// The file selection window, the sound/voice window and the mode menu, and the menu loop with
// its highlight bar shared by the last two.
#include "game/shell/menus.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "game/graphics/bios_text.h"
#include "game/graphics/windows.h"
#include "game/modes/message_files.h"
#include "game/modes/messages_mode.h"
#include "game/game_state.h"
#include "game/shell/input.h"

namespace {

struct Box {
  int16_t x1, y1, x2, y2;
};

int16_t open_box(const Box& b, uint8_t fill, uint8_t frame) { return open_window(b.x1, b.y1, b.x2, b.y2, fill, frame); }

uint8_t text_on(uint8_t background, uint8_t foreground) { return static_cast<uint8_t>(background * 16 + foreground); }

void print_at(int16_t column, int16_t row, const char* s) {
  set_text_pos(column, row);
  print_string(s);
}

// A window below a menu that names one of its keys, in brown on white.
struct KeyLine {
  Box box;
  int16_t column;
  int16_t row;
  const char* text;
};

void open_key_line(const KeyLine& k) {
  (void)open_box(k.box, color_white, color_light_red);
  text_attr = text_on_white(color_brown);
  print_at(k.column, k.row, k.text);
}

// --- the menu loop ---

// Item k of a menu stands on text row 2 x (k + 1); its highlight bar covers the rows around it.
int16_t item_row(int16_t item) { return static_cast<int16_t>(2 * (item + 1)); }
int16_t bar_top_y(int16_t item) { return static_cast<int16_t>(16 * item + 11); }
int16_t bar_bottom_y(int16_t item) { return static_cast<int16_t>(16 * item + 28); }

// What a menu does after the item chosen by one of its select keys.
enum class MenuOutcome { stay, leave };

struct Menu {
  int16_t window;        // the menu's first window: closing it closes everything of the menu
  int16_t item_count;
  int16_t bar_left_x;
  int16_t bar_right_x;
  int16_t text_column;
  bool space_selects;    // 32 selects as well as 13
  const char* const* items;
  MenuOutcome (*choose)(int16_t item);
};

// The bar starts on the first item and moves with 72 and 80 within the items; a select key
// closes the bar and performs the menu's choice, after which the menu goes on or closes; 27
// closes the menu. Every other answer only puts the bar up again.
void run_menu_loop(const Menu& menu) {
  int16_t sel = 0;
  for (;;) {
    const int16_t bar = open_window(menu.bar_left_x, bar_top_y(sel), menu.bar_right_x, bar_bottom_y(sel), color_white, color_light_red);
    text_attr = text_on_white(color_light_blue);
    print_at(menu.text_column, item_row(sel), menu.items[static_cast<size_t>(sel)]);

    const uint8_t answer = menu_key(sel);
    if (answer == key::esc) {
      close_window(menu.window);
      return;
    }
    if (answer == key::up && sel > 0) {
      --sel;
    } else if (answer == key::down && sel < menu.item_count - 1) {
      ++sel;
    } else if (answer == key::enter || (answer == key::space && menu.space_selects)) {
      close_window(bar);
      if (menu.choose(sel) == MenuOutcome::leave) {
        close_window(menu.window);
        return;
      }
      continue;
    }
    close_window(bar);
  }
}

// --- the sound/voice window ---
constexpr Box sound_box{168, 8, 330, 48};
constexpr int16_t sound_column = 22;
constexpr KeyLine sound_key_lines[] = {
    {{168, 47, 330, 68}, sound_column, 7, "ENTER = Toggle "},
    {{168, 67, 330, 86}, sound_column, 9, "ESC   = Exit   "},
};
constexpr int16_t sound_bar_left_x = 172;
constexpr int16_t sound_bar_right_x = 325;

const char* const sound_on_item = "  Sound: ON    ";
const char* const sound_off_item = "  Sound: OFF   ";
const char* const voice_on_item = "  Voice: ON    ";
const char* const voice_off_item = "  Voice: OFF   ";
std::array<const char*, 2> sound_items{};

uint8_t toggled(uint8_t setting) { return setting == 1 ? 0 : 1; }

void print_sound_items() {
  sound_items[0] = sound_on == 1 ? sound_on_item : sound_off_item;
  sound_items[1] = voice_on == 1 ? voice_on_item : voice_off_item;
  text_attr = text_on(color_black, color_white);
  print_at(sound_column, item_row(0), sound_items[0]);
  print_at(sound_column, item_row(1), sound_items[1]);
}

MenuOutcome toggle_setting(int16_t item) {
  if (item == 0) {
    sound_on = toggled(sound_on);
  } else {
    voice_on = toggled(voice_on);
  }
  print_sound_items();
  return MenuOutcome::stay;
}

// --- the mode menu ---
constexpr Box mode_box{256, 8, 432, 80};
constexpr int16_t mode_column = 33;
constexpr int16_t mode_item_count = 4;
constexpr int16_t mode_bar_left_x = 260;
constexpr int16_t mode_bar_right_x = 425;

constexpr std::array<const char*, mode_item_count> mode_items{
    "     Look",
    "     Type",
    "     Speed test",
    "     Messages",
};
constexpr size_t marker_position = 1;  // the second character of an item
constexpr char marker = '*';
constexpr size_t mode_text_bytes = 16;  // the longest item, "     Speed test", and its NUL
std::array<std::array<char, mode_text_bytes>, mode_item_count> mode_texts{};
std::array<const char*, mode_item_count> mode_text_pointers{};

constexpr uint8_t speed_test_mode = 2;
constexpr uint8_t congratulations_drawn_mode = 4;  // the Speed test's screen after its 26th answer

// The item the asterisk marks: the mode on screen; on the Speed test's congratulations screen,
// which belongs to the Speed test (and leaves play_mode at 2), the Speed test; none otherwise.
int16_t marked_item(uint8_t mode) {
  if (mode < mode_item_count) return mode;
  if (mode == congratulations_drawn_mode) return speed_test_mode;
  return -1;
}

// The item texts with a space in the second character of each, "*" in the marked one's.
void mark_mode_items() {
  const int16_t marked = marked_item(drawn_mode);
  for (size_t k = 0; k < mode_texts.size(); ++k) {
    std::array<char, mode_text_bytes>& text = mode_texts[k];
    const char* from = mode_items[k];
    size_t i = 0;
    for (; from[i] != 0 && i + 1 < text.size(); ++i) text[i] = from[i];
    text[i] = 0;
    text[marker_position] = static_cast<int16_t>(k) == marked ? marker : ' ';
    mode_text_pointers[k] = text.data();
  }
}

MenuOutcome choose_mode(int16_t item) {
  play_mode = static_cast<uint8_t>(item);
  return MenuOutcome::leave;
}

// --- the file selection window ---
constexpr Box file_box{88, 8, 272, 86};
constexpr int16_t file_column = 13;
constexpr int16_t title_row = 2;
constexpr int16_t name_field_column = 14;  // after the "> " on the row below the title
constexpr int16_t name_field_row = 3;
constexpr KeyLine file_key_lines[] = {
    {{92, 36, 268, 52}, file_column, 5, "TAB    = Next File"},
    {{92, 52, 268, 68}, file_column, 7, "RETURN = Load File"},
    {{92, 68, 268, 84}, file_column, 9, "ESC    = Cancel    "},
};
constexpr int16_t load_failed = -1;

}  // namespace

void run_file_selection() {
  const int16_t window = open_box(file_box, color_black, color_light_blue);
  text_attr = text_on(color_black, color_white);
  print_at(file_column, title_row, "Select file to load:");
  for (const KeyLine& k : file_key_lines) open_key_line(k);
  // The name field prints in the colour set here.
  text_attr = text_on(color_black, color_light_green);
  print_at(file_column, name_field_row, "> ");

  if (edit_file_name(name_field_column, name_field_row) == 1) {
    const int16_t bytes = load_message_file();
    if (bytes != load_failed) {
      messages_done = 0;
      close_window(window);  // also removes an error box left open
      (void)reset_message_file(bytes);
      show_prompt();
      return;
    }
  }
  close_window(window);
}

void run_sound_window() {
  const int16_t window = open_box(sound_box, color_black, color_light_blue);
  for (const KeyLine& k : sound_key_lines) open_key_line(k);
  print_sound_items();
  run_menu_loop(Menu{window, static_cast<int16_t>(sound_items.size()), sound_bar_left_x, sound_bar_right_x, sound_column,
                     true, sound_items.data(), toggle_setting});
}

void run_mode_menu() {
  const int16_t window = open_box(mode_box, color_black, color_light_blue);
  mark_mode_items();
  text_attr = text_on(color_black, color_white);
  for (int16_t k = 0; k < mode_item_count; ++k) print_at(mode_column, item_row(k), mode_text_pointers[static_cast<size_t>(k)]);
  run_menu_loop(Menu{window, mode_item_count, mode_bar_left_x, mode_bar_right_x, mode_column, false, mode_text_pointers.data(),
                     choose_mode});
}
