// SNDCHECK.EXE: the sound kit's player of the DOS build on a real timer. It fills the screen
// with blue (mode 13h, colour 1) to say that it plays, plays 10240 bytes of samples (90 ticks of
// the BIOS clock at 1193182 / 72 samples a second), waits one second through interrupt 15h,
// goes back to the text mode and writes to SOUND.TXT the ticks that passed during each and the
// key word that was typed while the samples played (0 when none was kept).
#include "real_dos/entry.h"
#include "services/bios.h"
#include "services/constants.h"
#include "services/dos.h"
#include "services/far.h"
#include "services/soundkit.h"

namespace {

constexpr uint16_t sample_bytes = 10240;
constexpr uint16_t sample_paragraphs = sample_bytes / 16;
constexpr uint32_t one_second_us = 1000000;
constexpr uint8_t picture_mode = 0x13;
constexpr uint8_t text_mode = 0x03;
constexpr uint16_t picture_bytes = 320 * 200;
constexpr uint8_t blue = 1;

uint32_t ticks() {
  const pc::FarPtr low{0, pc::low_memory::tick_count};
  return pc::peekw(low) | static_cast<uint32_t>(pc::peekw(pc::far_offset(low, 2))) << 16;
}

char* put_number(char* out, uint32_t value) {
  char digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) *out++ = digits[--count];
  *out++ = ' ';
  return out;
}

}  // namespace

int dos_program_main(int, char**) {
  uint16_t segment = 0;
  uint16_t largest = 0;
  if (pc::dos_allocate(sample_paragraphs, segment, largest) != pc::dos_error::none) return 1;
  pc::far_fill(pc::FarPtr{segment, 0}, 0xAA, sample_bytes);
  pc::pokew(pc::FarPtr{0, pc::low_memory::intra_app_area + 6}, sample_bytes);
  pc::pokew(pc::FarPtr{0, pc::low_memory::intra_app_area + 10}, segment);
  pc::bios_set_video_mode(picture_mode);
  pc::far_fill(pc::FarPtr{pc::segment::ega_memory, 0}, blue, picture_bytes);
  const uint32_t before_play = ticks();
  pc::play_samples();
  const uint32_t after_play = ticks();
  pc::bios_wait_us(one_second_us);
  const uint32_t after_wait = ticks();
  uint16_t key = 0;
  if (!pc::bios_key_peek(key)) key = 0;
  pc::bios_set_video_mode(text_mode);

  char text[40];
  char* end = put_number(text, after_play - before_play);
  end = put_number(end, after_wait - after_play);
  end = put_number(end, key);
  uint16_t handle = 0;
  uint16_t written = 0;
  if (pc::dos_create("SOUND.TXT", 0, handle) != pc::dos_error::none) return 1;
  pc::dos_write(handle, text, static_cast<uint16_t>(end - text), written);
  pc::dos_close(handle);
  return 0;
}
