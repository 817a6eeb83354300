// Tables from the host's key codes to the machine's scan codes and characters.
#include "host/sdl/key_translation.h"

#include <array>
#include <string>

#include "pc/cp437.h"

namespace host::sdl {

namespace {

// Ties a host key position directly to a machine scan code. The character is left out because
// KeyboardInput::key_down presses these keys with character 0.
struct ScanPair {
  SDL_Scancode key;
  uint8_t scan;
};

// Both Ctrl keys share one scan code, and so do both Alt keys, while the two Shifts keep separate
// ones. Because of the sharing, KeyboardInput::key_up releases a code only once no other held key
// maps to it.
constexpr std::array<ScanPair, 9> modifier_keys{{
    {SDL_SCANCODE_LSHIFT, pc::scan::left_shift},
    {SDL_SCANCODE_RSHIFT, pc::scan::right_shift},
    {SDL_SCANCODE_LCTRL, pc::scan::ctrl},
    {SDL_SCANCODE_RCTRL, pc::scan::ctrl},
    {SDL_SCANCODE_LALT, pc::scan::alt},
    {SDL_SCANCODE_RALT, pc::scan::alt},
    {SDL_SCANCODE_CAPSLOCK, pc::scan::caps_lock},
    {SDL_SCANCODE_NUMLOCKCLEAR, pc::scan::num_lock},
    {SDL_SCANCODE_SCROLLLOCK, pc::scan::scroll_lock},
}};

// Keys that type no text, by the machine's key names.
struct NamedKey {
  SDL_Scancode key;
  // Looked up with pc::key_from_name, so the spelling must be one that function accepts; otherwise
  // special_stroke returns nothing for the key.
  const char* name;
};
constexpr std::array<NamedKey, 45> special_keys{{
    {SDL_SCANCODE_RETURN, "enter"},  {SDL_SCANCODE_ESCAPE, "esc"},     {SDL_SCANCODE_TAB, "tab"},
    {SDL_SCANCODE_BACKSPACE, "backspace"},
    {SDL_SCANCODE_F1, "f1"},         {SDL_SCANCODE_F2, "f2"},          {SDL_SCANCODE_F3, "f3"},
    {SDL_SCANCODE_F4, "f4"},         {SDL_SCANCODE_F5, "f5"},          {SDL_SCANCODE_F6, "f6"},
    {SDL_SCANCODE_F7, "f7"},         {SDL_SCANCODE_F8, "f8"},          {SDL_SCANCODE_F9, "f9"},
    {SDL_SCANCODE_F10, "f10"},       {SDL_SCANCODE_F11, "f11"},        {SDL_SCANCODE_F12, "f12"},
    {SDL_SCANCODE_UP, "up"},         {SDL_SCANCODE_DOWN, "down"},      {SDL_SCANCODE_LEFT, "left"},
    {SDL_SCANCODE_RIGHT, "right"},   {SDL_SCANCODE_HOME, "home"},      {SDL_SCANCODE_END, "end"},
    {SDL_SCANCODE_PAGEUP, "pgup"},   {SDL_SCANCODE_PAGEDOWN, "pgdn"},  {SDL_SCANCODE_INSERT, "ins"},
    {SDL_SCANCODE_DELETE, "del"},
    {SDL_SCANCODE_KP_0, "kp0"},      {SDL_SCANCODE_KP_1, "kp1"},       {SDL_SCANCODE_KP_2, "kp2"},
    {SDL_SCANCODE_KP_3, "kp3"},      {SDL_SCANCODE_KP_4, "kp4"},       {SDL_SCANCODE_KP_5, "kp5"},
    {SDL_SCANCODE_KP_6, "kp6"},      {SDL_SCANCODE_KP_7, "kp7"},       {SDL_SCANCODE_KP_8, "kp8"},
    {SDL_SCANCODE_KP_9, "kp9"},      {SDL_SCANCODE_KP_PERIOD, "kp."},  {SDL_SCANCODE_KP_PLUS, "kp+"},
    {SDL_SCANCODE_KP_MINUS, "kp-"},  {SDL_SCANCODE_KP_MULTIPLY, "kp*"}, {SDL_SCANCODE_KP_DIVIDE, "kp/"},
    {SDL_SCANCODE_KP_ENTER, "kpenter"}, {SDL_SCANCODE_KP_EQUALS, "="},  {SDL_SCANCODE_KP_COMMA, "kp."},
    {SDL_SCANCODE_KP_DECIMAL, "kp."},
}};

// The BIOS's own words for some keys held with Ctrl or Shift (scan code and character).
struct Variant {
  // The scan code of the plain stroke, which special_stroke matches against. Each pair below
  // replaces both the scan code and the character, unless its scan code is `keep`, in which case
  // the character beside it is ignored.
  uint8_t scan;
  uint8_t ctrl_scan;
  uint8_t ctrl_char;
  uint8_t shift_scan;
  uint8_t shift_char;
};
constexpr uint8_t keep = 0xFF;  // no variant: the plain stroke stays
constexpr std::array<Variant, 9> variants{{
    {0x0F, keep, 0, 0x0F, 0x00},     // Tab: Shift gives back-tab
    {0x1C, 0x1C, 0x0A, keep, 0},     // Enter: Ctrl gives line feed
    {0x0E, 0x0E, 0x7F, keep, 0},     // Backspace: Ctrl gives delete
    {0x4B, 0x73, 0x00, keep, 0},     // Left
    {0x4D, 0x74, 0x00, keep, 0},     // Right
    {0x47, 0x77, 0x00, keep, 0},     // Home
    {0x4F, 0x75, 0x00, keep, 0},     // End
    {0x49, 0x84, 0x00, keep, 0},     // PgUp
    {0x51, 0x76, 0x00, keep, 0},     // PgDn
}};

// Function keys F1-F10: Shift, Ctrl and Alt move them to these scan codes.
constexpr uint8_t shift_f1 = 0x54;
constexpr uint8_t ctrl_f1 = 0x5E;
constexpr uint8_t alt_f1 = 0x68;
// Alt with the top row 1 2 3 4 5 6 7 8 9 0 - = gives scan codes 78h-83h.
constexpr uint8_t alt_top_row_first = 0x78;
// The order matters: a character's index is added to alt_top_row_first. '1' at index 0 gives 78h,
// '0' at index 9 gives 81h and '=' at index 11 gives 83h.
constexpr std::string_view top_row = "1234567890-=";

// The printable keys of the main block by position, as the US layout labels them.
struct PositionKey {
  SDL_Scancode key;
  // position_scan turns this character into a scan code with pc::key_from_char and uses the result
  // unchecked, so an entry must be a character that function knows.
  char us_char;
};
constexpr std::array<PositionKey, 23> position_keys{{
    {SDL_SCANCODE_1, '1'}, {SDL_SCANCODE_2, '2'}, {SDL_SCANCODE_3, '3'}, {SDL_SCANCODE_4, '4'},
    {SDL_SCANCODE_5, '5'}, {SDL_SCANCODE_6, '6'}, {SDL_SCANCODE_7, '7'}, {SDL_SCANCODE_8, '8'},
    {SDL_SCANCODE_9, '9'}, {SDL_SCANCODE_0, '0'}, {SDL_SCANCODE_MINUS, '-'},
    {SDL_SCANCODE_EQUALS, '='}, {SDL_SCANCODE_LEFTBRACKET, '['}, {SDL_SCANCODE_RIGHTBRACKET, ']'},
    {SDL_SCANCODE_BACKSLASH, '\\'}, {SDL_SCANCODE_NONUSHASH, '\\'}, {SDL_SCANCODE_SEMICOLON, ';'},
    {SDL_SCANCODE_APOSTROPHE, '\''}, {SDL_SCANCODE_GRAVE, '`'}, {SDL_SCANCODE_COMMA, ','},
    {SDL_SCANCODE_PERIOD, '.'}, {SDL_SCANCODE_SLASH, '/'}, {SDL_SCANCODE_SPACE, ' '},
}};
constexpr uint8_t extra_102nd_key_scan = 0x56;  // the key between left Shift and Z

constexpr uint32_t first_printable = 0x20;
constexpr uint32_t ascii_delete = 0x7F;

// SDL names letter keys by their lower-case character even while Shift is held, so one range
// covers them.
bool is_letter(SDL_Keycode key) { return key >= SDLK_a && key <= SDLK_z; }

}  // namespace

std::optional<uint8_t> modifier_scan(SDL_Scancode key) {
  for (const ScanPair& m : modifier_keys) {
    if (m.key == key) return m.scan;
  }
  return std::nullopt;
}

// SDL sets the mask bit in key codes that have no character, such as the arrows and the keypad.
// Enter, Esc, Tab and Backspace lack that bit but lie below 20h, and Delete is 7Fh, so these too
// are left to special_stroke. An accented letter such as E9h passes.
bool gives_text(SDL_Keycode key) {
  return (key & SDLK_SCANCODE_MASK) == 0 && key >= static_cast<SDL_Keycode>(first_printable) &&
         key != static_cast<SDL_Keycode>(ascii_delete);
}

std::optional<pc::KeyStroke> special_stroke(SDL_Scancode key, uint8_t shift_flags) {
  const NamedKey* named = nullptr;
  for (const NamedKey& k : special_keys) {
    if (k.key == key) named = &k;
  }
  if (named == nullptr) return std::nullopt;
  // The shift flags go into the lookup because a keypad key's stroke depends on them; the modifier
  // variants below then start from that stroke.
  std::optional<pc::KeyStroke> stroke = pc::key_from_name(named->name, shift_flags);
  if (!stroke) return std::nullopt;
  const bool alt = (shift_flags & pc::shift_flag::alt) != 0;
  const bool ctrl = (shift_flags & pc::shift_flag::ctrl) != 0;
  const bool shift = (shift_flags & (pc::shift_flag::left_shift | pc::shift_flag::right_shift)) != 0;
  if (stroke->scan >= pc::scan::f1 && stroke->scan <= pc::scan::f10) {
    // The offset from F1 is added to the base of the modifier's block, with Alt taking precedence
    // over Ctrl and Ctrl over Shift. F3 has index 2, so it gives 6Ah with Alt, 60h with Ctrl and
    // 56h with Shift.
    const uint8_t index = static_cast<uint8_t>(stroke->scan - pc::scan::f1);
    if (alt) return pc::KeyStroke{static_cast<uint8_t>(alt_f1 + index), 0};
    if (ctrl) return pc::KeyStroke{static_cast<uint8_t>(ctrl_f1 + index), 0};
    if (shift) return pc::KeyStroke{static_cast<uint8_t>(shift_f1 + index), 0};
    return stroke;
  }
  // The keypad's digits under NumLock are characters, not cursor keys: no variants.
  if (stroke->character != 0 && key >= SDL_SCANCODE_KP_1 && key <= SDL_SCANCODE_KP_PERIOD) return stroke;
  for (const Variant& v : variants) {
    if (v.scan != stroke->scan) continue;
    // Ctrl is tried first, but a `keep` entry falls through to Shift: Ctrl+Shift+Tab gives
    // back-tab, while Ctrl+Shift+Left gives 73h. Alt selects nothing in this table.
    if (ctrl && v.ctrl_scan != keep) return pc::KeyStroke{v.ctrl_scan, v.ctrl_char};
    if (shift && v.shift_scan != keep) return pc::KeyStroke{v.shift_scan, v.shift_char};
  }
  return stroke;
}

std::optional<pc::KeyStroke> ctrl_alt_stroke(SDL_Keycode key, bool alt, bool ctrl) {
  // Key codes from 7Fh up are refused before the cast to char below, which holds only the ASCII
  // range reliably.
  if (!gives_text(key) || key >= static_cast<SDL_Keycode>(ascii_delete)) return std::nullopt;
  const char c = static_cast<char>(key);
  const std::optional<pc::KeyStroke> plain = pc::key_from_char(c);
  if (!plain) return std::nullopt;
  if (alt) {
    if (size_t i = top_row.find(c); i != std::string_view::npos) {
      // Character 0 tells the program to read the scan code instead. The top row gets codes of its
      // own, whereas other keys keep their plain scan code.
      return pc::KeyStroke{static_cast<uint8_t>(alt_top_row_first + i), 0};
    }
    return pc::KeyStroke{plain->scan, 0};
  }
  if (!ctrl) return plain;
  // Letters count from 1, so Ctrl+C gives character 3 with the scan code of C.
  if (is_letter(key)) return pc::KeyStroke{plain->scan, static_cast<uint8_t>(key - SDLK_a + 1)};
  switch (c) {
    case '[': return pc::KeyStroke{plain->scan, 0x1B};
    case '\\': return pc::KeyStroke{plain->scan, 0x1C};
    case ']': return pc::KeyStroke{plain->scan, 0x1D};
    // The control characters for 6, - and 2 come from the shifted US characters ^, _ and @: ^ is
    // 5Eh, and its low five bits are 1Eh.
    case '6': return pc::KeyStroke{plain->scan, 0x1E};
    case '-': return pc::KeyStroke{plain->scan, 0x1F};
    case '2': return pc::KeyStroke{plain->scan, 0x00};
    case ' ': return pc::KeyStroke{plain->scan, ' '};
    // Other keys have no Ctrl stroke. KeyboardInput::key_down has already set swallow_text_, so
    // text arriving for the key is dropped as well.
    default: return std::nullopt;
  }
}

std::optional<uint8_t> position_scan(SDL_Scancode key) {
  if (key >= SDL_SCANCODE_A && key <= SDL_SCANCODE_Z) {
    // SDL numbers the letter positions consecutively from A to Z, so the offset gives the US
    // letter whatever the user's layout prints there.
    return pc::key_from_char(static_cast<char>('a' + (key - SDL_SCANCODE_A)))->scan;
  }
  if (key == SDL_SCANCODE_NONUSBACKSLASH) return extra_102nd_key_scan;
  for (const PositionKey& k : position_keys) {
    if (k.key == key) return pc::key_from_char(k.us_char)->scan;
  }
  return std::nullopt;
}

std::optional<pc::KeyStroke> text_stroke(uint32_t code_point, std::optional<uint8_t> position) {
  if (code_point < first_printable || code_point == ascii_delete) return std::nullopt;
  if (code_point < ascii_delete) {
    // `position` is ignored here: an "a" typed on an AZERTY keyboard gets the scan code of the US
    // A key, not of the key at that place.
    if (std::optional<pc::KeyStroke> us = pc::key_from_char(static_cast<char>(code_point))) return us;
  }
  std::optional<uint8_t> byte = pc::unicode_to_cp437(static_cast<char32_t>(code_point));
  if (!byte) return std::nullopt;
  // An é (E9h) becomes byte 82h, with the scan code of the key it was typed on.
  return pc::KeyStroke{position.value_or(0), *byte};
}

std::vector<uint32_t> utf8_code_points(std::string_view text) {
  std::vector<uint32_t> out;
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<uint8_t>(text[i]);
    int length = 0;
    uint32_t cp = 0;
    if (lead < 0x80) {
      length = 1;
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      // The lead byte's payload bits start the value, and each continuation byte appends six more.
      // C3h A9h starts as 3, then becomes 3 * 64 + 29h = E9h.
      cp = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      cp = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      cp = lead & 0x07u;
    } else {
      ++i;  // a stray continuation byte or an invalid lead
      continue;
    }
    // A sequence cut off by the end of the text ends the decoding, which keeps the loop below from
    // reading past it. Code points already found are still returned.
    if (i + static_cast<size_t>(length) > text.size()) break;
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto b = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
      if ((b & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      cp = (cp << 6) | (b & 0x3Fu);
    }
    if (!valid) {
      // Only the lead is skipped, so a good character after it survives: C3h 41h still yields 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(length);
  }
  return out;
}

}  // namespace host::sdl
