// The 16-colour routines of the drawing primitives, on the four EGA planes at A000h. Callers
// (game/graphics/primitives.h) pass coordinates already checked against the screen.
#pragma once
#include <cstdint>

#include "services/far.h"

void ega_plot_pixel(int16_t x, int16_t y, uint8_t color);
void ega_draw_hline(int16_t x1, int16_t x2, int16_t y, uint8_t color);
uint16_t ega_save_image(int16_t x1, int16_t y1, int16_t x2, int16_t y2, pc::FarPtr buffer);
void ega_put_image(pc::FarPtr buffer, int16_t x, int16_t y);
