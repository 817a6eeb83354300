// The picture as a 4:3 screen shows it, with sharp pixels: each pixel becomes a block of whole
// screen pixels, the smallest block whose sides make the whole picture exactly 4:3 (5 x 6 for
// 320 x 200, 5 x 12 for 640 x 200, 1 x 1 for 640 x 480).
#pragma once
#include <numeric>

namespace host {

struct PixelBlock {
  int w = 1;
  int h = 1;
};

// For a picture of width x height pixels (both above 0).
constexpr PixelBlock sharp_4x3_block(int width, int height) {
  // width * w : height * h = 4 : 3, so w : h = 4 * height : 3 * width, in lowest terms.
  const int across = 4 * height;
  const int down = 3 * width;
  const int common = std::gcd(across, down);
  return PixelBlock{across / common, down / common};
}

static_assert(sharp_4x3_block(320, 200).w == 5 && sharp_4x3_block(320, 200).h == 6);
static_assert(sharp_4x3_block(640, 200).w == 5 && sharp_4x3_block(640, 200).h == 12);

}  // namespace host
