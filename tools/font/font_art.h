// The hand-drawn 8x8 character set: reads its glyph art (cp437_8x8.txt) and writes the C++
// include of 2048 bytes that the video BIOS font and the viewer's built-in font are made from.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace font_art {

constexpr int glyph_count = 256;
constexpr int glyph_rows = 8;
constexpr int glyph_columns = 8;
constexpr std::size_t font_bytes = std::size_t{glyph_count} * glyph_rows;

// Art syntax: a glyph is a header line "char <code> <name>" and then glyph_rows lines of
// glyph_columns pixels, ink_pixel or background_pixel. Codes run 0..255 in order, each once.
// Blank lines and lines starting with comment_mark may stand between glyphs. Trailing spaces
// and carriage returns are ignored.
constexpr char ink_pixel = '#';
constexpr char background_pixel = '.';
constexpr char comment_mark = ';';
constexpr std::string_view header_keyword = "char ";
constexpr std::size_t max_name_length = 80;

struct Font {
  // Row r (0 = top) of glyph c is bitmap[c * glyph_rows + r]; bit 7 is the leftmost pixel.
  std::array<uint8_t, font_bytes> bitmap{};
  // Printable ASCII without backslashes, so a name can stand in a C++ line comment.
  std::array<std::string, glyph_count> names;
};

// Parses art text of any content. On success fills `font` and returns true; otherwise returns
// false with `error` saying where ("line N: ...") and what is wrong; `font` is then unspecified.
bool parse_art(std::string_view text, Font& font, std::string& error);

// The include file: two comment lines, then one line per glyph with its glyph_rows byte
// literals (each followed by a comma) and a comment with the code and name.
std::string write_include(const Font& font);

}  // namespace font_art
