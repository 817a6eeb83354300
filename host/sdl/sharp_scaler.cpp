// One-pass sharp scaling by tables of taps across and down.
#include "host/sdl/sharp_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace host::sdl {

namespace {
// As 256 and not 255, a full share divides out exactly with a shift by 8.
constexpr uint32_t full_weight = 256;
constexpr int unlimited_side = 1 << 15;
}  // namespace

// A weight above 256 would wrap `keep`. Shares round down: 0x00 and 0xFF at weight 128 give 0x7F.
uint32_t blend(uint32_t a, uint32_t b, uint32_t weight) {
  if (weight == 0 || a == b) return a;
  const uint32_t keep = full_weight - weight;
  // Red and blue share one multiplication: 255 * 256 fits in 16 bits, so blue cannot spill into
  // red, nor red out of the word.
  const uint32_t rb = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu;
  const uint32_t g = (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * weight) >> 8) & 0x00FF00u;
  return 0xFF000000u | rb | g;
}

// With 2 source pixels, factor 2 and 3 shown, the centres fall at 0.17, 1.5 and 2.83 of 4
// intermediate pixels: the first and last tap stay inside one source pixel, the middle one blends
// both at weight 128.
std::vector<SharpScaler::Tap> SharpScaler::taps(int source_length, int factor, int shown_length) {
  const int intermediate = source_length * factor;
  std::vector<Tap> out(static_cast<size_t>(shown_length));
  for (int o = 0; o < shown_length; ++o) {
    // The shown pixel's centre, in intermediate pixels, as linear sampling places it.
    const double at = (o + 0.5) * intermediate / shown_length - 0.5;
    const double whole = std::floor(at);
    int i0 = static_cast<int>(whole);
    double fraction = at - whole;
    // When the shown length exceeds the intermediate one, the first centres lie before pixel 0 and
    // take its plain colour.
    if (i0 < 0) {
      i0 = 0;
      fraction = 0;
    }
    const int i1 = std::min(i0 + 1, intermediate - 1);
    i0 = std::min(i0, intermediate - 1);
    Tap& t = out[static_cast<size_t>(o)];
    t.first = i0 / factor;
    t.second = i1 / factor;
    // Weight 0 marks a plain copy, which the row loop in `scale` tests for. Rounding can reach
    // 256, which `blend` accepts.
    t.weight = t.first == t.second ? 0 : static_cast<uint32_t>(std::lround(fraction * full_weight));
  }
  return out;
}

void SharpScaler::scale(const uint32_t* source, Size source_size, Size shown, uint32_t* out, int out_pitch) {
  if (source_size.w <= 0 || source_size.h <= 0 || shown.w <= 0 || shown.h <= 0) return;
  // The tables depend on the two sizes alone, so frames of unchanged size reuse them.
  if (!(source_size == source_size_) || !(shown == shown_)) {
    const Size sharp = intermediate_size(source_size, shown, unlimited_side);
    across_ = taps(source_size.w, sharp.w / source_size.w, shown.w);
    down_ = taps(source_size.h, sharp.h / source_size.h, shown.h);
    rows_.assign(static_cast<size_t>(source_size.h) * static_cast<size_t>(shown.w), 0);
    source_size_ = source_size;
    shown_ = shown;
  }
  const auto width = static_cast<size_t>(shown.w);
  // Going across first blends each source row once, however many shown rows draw on it.
  for (int y = 0; y < source_size.h; ++y) {
    const uint32_t* in = source + static_cast<size_t>(y) * static_cast<size_t>(source_size.w);
    uint32_t* row = rows_.data() + static_cast<size_t>(y) * width;
    for (size_t x = 0; x < width; ++x) {
      const Tap& t = across_[x];
      row[x] = blend(in[t.first], in[t.second], t.weight);
    }
  }
  for (int y = 0; y < shown.h; ++y) {
    const Tap& t = down_[static_cast<size_t>(y)];
    // The pitch may exceed the width; pixels beyond the width are left untouched.
    uint32_t* dest = out + static_cast<ptrdiff_t>(y) * out_pitch;
    const uint32_t* a = rows_.data() + static_cast<size_t>(t.first) * width;
    if (t.weight == 0) {
      std::memcpy(dest, a, width * sizeof(uint32_t));
      continue;
    }
    const uint32_t* b = rows_.data() + static_cast<size_t>(t.second) * width;
    for (size_t x = 0; x < width; ++x) dest[x] = blend(a[x], b[x], t.weight);
  }
}

}  // namespace host::sdl
