// Tables from the host's key codes to the machine's scan codes and characters.
#include "host/sdl/key_translation.h"

#include <array>

#include "pc/cp437.h"

namespace host::sdl {

namespace {

// Fixed tables and small lookups turn SDL keys and typed characters into the machine's strokes.
// KeyboardInput::key_down asks modifier_scan first, then lets gives_text choose the path: a
// printable key waits for its text, or goes through printable_stroke under Ctrl or Alt, and the
// rest go to special_stroke. When text arrives, position_scan supplies the scan code that
// text_stroke falls back on. Nothing here holds state, and an empty result means there is no
// stroke to press.
struct ScanPair {
  SDL_Scancode key;
  uint8_t scan;
};

// Both Ctrl keys give one scan code, as do both Alt keys, so a release has to check whether the
// twin is still held, as KeyboardInput::key_up does.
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
  const char* name;
};
// The size must match the entries: a spare element would hold scancode 0 (SDL_SCANCODE_UNKNOWN)
// with a null name, and special_stroke would match it.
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

// The printable keys of the main block by position, as the US layout labels them.
struct PositionKey {
  SDL_Scancode key;
  char us_char;
};
// Letters are absent because position_scan computes them. Each character here must be one
// pc::key_from_char knows, since its result is dereferenced unchecked.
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

}  // namespace

std::optional<uint8_t> modifier_scan(SDL_Scancode key) {
  for (const ScanPair& m : modifier_keys) {
    if (m.key == key) return m.scan;
  }
  return std::nullopt;
}

bool gives_text(SDL_Keycode key) {
  // SDL sets the mask bit on keys without a character, such as F1 or the keypad. Enter (13), Esc
  // (27), Tab (9) and Backspace (8) lack that bit but fall below 0x20, and Delete is 0x7F. An é
  // key (0xE9) passes.
  return (key & SDLK_SCANCODE_MASK) == 0 && key >= static_cast<SDL_Keycode>(first_printable) &&
         key != static_cast<SDL_Keycode>(ascii_delete);
}

std::optional<pc::KeyStroke> special_stroke(SDL_Scancode key, uint8_t shift_flags) {
  for (const NamedKey& k : special_keys) {
    if (k.key == key) return pc::key_from_name(k.name, shift_flags);
  }
  return std::nullopt;
}

std::optional<pc::KeyStroke> printable_stroke(SDL_Keycode key) {
  // This is narrower than gives_text: é (0xE9) gives text but has no stroke here, so Ctrl+é
  // presses nothing. The limit also keeps the cast to char within ASCII.
  if (!gives_text(key) || key >= static_cast<SDL_Keycode>(ascii_delete)) return std::nullopt;
  return pc::key_from_char(static_cast<char>(key));
}

std::optional<uint8_t> position_scan(SDL_Scancode key) {
  if (key >= SDL_SCANCODE_A && key <= SDL_SCANCODE_Z) {
    // SDL numbers A to Z consecutively, so SDL_SCANCODE_Q, 16 after A, becomes 'q'.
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
    // An ASCII character without a US key falls through to the code page lookup.
    if (std::optional<pc::KeyStroke> us = pc::key_from_char(static_cast<char>(code_point))) return us;
  }
  std::optional<uint8_t> byte = pc::unicode_to_cp437(static_cast<char32_t>(code_point));
  if (!byte) return std::nullopt;
  // For example, é typed on the AZERTY key at the US 2 position becomes byte 0x82 with the scan
  // code of 2.
  return pc::KeyStroke{position.value_or(0), *byte};
}

}  // namespace host::sdl
