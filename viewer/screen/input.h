// The viewer's input: keys from the keyboard BIOS and, when a mouse driver is installed, the
// mouse turned into keys (left button Enter, right button Esc, motion the arrow keys).
//
// A key word is the BIOS scan code in the high byte and the character in the low byte.
#pragma once
#include <cstdint>

constexpr uint16_t KeyEnter = 0x1C0D;  // Enter, or the left mouse button
constexpr uint16_t KeyEsc = 0x011B;    // Esc, or the right mouse button
constexpr uint16_t KeyUp = 0x4800;     // Up, keypad 8, mouse moved up
constexpr uint16_t KeyDown = 0x5000;   // Down, keypad 2, mouse moved down
constexpr uint16_t KeyLeft = 0x4B00;   // Left, keypad 4, mouse moved left
constexpr uint16_t KeyRight = 0x4D00;  // Right, keypad 6, mouse moved right
constexpr uint16_t KeyHome = 0x4700;   // Home, keypad 7
constexpr uint16_t KeyEnd = 0x4F00;    // End, keypad 1
constexpr uint16_t KeyPgUp = 0x4900;   // PgUp, keypad 9
constexpr uint16_t KeyPgDn = 0x5100;   // PgDn, keypad 3

// Mouse motion counts that make one step, across and down.
constexpr int16_t MouseCountsPerStepX = 32;
constexpr int16_t MouseCountsPerStepY = 16;

// The key word of the last GetKey.
extern uint16_t LastKey;

// Whether a mouse driver is installed; decided by InitInput.
extern bool MousePresent;
// The mouse as the last PollMouse left it: the button bits (bit 0 left, bit 1 right), the motion
// counts not yet turned into steps, and the step (-1, 0 or +1) of each axis.
extern uint16_t MouseButtons;
extern int16_t MouseAccumulatorX;
extern int16_t MouseAccumulatorY;
extern int16_t MouseStepX;
extern int16_t MouseStepY;

// Puts the input state back to its values at load and decides MousePresent; with a mouse, one
// poll is made and its motion discarded, so motion from before the start gives no keys.
void InitInput();
// True when interrupt vector 33h points somewhere other than 0000:0000 or an IRET instruction.
// The driver is not reset.
bool MouseDriverInstalled();

// The next key word from the BIOS keyboard buffer, or 0 when it is empty; never waits.
uint16_t ReadKeyNow();
// Reads the buttons and the motion since the last poll, and makes at most one step an axis:
// 32 counts across or 16 down; the rest stays for the next poll.
void PollMouse();
// Waits (polling the keyboard and the mouse in turn) for a key, a button or a mouse step, and
// leaves its key word in LastKey. Both buttons at once count as the left one; a button waits
// for its release, and motion while it is held is dropped. Vertical motion wins over
// horizontal. Keys with a scan code above the space bar's lose their character, so the keypad
// acts as cursor keys whatever the Num Lock state.
void GetKey();
