// The five drawing primitives of the game. Each call picks its routine from adapter_code:
// 'E' the 16-colour planar routines, 'C' the two-colour routines (only bit 0 of a colour
// counts); with 'T' plot_pixel, draw_hline and draw_line draw nothing while save_image and
// put_image use the two-colour routines. An 'E' adapter that runs the two-colour mode (an EGA or
// VGA on a monochrome monitor) is drawn through the two-colour routines as well, so its screen
// shows what a CGA shows.
//
// Coordinates are pixels of the 640 x 200 screen. Callers keep them on the screen and give the
// left end of a run first; whatever falls outside the screen is left out, never written.
#pragma once
#include <cstdint>

#include "services/far.h"

// Whether drawing reaches a two-colour screen (a 'C' adapter, or an 'E' one in the two-colour
// mode), where only bit 0 of a colour counts.
bool two_colour_screen();

void plot_pixel(int16_t x, int16_t y, int16_t color);

// Pixels x1..x2 of row y. y2 is not used (callers pass the row twice).
void draw_hline(int16_t x1, int16_t y, int16_t x2, int16_t y2, int16_t color);

// The line from (x1, y1) to (x2, y2), both ends included, one plot_pixel per pixel in order
// from the first end.
void draw_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t color);

// The pixels of a line in the order draw_line plots them. The error term is added before each
// pixel, so a pixel may already be stepped on the minor axis; horizontal and vertical lines
// cover every pixel between and including their ends.
struct LineWalk {
  int32_t x, y, e;
  int32_t major_len, minor_len;  // |dx| and |dy| along the major and the minor axis
  int16_t sx, sy;
  bool x_major;
  int32_t left;                  // pixels still to give
};
LineWalk start_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// The next pixel into (x, y); false when the line is done.
bool next_line_pixel(LineWalk& walk, int16_t& x, int16_t& y);

// Copies the inclusive rectangle into `buffer` as an image_block and returns the bytes written
// (5 + planes x height x bytes per row). A rectangle that is reversed or not wholly on the
// screen writes nothing and returns 0.
uint16_t save_image(int16_t x1, int16_t y1, int16_t x2, int16_t y2, pc::FarPtr buffer);

// Draws the image_block in `buffer` with its top-left pixel at (x, y), opaque over its whole
// rectangle.
void put_image(pc::FarPtr buffer, int16_t x, int16_t y);
