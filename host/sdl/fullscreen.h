// Fullscreen on and off for the window. With a window manager, the desktop's fullscreen mode.
// On a bare X server (no window manager, as on a kiosk or a private test server) nothing would
// act on that request while SDL took the window to be the display's size, so the picture would
// be drawn for a size the window does not have and come out cropped; there, the window itself is
// moved and sized to cover the display, and put back where it was.
#pragma once
#include <SDL.h>

#include "host/sdl/picture_layout.h"

namespace host::sdl {

class Fullscreen {
 public:
  explicit Fullscreen(SDL_Window* window);

  void set(bool on);
  bool on() const { return on_; }

 private:
  SDL_Window* window_;
  bool window_manager_ = true;
  bool on_ = false;
  Rect windowed_;  // where the window was before it covered the display
};

// Whether a window manager looks after `window`'s display (always so off X11).
bool has_window_manager(SDL_Window* window);

}  // namespace host::sdl
