// Writing of message files, and reading them back by the game's text-mode and line rules.
#include "tools/messages/message_file.h"

namespace data_tools {
namespace {

// Writes message lists as text lines and reads them back in stages. text_mode_data first drops the
// carriage returns of line ends and cuts the data, read_message_file then finds the line starts up
// to the list end, and read_line parses each line from its start. Because the starts are found
// beforehand, a line cut short by a length limit doesn't shift the next message.
constexpr std::uint8_t kCarriageReturn = '\r';
constexpr std::uint8_t kLineFeed = '\n';
constexpr std::uint8_t kNul = 0;
// The range takes in more than letters: 'a' (97) becomes 'A' (65), and '{' (123) becomes '['.
constexpr std::uint8_t kLowerFrom = 91;
constexpr std::uint8_t kLowerTo = 127;
constexpr std::uint8_t kCaseShift = 32;

void append(std::vector<std::uint8_t>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

// What a text-mode read of the file leaves in the game's buffer.
std::vector<std::uint8_t> text_mode_data(std::span<const std::uint8_t> file_bytes) {
  std::vector<std::uint8_t> data;
  for (std::size_t i = 0; i < file_bytes.size() && data.size() < kMessageFileMaxBytes; ++i) {
    const std::uint8_t byte = file_bytes[i];
    if (byte == kEndOfText) {
      break;
    }
    // Skipped bytes don't count towards the limit, and a carriage return without a line feed after
    // it is kept.
    if (byte == kCarriageReturn && i + 1 < file_bytes.size() && file_bytes[i + 1] == kLineFeed) {
      continue;
    }
    data.push_back(byte);
  }
  return data;
}

Message read_line(std::span<const std::uint8_t> data, std::size_t start) {
  Message message;
  std::size_t i = start;
  // A text that reaches the limit ends the loop before a separator is seen, so that line gets no
  // note.
  while (i < data.size() && message.text.size() < kMessageTextMaxChars) {
    std::uint8_t byte = data[i++];
    if (byte == kLineFeed || byte == kNul) {
      break;
    }
    if (byte == kNoteSeparator) {
      // Further separators are ordinary characters of the note.
      while (i < data.size() && data[i] != kLineFeed && message.note.size() < kMessageNoteMaxChars) {
        message.note.push_back(static_cast<char>(data[i++]));
      }
      // A NUL in the note ends it as a string.
      message.note = message.note.substr(0, message.note.find('\0'));
      break;
    }
    if (byte >= kLowerFrom && byte <= kLowerTo) {
      byte = static_cast<std::uint8_t>(byte - kCaseShift);
    }
    message.text.push_back(static_cast<char>(byte));
  }
  // A line that starts with the separator ends up here and loses its note.
  if (message.text.empty()) {
    message.text = std::string(kEmptyMessageText);
    message.note.clear();
  }
  return message;
}

}  // namespace

std::vector<std::uint8_t> format_message_file(std::span<const Message> messages) {
  std::vector<std::uint8_t> out;
  for (const Message& message : messages) {
    append(out, message.text);
    if (!message.note.empty()) {
      out.push_back(static_cast<std::uint8_t>(kNoteSeparator));
      append(out, message.note);
    }
    append(out, "\r\n");
  }
  out.push_back(static_cast<std::uint8_t>(kListEnd));
  append(out, "\r\n");
  return out;
}

ReadMessageFile read_message_file(std::span<const std::uint8_t> file_bytes) {
  const std::vector<std::uint8_t> data = text_mode_data(file_bytes);
  ReadMessageFile file;
  file.data_bytes = data.size();
  // Holds one entry more than message_count. Two complete lines, AB and CD, give the starts 0, 3
  // and 6 and a count of 2, so every k below has an entry.
  std::vector<std::size_t> line_starts = {0};
  for (std::size_t i = 0; i < data.size() && data[i] != kListEnd; ++i) {
    if (data[i] == kLineFeed) {
      ++file.message_count;
      line_starts.push_back(i + 1);
    }
  }
  for (int k = 0; k < file.message_count; ++k) {
    file.messages.push_back(read_line(data, line_starts[static_cast<std::size_t>(k)]));
  }
  return file;
}

}  // namespace data_tools
