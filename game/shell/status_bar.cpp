// The status bar's entries and the play area's frame.
#include "game/shell/status_bar.h"

#include "game/graphics/bios_text.h"
#include "game/graphics/primitives.h"
#include "game/graphics/screen_geometry.h"
#include "game/graphics/windows.h"
#include "game/game_state.h"
#include "game/shell/mouse_input.h"

namespace {

enum class Tint : uint8_t { key, word, name };

struct StatusEntry {
  int16_t column;
  const char* text;
  Tint tint;
};

// The main-loop mouse poll maps clicks on these to the same keys (game/shell/mouse_input.cpp).
constexpr StatusEntry status_entries[] = {
    {0, "<F1>", Tint::key},   {4, "Help", Tint::word},   {10, "<F2>", Tint::key},  {14, "File", Tint::word},
    {20, "<F3>", Tint::key},  {24, "Sound", Tint::word}, {31, "<F4>", Tint::key},  {35, "Mode", Tint::word},
    {50, "Hoistel", Tint::name}, {69, "<ESC>", Tint::key}, {74, "Quit", Tint::word},
};

uint8_t colour_of(Tint tint) {
  switch (tint) {
    case Tint::key: return color_light_red;
    case Tint::word: return color_white;
    case Tint::name: return color_light_cyan;
  }
  return color_white;
}

// Pixel rows of the play-area frame: the play area (13-175) and the lower strip (179-196) between
// three light blue bands; rows 8 and 9 under the status bar are left as they are.
constexpr int16_t play_area_top_y = 10;
constexpr int16_t play_area_bottom_y = screen_height_px - 1;
constexpr int16_t frame_band_rows = 3;
constexpr int16_t frame_band_top_y[] = {10, 176, 197};
constexpr int16_t last_x = screen_width_px - 1;

}  // namespace

void draw_status_bar() {
  for (const StatusEntry& e : status_entries) {
    text_attr = static_cast<uint8_t>(color_black * 16 + colour_of(e.tint));
    set_text_pos(e.column, 0);
    print_string(e.text);
  }
}

void clear_play_area() {
  show_mouse(0);
  if (window_count > 0) close_window(1);
  for (int16_t y = play_area_top_y; y <= play_area_bottom_y; ++y) draw_hline(0, y, last_x, y, color_black);
  for (const int16_t top : frame_band_top_y) {
    for (int16_t y = top; y < top + frame_band_rows; ++y) draw_hline(0, y, last_x, y, color_light_blue);
  }
  show_mouse(1);
}
