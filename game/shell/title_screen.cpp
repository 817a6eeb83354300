// The title screen: its text, the large name, the name in flags, the spoken motto, and the
// window that asks for a key (and, with a mouse, a click).
#include "game/shell/title_screen.h"

#include <cstddef>

#include "game/graphics/bios_text.h"
#include "game/graphics/flag_shapes.h"
#include "game/graphics/large_letters.h"
#include "game/graphics/windows.h"
#include "game/game_state.h"
#include "game/shell/input.h"
#include "game/sound/speech.h"

// The screen is built in layers: text rows first, then the large name and the flags over the rows
// left blank, then the prompt windows. Speech sits between drawing and prompts, and speak returns
// only when playback ends, so the prompts appear after the motto. Blank rows need their empty
// strings, since a missing entry would be a null pointer handed to print_string.
const std::array<const char*, title_rows> title_lines{
    "",
    "",
    "              Hoistel  -  the signal flags from A to Z",
    "           A Hoistel team game, free to copy and to share",
    "               Pass it on to every crew you sail with",
    "",
    "",
    "                 Let's all learn to read the flags",
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    "   More to decode?  Write your own .FLG file, one message a line.",
};

namespace {

constexpr int16_t title_column = 6;
constexpr std::size_t notice_last_row = 4;   // rows 0 to 4 white, the rest light cyan
constexpr int16_t motto_recording = 1;

constexpr int16_t name_x = 248;
constexpr int16_t name_y = 78;
constexpr int16_t flags_start_x = 20;
constexpr int16_t flags_start_y = 100;

// The window corners are pixels, the text position is in 8-pixel cells: column 29, row 21 is pixel
// (232, 168), inside key_prompt's frame.
struct Prompt {
  int16_t x1, y1, x2, y2;
  int16_t column, row;
  const char* text;
};
constexpr Prompt key_prompt{224, 164, 416, 180, 29, 21, "Press any key to begin"};
// Ends at y 156, above key_prompt's top at 164, so the two windows read as one sentence without
// overlapping.
constexpr Prompt mouse_prompt{256, 140, 384, 156, 33, 18, "Click mouse or"};

uint8_t on_black(uint8_t foreground) { return static_cast<uint8_t>(color_black * 16 + foreground); }

// Leaves the window open and drops its number; clear_play_area later closes from window 1 upwards.
void show_prompt_window(const Prompt& p) {
  (void)open_window(p.x1, p.y1, p.x2, p.y2, color_black, color_light_cyan);
  text_attr = on_black(color_white);
  set_text_pos(p.column, p.row);
  print_string(p.text);
}

}  // namespace

void show_title_screen() {
  for (std::size_t row = 0; row < title_lines.size(); ++row) {
    text_attr = on_black(row <= notice_last_row ? color_white : color_light_cyan);
    set_text_pos(title_column, static_cast<int16_t>(row));
    print_string(title_lines[row]);
  }

  char name[] = "HOISTEL";
  cursor_x = name_x;
  cursor_y = name_y;
  print_large(name, color_light_red);

  flags_x = flags_start_x;
  flags_y = flags_start_y;
  draw_flag_word("hoistel");

  // Returns at once when no speech was loaded or the voice is off, and the prompts then follow
  // directly.
  speak(motto_recording);

  show_prompt_window(key_prompt);
  // Detection stores -1 for a mouse, so the test is against 0, not for 1.
  if (mouse_present != 0) show_prompt_window(mouse_prompt);
  (void)wait_yes_no();
}
