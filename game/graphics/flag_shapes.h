// The flag pictures of the shapes data, and the flag writer that lays letters out as a row of
// flags advancing and wrapping like text.
#pragma once
#include <array>
#include <cstdint>

// The shapes data: 29 four-plane image_blocks back to back with no header. Image 0 is the
// picture of the quit dialog, images 1 to 26 the flags of A to Z, images 27 and 28 are not drawn.
constexpr int16_t shape_count = 29;
constexpr int16_t first_letter_shape = 1;   // the flag of letter index n is image n + 1
constexpr uint16_t shapes_data_bytes = 25853;

// Where each image starts in the shapes data; entry 29 is the end of the data.
extern const std::array<uint16_t, shape_count + 1> shape_offsets;

// The bytes of image n's place in the shapes data (0 for an n outside 0 to 28); a header that
// describes more is not drawn.
uint16_t shape_room(int16_t n);

// The flag writer's layout: cells 64 pixels wide and 32 high; a row of flags starts at x 20
// and holds nine cells (x 20 to 532), since an advance beyond x 575 goes to the next row.
constexpr int16_t flag_cell_width_px = 64;
constexpr int16_t flag_cell_height_px = 32;
constexpr int16_t flag_row_start_x = 20;
constexpr int16_t flag_row_last_x = 575;

// Draws image n (0 to 28) of shapes_data with its top-left corner at (x, y), the mouse pointer
// hidden meanwhile. Draws nothing for any other n, before the shapes are loaded, or when the
// image's header describes a block that does not fit in the image's place in the data.
void draw_shape(int16_t x, int16_t y, int16_t n);

// Draws the flag of c (a signed 8-bit character: 'a'..'z' and 'A'..'Z' alike) at (flags_x,
// flags_y) and advances one cell; a space advances over an empty cell. Any other character draws
// nothing and does not advance. After the character, an x beyond 575 wraps to x 20 of the next
// row of flags.
void draw_flag_letter(char c);

// Draws the zero-terminated string s with draw_flag_letter; a carriage return starts the next
// row of flags at x 20 without drawing.
void draw_flag_word(const char* s);
