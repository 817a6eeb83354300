// The mouse driver behind interrupt 33h: position in the driver's coordinates, buttons, the
// visibility counter, the graphics pointer shape and the motion counters. Hosts move the mouse
// and press its buttons; the pointer is drawn by the host over the picture, never into memory.
#pragma once
#include <array>
#include <cstdint>

#include "services/mouse.h"

namespace pc {

struct Frame;

class MouseDriver {
 public:
  static constexpr int max_x = 639;
  static constexpr int max_y = 199;
  // Mickeys the driver counts for 8 pixels of pointer movement, across and down.
  static constexpr int mickeys_per_8_px_x = 8;
  static constexpr int mickeys_per_8_px_y = 16;
  // The largest movement a host reports in one call, across or down; larger ones count as this.
  static constexpr int max_move_mickeys = 32767;

  explicit MouseDriver(bool installed);

  bool installed() const { return installed_; }

  // Driver services.
  uint16_t reset(uint16_t& buttons);
  void show();
  void hide();
  MouseState state() const;
  void set_position(int x, int y);
  void set_graphics_pointer(int hot_x, int hot_y, const uint16_t* masks32);
  MouseMotion take_motion();

  // Host side: the mouse moved by mickeys, or to a position (which counts as the movement
  // that takes it there); a button went down or up.
  void move_by(int dx_mickeys, int dy_mickeys);
  void move_to(int x, int y);
  void set_button(uint16_t button_bit, bool down);
  void release_all();

  bool pointer_visible() const { return installed_ && visibility_ >= 0; }
  // Draws the pointer onto `frame` where it is visible (graphics modes only).
  void draw_pointer(Frame& frame, bool text_mode) const;

 private:
  bool installed_;
  int visibility_ = -1;
  int x_ = 320;
  int y_ = 100;
  int fraction_x_ = 0;  // mickeys not yet turned into pixels
  int fraction_y_ = 0;
  uint16_t buttons_ = 0;
  int motion_x_ = 0;
  int motion_y_ = 0;
  int hot_x_ = 0;
  int hot_y_ = 0;
  std::array<uint16_t, 32> masks_{};
};

}  // namespace pc
