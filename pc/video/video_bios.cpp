// The video BIOS (interrupt 10h) and the video configuration query as a program calls them,
// answered by the current machine's adapter. A mode set also updates the mode byte of the BIOS
// data area and tells the host.
#include "services/bios.h"
#include "services/constants.h"
#include "pc/machine.h"

namespace pc {

void bios_set_video_mode(uint8_t mode) {
  Machine& machine = current_machine();
  VideoAdapter& adapter = machine.adapter();
  if (!adapter.set_mode(mode)) return;
  machine.memory().raw()[low_memory::video_mode] = adapter.mode();
  machine.host().video_mode_set(adapter.mode(), machine.now_us());
}

void bios_set_cursor_type(uint8_t start_line, uint8_t end_line) {
  current_machine().adapter().set_cursor_type(start_line, end_line);
}

void bios_set_cursor_position(uint8_t page, uint8_t row, uint8_t column) {
  current_machine().adapter().set_cursor_position(page, row, column);
}

void bios_write_char_attr(uint8_t character, uint8_t page, uint8_t attribute, uint16_t count) {
  current_machine().adapter().write_char_attr(character, page, attribute, count);
}

VideoState bios_get_video_state() {
  const VideoAdapter& adapter = current_machine().adapter();
  return VideoState{adapter.mode(), adapter.columns(), 0};
}

void bios_set_palette_register(uint8_t reg, uint8_t value) {
  current_machine().adapter().set_palette_register(reg, value);
}

EgaInfo bios_ega_info() { return current_machine().adapter().ega_info(); }

VideoConfig query_video_config() { return current_machine().adapter().config(); }

}  // namespace pc
