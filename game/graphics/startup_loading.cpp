// Start-up: video set-up, delay calibration, random seed, the initial window and text state,
// and the mouse. Reading the resource files and the sample message file, and the check for
// window memory, are not written yet: start-up succeeds without them.
#include "game/graphics/startup_loading.h"

#include "game/graphics/video_setup.h"
#include "game/shell/game_state.h"
#include "game/shell/mouse_input.h"
#include "game/sound/random_numbers.h"
#include "game/sound/timing.h"

namespace {
constexpr int16_t start_text_column = 10;
constexpr int16_t start_text_row = 10;
constexpr int16_t start_large_margin = 10;
}  // namespace

uint8_t load_resources() {
  const uint8_t letter = setup_video();
  calibrate_delay();
  seed_random_from_clock();
  window_count = 0;
  large_margin = start_large_margin;
  cursor_x = start_text_column;
  cursor_y = start_text_row;
  startup_ok = 1;
  start_mouse();
  return letter;
}
