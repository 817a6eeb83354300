// The drawing program of the window tests, written as a program for the machine: only the
// program-facing services.
#include "support/window_programs.h"

#include "services/bios.h"
#include "services/constants.h"
#include "services/dos.h"
#include "services/far.h"
#include "services/mouse.h"
#include "services/ports.h"

namespace host::test {

uint8_t g_picture_mode = 14;
bool g_show_pointer = false;
std::atomic<bool> g_picture_waiting{false};

namespace {
constexpr uint16_t give_up_ticks = 182;  // about ten seconds
constexpr uint8_t map_mask_index = 2;

void draw_planar() {
  // Sixteen bands of the sixteen colours, then a diagonal in white: all through the map mask.
  for (uint16_t row = 0; row < 200; ++row) {
    for (uint16_t byte = 0; byte < 80; ++byte) {
      const auto colour = static_cast<uint8_t>(byte / 5);
      const pc::FarPtr at{pc::segment::ega_memory, static_cast<uint16_t>(row * 80 + byte)};
      pc::outp(pc::port::sequencer_index, map_mask_index);
      pc::outp(pc::port::sequencer_data, 0x0F);
      pc::pokeb(at, 0);
      pc::outp(pc::port::sequencer_data, colour);
      pc::pokeb(at, static_cast<uint8_t>(row & 4 ? 0xF0 : 0xFF));
    }
  }
  pc::outp(pc::port::sequencer_data, 0x0F);
  for (uint16_t row = 0; row < 200; ++row) {
    const uint16_t x = static_cast<uint16_t>(row * 3);
    const pc::FarPtr at{pc::segment::ega_memory, static_cast<uint16_t>(row * 80 + x / 8)};
    pc::pokeb(at, static_cast<uint8_t>(0x80 >> (x % 8)));
  }
}

void draw_cga(bool four_colour) {
  for (uint16_t row = 0; row < 200; ++row) {
    const uint16_t line = static_cast<uint16_t>((row / 2) * 80 + (row & 1) * 0x2000);
    for (uint16_t byte = 0; byte < 80; ++byte) {
      uint8_t value = 0;
      if (four_colour) {
        const auto colour = static_cast<uint8_t>((byte / 10 + row / 50) & 3);
        value = static_cast<uint8_t>(colour * 0x55);
        if (row == byte) value = 0x1B;  // one byte with all four colours
      } else {
        value = static_cast<uint8_t>(((byte + row / 8) & 1) ? 0xAA : 0x0F);
      }
      pc::pokeb(pc::FarPtr{pc::segment::cga_memory, static_cast<uint16_t>(line + byte)}, value);
    }
  }
}

void fill_text() {
  // Rows of one character each, in every foreground and background colour.
  for (uint8_t row = 5; row < 25; ++row) {
    pc::bios_set_cursor_position(0, row, 0);
    pc::bios_write_char_attr(static_cast<uint8_t>(0xB0 + row % 4), 0, static_cast<uint8_t>((row * 0x13) & 0x7F), 80);
  }
}

void write_text(uint8_t row, uint8_t column, const char* text, uint8_t attribute) {
  for (; *text != 0; ++text, ++column) {
    pc::bios_set_cursor_position(0, row, column);
    pc::bios_write_char_attr(static_cast<uint8_t>(*text), 0, attribute, 1);
  }
}
}  // namespace

int picture_program(int, char**) {
  pc::bios_set_video_mode(g_picture_mode);
  switch (g_picture_mode) {
    case 14: draw_planar(); break;
    case 4: draw_cga(true); break;
    case 6: draw_cga(false); break;
    default: fill_text(); break;
  }
  // Characters through the video BIOS, in every mode.
  write_text(1, 2, "Window test", 0x0E);
  write_text(3, 2, "\x01\x02\xB0\xB1\xB2\xDB", 0x8F);
  if (g_show_pointer) {
    uint16_t buttons = 0;
    pc::mouse_reset(buttons);
    pc::mouse_show();
  }
  g_picture_waiting = true;
  const uint16_t start = pc::peekw(pc::FarPtr{0, pc::low_memory::tick_count});
  uint16_t key = 0;
  while (!pc::bios_key_peek(key)) {
    const uint16_t now = pc::peekw(pc::FarPtr{0, pc::low_memory::tick_count});
    if (static_cast<uint16_t>(now - start) > give_up_ticks) return picture_gave_up_status;
  }
  pc::bios_key_read();
  return picture_exit_status;
}

}  // namespace host::test
