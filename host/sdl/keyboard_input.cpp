// Pairs the host's key and text events into the machine's key strokes.
#include "host/sdl/keyboard_input.h"

#include "host/common/utf8.h"
#include "host/sdl/key_translation.h"

namespace host::sdl {

KeyboardInput::KeyboardInput(pc::Keyboard& keyboard) : keyboard_(keyboard) {}

void KeyboardInput::press(SDL_Scancode host_key, pc::KeyStroke stroke) {
  keyboard_.press(stroke);
  remember(host_key, stroke.scan);
}

void KeyboardInput::press_typed(SDL_Scancode host_key, pc::KeyStroke stroke) {
  keyboard_.press_typed(stroke);
  remember(host_key, stroke.scan);
}

void KeyboardInput::remember(SDL_Scancode host_key, uint8_t scan_code) {
  if (host_key >= 0 && host_key < SDL_NUM_SCANCODES) pressed_[static_cast<size_t>(host_key)] = scan_code;
}

void KeyboardInput::key_down(const SDL_KeyboardEvent& event) {
  if (event.repeat != 0) return;
  swallow_text_ = false;
  awaiting_text_.reset();
  const SDL_Scancode key = event.keysym.scancode;
  if (std::optional<uint8_t> scan = modifier_scan(key)) {
    press(key, pc::KeyStroke{*scan, 0});
    return;
  }
  if (gives_text(event.keysym.sym)) {
    const uint16_t mod = event.keysym.mod;
    // Right Alt is AltGr on most layouts outside the US: it types characters, so the text says
    // what the key gives.
    const bool altgr = (mod & KMOD_RALT) != 0;
    const bool alt = !altgr && (mod & KMOD_LALT) != 0;
    const bool ctrl = !altgr && (mod & KMOD_CTRL) != 0;
    if (alt || ctrl) {
      swallow_text_ = true;
      if (std::optional<pc::KeyStroke> stroke = printable_stroke(event.keysym.sym)) press(key, *stroke);
      return;
    }
    awaiting_text_ = key;
    return;
  }
  // A keypad digit under NumLock also comes as text: the stroke below already typed it.
  swallow_text_ = true;
  if (std::optional<pc::KeyStroke> stroke = special_stroke(key, keyboard_.shift_flags())) press(key, *stroke);
}

void KeyboardInput::key_up(const SDL_KeyboardEvent& event) {
  const SDL_Scancode key = event.keysym.scancode;
  if (awaiting_text_ == key) awaiting_text_.reset();
  if (key < 0 || key >= SDL_NUM_SCANCODES) return;
  std::optional<uint8_t>& slot = pressed_[static_cast<size_t>(key)];
  if (!slot) return;
  const uint8_t scan = *slot;
  slot.reset();
  // Both Ctrl keys and both Alt keys share a scan code: the flag stays while either is held.
  for (const std::optional<uint8_t>& other : pressed_) {
    if (other == scan) return;
  }
  keyboard_.release(scan);
}

void KeyboardInput::text(const char* utf8) {
  if (utf8 == nullptr) return;
  if (swallow_text_) {
    swallow_text_ = false;
    return;
  }
  const std::optional<uint8_t> position = awaiting_text_ ? position_scan(*awaiting_text_) : std::nullopt;
  for (char32_t code_point : utf8_code_points(utf8)) {
    std::optional<pc::KeyStroke> stroke = text_stroke(code_point, position);
    if (!stroke) continue;
    if (awaiting_text_) {
      // The character of the key being held: it repeats until that key goes up.
      press_typed(*awaiting_text_, *stroke);
      awaiting_text_.reset();
    } else {
      // Text with no key behind it (an input method, a composed sequence): typed and let go.
      keyboard_.press_typed(*stroke);
      keyboard_.release(stroke->scan);
    }
  }
}

void KeyboardInput::release_all() {
  pressed_.fill(std::nullopt);
  awaiting_text_.reset();
  swallow_text_ = false;
  keyboard_.release_all();
}

void KeyboardInput::sync_locks(SDL_Keymod host_modifiers) {
  constexpr uint8_t locks = pc::shift_flag::num_lock | pc::shift_flag::caps_lock | pc::shift_flag::scroll_lock;
  uint8_t flags = static_cast<uint8_t>(keyboard_.shift_flags() & ~locks);
  if ((host_modifiers & KMOD_NUM) != 0) flags |= pc::shift_flag::num_lock;
  if ((host_modifiers & KMOD_CAPS) != 0) flags |= pc::shift_flag::caps_lock;
  if ((host_modifiers & KMOD_SCROLL) != 0) flags |= pc::shift_flag::scroll_lock;
  keyboard_.set_shift_flags(flags);
}

}  // namespace host::sdl
