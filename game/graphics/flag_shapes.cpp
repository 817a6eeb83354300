// The flag pictures: where each lies in the shapes data, drawing one, and the flag writer.
#include "game/graphics/flag_shapes.h"

#include <cstddef>

#include "game/graphics/image_block.h"
#include "game/graphics/primitives.h"
#include "game/game_state.h"
#include "game/shell/mouse_input.h"

namespace {

// Finds flag pictures in one packed block of data and lays them out like text. A table of start
// offsets, built at compile time from the picture sizes, gives both a picture's address and the
// room it may take. draw_flag_word passes characters to draw_flag_letter, which draws through
// draw_shape and moves the shared position flags_x, flags_y, so successive calls continue the same
// row.
constexpr uint16_t quit_picture_bytes = 465;
constexpr uint16_t flag_picture_bytes = 965;
constexpr uint16_t spare_picture_bytes = 149;
constexpr int16_t letters = 26;
constexpr char carriage_return = 13;

constexpr std::array<uint16_t, shape_count + 1> make_shape_offsets() {
  std::array<uint16_t, shape_count + 1> offsets{};
  uint16_t at = 0;
  // Runs once more than there are pictures, so that entry 29 holds the end of the data: 465 + 26 x
  // 965 + 2 x 149 = 25853.
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    offsets[i] = at;
    if (i == 0) {
      at = static_cast<uint16_t>(at + quit_picture_bytes);
    } else if (i <= static_cast<std::size_t>(letters)) {
      at = static_cast<uint16_t>(at + flag_picture_bytes);
    } else {
      at = static_cast<uint16_t>(at + spare_picture_bytes);
    }
  }
  return offsets;
}

}  // namespace

constexpr std::array<uint16_t, shape_count + 1> shape_offsets = make_shape_offsets();
static_assert(shape_offsets[1] == 465 && shape_offsets[2] == 1430 && shape_offsets[26] == 24590);
static_assert(shape_offsets[27] == 25555 && shape_offsets[28] == 25704 && shape_offsets[29] == shapes_data_bytes);

uint16_t shape_room(int16_t n) {
  if (n < 0 || n >= shape_count) return 0;
  const std::size_t i = static_cast<std::size_t>(n);
  return static_cast<uint16_t>(shape_offsets[i + 1] - shape_offsets[i]);
}

void draw_shape(int16_t x, int16_t y, int16_t n) {
  if (n < 0 || n >= shape_count) return;
  if (shapes_data.seg == 0 && shapes_data.off == 0) return;
  const std::size_t i = static_cast<std::size_t>(n);
  const pc::FarPtr block = far_advance(shapes_data, shape_offsets[i]);
  // Tested before the pointer is hidden, so a rejected picture cannot return with it still hidden.
  if (!image_block_fits(read_image_header(block), image_block::planes_sixteen, shape_room(n))) return;
  show_mouse(0);
  put_image(block, x, y);
  show_mouse(1);
}

void draw_flag_letter(char c) {
  const int8_t ch = static_cast<int8_t>(c);  // bytes 128 to 255 are negative and give no flag
  const int16_t k = static_cast<int16_t>(ch >= 'a' ? ch - 'a' : ch - 'A');
  // '[' gives 91 - 65 = 26 and a space gives -33, so neither draws.
  if (k >= 0 && k < letters) {
    show_mouse(0);
    draw_shape(flags_x, flags_y, static_cast<int16_t>(k + first_letter_shape));
    flags_x = static_cast<int16_t>(flags_x + flag_cell_width_px);
    show_mouse(1);
  }
  if (ch == ' ') flags_x = static_cast<int16_t>(flags_x + flag_cell_width_px);
  // The ninth flag, at x 532, moves flags_x to 596 and so wraps; the eighth only brings it to 532.
  if (flags_x > flag_row_last_x) {
    flags_x = flag_row_start_x;
    flags_y = static_cast<int16_t>(flags_y + flag_cell_height_px);
  }
}

void draw_flag_word(const char* s) {
  if (s == nullptr) return;
  for (; *s != 0; ++s) {
    if (*s == carriage_return) {
      flags_x = flag_row_start_x;
      flags_y = static_cast<int16_t>(flags_y + flag_cell_height_px);
    } else {
      draw_flag_letter(*s);
    }
  }
}
