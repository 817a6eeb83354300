// The geometry both 640 x 200 graphics modes share: pixels, text cells and display-memory rows.
#pragma once
#include <cstdint>

constexpr int16_t screen_width_px = 640;
constexpr int16_t screen_height_px = 200;
constexpr uint16_t screen_row_bytes = 80;   // one bit per pixel in a plane or in CGA memory
constexpr int16_t text_columns = 80;
constexpr int16_t text_rows = 25;
constexpr int16_t cell_px = 8;

constexpr bool on_screen(int16_t x, int16_t y) {
  return x >= 0 && x < screen_width_px && y >= 0 && y < screen_height_px;
}
