// Messages mode: the player decodes the messages of the loaded file. A message is shown as rows
// of nine flags with a frame on the flag to decode next; a right letter is written in yellow on
// the bottom text line, spaces and marks are filled in, a wrong key sounds an error signal.
// A finished message shows its note and the prompt for the next one; after the file's last
// message a box asks for a new file (F2).
#pragma once
#include <cstdint>

constexpr uint8_t messages_play_mode = 3;   // play_mode of this mode

// The mode's own state, at its values at load.
extern int16_t message_slot;   // flag slot of the next character to type
extern int16_t note_box;       // window handle of the note box, -1 while none is open

// The letter whose flag the flag writer draws for c (as it reads c: 'a' to 'z' as well), or 0.
char flag_letter_of(char c);

// Whether c is one of the marks "!", "'", ",", "-", "." and "?". Like a space, and like every
// other character without a flag, a mark is filled in for the player after a right key; at the
// start of a message only the characters without a flag that are neither a space nor a mark are.
bool is_filled_mark(char c);

// Puts the two variables above back to their values at load.
void reset_messages_mode_state();

// One short step of the mode, called by the main loop on every pass while it is the current
// mode: key is 255 for no key, 0 for an extended key other than F1 to F10, otherwise the
// character with every code from 97 up lowered by 32.
//
// Entry (drawn_mode differs from play_mode) clears the play area and shows the prompt; the
// current message then starts again from its first character. While the prompt waits, SPACE
// (or a click in the prompt band, which the main loop turns into SPACE) shows the message.
void messages_tick(uint8_t key);

// Shows the prompt box when the Messages screen is up (drawn_mode 3), otherwise does nothing:
// "PRESS SPACE BAR", or the request for a new file once the file is used up. A prompt box
// already showing is replaced, not covered. A file without a single message counts as used up
// here. Called by this mode and by the file selection after a successful load.
void show_prompt();

// Reads message k of the loaded file and draws it as flags, nine to a row from (20, 14); a
// letter draws its flag, a space leaves a gap, other characters take no place. Clears the flag
// area and the text line below it first.
void show_message(int16_t k);

// The two-pixel frame of flag slot s (column s mod 9, row s / 9) in light green, and in black
// to take it away.
void frame_slot(int16_t s);
void unframe_slot(int16_t s);
