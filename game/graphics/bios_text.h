// Text in 8 x 8 character cells through the video BIOS: the cursor position, characters in the
// colour text_attr (background x 16 + foreground; bit 7 set XORs the glyph onto the screen in
// the graphics modes), and the text cursor's shape.
#pragma once
#include <cstdint>

// Moves the BIOS cursor of page 0 and stores cursor_x = column, cursor_y = row.
void set_text_pos(int16_t column, int16_t row);

// Writes c with text_attr at the cursor and moves one column right; no wrap at the row's end.
void print_char(uint8_t c);

// Prints a zero-terminated string with print_char, at most its first 80 characters.
void print_string(const char* s);

// 0 hides the blinking text cursor; any other value gives the normal underline cursor.
void show_text_cursor(int16_t on);

// The text_attr of text in `foreground` on a window filled with white. White sets bit 7, so the
// glyph is exclusive-ored onto the window. On a two-colour screen a colour with bit 0 clear (the
// dark colours, brown among them) would leave the white window as it was, so there the text
// takes bit 0 and shows black on white like the text of the bright colours. On the 16-colour
// screen the colour is kept as it is.
uint8_t text_on_white(uint8_t foreground);
