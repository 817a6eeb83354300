// The keyboard as the BIOS keeps it: the 16-word buffer of scan code and character words in the
// BIOS data area, the shift-state flags, and key repeat while a key is held (after about 500 ms,
// about 10 a second), as the keyboard itself does. Hosts press and release keys, and the BIOS
// gives each key its word under Shift, Ctrl and Alt (pc/keyboard_words.cpp), the same for every
// host; programs read them through the BIOS and DOS console services.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace pc {

class Memory;
class Host;

struct KeyStroke {
  uint8_t scan = 0;
  uint8_t character = 0;
};

namespace shift_flag {
constexpr uint8_t right_shift = 0x01;
constexpr uint8_t left_shift = 0x02;
constexpr uint8_t ctrl = 0x04;
constexpr uint8_t alt = 0x08;
constexpr uint8_t scroll_lock = 0x10;
constexpr uint8_t num_lock = 0x20;
constexpr uint8_t caps_lock = 0x40;
constexpr uint8_t insert = 0x80;
}  // namespace shift_flag

namespace scan {
constexpr uint8_t esc = 0x01;
constexpr uint8_t enter = 0x1C;
constexpr uint8_t ctrl = 0x1D;
constexpr uint8_t left_shift = 0x2A;
constexpr uint8_t right_shift = 0x36;
constexpr uint8_t alt = 0x38;
constexpr uint8_t space = 0x39;
constexpr uint8_t caps_lock = 0x3A;
constexpr uint8_t f1 = 0x3B;
constexpr uint8_t f10 = 0x44;
constexpr uint8_t num_lock = 0x45;
constexpr uint8_t scroll_lock = 0x46;
constexpr uint8_t keypad7 = 0x47;
constexpr uint8_t keypad_del = 0x53;
}  // namespace scan

// The key a script names ("a", "A", "enter", "f1", "kp8", "pgdn", or any printable character
// written as itself), with the character it gives under the shift and NumLock states given.
std::optional<KeyStroke> key_from_name(std::string_view name, uint8_t shift_flags);
// The key and character that type printable character `c` on a US layout (shifted if need be).
std::optional<KeyStroke> key_from_char(char c);
// The character of a keypad key (scan 47h-53h) under NumLock and Shift: a digit or 0.
uint8_t keypad_character(uint8_t scan_code, uint8_t shift_flags);

// The word the keyboard BIOS stores for `key` pressed under the Shift, Ctrl and Alt of
// `shift_flags`. `key` is the stroke the key gives by itself, with its character as the layout
// types it (Shift already applied to a printable key's character, NumLock and Shift to the
// keypad's): Alt, then Ctrl, then Shift give the BIOS's own words for the function keys, Tab,
// Enter, Backspace and the cursor keys; Ctrl a printable key's control character, Alt its scan
// code alone (the top row's 78h-83h). Nothing for Ctrl with a key that has no control character.
std::optional<KeyStroke> bios_key_word(KeyStroke key, uint8_t shift_flags);

class Keyboard {
 public:
  static constexpr uint64_t repeat_delay_us = 500000;
  static constexpr uint64_t repeat_interval_us = 100000;

  Keyboard(Memory& memory, Host& host);

  // A key went down: the BIOS's word for it under the shift flags (bios_key_word) enters the
  // buffer (dropped when the buffer is full), and it repeats while held. Shift, Ctrl, Alt and
  // the locks change the flags instead.
  void press(KeyStroke key);
  // A character the host's own layout typed (AltGr's, an input method's): its stroke enters the
  // buffer as it is, whatever Ctrl and Alt, and repeats while held.
  void press_typed(KeyStroke key);
  void release(uint8_t scan_code);
  void release_all();
  uint8_t shift_flags() const;
  void set_shift_flags(uint8_t flags);

  // BIOS services.
  bool peek(uint16_t& key_word);   // no wait
  uint16_t read();                 // waits
  // DOS console: an extended key reads as 0, then its scan code.
  bool console_ready();
  uint8_t console_read();

  // The machine time of the next repeat of a held key (UINT64_MAX when no key is held).
  uint64_t next_repeat_us() const { return held_ ? next_repeat_us_ : UINT64_MAX; }

 private:
  // The key with scan code `key_scan` went down and gives `word`, which repeats while it is held.
  void hold(uint8_t key_scan, KeyStroke word);
  void repeat_due_keys();
  bool buffer_put(uint16_t word);
  bool buffer_get(uint16_t& word, bool remove);

  Memory& memory_;
  Host& host_;
  std::optional<KeyStroke> held_;  // the word of the key held
  uint8_t held_scan_ = 0;           // and the key's own scan code
  uint64_t next_repeat_us_ = 0;
  std::optional<uint8_t> console_pending_scan_;
};

}  // namespace pc
