// The display's picture scaled to the size it is shown at, on the processor, for the software
// renderer: the same picture as the GL path's two steps (whole-number nearest-neighbour scaling
// to the intermediate size, then linear scaling down to the shown size), made in one pass: each
// source row is scaled across once, and each shown row is a copy of one of those or a blend of
// two. Pixels stay sharp, rows even, and the centre of every display pixel keeps its colour.
#pragma once
#include <cstdint>
#include <vector>

#include "host/sdl/picture_layout.h"

namespace host::sdl {

class SharpScaler {
 public:
  // Scales `source` (source.w x source.h pixels, 0xAARRGGBB, row by row) to `shown`, into
  // `out`, whose rows are `out_pitch` pixels apart.
  void scale(const uint32_t* source, Size source_size, Size shown, uint32_t* out, int out_pitch);

 private:
  // Where an output pixel takes its colour: a blend of two source pixels (the same one inside a
  // display pixel), `weight` 0-256 being the second's share.
  struct Tap {
    int first = 0;
    int second = 0;
    uint32_t weight = 0;
  };
  static std::vector<Tap> taps(int source_length, int factor, int shown_length);

  Size source_size_;
  Size shown_;
  std::vector<Tap> across_;
  std::vector<Tap> down_;
  std::vector<uint32_t> rows_;  // each source row scaled across
};

// The blend of two 0xAARRGGBB colours, `weight` (0-256) being the second's share.
uint32_t blend(uint32_t a, uint32_t b, uint32_t weight);

}  // namespace host::sdl
