// BIOS services as a program calls them: the video BIOS (interrupt 10h), the keyboard BIOS
// (interrupt 16h), the wait service (interrupt 15h, function 86h) and the video configuration
// query that a PC graphics library answers. A DOS build fills each with one interrupt call.
#pragma once
#include <cstdint>

namespace pc {

// --- Video BIOS (interrupt 10h) ---
void bios_set_video_mode(uint8_t mode);                                     // AH=00h
void bios_set_cursor_type(uint8_t start_line, uint8_t end_line);            // AH=01h
void bios_set_cursor_position(uint8_t page, uint8_t row, uint8_t column);   // AH=02h
// AH=09h: writes `count` copies of the character at the cursor, which does not move.
// In graphics modes the cell is drawn from the 8 x 8 font: glyph pixels in the attribute's
// colour (in the two-colour mode 6 always colour 1, as the CGA's BIOS has it) and the rest colour 0; with bit 7 of the attribute the glyph is XORed and the rest of
// the cell is left as it was.
void bios_write_char_attr(uint8_t character, uint8_t page, uint8_t attribute, uint16_t count);
struct VideoState {
  uint8_t mode;
  uint8_t columns;
  uint8_t page;
};
VideoState bios_get_video_state();                                          // AH=0Fh
void bios_set_palette_register(uint8_t reg, uint8_t value);                 // AX=1000h
// AH=12h, BL=10h. Answered by EGA and VGA only; on other adapters the registers come back as
// they went in, so the caller sees BH = FFh.
struct EgaInfo {
  uint8_t bh;  // 0 colour, 1 monochrome; FFh when the request was not answered
  uint8_t bl;  // memory: 0 = 64 KiB ... 3 = 256 KiB
  uint8_t ch;  // feature bits
  uint8_t cl;  // switch settings
};
EgaInfo bios_ega_info();

// --- Video configuration, as a graphics library reports it ---
enum class AdapterClass : uint16_t { none = 0, mda = 1, cga = 2, ega = 4, vga = 8, mcga = 16, hercules = 32 };
enum class MonitorClass : uint16_t { mono = 1, color = 2, enhanced_color = 4, analog_mono = 8, analog_color = 16 };
struct VideoConfig {
  AdapterClass adapter;
  MonitorClass monitor;
  uint8_t mode;  // the current BIOS video mode
};
VideoConfig query_video_config();

// --- Keyboard BIOS (interrupt 16h) ---
// A key word is the scan code in the high byte and the character in the low byte.
uint16_t bios_key_read();                  // AH=00h: waits for a key and removes it
bool bios_key_peek(uint16_t& key_word);    // AH=01h: true and the next key word if one waits
uint8_t bios_shift_flags();                // AH=02h: the flags byte at 0040:0017

// --- Wait (interrupt 15h, AH=86h) ---
void bios_wait_us(uint32_t microseconds);

}  // namespace pc
