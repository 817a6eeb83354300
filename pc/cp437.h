// Code page 437, the character set of the machine's text screen and file names, and its
// conversion to and from UTF-8 for the host's terminal and file names.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

// The Unicode code point that code page 437 byte `byte` shows (the printable glyphs for
// control codes 1-31 and 127 included; 0 maps to a space).
char32_t cp437_to_unicode(uint8_t byte);
// The byte that shows code point `c`, if code page 437 has it.
std::optional<uint8_t> unicode_to_cp437(char32_t c);
// A text of code page 437 bytes as UTF-8. With keep_controls, bytes 0-31 stay as they are (for
// line breaks and tabs); otherwise they become their glyphs.
std::string cp437_to_utf8(std::string_view text, bool keep_controls);

}  // namespace pc
