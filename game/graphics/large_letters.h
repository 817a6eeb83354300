// Large lettering: 16 x 16 glyph pictures of the alpha data laid out left to right with a
// simple word wrap, tinted in one of eight colours.
#pragma once
#include <cstdint>

// The alpha data: one 133-byte four-plane image_block of 16 x 16 pixels for each character code
// 32 (space) to 91 ('['), with no header. '[' is printed for every character without a glyph.
constexpr uint8_t first_glyph_char = 32;
constexpr uint8_t no_glyph_char = '[';
constexpr uint16_t glyph_bytes = 133;
constexpr uint16_t alpha_data_bytes = 15000;

constexpr int16_t large_letter_px = 16;
constexpr int16_t large_line_end_x = 624;     // beyond it, the next glyph goes on a new line
constexpr int16_t large_text_max_chars = 80;

// Prints the zero-terminated string s in large letters with the top-left corner of the first
// glyph at the pixel position (cursor_x, cursor_y), and leaves the cursor after the last one.
// At most the first 80 characters are printed. A carriage return starts a new line (x =
// large_margin, y 16 lower) without drawing. Other characters are changed in s itself: codes
// from 97 up lose 32 (small letters become capitals), and then any code below 32 or above 90
// becomes '['. A space looks ahead up to eleven characters for the end of the next word, and
// that word goes to a new line as a whole when it would reach beyond x 624.
//
// The glyph is drawn opaque over its cell: its intensity plane always, its red, green and blue
// planes where bits 2, 1 and 0 of color are set, so a white glyph comes out in colour
// 8 + (color AND 7); in the two-colour mode glyphs are white whatever the colour. Nothing is
// drawn (the cursor still moves) before the glyphs are loaded, when the 150-byte work buffer
// cannot be had from far memory, or for a glyph whose header describes more than its 133 bytes.
void print_large(char* s, int16_t color);
