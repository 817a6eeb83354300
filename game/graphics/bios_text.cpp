// BIOS text output: each service is called with the registers first laid out in video_regs, as
// the game hands them to interrupt 10h.
#include "game/graphics/bios_text.h"

#include "game/graphics/primitives.h"
#include "game/graphics/screen_geometry.h"
#include "game/game_state.h"
#include "services/bios.h"

namespace {
// Writes text through the video BIOS, with the cursor position held twice: by the BIOS itself and
// in cursor_x and cursor_y. Strings go character by character through print_char, which then calls
// set_text_pos to step both copies together. Every routine that calls the BIOS clears video_regs
// first, so no register value carries over.
constexpr uint8_t bios_set_cursor_type_fn = 0x01;
constexpr uint8_t bios_set_cursor_position_fn = 0x02;
constexpr uint8_t bios_write_char_attr_fn = 0x09;
constexpr uint8_t text_page = 0;
constexpr uint8_t cursor_hidden_start_line = 0x20;  // bit 5 of the start line turns it off
constexpr uint8_t cursor_start_line = 6;
constexpr uint8_t cursor_end_line = 7;
}  // namespace

void set_text_pos(int16_t column, int16_t row) {
  video_regs = VideoRegs{};
  video_regs.ah = bios_set_cursor_position_fn;
  video_regs.bh = text_page;
  video_regs.dh = static_cast<uint8_t>(row);
  video_regs.dl = static_cast<uint8_t>(column);
  pc::bios_set_cursor_position(video_regs.bh, video_regs.dh, video_regs.dl);
  cursor_x = column;
  cursor_y = row;
}

// Writes at the BIOS cursor, not at cursor_x, so call set_text_pos first when large lettering has
// left pixel positions there.
void print_char(uint8_t c) {
  video_regs = VideoRegs{};
  video_regs.ah = bios_write_char_attr_fn;
  video_regs.al = c;
  video_regs.bh = text_page;
  video_regs.bl = text_attr;
  video_regs.cl = 1;
  video_regs.ch = 0;
  pc::bios_write_char_attr(video_regs.al, video_regs.bh, video_regs.bl,
                           static_cast<uint16_t>(video_regs.cl | (video_regs.ch << 8)));
  // BIOS function 09h does not move the cursor; without this step the next character would
  // overwrite this one.
  set_text_pos(static_cast<int16_t>(cursor_x + 1), cursor_y);
}

void print_string(const char* s) {
  for (int16_t i = 0; i < text_columns && s[i] != 0; ++i) print_char(static_cast<uint8_t>(s[i]));
}

void show_text_cursor(int16_t on) {
  video_regs = VideoRegs{};
  video_regs.ah = bios_set_cursor_type_fn;
  video_regs.ch = on == 0 ? cursor_hidden_start_line : cursor_start_line;
  video_regs.cl = cursor_end_line;
  pc::bios_set_cursor_type(video_regs.ch, video_regs.cl);
}

uint8_t text_on_white(uint8_t foreground) {
  // With color_white 15, brown 6 becomes 7 on a two-colour screen, giving 15 x 16 + 7 = 247.
  const uint8_t shown = two_colour_screen() ? static_cast<uint8_t>(foreground | 1u) : foreground;
  return static_cast<uint8_t>(color_white * 16 + shown);
}
