// Where the picture goes in the window: the display fills a 4:3 rectangle (640 x 200 and
// 320 x 200 alike, as a monitor shows them), letterboxed and centred; the integer-scaled
// intermediate picture that keeps pixels sharp; and the mapping from window pixels back to the
// mouse driver's coordinates, by the same rectangle.
#pragma once
#include <cstdint>
#include <vector>

#include "host/common/options.h"

namespace host::sdl {

struct Size {
  int w = 0;
  int h = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const Rect&) const = default;
};

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

// The shape of the displayed picture: 4 across to 3 down.
constexpr int aspect_w = 4;
constexpr int aspect_h = 3;
// One step of --pc-scale: 320 x 240 window pixels. The default window is 3 steps (960 x 720).
constexpr Size scale_step{320, 240};
constexpr int default_scale = 3;
// The smallest scale at which 640 display pixels across stay sharp and text readable (the
// smallest --pc-scale).
constexpr int min_scale = min_pc_scale;
constexpr Size min_window{min_scale * scale_step.w, min_scale * scale_step.h};

// The largest 4:3 rectangle centred in an output of `output` pixels (empty if the output is).
Rect picture_rect(Size output);

// The size of the intermediate picture: the source scaled by whole numbers across and down,
// each the smallest that reaches the shown size (at least 1), so that the final smooth scaling
// only ever shrinks a little. Capped at `max_side` pixels a side.
Size intermediate_size(Size source, Size shown, int max_side);

// The window size for --pc-scale=N, or, with N = 0, the largest scale from min_scale up to the
// default that fits in `usable` (the desktop's usable area; an empty size means unknown).
Size window_size_for_scale(int scale, Size usable);

// The mouse driver position (0-639 across, 0-199 down, in every mode) of the window pixel
// (x, y) when the picture is shown at `shown`; points outside are clamped to the edge.
Point driver_position(const Rect& shown, int x, int y);

// Whether the window pixel (x, y) lies on the picture.
bool inside(const Rect& shown, int x, int y);

// The picture at its own resolution (`frame` pixels), read back from an output image of
// `output` pixels (0x00RRGGBB, row by row) in which it was shown at picture_rect(output): the
// colour at the centre of each picture pixel.
std::vector<uint32_t> sample_picture(const std::vector<uint32_t>& output, Size output_size, Size frame);

}  // namespace host::sdl
