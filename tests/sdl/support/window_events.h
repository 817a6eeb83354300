// What the window tests share: key events pushed into the window's queue as the window system
// would deliver them.
#pragma once
#include <SDL.h>

#include <cstdint>

namespace host::test {

void push_key(SDL_Window* window, SDL_Scancode scancode, SDL_Keycode sym, bool down, uint16_t mod = KMOD_NONE);
// A press and a release.
void press_key(SDL_Window* window, SDL_Scancode scancode, SDL_Keycode sym);

}  // namespace host::test
