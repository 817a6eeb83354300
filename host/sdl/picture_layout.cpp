// The geometry of the shown picture: letterboxing to 4:3, the sharp intermediate size, and the
// window-to-driver mapping that the mouse uses.
#include "host/sdl/picture_layout.h"

#include <algorithm>

#include "pc/mouse_driver.h"

namespace host::sdl {

namespace {
constexpr int driver_width = pc::MouseDriver::max_x + 1;   // 640
constexpr int driver_height = pc::MouseDriver::max_y + 1;  // 200

// Holds for a of zero or more and b above zero, which both callers ensure. For example, 720 over
// 200 gives 919 / 200 = 4.
int ceil_div(int a, int b) { return (a + b - 1) / b; }

// floor(a / b) for b > 0 and any sign of a.
int floor_div(int64_t a, int64_t b) { return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b)); }
}  // namespace

// Comparing cross products in 64 bits avoids both rounding and overflow. An output of 1000 x 800
// has 3000 <= 3200, so the width decides: 1000 x 750, with y = 25.
Rect picture_rect(Size output) {
  if (output.w <= 0 || output.h <= 0) return Rect{};
  Rect r;
  // As wide as fits, unless that makes it too tall.
  if (static_cast<int64_t>(output.w) * aspect_h <= static_cast<int64_t>(output.h) * aspect_w) {
    r.w = output.w;
    r.h = output.w * aspect_h / aspect_w;
  } else {
    r.h = output.h;
    r.w = output.h * aspect_w / aspect_h;
  }
  r.x = (output.w - r.w) / 2;
  r.y = (output.h - r.h) / 2;
  return r;
}

Size intermediate_size(Size source, Size shown, int max_side) {
  if (source.w <= 0 || source.h <= 0) return Size{};
  // A 320 x 200 source shown at 960 x 720 gets factors 3 and 4, so 960 x 800, which then shrinks
  // only in height.
  int across = std::max(1, ceil_div(std::max(shown.w, 1), source.w));
  int down = std::max(1, ceil_div(std::max(shown.h, 1), source.h));
  // The division rounds down to keep the factor whole. The outer max keeps it at 1 even when the
  // source alone is longer than max_side.
  across = std::max(1, std::min(across, max_side / source.w));
  down = std::max(1, std::min(down, max_side / source.h));
  return Size{source.w * across, source.h * down};
}

Size window_size_for_scale(int scale, Size usable) {
  // A positive scale is used as given, whether it fits or not. Otherwise a usable area of 1366 x
  // 700 rejects 3 (720 rows) and settles on 2, where the loop stops even if that does not fit
  // either.
  if (scale <= 0) {
    scale = default_scale;
    while (scale > min_scale && usable.w > 0 && usable.h > 0 &&
           (scale * scale_step.w > usable.w || scale * scale_step.h > usable.h)) {
      --scale;
    }
  }
  return Size{scale * scale_step.w, scale * scale_step.h};
}

Point driver_position(const Rect& shown, int x, int y) {
  if (shown.w <= 0 || shown.h <= 0) return Point{};
  // The centre of the window pixel, in units of half a pixel, scaled onto the driver's grid.
  const int64_t cx = 2 * static_cast<int64_t>(x - shown.x) + 1;
  const int64_t cy = 2 * static_cast<int64_t>(y - shown.y) + 1;
  Point p;
  // With the picture 960 wide, its second pixel has cx = 3, and 3 * 640 / 1920 = 1. Pixels left of
  // the picture give negative values, which the clamp turns into 0.
  p.x = std::clamp(floor_div(cx * driver_width, 2 * static_cast<int64_t>(shown.w)), 0, driver_width - 1);
  p.y = std::clamp(floor_div(cy * driver_height, 2 * static_cast<int64_t>(shown.h)), 0, driver_height - 1);
  return p;
}

bool inside(const Rect& shown, int x, int y) {
  return x >= shown.x && y >= shown.y && x < shown.x + shown.w && y < shown.y + shown.h;
}

std::vector<uint32_t> sample_picture(const std::vector<uint32_t>& output, Size output_size, Size frame) {
  std::vector<uint32_t> picture(static_cast<size_t>(std::max(frame.w, 0)) * static_cast<size_t>(std::max(frame.h, 0)));
  // Too few pixels for the stated size yield a picture of zeros at the full frame size, so callers
  // can still index it.
  if (output.size() < static_cast<size_t>(output_size.w) * static_cast<size_t>(output_size.h)) return picture;
  const Rect shown = picture_rect(output_size);
  if (shown.w <= 0 || shown.h <= 0) return picture;
  for (int fy = 0; fy < frame.h; ++fy) {
    // Taking the centre keeps the row strictly inside the picture: 200 rows shown 720 high read
    // from rows 1 to 718.
    const int oy = shown.y + static_cast<int>((2 * static_cast<int64_t>(fy) + 1) * shown.h / (2 * static_cast<int64_t>(frame.h)));
    for (int fx = 0; fx < frame.w; ++fx) {
      const int ox = shown.x + static_cast<int>((2 * static_cast<int64_t>(fx) + 1) * shown.w / (2 * static_cast<int64_t>(frame.w)));
      picture[static_cast<size_t>(fy * frame.w + fx)] = output[static_cast<size_t>(oy * output_size.w + ox)] & 0xFFFFFF;
    }
  }
  return picture;
}

}  // namespace host::sdl
