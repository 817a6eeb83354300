// Message files: the plain-text ".flg" files of messages for the Messages mode, read into
// message_buf, counted, and picked apart one line at a time; and the name field of the
// file-selection window that picks the file to load.
//
// The format: one message a line, ended by a line feed (read in text mode, so CR LF counts as one
// line feed and Ctrl-Z ends the data); a line is a text of at most 45 characters, optionally
// followed by "/" and a note of at most 69; the list ends at the first "*" or at the end of the
// data, and a last line without its line feed is no message.
#pragma once
#include <cstdint>

constexpr uint16_t message_buf_bytes = 1500;
constexpr int16_t message_text_max_chars = 45;
constexpr int16_t message_note_max_chars = 69;
constexpr int16_t file_name_max_chars = 8;

// The message that stands in for a line without text.
constexpr const char* empty_line_message = "WOMEN AND CHILDREN FIRST";

// Opens selected_file in text mode and reads at most 1500 bytes of it into message_buf; sets
// message_pos to 0 and returns the bytes read (1 to 1500). When the file cannot be opened or
// read, or holds no bytes, shows the error box ("Open error, sorry", "Read error, sorry",
// "Empty file, sorry"), waits for a key or a click, leaves the box open for the caller's
// window to remove, and returns -1; the message counters are then as they were.
int16_t load_message_file();

// Counts the messages in the first n bytes of message_buf (line feeds before the first "*") and
// makes the file current: message_index 0, messages_loaded 1. The play mode's own step counter
// is left alone, so a load never disturbs the flag or the test on show. Returns message_count.
int16_t reset_message_file(int16_t n);

// Fills message_text and message_note from line k of message_buf: the text with bytes 91 to 127
// lowered by 32, cut at 45 characters (the note of a longer text is lost), the note as written,
// cut at 69. A line without text gives "WOMEN AND CHILDREN FIRST" and no note. Reads nothing
// beyond the 1500 bytes of the buffer; a line that runs to the buffer's end ends there.
void read_message(int16_t k);

// Runs the name field at text cell (column, row): up to 8 typed characters in text_attr with a
// "_" cursor. It starts by offering the first "*.flg" file of the current directory, as TAB
// does; TAB offers the next one and, after the last, the first again with a four-tone signal;
// Backspace and cursor left take back a character; RETURN builds selected_file (the field, then
// ".FLG") and answers 1; ESC answers 0. Mouse clicks arrive through selector_mouse_key.
int16_t edit_file_name(int16_t column, int16_t row);

// One look at the mouse for the name field: 255 with no mouse or no button down. A click sounds
// and waits for its button's release; a click with both buttons down at some moment answers 13
// (RETURN), a right click 27 (ESC). A left click answers by where it was pressed: on the
// selection window's "TAB" line 9 (next file), on its "ESC" line 27, anywhere else 13 (load),
// since the left button means yes everywhere else in the game.
uint8_t selector_mouse_key();
