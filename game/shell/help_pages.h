// The help window of F1: five pages of nine lines about the game, its modes, the mouse and the
// keys, paged with the menu keys and left with ESC or the right mouse button.
#pragma once
#include <array>
#include <cstdint>

constexpr int16_t help_line_count = 45;
constexpr int16_t help_lines_per_page = 9;

// The help text, nine lines to a page; each line is printed from text column 2 as it stands,
// leading spaces and all.
extern const std::array<const char*, help_line_count> help_lines;
extern const char* const help_footer;

// Opens the page window with the footer window below it, always on page 1, and pages until ESC
// or a right click: PgUp, cursor up or left, or the pointer moved up turn back a page; every
// other answer of menu_key (PgDn, Enter, space, a left click, any other extended key) turns
// forward. The first and last pages stay put at their ends. Closing the page window takes the
// footer with it and restores the screen they covered. The mouse pointer is hidden by the caller.
void run_help_pages();
