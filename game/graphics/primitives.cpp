// The drawing primitives' choice of routine at every call, their screen checks, and draw_line.
#include "game/graphics/primitives.h"

#include <algorithm>

#include "game/graphics/primitives_cga.h"
#include "game/graphics/primitives_ega.h"
#include "game/graphics/screen_geometry.h"
#include "game/graphics/video_setup.h"
#include "game/game_state.h"
#include "services/constants.h"

namespace {

// Routes each drawing call to the planar or the two-colour routines. The choice is made afresh on
// each call from adapter_code and, for an 'E' adapter, the BIOS mode byte, so a mode change takes
// effect at once. draw_line holds no screen code of its own: start_line sets up a walk,
// next_line_pixel steps it, and plot_pixel checks and draws each pixel.
enum class Screen { planar, two_colour, none };

// The BIOS keeps the current video mode in its data area; an 'E' adapter in the two-colour mode
// has CGA-style memory at B800h and is drawn like one.
uint8_t current_video_mode() { return pc::peekb(pc::FarPtr{0, pc::low_memory::video_mode}); }

Screen drawing_screen() {
  if (adapter_code == adapter_ega) {
    return current_video_mode() == video_mode_two_colour ? Screen::two_colour : Screen::planar;
  }
  return adapter_code == adapter_cga ? Screen::two_colour : Screen::none;
}

int sign(int32_t v) { return (v > 0) - (v < 0); }

}  // namespace

bool two_colour_screen() { return drawing_screen() == Screen::two_colour; }

void plot_pixel(int16_t x, int16_t y, int16_t color) {
  if (!on_screen(x, y)) return;
  switch (drawing_screen()) {
    case Screen::planar: ega_plot_pixel(x, y, static_cast<uint8_t>(color)); break;
    case Screen::two_colour: cga_plot_pixel(x, y, static_cast<uint8_t>(color & 1)); break;
    case Screen::none: break;
  }
}

void draw_hline(int16_t x1, int16_t y, int16_t x2, int16_t y2, int16_t color) {
  (void)y2;
  if (y < 0 || y >= screen_height_px) return;
  x1 = std::max<int16_t>(x1, 0);
  x2 = std::min<int16_t>(x2, screen_width_px - 1);
  // True when the run lies wholly to one side of the screen, and also when it was given right end
  // first.
  if (x1 > x2) return;
  switch (drawing_screen()) {
    case Screen::planar: ega_draw_hline(x1, x2, y, static_cast<uint8_t>(color)); break;
    case Screen::two_colour: cga_draw_hline(x1, x2, y, static_cast<uint8_t>(color & 1)); break;
    case Screen::none: break;
  }
}

LineWalk start_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  // Held in 32 bits, since the difference of two 16-bit coordinates can reach 65535.
  const int32_t dx = static_cast<int32_t>(x2) - x1;
  const int32_t dy = static_cast<int32_t>(y2) - y1;
  const int32_t ax = dx < 0 ? -dx : dx;
  const int32_t ay = dy < 0 ? -dy : dy;
  LineWalk walk{};
  walk.x = x1;
  walk.y = y1;
  walk.e = 0;
  walk.sx = static_cast<int16_t>(sign(dx));
  walk.sy = static_cast<int16_t>(sign(dy));
  walk.x_major = ay <= ax;
  walk.major_len = walk.x_major ? ax : ay;
  walk.minor_len = walk.x_major ? ay : ax;
  // One more than the distance, so a line whose ends coincide still gives one pixel.
  walk.left = walk.major_len + 1;
  return walk;
}

bool next_line_pixel(LineWalk& walk, int16_t& x, int16_t& y) {
  if (walk.left <= 0) return false;
  --walk.left;
  // minor_len is at most major_len, so one subtraction is enough. From (0, 0) to (4, 2), e reaches
  // 2, 4, 2, 4, 2 before the test and the pixels are (0, 0), (1, 1), (2, 1), (3, 2), (4, 2).
  walk.e += walk.minor_len;
  if (walk.e >= walk.major_len) {
    walk.e -= walk.major_len;
    if (walk.x_major) {
      walk.y += walk.sy;
    } else {
      walk.x += walk.sx;
    }
  }
  x = static_cast<int16_t>(walk.x);
  y = static_cast<int16_t>(walk.y);
  if (walk.x_major) {
    walk.x += walk.sx;
  } else {
    walk.y += walk.sy;
  }
  return true;
}

void draw_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t color) {
  LineWalk walk = start_line(x1, y1, x2, y2);
  int16_t x = 0;
  int16_t y = 0;
  while (next_line_pixel(walk, x, y)) plot_pixel(x, y, color);
}

uint16_t save_image(int16_t x1, int16_t y1, int16_t x2, int16_t y2, pc::FarPtr buffer) {
  // With the corners in order, two opposite corners on the screen put the whole rectangle on it.
  if (x1 > x2 || y1 > y2 || !on_screen(x1, y1) || !on_screen(x2, y2)) return 0;
  if (drawing_screen() == Screen::planar) return ega_save_image(x1, y1, x2, y2, buffer);
  return cga_save_image(x1, y1, x2, y2, buffer);
}

void put_image(pc::FarPtr buffer, int16_t x, int16_t y) {
  // Only the top-left corner is tested, so a block starting left of or above the screen is dropped
  // whole.
  if (!on_screen(x, y)) return;
  if (drawing_screen() == Screen::planar) {
    ega_put_image(buffer, x, y);
  } else {
    cga_put_image(buffer, x, y);
  }
}
