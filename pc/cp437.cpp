// The code page 437 table and its UTF-8 conversions.
#include "pc/cp437.h"

#include <algorithm>
#include <array>

namespace pc {

namespace {
// Code points of bytes 0-31 (their glyphs), and of 127-255.
constexpr std::array<char32_t, 32> low_glyphs{
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};

// Entry 0 is byte 127, so byte b sits at b - 127: byte 128 is entry 1, U+00C7, and byte 255 is
// entry 128, the last.
constexpr std::array<char32_t, 129> high_glyphs{
    U'\u2302',
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0'};

// The bytes 1-31 and 127-255 by the code point they show, for a look-up by halves.
struct GlyphByte {
  char32_t code_point;
  uint8_t byte;
};
// 31 + 129 = 160 entries. Byte 0 is left out because it shows a space, and a space must convert
// back to byte 32.
constexpr size_t glyph_bytes_count = low_glyphs.size() - 1 + high_glyphs.size();
constexpr std::array<GlyphByte, glyph_bytes_count> make_glyph_bytes() {
  std::array<GlyphByte, glyph_bytes_count> table{};
  size_t at = 0;
  for (size_t i = 0; i < high_glyphs.size(); ++i) table[at++] = GlyphByte{high_glyphs[i], static_cast<uint8_t>(127 + i)};
  for (size_t i = 1; i < low_glyphs.size(); ++i) table[at++] = GlyphByte{low_glyphs[i], static_cast<uint8_t>(i)};
  // Of two bytes showing the same code point, the one of 127-255 comes first.
  std::sort(table.begin(), table.end(), [](GlyphByte a, GlyphByte b) {
    // The binary search in unicode_to_cp437 depends on this order, and it stops at the first of
    // equal code points.
    return a.code_point != b.code_point ? a.code_point < b.code_point : a.byte > b.byte;
  });
  return table;
}
constexpr std::array<GlyphByte, glyph_bytes_count> glyph_bytes = make_glyph_bytes();

// Writes one, two or three bytes and has no four-byte form, so `c` must be below 0x10000, as the
// entries of both glyph tables are. U+00E9 takes two: 0xC0 | 3 and 0x80 | 0x29, giving C3 A9.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // U+2588 splits into 2, 0x16 and 0x08, giving E2 96 88.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}
}  // namespace

char32_t cp437_to_unicode(uint8_t byte) {
  if (byte < 32) return low_glyphs[byte];
  if (byte < 127) return byte;
  return high_glyphs[static_cast<size_t>(byte - 127)];
}

std::optional<uint8_t> unicode_to_cp437(char32_t c) {
  // These bytes are their own code points and are not in the table. Control codes and U+007F fall
  // through to the search and find nothing, because their bytes are entered under the glyphs they
  // show.
  if (c >= 32 && c < 127) return static_cast<uint8_t>(c);
  const auto found = std::lower_bound(glyph_bytes.begin(), glyph_bytes.end(), c,
                                      [](GlyphByte entry, char32_t wanted) { return entry.code_point < wanted; });
  // lower_bound stops at the first entry not below `c`, which may be a greater code point, so
  // equality has to be tested too.
  if (found == glyph_bytes.end() || found->code_point != c) return std::nullopt;
  return found->byte;
}

std::string cp437_to_utf8(std::string_view text, bool keep_controls) {
  std::string out;
  // Only a starting size: a glyph outside ASCII takes two or three bytes, and the string grows as
  // needed.
  out.reserve(text.size());
  for (char ch : text) {
    // Where char is signed, bytes from 128 up would be negative and pass the test for control
    // codes below.
    const auto byte = static_cast<uint8_t>(ch);
    // Byte 0 is kept as a NUL here, while without keep_controls it becomes a space. Byte 127
    // becomes its glyph either way.
    if (keep_controls && byte < 32) {
      out += ch;
    } else {
      append_utf8(out, cp437_to_unicode(byte));
    }
  }
  return out;
}

}  // namespace pc
