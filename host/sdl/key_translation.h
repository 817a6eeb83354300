// How the host's keys become the machine's key strokes: pure functions from the host's key
// codes to BIOS scan codes and characters. Printable characters come from the host's text
// input, so the layout the user types on decides the character (an AZERTY "a" is an "a"); the
// scan code is that of the US key which types the character, since programs read characters.
// Keys that type no text (Enter, Esc, the function keys, the cursor block, the keypad) and
// printable keys held with Ctrl or Alt are translated here from the key event itself.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "pc/keyboard.h"

namespace host::sdl {

// The scan code of a Shift, Ctrl, Alt or lock key, if `key` is one. The machine keeps their
// state in the BIOS flags.
std::optional<uint8_t> modifier_scan(SDL_Scancode key);

// Whether the key's character comes from the host's text input: the printable keys.
bool gives_text(SDL_Keycode key);

// The stroke of a key that types no text, under the machine's shift flags (Shift, Ctrl and Alt
// pick the BIOS's variants of the function and cursor keys; NumLock and Shift decide whether a
// keypad key gives its digit). Nothing for keys the machine does not have.
std::optional<pc::KeyStroke> special_stroke(SDL_Scancode key, uint8_t shift_flags);

// The stroke of a printable key held with Ctrl or Alt (`key` is the host's layout-aware key
// code): Ctrl+letter gives characters 1-26, Alt+letter character 0 with the letter's scan code,
// Alt+digit the BIOS's scan codes 78h-83h. Alt wins over Ctrl.
std::optional<pc::KeyStroke> ctrl_alt_stroke(SDL_Keycode key, bool alt, bool ctrl);

// The US scan code of the key at the physical position of `key`, for characters that no US key
// types (an accented letter keeps the scan code of the key it was typed on).
std::optional<uint8_t> position_scan(SDL_Scancode key);

// The stroke of a character the host typed: the US key that types it; otherwise its code page
// 437 byte with the scan code of the key at `position` (0 when unknown). Nothing for control
// characters and for characters code page 437 lacks.
std::optional<pc::KeyStroke> text_stroke(uint32_t code_point, std::optional<uint8_t> position);

// The code points of UTF-8 text; malformed bytes are skipped.
std::vector<uint32_t> utf8_code_points(std::string_view text);

}  // namespace host::sdl
