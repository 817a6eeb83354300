// The message-file format (".flg"): writing a file from messages, and reading one back by the
// game's own rules.
//
// A file is read as text: at most 1500 bytes, CR LF taken as LF, Ctrl-Z ending the data. Message k
// is line k; the list ends at the first "*" or the end of the data, and only lines whose LF comes
// before that are messages. A line is a text part, optionally "/" and a note part. The text keeps
// at most 45 characters (the rest of a longer line is ignored), bytes 91..127 of it lowered by 32;
// the note keeps at most 69. An empty text becomes "WOMEN AND CHILDREN FIRST" with no note.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace data_tools {

constexpr std::size_t kMessageFileMaxBytes = 1500;
constexpr std::size_t kMessageTextMaxChars = 45;
constexpr std::size_t kMessageNoteMaxChars = 69;
constexpr std::string_view kEmptyMessageText = "WOMEN AND CHILDREN FIRST";
constexpr char kNoteSeparator = '/';
constexpr char kListEnd = '*';
constexpr std::uint8_t kEndOfText = 0x1A;

struct Message {
  std::string text;
  std::string note;
  bool operator==(const Message&) const = default;
};

// The file's bytes: each message "TEXT/NOTE" (or "TEXT" without a note) on a line ended by CR LF,
// then a line holding "*".
std::vector<std::uint8_t> format_message_file(std::span<const Message> messages);

struct ReadMessageFile {
  std::size_t data_bytes = 0;  // bytes the game keeps after the text-mode read
  int message_count = 0;       // LF bytes before the first "*"
  std::vector<Message> messages;
};

// Reads the bytes of a file as the game does and gives every message as the game would present it.
ReadMessageFile read_message_file(std::span<const std::uint8_t> file_bytes);

}  // namespace data_tools
