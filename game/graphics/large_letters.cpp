// Large lettering: the glyph of each character tinted in a far-memory work buffer and put on the
// screen, the in-place change to capitals and '[', the look-ahead word wrap and the new line.
#include "game/graphics/large_letters.h"

#include "game/far_memory.h"
#include "game/graphics/image_block.h"
#include "game/graphics/primitives.h"
#include "game/game_state.h"
#include "game/shell/mouse_input.h"
#include "services/dos.h"

namespace {

constexpr uint16_t work_buffer_bytes = 150;
constexpr char carriage_return = 13;
constexpr uint8_t small_letters_from = 'a';
constexpr uint8_t case_difference = 32;
constexpr uint8_t last_glyph_char = 'Z';
constexpr int16_t look_ahead_chars = 11;

// Within a glyph: the header and the intensity plane, then one 32-byte block per colour plane.
constexpr uint16_t glyph_plane_bytes = 32;
constexpr uint16_t glyph_always_copied = image_block::header_bytes + glyph_plane_bytes;

struct ColourPlane {
  uint16_t offset;
  int16_t color_bit;
};
constexpr ColourPlane colour_planes[3] = {
    {glyph_always_copied, 4},                          // red
    {glyph_always_copied + glyph_plane_bytes, 2},      // green
    {glyph_always_copied + 2 * glyph_plane_bytes, 1},  // blue
};
static_assert(glyph_always_copied + 3 * glyph_plane_bytes == glyph_bytes);

pc::FarPtr allocate_work_buffer() { return allocate_far(work_buffer_bytes); }

// Builds the glyph of ch in `work` with the colour planes that color selects, and reports
// whether its header describes a block within the glyph's bytes.
bool build_glyph(pc::FarPtr work, uint8_t ch, int16_t color) {
  const pc::FarPtr glyph = far_advance(alpha_data, static_cast<uint32_t>(ch - first_glyph_char) * glyph_bytes);
  pc::far_copy(work, glyph, glyph_always_copied);
  for (const ColourPlane& plane : colour_planes) {
    const pc::FarPtr to = pc::far_offset(work, plane.offset);
    if ((color & plane.color_bit) != 0) {
      pc::far_copy(to, pc::far_offset(glyph, plane.offset), glyph_plane_bytes);
    } else {
      pc::far_fill(to, 0, glyph_plane_bytes);
    }
  }
  return image_block_fits(read_image_header(work), image_block::planes_sixteen, glyph_bytes);
}

void new_line() {
  cursor_x = large_margin;
  cursor_y = static_cast<int16_t>(cursor_y + large_letter_px);
}

// The width in pixels of the word after the space at s[i], if it ends within eleven characters.
int16_t next_word_width_px(const char* s, int16_t i) {
  for (int16_t j = static_cast<int16_t>(i + 1); j <= i + look_ahead_chars; ++j) {
    if (s[j] == ' ' || s[j] == 0) return static_cast<int16_t>((j - i - 1) * large_letter_px);
  }
  return 0;
}

}  // namespace

void print_large(char* s, int16_t color) {
  if (s == nullptr) return;
  const pc::FarPtr work = is_null(alpha_data) ? pc::FarPtr{} : allocate_work_buffer();
  for (int16_t i = 0; i < large_text_max_chars && s[i] != 0; ++i) {
    if (s[i] == carriage_return) {
      new_line();
      continue;
    }
    uint8_t ch = static_cast<uint8_t>(s[i]);
    if (ch >= small_letters_from) ch = static_cast<uint8_t>(ch - case_difference);
    if (ch < first_glyph_char || ch > last_glyph_char) ch = no_glyph_char;
    s[i] = static_cast<char>(ch);

    if (!is_null(work) && build_glyph(work, ch, color)) {
      show_mouse(0);
      put_image(work, cursor_x, cursor_y);
      show_mouse(1);
    }

    const int16_t w = ch == ' ' ? next_word_width_px(s, i) : int16_t{0};
    cursor_x = static_cast<int16_t>(cursor_x + large_letter_px);
    if (static_cast<int32_t>(cursor_x) + w > large_line_end_x) new_line();
  }
  if (!is_null(work)) pc::dos_free(work.seg);
}
