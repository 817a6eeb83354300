// The X server's geometry of an SDL window (kept apart: Xlib's macros clash with the tests').
#include "support/x_window.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace host::test {

sdl::Size x_window_size(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return sdl::Size{};
  ::Window root = 0;
  int x = 0;
  int y = 0;
  unsigned width = 0;
  unsigned height = 0;
  unsigned border = 0;
  unsigned depth = 0;
  XGetGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &width, &height, &border, &depth);
  return sdl::Size{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace host::test
