// The two-colour routines of the drawing primitives, on the interleaved memory at B800h (even
// rows in the first 8 KB bank, odd rows in the second). Only bit 0 of a colour counts.
// Callers (game/graphics/primitives.h) pass coordinates already checked against the screen.
#pragma once
#include <cstdint>

#include "services/far.h"

void cga_plot_pixel(int16_t x, int16_t y, uint8_t color);
void cga_draw_hline(int16_t x1, int16_t x2, int16_t y, uint8_t color);
uint16_t cga_save_image(int16_t x1, int16_t y1, int16_t x2, int16_t y2, pc::FarPtr buffer);
void cga_put_image(pc::FarPtr buffer, int16_t x, int16_t y);
