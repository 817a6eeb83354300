// The help text and the paging loop of the help window.
#include "game/shell/help_pages.h"

#include <cstddef>

#include "game/graphics/bios_text.h"
#include "game/graphics/primitives.h"
#include "game/graphics/windows.h"
#include "game/game_state.h"
#include "game/shell/input.h"

// Pages are cut purely by position: page p, counted from 0, starts at index 9 x p, so a line added
// or removed shifts every later page. The empty strings hold rows open, and with fewer than 45
// entries the array would end in null pointers.
const std::array<const char*, help_line_count> help_lines{
    // page 1
    "                Playing HOISTEL",
    "                -----------------",
    "",
    "The colorful flags that hang from the masts of",
    "ships at sea are not there for decoration.  They",
    "are used to send messages.  The International",
    "Flag Code has a different flag for every letter",
    "and each flag can convey a message. You can learn",
    "the International Flag Code by playing Hoistel.",
    // page 2
    "This game has four different playing modes:",
    "",
    "  1. LOOK       - watch as the flags appear ",
    "",
    "  2. TYPE       - type a letter and see its flag",
    "",
    "  3. SPEED TEST - test your flag code skills",
    "",
    "  4. MESSAGES   - decode real messages",
    // page 3
    "",
    "After pressing a key to clear the opening screen,",
    "you will start in the LOOK mode.  Just sit back",
    "and watch and listen as the flags are shown in",
    "random order, along with their flag name and letter.",
    "Once you think you know the codes, use <F4> to",
    "switch to one of the other playing modes.",
    "",
    "",
    // page 4
    "                  Using the mouse",
    "",
    "If you are using a mouse, the cursor on the screen",
    "looks like a small flag. If it were real, you could",
    "wave it at passing ships. It's not, so place the top",
    "of it on your choices.  Click and release to activate.",
    "Use the mouse to answer yes and no, too.  The left",
    "button is yes.  Click the right for no.",
    "",
    // page 5
    "The following keys control game actions:",
    "   Press <F1>   to display HELP information",
    "   Press <F2>   to load a new puzzle FILE",
    "   Press <F3>   to turn the SOUND & speech off and on",
    "   Press <F4>   to change the playing MODE",
    "   Press + or - to change the timing in the LOOK mode",
    "   Press <ESC>  to QUIT program or exit menus ",
    "                                              ",
    "To return, press <ESC> or the right mouse button.",
};

const char* const help_footer = "PgDn = Next Page    PgUp = Prev. Page    ESC = Exit Help";

namespace {
// The page window and the footer window below it, which overlap by two pixel rows.
constexpr int16_t page_left_x = 2;
constexpr int16_t page_top_y = 8;
constexpr int16_t page_right_x = 470;
constexpr int16_t page_bottom_y = 96;
constexpr int16_t footer_top_y = 95;
constexpr int16_t footer_bottom_y = 120;

constexpr int16_t footer_column = 1;
constexpr int16_t footer_row = 13;
constexpr int16_t line_column = 2;
// The nine lines of a page fall on text rows 2 to 10, above the footer's row 13.
constexpr int16_t first_line_row = 2;

// The inside of the page window that is blanked before a page is printed.
constexpr int16_t clear_left_x = 15;
constexpr int16_t clear_right_x = 466;
constexpr int16_t clear_top_y = 15;
constexpr int16_t clear_bottom_y = 92;

// menu_key places the pointer's anchor on the second item's row.
constexpr int16_t help_menu_item = 1;

// first_line must be a multiple of nine from 0 to 36, since the index is not checked; 36 prints
// entries 36 to 44, the last page.
void print_page(int16_t first_line) {
  for (int16_t i = 0; i < help_lines_per_page; ++i) {
    set_text_pos(line_column, static_cast<int16_t>(first_line_row + i));
    print_string(help_lines[static_cast<size_t>(first_line + i)]);
  }
}

// Fills with the page window's own white, one horizontal line per pixel row, and stays inside the
// window's edges so that the frame survives. Without it the old glyphs would mix with the new
// ones, because the text is combined with what is already on the page.
void clear_page() {
  for (int16_t y = clear_top_y; y <= clear_bottom_y; ++y) draw_hline(clear_left_x, y, clear_right_x, y, color_white);
}
}  // namespace

void run_help_pages() {
  const int16_t page_window = open_window(page_left_x, page_top_y, page_right_x, page_bottom_y, color_white, color_light_blue);
  (void)open_window(page_left_x, footer_top_y, page_right_x, footer_bottom_y, color_white, color_light_red);
  // Brown on white: the white background sets bit 7, so the text is combined with the page.
  text_attr = text_on_white(color_brown);
  // The attribute set above serves the pages as well as the footer; the paging loop does not set
  // it again.
  set_text_pos(footer_column, footer_row);
  print_string(help_footer);

  int16_t first_line = 0;
  for (;;) {
    print_page(first_line);
    // Item 1 puts the anchor at y = 16 x 3 = 48, so the pointer turns a page once it is above 18
    // or below 78.
    const uint8_t answer = menu_key(help_menu_item);
    if (answer == key::esc) {
      close_window(page_window);
      return;
    }
    if (answer == key::up) {
      // The bounds test is nested so that turning back on page 1 leaves first_line at 0 instead of
      // falling through to the forward branch.
      if (first_line >= help_lines_per_page) first_line = static_cast<int16_t>(first_line - help_lines_per_page);
    } else if (first_line + help_lines_per_page < help_line_count) {
      // From 27 the test 36 < 45 allows the step to the last page; from 36 it fails, as 45 is not
      // below 45, and the same page is printed again.
      first_line = static_cast<int16_t>(first_line + help_lines_per_page);
    }
    clear_page();
  }
}
