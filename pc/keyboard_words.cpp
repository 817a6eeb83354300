// The keyboard BIOS's words for keys held with Shift, Ctrl or Alt: one table of the keys that
// have words of their own (the function keys, Tab, Enter, Backspace, the cursor keys), and the
// rules of the printable keys, shared by every host.
#include <array>
#include <string_view>

#include "pc/keyboard.h"

namespace pc {

namespace {

// A word the BIOS stores: scan code and character; `same` marks a key whose word does not change
// under that shift.
struct Word {
  uint8_t scan;
  uint8_t character;
};
constexpr Word same{0xFF, 0xFF};

constexpr bool operator==(Word a, Word b) { return a.scan == b.scan && a.character == b.character; }

struct SpecialKey {
  uint8_t scan;  // the key's own scan code
  Word shift;
  Word ctrl;
  Word alt;
};

constexpr std::array<SpecialKey, 21> special_keys{{
    // Function keys F1-F10: Shift, Ctrl and Alt move them to 54h, 5Eh and 68h onwards.
    {0x3B, {0x54, 0}, {0x5E, 0}, {0x68, 0}},
    {0x3C, {0x55, 0}, {0x5F, 0}, {0x69, 0}},
    {0x3D, {0x56, 0}, {0x60, 0}, {0x6A, 0}},
    {0x3E, {0x57, 0}, {0x61, 0}, {0x6B, 0}},
    {0x3F, {0x58, 0}, {0x62, 0}, {0x6C, 0}},
    {0x40, {0x59, 0}, {0x63, 0}, {0x6D, 0}},
    {0x41, {0x5A, 0}, {0x64, 0}, {0x6E, 0}},
    {0x42, {0x5B, 0}, {0x65, 0}, {0x6F, 0}},
    {0x43, {0x5C, 0}, {0x66, 0}, {0x70, 0}},
    {0x44, {0x5D, 0}, {0x67, 0}, {0x71, 0}},
    // F11 and F12.
    {0x57, {0x87, 0}, {0x89, 0}, {0x8B, 0}},
    {0x58, {0x88, 0}, {0x8A, 0}, {0x8C, 0}},
    {0x0F, {0x0F, 0x00}, same, same},  // Tab: Shift gives back-tab
    {0x1C, same, {0x1C, 0x0A}, same},  // Enter: Ctrl gives line feed
    {0x0E, same, {0x0E, 0x7F}, same},  // Backspace: Ctrl gives delete
    {0x4B, same, {0x73, 0}, same},     // Left
    {0x4D, same, {0x74, 0}, same},     // Right
    {0x47, same, {0x77, 0}, same},     // Home
    {0x4F, same, {0x75, 0}, same},     // End
    {0x49, same, {0x84, 0}, same},     // PgUp
    {0x51, same, {0x76, 0}, same},     // PgDn
}};

// Ctrl with a printable key that is not a letter: its control character, by scan code.
struct CtrlCharacter {
  uint8_t scan;
  uint8_t character;
};
constexpr std::array<CtrlCharacter, 7> ctrl_characters{{
    {0x1A, 0x1B},  // [
    {0x2B, 0x1C},  // backslash
    {0x1B, 0x1D},  // ]
    {0x07, 0x1E},  // 6
    {0x0C, 0x1F},  // -
    {0x03, 0x00},  // 2
    {0x39, 0x20},  // space
}};

// Alt with the top row 1 2 3 4 5 6 7 8 9 0 - = (scan codes 02h-0Dh) gives scan codes 78h-83h.
constexpr uint8_t top_row_first_scan = 0x02;
constexpr uint8_t top_row_last_scan = 0x0D;
constexpr uint8_t alt_top_row_first = 0x78;

constexpr uint8_t first_printable = 0x20;
constexpr uint8_t ascii_delete = 0x7F;

bool is_letter(uint8_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

const SpecialKey* special_key(uint8_t scan_code) {
  for (const SpecialKey& k : special_keys) {
    if (k.scan == scan_code) return &k;
  }
  return nullptr;
}

KeyStroke from(Word w, KeyStroke key) { return w == same ? key : KeyStroke{w.scan, w.character}; }

bool keypad_character_key(KeyStroke key) {
  return key.scan >= scan::keypad7 && key.scan <= scan::keypad_del && key.character != 0;
}

}  // namespace

std::optional<KeyStroke> bios_key_word(KeyStroke key, uint8_t shift_flags) {
  const bool alt = (shift_flags & shift_flag::alt) != 0;
  const bool ctrl = (shift_flags & shift_flag::ctrl) != 0;
  const bool shift = (shift_flags & (shift_flag::left_shift | shift_flag::right_shift)) != 0;
  // A keypad key that gives a character (its digit under NumLock, + and -) keeps it.
  if (keypad_character_key(key)) return key;
  if (const SpecialKey* k = special_key(key.scan)) {
    // The BIOS looks at Alt first, then Ctrl, then Shift.
    if (alt) return from(k->alt, key);
    if (ctrl) return from(k->ctrl, key);
    if (shift) return from(k->shift, key);
    return key;
  }
  const bool printable = key.character >= first_printable && key.character < ascii_delete;
  if (!printable || (!alt && !ctrl)) return key;
  if (alt) {
    if (key.scan >= top_row_first_scan && key.scan <= top_row_last_scan) {
      return KeyStroke{static_cast<uint8_t>(alt_top_row_first + key.scan - top_row_first_scan), 0};
    }
    if (key.scan == scan::space) return key;
    return KeyStroke{key.scan, 0};
  }
  if (is_letter(key.character)) {
    return KeyStroke{key.scan, static_cast<uint8_t>((key.character | 0x20) - 'a' + 1)};
  }
  for (const CtrlCharacter& c : ctrl_characters) {
    if (c.scan == key.scan) return KeyStroke{key.scan, c.character};
  }
  return std::nullopt;  // Ctrl with a key that has no control character gives nothing
}

}  // namespace pc
