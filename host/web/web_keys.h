// The browser's key events fed to the machine's keyboard. A printable key types the character
// the browser says it gives (KeyboardEvent.key), so the user's own layout decides the character,
// with the scan code of the US key that types it; keys that type nothing (Enter, Esc, the function
// keys, the cursor block, the keypad) go by their names. Each physical key (KeyboardEvent.code)
// remembers the machine key it pressed, so letting go of it releases that key, and everything is
// let go when the page loses the focus. The browser's own repeat is ignored: the machine repeats
// a held key itself.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "pc/keyboard.h"

namespace host::web {

// A key event as the machine takes it: a key, whose word the keyboard BIOS gives under the
// shift flags, or a character the page's layout typed, stored as it is.
struct WebStroke {
  pc::KeyStroke stroke;
  bool typed = false;
};

// The machine's stroke for a key event: `code` and `key` are the event's KeyboardEvent.code and
// .key, `ctrl` and `alt` its modifiers. Nothing for keys the machine does not have (and for
// modifiers, which modifier_scan gives).
std::optional<WebStroke> web_key_stroke(std::string_view code, std::string_view key, bool ctrl, bool alt,
                                        uint8_t shift_flags);

// The scan code of a Shift, Ctrl, Alt or lock key by its KeyboardEvent.code.
std::optional<uint8_t> modifier_scan(std::string_view code);

class WebKeys {
 public:
  explicit WebKeys(pc::Keyboard& keyboard) : keyboard_(keyboard) {}

  void key_down(std::string_view code, std::string_view key, bool ctrl, bool alt, bool repeat);
  void key_up(std::string_view code);
  void release_all();

 private:
  pc::Keyboard& keyboard_;
  std::map<std::string, uint8_t, std::less<>> pressed_;  // physical key -> machine scan code
};

}  // namespace host::web
