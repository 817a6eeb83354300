// The game's globals and their values at program load.
#include "game/game_state.h"

#include "game/modes/look_mode.h"
#include "game/modes/messages_mode.h"
#include "game/modes/speed_test.h"

// These initialisers and the assignments in reset_game_state hold the same values, so a changed
// default or a new global has to be entered in both places.
uint8_t sound_on = 1;
uint8_t voice_on = 1;
uint8_t speech_loaded = 1;
int16_t no_mouse = 0;
int16_t mouse_present = 0;
uint8_t adapter_code = 0;
// Starts at 0, which hoistel_main takes as start-up trouble when it looks after load_resources;
// the title screen is reached only with a nonzero value.
uint8_t startup_ok = 0;
// The mode that say_farewell and report_startup_trouble set again before handing the screen back.
uint8_t saved_video_mode = 0;
uint16_t delay_loops = 0;

uint8_t play_mode = 0;
uint8_t drawn_mode = 0;
int16_t mouse_x = 0;
int16_t mouse_y = 0;
int16_t no_space_prompt = 1;
int16_t mode_step = 0;
int16_t flag_box = -1;
int16_t caption_box = -1;
int16_t current_letter = 0;
std::array<char, 2> letter_text{};
std::array<uint8_t, 26> letter_used{};

std::array<char, 18> selected_file{};
pc::FarPtr message_buf{};
int16_t message_count = 0;
int16_t message_index = 0;
int16_t message_pos = 0;
int16_t messages_loaded = 0;
int16_t messages_done = 0;
int16_t prompt_window = 0;
std::array<char, message_line_bytes> message_text{};
std::array<char, message_line_bytes> message_note{};

// Background times 16 plus foreground, as text_colour in entry.cpp packs it: foreground 15 on
// background 1 gives 31.
uint8_t text_attr = 0;
int16_t cursor_x = 0;
int16_t cursor_y = 0;
int16_t large_margin = 0;
int16_t flags_x = 0;
int16_t flags_y = 0;
int16_t window_count = 0;
std::array<int16_t, window_slots> window_x{};
std::array<int16_t, window_slots> window_y{};
std::array<pc::FarPtr, window_slots> window_save{};
VideoRegs video_regs{};

pc::FarPtr shapes_data{};
pc::FarPtr alpha_data{};
pc::FarPtr speech_data{};
pc::FarPtr sound_buffer{};

uint8_t color_black = 0;
uint8_t color_blue = 0;
uint8_t color_green = 0;
uint8_t color_cyan = 0;
uint8_t color_red = 0;
uint8_t color_magenta = 0;
uint8_t color_brown = 0;
uint8_t color_light_gray = 0;
uint8_t color_dark_gray = 0;
uint8_t color_light_blue = 0;
uint8_t color_light_green = 0;
uint8_t color_light_cyan = 0;
uint8_t color_light_red = 0;
uint8_t color_light_magenta = 0;
uint8_t color_yellow = 0;
uint8_t color_white = 0;

uint8_t key_code = 0;

// The run time's generator starts as if seeded with 1.
uint32_t random_state = 1;

// hoistel_main calls this before apply_options and load_resources; run any later, it would wipe
// the options and the loaded pointers. It lets a second run in the same process start like the
// first.
void reset_game_state() {
  sound_on = 1;
  voice_on = 1;
  speech_loaded = 1;
  no_mouse = 0;
  mouse_present = 0;
  adapter_code = 0;
  startup_ok = 0;
  saved_video_mode = 0;
  delay_loops = 0;

  play_mode = 0;
  drawn_mode = 0;
  mouse_x = 0;
  mouse_y = 0;
  no_space_prompt = 1;
  mode_step = 0;
  // The two boxes start at -1, not 0, so a blanket zero fill could not replace these assignments.
  flag_box = -1;
  caption_box = -1;
  current_letter = 0;
  letter_text.fill(0);
  letter_used.fill(0);

  selected_file.fill(0);
  // Only the pointer is cleared: giving a block back to the arena takes release_far, which needs
  // the old segment.
  message_buf = pc::FarPtr{};
  message_count = 0;
  message_index = 0;
  message_pos = 0;
  messages_loaded = 0;
  messages_done = 0;
  prompt_window = 0;
  message_text.fill(0);
  message_note.fill(0);

  text_attr = 0;
  cursor_x = 0;
  cursor_y = 0;
  large_margin = 0;
  flags_x = 0;
  flags_y = 0;
  window_count = 0;
  window_x.fill(0);
  window_y.fill(0);
  window_save.fill(pc::FarPtr{});
  video_regs = VideoRegs{};

  shapes_data = pc::FarPtr{};
  alpha_data = pc::FarPtr{};
  speech_data = pc::FarPtr{};
  sound_buffer = pc::FarPtr{};

  color_black = 0;
  color_blue = 0;
  color_green = 0;
  color_cyan = 0;
  color_red = 0;
  color_magenta = 0;
  color_brown = 0;
  color_light_gray = 0;
  color_dark_gray = 0;
  color_light_blue = 0;
  color_light_green = 0;
  color_light_cyan = 0;
  color_light_red = 0;
  color_light_magenta = 0;
  color_yellow = 0;
  color_white = 0;

  key_code = 0;
  // The same state at each start, so the generator's sequence does not carry over from an earlier
  // run.
  random_state = 1;

  // The play modes keep a few globals of their own.
  reset_look_mode();
  reset_speed_test_state();
  reset_messages_mode_state();
}
