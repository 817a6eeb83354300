// Fuzz target: an image_block of any header and size, put at any point of the screen in both
// display modes, and a save of any rectangle on the screen. Input: x and y (two bytes each),
// then the block.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/image_reads.h"
#include "game/graphics/image_block.h"
#include "game/graphics/screen_geometry.h"

namespace {
int16_t word_in(const uint8_t* data, size_t at, int16_t range) {
  return static_cast<int16_t>((data[at] | (data[at + 1] << 8)) % range);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t position_bytes = 4;
  if (size < position_bytes) return 0;
  const int16_t x = word_in(data, 0, screen_width_px);
  const int16_t y = word_in(data, 2, screen_height_px);
  const uint8_t* block = data + position_bytes;
  const size_t room = size - position_bytes;
  put_block_reads(block, room, image_block::planes_sixteen, x, y);
  put_block_reads(block, room, image_block::planes_two, x, y);

  if (room >= position_bytes) {
    const int16_t x2 = word_in(block, 0, screen_width_px);
    const int16_t y2 = word_in(block, 2, screen_height_px);
    const int16_t left = x < x2 ? x : x2;
    const int16_t right = x < x2 ? x2 : x;
    const int16_t top = y < y2 ? y : y2;
    const int16_t bottom = y < y2 ? y2 : y;
    save_block_writes(left, top, right, bottom, (data[0] & 1) != 0 ? image_block::planes_two : image_block::planes_sixteen);
  }
  return 0;
}
