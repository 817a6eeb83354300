// The browser's key names and characters turned into the machine's key strokes.
#include "host/web/web_keys.h"

#include <array>

#include "host/common/utf8.h"
#include "pc/cp437.h"

namespace host::web {

namespace {

// Turns the page's key events into strokes for the machine's keyboard and remembers what each
// physical key pressed. A press is tried as a modifier first, then web_key_stroke looks through
// the keypad, the named keys and at last the single characters. The resulting scan code is kept in
// pressed_ under the browser's code, and a later key up finds it there, so the release does not
// depend on what the key would mean by then.
struct ModifierKey {
  std::string_view code;
  uint8_t scan;
};
constexpr std::array<ModifierKey, 9> modifier_keys{{
    {"ShiftLeft", pc::scan::left_shift},
    {"ShiftRight", pc::scan::right_shift},
    {"ControlLeft", pc::scan::ctrl},
    {"ControlRight", pc::scan::ctrl},
    {"AltLeft", pc::scan::alt},
    {"AltRight", pc::scan::alt},
    {"CapsLock", pc::scan::caps_lock},
    {"NumLock", pc::scan::num_lock},
    {"ScrollLock", pc::scan::scroll_lock},
}};

// Keys that type no text: the browser's name (KeyboardEvent.key, or .code on the keypad) and the
// machine's.
struct NamedKey {
  std::string_view browser;
  std::string_view machine;
};
// The array sizes must equal the number of entries: a larger one would leave entries with empty
// names, which an event with an empty key or code would match.
constexpr std::array<NamedKey, 24> named_keys{{
    {"Enter", "enter"},   {"Escape", "esc"},     {"Tab", "tab"},       {"Backspace", "backspace"},
    {"F1", "f1"},         {"F2", "f2"},          {"F3", "f3"},         {"F4", "f4"},
    {"F5", "f5"},         {"F6", "f6"},          {"F7", "f7"},         {"F8", "f8"},
    {"F9", "f9"},         {"F10", "f10"},        {"ArrowUp", "up"},    {"ArrowDown", "down"},
    {"ArrowLeft", "left"}, {"ArrowRight", "right"}, {"Home", "home"},   {"End", "end"},
    {"PageUp", "pgup"},   {"PageDown", "pgdn"},  {"Insert", "ins"},    {"Delete", "del"},
}};
constexpr std::array<NamedKey, 16> keypad_keys{{
    {"Numpad0", "kp0"}, {"Numpad1", "kp1"}, {"Numpad2", "kp2"}, {"Numpad3", "kp3"},
    {"Numpad4", "kp4"}, {"Numpad5", "kp5"}, {"Numpad6", "kp6"}, {"Numpad7", "kp7"},
    {"Numpad8", "kp8"}, {"Numpad9", "kp9"}, {"NumpadDecimal", "kp."}, {"NumpadAdd", "kp+"},
    {"NumpadSubtract", "kp-"}, {"NumpadMultiply", "kp*"}, {"NumpadDivide", "kp/"},
    {"NumpadEnter", "kpenter"},
}};

template <size_t N>
std::optional<std::string_view> machine_name(const std::array<NamedKey, N>& table, std::string_view browser) {
  for (const NamedKey& k : table) {
    if (k.browser == browser) return k.machine;
  }
  return std::nullopt;
}

constexpr char32_t first_printable = 0x20;
constexpr char32_t ascii_delete = 0x7F;

}  // namespace

std::optional<uint8_t> modifier_scan(std::string_view code) {
  for (const ModifierKey& m : modifier_keys) {
    if (m.code == code) return m.scan;
  }
  return std::nullopt;
}

std::optional<WebStroke> web_key_stroke(std::string_view code, std::string_view key, bool ctrl, bool alt,
                                        uint8_t shift_flags) {
  // The keypad is looked up by code and before the names, because its key text depends on NumLock:
  // Numpad7 may report "7" or "Home", and NumpadEnter reports "Enter", which would otherwise be
  // taken for the main block's keys.
  if (std::optional<std::string_view> name = machine_name(keypad_keys, code)) {
    if (std::optional<pc::KeyStroke> stroke = pc::key_from_name(*name, shift_flags)) return WebStroke{*stroke, false};
    return std::nullopt;
  }
  if (std::optional<std::string_view> name = machine_name(named_keys, key)) {
    if (std::optional<pc::KeyStroke> stroke = pc::key_from_name(*name, shift_flags)) return WebStroke{*stroke, false};
    return std::nullopt;
  }
  // A name in neither table, such as "F11", is longer than one character and ends here without a
  // stroke.
  const std::optional<char32_t> cp = host::utf8_single_code_point(key);
  if (!cp || *cp < first_printable || *cp == ascii_delete) return std::nullopt;
  if (*cp < ascii_delete) {
    std::optional<pc::KeyStroke> stroke = pc::key_from_char(static_cast<char>(*cp));
    if (!stroke) return std::nullopt;
    // Held with Ctrl or Alt (but not both: that is AltGr on some systems), the key gives the
    // BIOS's word; otherwise the character the page's layout typed.
    return WebStroke{*stroke, ctrl == alt};
  }
  // Characters beyond ASCII are stored as their code page 437 byte with scan code 0, whatever Ctrl
  // and Alt say: é (U+00E9) becomes byte 0x82.
  const std::optional<uint8_t> byte = pc::unicode_to_cp437(*cp);
  if (!byte) return std::nullopt;
  return WebStroke{pc::KeyStroke{0, *byte}, true};
}

void WebKeys::key_down(std::string_view code, std::string_view key, bool ctrl, bool alt, bool repeat) {
  if (repeat) return;
  std::optional<WebStroke> stroke;
  // Modifiers go by code because the browser's key is "Shift" for both sides, while the machine
  // has a scan code for each.
  if (std::optional<uint8_t> scan = modifier_scan(code)) {
    stroke = WebStroke{pc::KeyStroke{*scan, 0}, false};
  } else {
    stroke = web_key_stroke(code, key, ctrl, alt, keyboard_.shift_flags());
  }
  if (!stroke) return;
  if (stroke->typed) {
    keyboard_.press_typed(stroke->stroke);
  } else {
    keyboard_.press(stroke->stroke);
  }
  // Reached only when a stroke was sent, so a refused key leaves no entry and its key up does
  // nothing.
  pressed_[std::string(code)] = stroke->stroke.scan;
}

void WebKeys::key_up(std::string_view code) {
  auto it = pressed_.find(code);
  if (it == pressed_.end()) return;
  const uint8_t scan = it->second;
  // The entry goes before the search below; otherwise the key would find itself and never be
  // released.
  pressed_.erase(it);
  // Both Ctrl keys and both Alt keys share a scan code: the flag stays while either is held.
  for (const auto& [other_code, other_scan] : pressed_) {
    // With ControlLeft and ControlRight both down, letting go of the left one stops here, and the
    // right one's key up releases Ctrl.
    if (other_scan == scan) return;
  }
  keyboard_.release(scan);
}

void WebKeys::release_all() {
  // Key ups that arrive after this find no entry and are ignored.
  pressed_.clear();
  keyboard_.release_all();
}

}  // namespace host::web
