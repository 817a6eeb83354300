// The hosts' one UTF-8 decoder, for the text the window system and the page hand over: code
// points of well-formed sequences only. A stray continuation byte, a sequence cut short, an
// overlong form, a surrogate or a value past U+10FFFF is skipped, one byte at a time.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace host {

// The code point that begins at `text[at]` and how many bytes it takes; nothing when the bytes
// there are not one well-formed sequence.
struct Utf8Sequence {
  char32_t code_point;
  size_t length;
};

inline std::optional<Utf8Sequence> utf8_sequence_at(std::string_view text, size_t at) {
  const auto lead = static_cast<uint8_t>(text[at]);
  size_t length = 0;
  char32_t cp = 0;
  char32_t least = 0;  // the smallest code point that needs this many bytes
  if (lead < 0x80) {
    return Utf8Sequence{lead, 1};
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1Fu;
    least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0Fu;
    least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07u;
    least = 0x10000;
  } else {
    return std::nullopt;  // a stray continuation byte or an invalid lead
  }
  if (at + length > text.size()) return std::nullopt;
  for (size_t k = 1; k < length; ++k) {
    const auto b = static_cast<uint8_t>(text[at + k]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (b & 0x3Fu);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  return Utf8Sequence{cp, length};
}

// The code points of `text`; malformed bytes are skipped.
inline std::vector<char32_t> utf8_code_points(std::string_view text) {
  std::vector<char32_t> out;
  size_t i = 0;
  while (i < text.size()) {
    if (const std::optional<Utf8Sequence> s = utf8_sequence_at(text, i)) {
      out.push_back(s->code_point);
      i += s->length;
    } else {
      ++i;
    }
  }
  return out;
}

// The one code point `text` holds, or nothing when it holds more or fewer, or is malformed.
inline std::optional<char32_t> utf8_single_code_point(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const std::optional<Utf8Sequence> s = utf8_sequence_at(text, 0);
  if (!s || s->length != text.size()) return std::nullopt;
  return s->code_point;
}

}  // namespace host
