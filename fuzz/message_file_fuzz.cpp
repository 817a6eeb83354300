// Fuzz target: a message file (.flg) as the game reads it, counted and read line by line.
#include <array>
#include <cstring>
#include <memory>

#include "fuzz/support/fuzz_check.h"
#include "game/modes/message_decoding.h"
#include "game/modes/message_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The game reads at most 1500 bytes; the buffer is exactly as long as what was read.
  const uint16_t n = static_cast<uint16_t>(size < message_buf_bytes ? size : message_buf_bytes);
  const std::unique_ptr<uint8_t[]> bytes(new uint8_t[n == 0 ? 1 : n]);
  if (n > 0) std::memcpy(bytes.get(), data, n);

  const int16_t count = count_messages(bytes.get(), n);
  FUZZ_REQUIRE(count >= 0 && count <= static_cast<int16_t>(n));
  std::array<char, message_line_bytes> text{};
  std::array<char, message_line_bytes> note{};
  // The first, second, middle and last message, and those past the last, as the Messages mode
  // may ask for (every line is read by the same steps, so a few stand for all).
  for (const int16_t k : {int16_t{0}, int16_t{1}, static_cast<int16_t>(count / 2), static_cast<int16_t>(count - 1), count,
                          static_cast<int16_t>(count + 1)}) {
    text.fill('\x7f');
    note.fill('\x7f');
    decode_message(bytes.get(), n, k, text, note);
    const size_t text_chars = strnlen(text.data(), text.size());
    const size_t note_chars = strnlen(note.data(), note.size());
    FUZZ_REQUIRE(text_chars >= 1 && text_chars <= static_cast<size_t>(message_text_max_chars));
    FUZZ_REQUIRE(note_chars <= static_cast<size_t>(message_note_max_chars));
  }
  return 0;
}
