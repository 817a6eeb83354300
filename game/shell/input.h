// The keyboard side of the game's input, and the two waits that take keys and clicks alike:
// the yes/no answer and the menu key. Keys are read through the DOS console, where an extended
// key reads as 0 followed by its scan code.
#pragma once
#include <cstdint>

namespace key {
constexpr uint8_t ctrl_c = 3;
constexpr uint8_t enter = 13;
constexpr uint8_t esc = 27;
constexpr uint8_t space = 32;
constexpr uint8_t yes = 'Y';
constexpr uint8_t no = 'N';
// Scan codes of extended keys.
constexpr uint8_t f1 = 59;
constexpr uint8_t f10 = 68;
constexpr uint8_t up = 72;
constexpr uint8_t page_up = 73;
constexpr uint8_t left = 75;
constexpr uint8_t right = 77;
constexpr uint8_t down = 80;
constexpr uint8_t page_down = 81;
}  // namespace key

// Reads and drops every waiting keystroke, an extended key's scan code with it.
void flush_keyboard();

// Flushes the keyboard, then waits for one answer: 'Y' for y, Y or a left click, 27 for ESC,
// 'N' for any other key or a right click (a click counts once its button is up).
uint8_t wait_yes_no();

// Waits for one menu action while item `item` (0 the top one) is highlighted, with the mouse
// pointer moved to the item's anchor y = 16 x (item + 2) and put back afterwards. Answers 72 up
// (cursor up, PgUp, cursor left, or the pointer more than 30 above the anchor), 80 down (cursor
// down, PgDn, cursor right, or more than 30 below), 13 select (Enter, left click), 27 leave
// (ESC, right click), 32 space, 3, or any other extended key's scan code.
uint8_t menu_key(int16_t item);
