// Key names for scripts and hosts: each key's scan code and the character it gives, on a US
// layout, under the shift states.
#include <array>
#include <cctype>
#include <string>

#include "pc/keyboard.h"

namespace pc {

namespace {

// Turns the key names of scripts and hosts into a scan code and character. A name of one character
// is looked up by itself, with its case kept; longer names are lowercased and tried as function
// keys, then as keypad keys, then against a fixed table. Only the keypad digits and point depend
// on the shift flags passed in. Nothing here keeps state, and an unknown name gives nullopt.
struct PrintableKey {
  uint8_t scan;
  char plain;
  char shifted;
};

// The main block of the keyboard, US layout.
constexpr std::array<PrintableKey, 47> printable_keys{{
    {0x02, '1', '!'}, {0x03, '2', '@'}, {0x04, '3', '#'}, {0x05, '4', '$'}, {0x06, '5', '%'},
    {0x07, '6', '^'}, {0x08, '7', '&'}, {0x09, '8', '*'}, {0x0A, '9', '('}, {0x0B, '0', ')'},
    {0x0C, '-', '_'}, {0x0D, '=', '+'}, {0x10, 'q', 'Q'}, {0x11, 'w', 'W'}, {0x12, 'e', 'E'},
    {0x13, 'r', 'R'}, {0x14, 't', 'T'}, {0x15, 'y', 'Y'}, {0x16, 'u', 'U'}, {0x17, 'i', 'I'},
    {0x18, 'o', 'O'}, {0x19, 'p', 'P'}, {0x1A, '[', '{'}, {0x1B, ']', '}'}, {0x1E, 'a', 'A'},
    {0x1F, 's', 'S'}, {0x20, 'd', 'D'}, {0x21, 'f', 'F'}, {0x22, 'g', 'G'}, {0x23, 'h', 'H'},
    {0x24, 'j', 'J'}, {0x25, 'k', 'K'}, {0x26, 'l', 'L'}, {0x27, ';', ':'}, {0x28, '\'', '"'},
    {0x29, '`', '~'}, {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'},
    {0x2F, 'v', 'V'}, {0x30, 'b', 'B'}, {0x31, 'n', 'N'}, {0x32, 'm', 'M'}, {0x33, ',', '<'},
    {0x34, '.', '>'}, {0x35, '/', '?'},
}};

struct NamedKey {
  std::string_view name;
  uint8_t scan;
  // 0 means the key types no character; the DOS console reads such a word as 0, then the scan
  // code.
  uint8_t character;
};

// Names must be lowercase, since key_from_name lowers its input before comparing. F11 and F12 are
// listed because their scan codes, 57h and 58h, do not follow on from F10's 44h.
constexpr std::array<NamedKey, 27> named_keys{{
    {"space", 0x39, ' '}, {"enter", 0x1C, 0x0D}, {"esc", 0x01, 0x1B}, {"tab", 0x0F, 0x09},
    {"backspace", 0x0E, 0x08}, {"up", 0x48, 0}, {"down", 0x50, 0}, {"left", 0x4B, 0},
    {"right", 0x4D, 0}, {"home", 0x47, 0}, {"end", 0x4F, 0}, {"pgup", 0x49, 0},
    {"pgdn", 0x51, 0}, {"ins", 0x52, 0}, {"del", 0x53, 0}, {"kp+", 0x4E, '+'},
    {"kp-", 0x4A, '-'}, {"kp*", 0x37, '*'}, {"kp/", 0x35, '/'}, {"kpenter", 0x1C, 0x0D},
    {"f11", 0x57, 0}, {"f12", 0x58, 0}, {"shift", 0x2A, 0}, {"ctrl", 0x1D, 0}, {"alt", 0x38, 0},
    {"numlock", 0x45, 0}, {"capslock", 0x3A, 0},
}};

// Keypad 7 8 9 - 4 5 6 + 1 2 3 0 . by scan code 47h..53h.
constexpr std::array<char, 13> keypad_digits{'7', '8', '9', '-', '4', '5', '6', '+', '1', '2', '3', '0', '.'};

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

uint8_t keypad_character(uint8_t scan_code, uint8_t shift_flags) {
  if (scan_code < scan::keypad7 || scan_code > scan::keypad_del) return 0;
  char digit = keypad_digits[scan_code - scan::keypad7];
  if (digit == '-' || digit == '+') return static_cast<uint8_t>(digit);
  bool shifted = (shift_flags & (shift_flag::left_shift | shift_flag::right_shift)) != 0;
  bool num = (shift_flags & shift_flag::num_lock) != 0;
  // Shift reverses NumLock: either one alone gives the digit, both or neither gives 0.
  return num != shifted ? static_cast<uint8_t>(digit) : 0;
}

std::optional<KeyStroke> key_from_char(char c) {
  if (c == ' ') return KeyStroke{scan::space, ' '};
  for (const PrintableKey& k : printable_keys) {
    // The stroke records no shift state: 'A' gives scan 1Eh with character 'A', and Shift has to
    // be pressed separately if the flags are to show it.
    if (k.plain == c || k.shifted == c) return KeyStroke{k.scan, static_cast<uint8_t>(c)};
  }
  return std::nullopt;
}

std::optional<KeyStroke> key_from_name(std::string_view name, uint8_t shift_flags) {
  // Tested before lowercasing, so that "A" and "a" stay different characters.
  if (name.size() == 1) return key_from_char(name[0]);
  std::string n = lower(name);
  // Both digits are checked, so stoi cannot fail. F10 gives 3Bh + 9 = 44h; f11 and f12 pass on to
  // the table.
  if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f' && std::isdigit(static_cast<unsigned char>(n[1])) &&
      std::isdigit(static_cast<unsigned char>(n.back()))) {
    int number = std::stoi(n.substr(1));
    if (number >= 1 && number <= 10) {
      return KeyStroke{static_cast<uint8_t>(scan::f1 + number - 1), 0};
    }
  }
  if (n.size() == 3 && n.compare(0, 2, "kp") == 0 && std::isdigit(static_cast<unsigned char>(n[2]))) {
    // Indexed by the digit, because the keypad's scan codes run row by row: "kp8" gives 48h, with
    // '8' or 0 depending on the flags.
    static constexpr std::array<uint8_t, 10> digit_scan{0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
    uint8_t s = digit_scan[static_cast<size_t>(n[2] - '0')];
    return KeyStroke{s, keypad_character(s, shift_flags)};
  }
  if (n == "kp.") return KeyStroke{scan::keypad_del, keypad_character(scan::keypad_del, shift_flags)};
  for (const NamedKey& k : named_keys) {
    if (k.name == n) return KeyStroke{k.scan, k.character};
  }
  return std::nullopt;
}

}  // namespace pc
