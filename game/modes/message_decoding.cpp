// Counting the messages of a message file and reading one line of it, on bytes in near memory.
#include "game/modes/message_decoding.h"

#include <cstddef>

#include "game/modes/message_files.h"

namespace {

constexpr uint8_t line_feed = 10;
constexpr uint8_t end_of_list = '*';
constexpr uint8_t note_mark = '/';
constexpr uint8_t lowered_from = 91;    // "[" to DEL in a text become "{" ... capitals
constexpr uint8_t lowered_to = 127;
constexpr uint8_t case_offset = 32;

void set_text(std::array<char, message_line_bytes>& line, const char* s) {
  std::size_t i = 0;
  for (; s[i] != 0 && i + 1 < line.size(); ++i) line[i] = s[i];
  line[i] = 0;
}

// Copies the note that starts at `at` into `note`, up to the line feed or 69 bytes.
void read_note(const uint8_t* bytes, uint16_t size, uint16_t at, std::array<char, message_line_bytes>& note) {
  std::size_t stored = 0;
  while (stored < static_cast<std::size_t>(message_note_max_chars) && at < size) {
    const uint8_t c = bytes[at++];
    if (c == line_feed) break;
    note[stored++] = static_cast<char>(c);
  }
  note[stored] = 0;
}

}  // namespace

int16_t count_messages(const uint8_t* bytes, uint16_t n) {
  int16_t count = 0;
  for (uint16_t at = 0; at < n; ++at) {
    if (bytes[at] == end_of_list) break;
    if (bytes[at] == line_feed) ++count;
  }
  return count;
}

void decode_message(const uint8_t* bytes, uint16_t size, int16_t k, std::array<char, message_line_bytes>& text,
                    std::array<char, message_line_bytes>& note) {
  note[0] = 0;
  uint16_t at = 0;
  for (int16_t skipped = 0; skipped < k && at < size; ++at) {
    if (bytes[at] == line_feed) ++skipped;
  }

  std::size_t stored = 0;
  while (at < size) {
    const uint8_t c = bytes[at++];
    if (c == line_feed || c == 0) break;
    if (c == note_mark) {
      read_note(bytes, size, at, note);
      break;
    }
    if (stored == static_cast<std::size_t>(message_text_max_chars)) break;   // the rest of the line is lost
    text[stored++] = static_cast<char>(c >= lowered_from && c <= lowered_to ? c - case_offset : c);
  }
  text[stored] = 0;

  if (stored == 0) {
    set_text(text, empty_line_message);
    note[0] = 0;
  }
}
