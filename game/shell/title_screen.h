// The opening screen, shown once after a successful start-up.
#pragma once
#include <array>

// The title text: one line per text row 0 to 24, each printed from column 6; rows 2 to 4 are
// the publisher's notice, row 7 the motto, row 24 the line about message files.
constexpr int title_rows = 25;
extern const std::array<const char*, title_rows> title_lines;

// Prints the title text (rows 0 to 4 white, the rest light cyan, on black), "HOISTEL" in large
// light red letters, the word as a row of flags, speaks the motto, opens the window "Press any
// key to begin" and, with a mouse, the window "Click mouse or" above it; then waits for a key or
// a click, which is consumed. The windows stay open for clear_play_area to close.
void show_title_screen();
