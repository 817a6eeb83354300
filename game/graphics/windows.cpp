// The window stack: save buffers from DOS far memory, the fill, the sixteen-line bevelled frame,
// and the restoring close.
#include "game/graphics/windows.h"

#include <cstddef>

#include "game/far_memory.h"
#include "game/graphics/primitives.h"
#include "game/game_state.h"
#include "game/shell/mouse_input.h"
#include "services/dos.h"

namespace {

std::size_t slot(int16_t level) { return static_cast<std::size_t>(level); }

// Each end names a corner coordinate by subscript and adds a pixel offset, so the table holds no
// absolute positions.
struct FrameLine {
  int16_t from_x, from_dx, from_y, from_dy;  // each point is (x1 or x2) + d, (y1 or y2) + d
  int16_t to_x, to_dx, to_y, to_dy;
  uint8_t shade;
};
enum : int16_t { left = 0, right = 1, top = 0, bottom = 1 };
// These values are subscripts of colors in draw_frame, so the two orders must change together.
enum : uint8_t { outline = 0, light = 1, dark = 2 };

// The frame, drawn in this order: black outline, light bevel along the top, left and inner
// bottom, dark bevel along the right and bottom.
constexpr FrameLine frame_lines[16] = {
    {left, 0, top, 0, right, 0, top, 0, outline},
    {right, 0, top, 0, right, 0, bottom, 0, outline},
    {right, 0, bottom, 0, left, 0, bottom, 0, outline},
    {left, 0, bottom, 0, left, 0, top, 0, outline},
    {left, 1, top, 1, right, -1, top, 1, outline},
    {right, -1, top, 1, right, -1, bottom, -1, outline},
    {right, -1, bottom, -1, left, 1, bottom, -1, outline},
    {left, 1, bottom, -1, left, 1, top, 1, outline},
    {left, 2, top, 1, right, -2, top, 1, light},
    {right, -3, top, 1, right, -3, bottom, -2, light},
    {right, -3, bottom, -2, left, 2, bottom, -2, light},
    {left, 2, bottom, -2, left, 2, top, 1, light},
    {left, 3, bottom, -2, left, 3, top, 2, light},
    {right, -2, top, 1, right, -2, bottom, -1, dark},
    {right, -1, top, 2, right, -1, bottom, -1, dark},
    {right, -1, bottom, -1, left, 3, bottom, -1, dark},
};

// Later lines overwrite earlier ones, so the table's order matters. For a window from (282,66) to
// (357,104), the fifth entry draws black from (283,67) to (356,67), then the ninth puts the light
// bevel over it from (284,67) to (355,67).
void draw_frame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t frame_color) {
  const int16_t xs[2] = {x1, x2};
  const int16_t ys[2] = {y1, y2};
  // Clearing bit 3 turns light cyan 11 into cyan 3. In the two-colour set light cyan is already 7,
  // so both bevel shades come out the same.
  const int16_t colors[3] = {color_black, frame_color, static_cast<int16_t>(frame_color & 7)};
  for (const FrameLine& l : frame_lines) {
    draw_line(static_cast<int16_t>(xs[l.from_x] + l.from_dx), static_cast<int16_t>(ys[l.from_y] + l.from_dy),
              static_cast<int16_t>(xs[l.to_x] + l.to_dx), static_cast<int16_t>(ys[l.to_y] + l.to_dy), colors[l.shade]);
  }
}

}  // namespace

int32_t window_buffer_bytes(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  // Adding 17 gives the width plus 16, which leaves room for a row that starts in the middle of a
  // byte. For x 282 to 357 this is 92 / 8 = 11 bytes, and with 39 rows the total is 11 * 39 * 4 +
  // 5 = 1721.
  const int32_t bytes_per_row = (static_cast<int32_t>(x2) - x1 + 17) / 8;
  const int32_t rows = static_cast<int32_t>(y2) - y1 + 1;
  return bytes_per_row * rows * 4 + 5;
}

int16_t open_window(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t fill_color, int16_t frame_color) {
  int16_t level = -1;
  // The count is raised before it is used as the level, so the slots run from 1 to 14 and slot 0
  // stays unused.
  if (window_count >= 0 && window_count < max_window_level) {
    window_count = static_cast<int16_t>(window_count + 1);
    level = window_count;
    window_save[slot(level)] = allocate_far(window_buffer_bytes(x1, y1, x2, y2));
  }

  show_mouse(0);
  if (level > 0) {
    pc::FarPtr& buffer = window_save[slot(level)];
    // A failed save gives the buffer up at once. close_window decides by the null pointer whether
    // there is anything to put back, so it relies on release_far leaving null here.
    if (!is_null(buffer) && save_image(x1, y1, x2, y2, buffer) == 0) release_far(buffer);
    window_x[slot(level)] = x1;
    window_y[slot(level)] = y1;
  }
  for (int16_t y = y1; y <= y2; ++y) {
    draw_hline(x1, y, x2, y, fill_color);
    // When y2 is 32767 the loop condition can never become false, so the loop has to end before
    // the increment.
    if (y == INT16_MAX) break;
  }
  draw_frame(x1, y1, x2, y2, frame_color);
  show_mouse(1);
  return level;
}

void close_window(int16_t level) {
  if (level < 1 || level > window_count) return;
  show_mouse(0);
  // The top window goes first because its buffer may hold pixels of the windows below it.
  // Restoring in opening order would bring those pixels back.
  for (int16_t i = window_count; i >= level; --i) {
    pc::FarPtr& buffer = window_save[slot(i)];
    if (!is_null(buffer)) put_image(buffer, window_x[slot(i)], window_y[slot(i)]);
    release_far(buffer);
  }
  show_mouse(1);
  window_count = static_cast<int16_t>(level - 1);
}
