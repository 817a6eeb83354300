// The message-file format as functions of its bytes: counting the messages and picking one line
// apart into its text and note. message_files.cpp calls them on the bytes of message_buf; the
// fuzz target calls them on any bytes at all.
#pragma once
#include <array>
#include <cstdint>

#include "game/game_state.h"

// The messages in the first n bytes: the line feeds before the first "*".
int16_t count_messages(const uint8_t* bytes, uint16_t n);

// Line k (from 0) of the `size` bytes as text and note: the text with bytes 91 to 127 lowered by
// 32, cut at 45 characters (the note of a longer text is lost), the note after the first "/" as
// written, cut at 69; both zero-terminated. A line that runs to the end of the bytes ends there;
// a line without text gives "WOMEN AND CHILDREN FIRST" and no note. Reads bytes[0..size) only.
void decode_message(const uint8_t* bytes, uint16_t size, int16_t k, std::array<char, message_line_bytes>& text,
                    std::array<char, message_line_bytes>& note);
