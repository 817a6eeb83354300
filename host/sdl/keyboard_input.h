// The host keyboard's events fed to the machine's keyboard. A printable key waits for the text
// the host's layout gives it (the key-down event comes first, its text right after), so the
// character is the one printed on the user's key; keys that type no text and keys held with
// Ctrl or Alt are pressed at once. Remembers which machine key each host key pressed, so that
// letting go of the host key releases it, and releases everything when the window loses focus.
// The host's own key repeat is ignored: the machine repeats a held key itself.
#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>

#include "pc/keyboard.h"

namespace host::sdl {

class KeyboardInput {
 public:
  explicit KeyboardInput(pc::Keyboard& keyboard);

  void key_down(const SDL_KeyboardEvent& event);
  void key_up(const SDL_KeyboardEvent& event);
  void text(const char* utf8);
  // The window lost the focus: every key goes up.
  void release_all();
  // NumLock, CapsLock and ScrollLock in the BIOS flags follow the host's lock state.
  void sync_locks(SDL_Keymod host_modifiers);

 private:
  void press(SDL_Scancode host_key, pc::KeyStroke stroke);
  void press_typed(SDL_Scancode host_key, pc::KeyStroke stroke);
  void remember(SDL_Scancode host_key, uint8_t scan_code);

  pc::Keyboard& keyboard_;
  // The machine scan code each held host key pressed.
  std::array<std::optional<uint8_t>, SDL_NUM_SCANCODES> pressed_{};
  // A printable key that went down and waits for its text.
  std::optional<SDL_Scancode> awaiting_text_;
  // The last key went to the machine by itself: the text the host makes of it is not typed again.
  bool swallow_text_ = false;
};

}  // namespace host::sdl
