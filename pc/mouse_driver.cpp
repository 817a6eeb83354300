// The mouse driver's state and services, and the drawing of its graphics pointer.
#include "pc/mouse_driver.h"

#include <algorithm>

#include "pc/video/adapter.h"

namespace pc {

namespace {
// The driver's default pointer: an arrow with its hot spot at the tip.
constexpr std::array<uint16_t, 32> default_arrow{
    0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
    0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC7F,
    0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
    0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000,
};

// Pins rather than wraps, so a count of 40000 is reported as 32767 and not as -25536.
int16_t clamp16(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

// The motion counters keep counting past what a read can report (it reports them clamped to 16
// bits), but stop far short of overflowing however long nobody reads them.
constexpr int max_motion = 1 << 24;

// The sum cannot overflow int before the clamp: the counter is already within max_motion, and the
// callers add at most 32767 (move_by) or a distance across the screen (move_to).
int add_motion(int counter, int mickeys) { return std::clamp(counter + mickeys, -max_motion, max_motion); }
}  // namespace

MouseDriver::MouseDriver(bool installed) : installed_(installed), masks_(default_arrow) {}

// Puts back the defaults but leaves buttons_ alone, so a button the host is holding still reads as
// down afterwards. Without a driver both results are 0.
uint16_t MouseDriver::reset(uint16_t& buttons) {
  if (!installed_) {
    buttons = 0;
    return 0;
  }
  visibility_ = -1;
  x_ = 320;
  y_ = 100;
  fraction_x_ = fraction_y_ = 0;
  motion_x_ = motion_y_ = 0;
  hot_x_ = hot_y_ = 0;
  masks_ = default_arrow;
  // The number of buttons, not a mask of those pressed.
  buttons = 2;
  return 0xFFFF;
}

// The counter stops at 0, so extra shows are not saved up, whereas hides do accumulate: after two
// hides from 0 it takes two shows to bring the pointer back.
void MouseDriver::show() {
  if (installed_ && visibility_ < 0) ++visibility_;
}

void MouseDriver::hide() {
  if (installed_) --visibility_;
}

MouseState MouseDriver::state() const {
  if (!installed_) return MouseState{0, 0, 0};
  return MouseState{buttons_, static_cast<int16_t>(x_), static_cast<int16_t>(y_)};
}

// Unlike move_to, this leaves the motion counters alone: a program placing the pointer is not
// mouse movement.
void MouseDriver::set_position(int x, int y) {
  if (!installed_) return;
  x_ = std::clamp(x, 0, max_x);
  y_ = std::clamp(y, 0, max_y);
  fraction_x_ = fraction_y_ = 0;
}

void MouseDriver::set_graphics_pointer(int hot_x, int hot_y, const uint16_t* masks32) {
  if (!installed_ || masks32 == nullptr) return;
  hot_x_ = hot_x;
  hot_y_ = hot_y;
  std::copy(masks32, masks32 + 32, masks_.begin());
}

// Reading empties the counters, so each movement is reported once. Whatever clamp16 cuts off is
// dropped, not kept for the next read.
MouseMotion MouseDriver::take_motion() {
  MouseMotion m{clamp16(motion_x_), clamp16(motion_y_)};
  motion_x_ = motion_y_ = 0;
  return m;
}

void MouseDriver::move_by(int dx_mickeys, int dy_mickeys) {
  if (!installed_) return;
  dx_mickeys = std::clamp(dx_mickeys, -max_move_mickeys, max_move_mickeys);
  dy_mickeys = std::clamp(dy_mickeys, -max_move_mickeys, max_move_mickeys);
  motion_x_ = add_motion(motion_x_, dx_mickeys);
  motion_y_ = add_motion(motion_y_, dy_mickeys);
  fraction_x_ += dx_mickeys * 8;
  fraction_y_ += dy_mickeys * 8;
  // Division truncates toward zero and the remainder keeps its sign, so slow movement adds up in
  // either direction. Down 3 mickeys gives 24 / 16 = 1 pixel with 8 left over; 1 more mickey makes
  // 16 and moves another pixel.
  int step_x = fraction_x_ / mickeys_per_8_px_x;
  int step_y = fraction_y_ / mickeys_per_8_px_y;
  fraction_x_ -= step_x * mickeys_per_8_px_x;
  fraction_y_ -= step_y * mickeys_per_8_px_y;
  x_ = std::clamp(x_ + step_x, 0, max_x);
  y_ = std::clamp(y_ + step_y, 0, max_y);
}

void MouseDriver::move_to(int x, int y) {
  if (!installed_) return;
  x = std::clamp(x, 0, max_x);
  y = std::clamp(y, 0, max_y);
  // Must run before x_ and y_ are overwritten, since the movement is measured from the old
  // position. Going 10 across and 10 down counts 10 and 20 mickeys.
  motion_x_ = add_motion(motion_x_, (x - x_) * mickeys_per_8_px_x / 8);
  motion_y_ = add_motion(motion_y_, (y - y_) * mickeys_per_8_px_y / 8);
  x_ = x;
  y_ = y;
  fraction_x_ = fraction_y_ = 0;
}

void MouseDriver::set_button(uint16_t button_bit, bool down) {
  if (!installed_) return;
  buttons_ = down ? static_cast<uint16_t>(buttons_ | button_bit) : static_cast<uint16_t>(buttons_ & ~button_bit);
}

void MouseDriver::release_all() { buttons_ = 0; }

void MouseDriver::draw_pointer(Frame& frame, bool text_mode) const {
  if (!pointer_visible() || text_mode) return;
  const int bits = frame.bits_per_pixel;
  // All significant bits of a pixel: 1 for one bit, 3 for two, 15 for four.
  const uint8_t all = static_cast<uint8_t>((1 << bits) - 1);
  // In the 320-pixel modes the driver's x is twice the pixel, and each mask bit pair covers one
  // two-bit pixel, so a 16-bit mask row is 8 pixels wide there.
  const bool narrow = frame.width == 320;
  const int px = narrow ? x_ / 2 : x_;
  const int hot = narrow ? hot_x_ / 2 : hot_x_;
  // The top left corner may lie off the picture, so the loops skip rows and columns outside it
  // rather than moving the pointer.
  const int left = px - hot;
  const int top = y_ - hot_y_;
  for (int row = 0; row < 16; ++row) {
    int y = top + row;
    if (y < 0 || y >= frame.height) continue;
    uint16_t screen_mask = masks_[static_cast<size_t>(row)];
    uint16_t cursor_mask = masks_[static_cast<size_t>(row + 16)];
    int columns = narrow ? 8 : 16;
    for (int col = 0; col < columns; ++col) {
      int x = left + col;
      if (x < 0 || x >= frame.width) continue;
      uint8_t and_bits = 0;
      uint8_t xor_bits = 0;
      if (narrow) {
        // Column 0 takes bits 15-14 and column 7 takes bits 1-0.
        int shift = 14 - 2 * col;
        and_bits = static_cast<uint8_t>((screen_mask >> shift) & 3);
        xor_bits = static_cast<uint8_t>((cursor_mask >> shift) & 3);
      } else {
        int shift = 15 - col;
        and_bits = ((screen_mask >> shift) & 1) ? all : 0;
        xor_bits = ((cursor_mask >> shift) & 1) ? all : 0;
      }
      uint8_t& pixel = frame.index[static_cast<size_t>(y * frame.width + x)];
      // AND comes first, then XOR. Mask bits 0,0 give index 0; 0,1 set all bits; 1,0 keep the
      // pixel; 1,1 invert it, so a four-bit 5 becomes 10.
      pixel = static_cast<uint8_t>(((pixel & and_bits) ^ xor_bits) & all);
    }
  }
}

}  // namespace pc
