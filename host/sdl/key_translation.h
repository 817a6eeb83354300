// How the host's keys become the machine's key strokes: pure functions from the host's key
// codes to BIOS scan codes and characters (the keyboard BIOS then gives its own words under
// Shift, Ctrl and Alt). Printable characters come from the host's text
// input, so the layout the user types on decides the character (an AZERTY "a" is an "a"); the
// scan code is that of the US key which types the character, since programs read characters.
// Keys that type no text (Enter, Esc, the function keys, the cursor block, the keypad) and
// printable keys held with Ctrl or Alt are taken from the key event itself.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>

#include "pc/keyboard.h"

namespace host::sdl {

// The scan code of a Shift, Ctrl, Alt or lock key, if `key` is one. The machine keeps their
// state in the BIOS flags.
std::optional<uint8_t> modifier_scan(SDL_Scancode key);

// Whether the key's character comes from the host's text input: the printable keys.
bool gives_text(SDL_Keycode key);

// The stroke of a key that types no text, under the machine's shift flags (NumLock and Shift
// decide whether a keypad key gives its digit). The keyboard BIOS gives its own words for it
// under Shift, Ctrl and Alt. Nothing for keys the machine does not have.
std::optional<pc::KeyStroke> special_stroke(SDL_Scancode key, uint8_t shift_flags);

// The stroke of a printable key by itself (`key` is the host's layout-aware key code), for a key
// held with Ctrl or Alt, which types no text: the keyboard BIOS gives its words for it.
std::optional<pc::KeyStroke> printable_stroke(SDL_Keycode key);

// The US scan code of the key at the physical position of `key`, for characters that no US key
// types (an accented letter keeps the scan code of the key it was typed on).
std::optional<uint8_t> position_scan(SDL_Scancode key);

// The stroke of a character the host typed: the US key that types it; otherwise its code page
// 437 byte with the scan code of the key at `position` (0 when unknown). Nothing for control
// characters and for characters code page 437 lacks.
std::optional<pc::KeyStroke> text_stroke(uint32_t code_point, std::optional<uint8_t> position);

}  // namespace host::sdl
