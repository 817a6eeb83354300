// Two windows of the function keys: the quit dialog (ESC, or a click on "<ESC>" "Quit") and the
// credits box (F10, or a click on the product name). Both run inside handle_function_key with
// the mouse pointer hidden, and close back to the screen they covered.
#pragma once
#include <cstdint>

// The author credit of the credits box.
extern const char* const author_credit;

// Asks "Are you sure you" / "want to quit?" beside the quit picture, with the buttons "Y:Quit"
// and "N:Continue". Returns 1 for y, Y or a left click; 0 for any other key (ESC included) or a
// right click.
int16_t run_quit_dialog();

// Shows the product name in flags ("QAV") and in letters ("HOISTEL") with the author credit, and
// waits for a key or a click.
void show_credits_box();
