// Start-up: video set-up, delay calibration, random seed, the initial window and text state, the
// resource files and the sample message file in far memory, the window-memory check, the mouse.
#include "game/startup_loading.h"

#include "game/far_memory.h"
#include "game/graphics/bios_text.h"
#include "game/graphics/flag_shapes.h"
#include "game/graphics/large_letters.h"
#include "game/graphics/video_setup.h"
#include "game/modes/message_files.h"
#include "game/game_state.h"
#include "game/shell/input.h"
#include "game/shell/mouse_input.h"
#include "game/sound/random_numbers.h"
#include "game/sound/speech.h"
#include "game/sound/timing.h"
#include "services/dos.h"
#include "services/far.h"

namespace {

constexpr int16_t start_text_column = 10;
constexpr int16_t start_text_row = 10;
constexpr int16_t start_large_margin = 10;
constexpr int16_t message_column = 3;
constexpr int16_t message_row = 8;

enum class Wait : uint8_t { no, for_key };

const char* failure_message = nullptr;

// The first 16-byte boundary at or after p, as offset 0 of its own segment.
pc::FarPtr paragraph_aligned(pc::FarPtr p) {
  return pc::FarPtr{static_cast<uint16_t>(p.seg + pc::paragraphs_for_bytes(p.off)), 0};
}

// Prints the start-up failure and marks start-up as failed.
void fail(const char* message, Wait wait) {
  failure_message = message;
  text_attr = static_cast<uint8_t>(color_black * 16 + color_light_red);
  set_text_pos(message_column, message_row);
  print_string(message);
  if (wait == Wait::for_key) (void)wait_yes_no();
  startup_ok = 0;
}

enum class Read : uint8_t { raw, text };

// Opens `name`, reads at most `bytes` into `buffer` and closes it. False if it does not open.
bool read_file(const char* name, pc::FarPtr buffer, uint16_t bytes, Read mode, uint16_t& bytes_read) {
  bytes_read = 0;
  uint16_t handle = 0;
  if (pc::dos_open(name, pc::DosAccess::read, handle) != pc::dos_error::none) return false;
  const uint16_t error = mode == Read::text ? pc::dos_read_text_far(handle, buffer, bytes, bytes_read)
                                            : pc::dos_read_far(handle, buffer, bytes, bytes_read);
  if (error != pc::dos_error::none) bytes_read = 0;
  (void)pc::dos_close(handle);
  return true;
}

// Steps 5 to 10, each a buffer and its file; false after a failure has been reported.
bool load_files() {
  uint16_t bytes_read = 0;

  shapes_data = allocate_far(shapes_data_bytes);
  if (is_null(shapes_data)) {
    fail("Can't allocate memory for shapes", Wait::for_key);
    return false;
  }
  if (!read_file("shapes.qav", shapes_data, shapes_data_bytes, Read::raw, bytes_read)) {
    fail("Can't open SHAPES.QAV", Wait::for_key);
    return false;
  }

  // Without its buffer the game could write no name or letter: as fatal as missing shapes.
  alpha_data = allocate_far(alpha_data_bytes);
  if (is_null(alpha_data)) {
    fail("Can't allocate memory for letters", Wait::for_key);
    return false;
  }
  if (!read_file("alpha.qav", alpha_data, alpha_data_bytes, Read::raw, bytes_read)) {
    fail("Can't open ALPHA.QAV", Wait::for_key);
    return false;
  }

  // Speech is optional: without the staging block or the recordings the game plays silently.
  const pc::FarPtr staging = allocate_far(speech_staging_bytes);
  speech_loaded = 0;
  if (!is_null(staging)) {
    sound_buffer = paragraph_aligned(staging);
    speech_data = allocate_far(speech_data_bytes);
    if (!is_null(speech_data) && read_file("qav.sez", speech_data, speech_data_bytes, Read::raw, bytes_read)) {
      speech_loaded = 1;
    }
  }

  message_buf = allocate_far(message_buf_bytes);
  if (is_null(message_buf)) {
    fail("Not nearly enough free FAR memory", Wait::no);
    return false;
  }
  if (!read_file("sample.flg", message_buf, message_buf_bytes, Read::text, bytes_read)) {
    fail("Can't open SAMPLE.FLG", Wait::for_key);
    return false;
  }
  (void)reset_message_file(static_cast<int16_t>(bytes_read));

  // The window save buffers are allocated later, one per open window; here only make sure the
  // memory for them is there.
  window_save[0] = allocate_far(window_memory_probe_bytes);
  if (is_null(window_save[0])) {
    fail("Not enough free FAR memory for windows", Wait::no);
    return false;
  }
  release_far(window_save[0]);
  pc::FarPtr probe = allocate_far(window_memory_needed_bytes);
  if (is_null(probe)) {
    fail("No enough free memory to play", Wait::no);
    return false;
  }
  release_far(probe);
  return true;
}

}  // namespace

uint8_t load_resources() {
  failure_message = nullptr;
  const uint8_t letter = setup_video();
  calibrate_delay();
  seed_random_from_clock();
  window_count = 0;
  large_margin = start_large_margin;
  cursor_x = start_text_column;
  cursor_y = start_text_row;
  startup_ok = 1;
  if (!load_files()) return letter;
  start_mouse();
  return letter;
}

const char* startup_failure_message() { return failure_message; }
