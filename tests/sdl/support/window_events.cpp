// What the window tests share (see window_events.h).
#include "support/window_events.h"

namespace host::test {

// Queues a copy of a key event built here. Pushing leaves SDL's own modifier state unchanged, so a
// held key must be given in `mod`, as KMOD_LALT for Alt+Enter.
void push_key(SDL_Window* window, SDL_Scancode scancode, SDL_Keycode sym, bool down, uint16_t mod) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = SDL_GetWindowID(window);
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  SDL_PushEvent(&event);
}

// Queues the press before the release, both with no modifier, without waiting for the first to be
// handled.
void press_key(SDL_Window* window, SDL_Scancode scancode, SDL_Keycode sym) {
  push_key(window, scancode, sym, true);
  push_key(window, scancode, sym, false);
}

}  // namespace host::test
