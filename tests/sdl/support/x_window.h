// What the X server says about a window, for checking SDL's idea of it.
#pragma once
#include <SDL.h>

#include "host/sdl/picture_layout.h"

namespace host::test {

// The window's size as the X server has it (empty off X11).
sdl::Size x_window_size(SDL_Window* window);

}  // namespace host::test
