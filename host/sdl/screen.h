// The window and how the display is drawn in it. With GL (a graphics processor's), the frame's
// colours go into a texture at the display's own resolution, which is scaled by whole numbers
// with nearest-neighbour sampling into an intermediate texture, which is scaled smoothly into the
// 4:3 rectangle of the window (letterboxed). With SDL's software renderer (chosen when GL would
// only be a software rasteriser, which costs far more memory and time), the same picture is
// scaled on the processor in one pass (SharpScaler) and copied into the window's pixels. Pixels
// stay sharp and rows even at any window size. Resizable; Alt+Enter and --pc-fullscreen use the
// desktop's fullscreen mode.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/sdl/fullscreen.h"
#include "host/sdl/picture_layout.h"
#include "host/sdl/sharp_scaler.h"
#include "pc/video/adapter.h"

namespace host::sdl {

class Screen {
 public:
  // Opens the window (throws std::runtime_error when it cannot). `scale` is --pc-scale (0 for
  // the default size).
  Screen(const std::string& title, int scale, bool fullscreen);
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // Shows the frame.
  void show(const pc::Frame& frame);
  // Shows the last frame again (after the window was resized or uncovered).
  void show_again();
  void toggle_fullscreen();
  bool fullscreen() const { return fullscreen_->on(); }

  // Where the picture is, in window coordinates (the mouse's).
  Rect picture_in_window() const;
  // The last frame as the window shows it, read back from the drawing and sampled at the
  // frame's resolution (0x00RRGGBB, row by row); `frame_size` receives the resolution.
  std::vector<uint32_t> read_back_picture(Size& frame_size);
  // The renderer's name, for reports.
  std::string renderer_name() const;

  SDL_Window* window() const { return window_; }

 private:
  void upload(const pc::Frame& frame);
  static void copy_colours(const pc::Frame& frame, uint32_t* out, int pitch);
  bool draw();
  bool draw_scaled(const Rect& shown);  // the software renderer's way

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Fullscreen> fullscreen_;
  SDL_Texture* source_ = nullptr;  // the display at its own resolution
  Size source_size_;
  SDL_Texture* sharp_ = nullptr;   // the integer-scaled intermediate picture
  Size sharp_size_;
  int max_texture_side_ = 0;
  bool has_frame_ = false;
  // The software renderer's: the display's colours, and the picture scaled to its shown size.
  bool software_ = false;
  std::vector<uint32_t> pixels_;
  SharpScaler scaler_;
  SDL_Texture* scaled_ = nullptr;
  Size scaled_size_;
  bool scaled_stale_ = true;
};

}  // namespace host::sdl
