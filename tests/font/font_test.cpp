// The 8x8 character set: the committed include is what the art makes, the parser refuses
// broken art, and the glyphs keep the shapes the programs rely on (blank and full cells,
// mirrored arrows and triangles, box-drawing lines that meet their neighbours at the cell edges).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/font/font_art.h"

namespace {

// The array bound comes from font_bytes, so an include with too many values fails to compile. One
// with too few still compiles and is padded with zeros, which only the comparison in
// CommittedIncludeIsWhatTheArtMakes can notice.
constexpr uint8_t compiled_font[font_art::font_bytes] = {
#include "data/font/cp437_8x8.inc"
};

using Glyph = std::array<uint8_t, font_art::glyph_rows>;

// Opened in binary mode so that line ends arrive as stored and the include can be compared byte
// for byte. The check has to be an EXPECT because an ASSERT cannot return from a function with a
// result; after a failed open the caller goes on with an empty string.
std::string read_source_file(const std::string& relative_path) {
  std::ifstream in(std::string(SUITE_SOURCE_DIR) + "/" + relative_path, std::ios::binary);
  EXPECT_TRUE(in) << relative_path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Glyphs lie one after another, a byte per row, so code 65 starts at byte 65 * 8 = 520. The code
// is not range checked and must lie in 0 to 255.
Glyph glyph(int code) {
  Glyph rows{};
  for (int row = 0; row < font_art::glyph_rows; ++row) {
    rows[static_cast<std::size_t>(row)] =
        compiled_font[static_cast<std::size_t>(code * font_art::glyph_rows + row)];
  }
  return rows;
}

// Bit 7 is the leftmost pixel, hence the shift by 7 - column: a row byte of 0x81 has ink at
// columns 0 and 7.
bool ink(const Glyph& rows, int row, int column) {
  return ((rows[static_cast<std::size_t>(row)] >> (7 - column)) & 1) != 0;
}

// Ranges from 0 for a blank cell to 64 for a full one.
int ink_count(const Glyph& rows) {
  int count = 0;
  for (uint8_t bits : rows) count += std::popcount(bits);
  return count;
}

// A row of 8 characters of '#'/'.' as a bit pattern, to write expected rows readably.
uint8_t bits(const char* row) {
  unsigned value = 0;
  // The leftmost character ends in bit 7, the same order ink() reads, so "...##..." gives 0x18.
  // Whatever is not '#' counts as blank, and the text must hold at least 8 characters.
  for (int column = 0; column < 8; ++column) value = (value << 1) | (row[column] == '#' ? 1u : 0u);
  return static_cast<uint8_t>(value);
}

TEST(FontInclude, CommittedIncludeIsWhatTheArtMakes) {
  font_art::Font font;
  std::string error;
  // An ASSERT, because the comparisons below mean nothing for a font that was not parsed.
  ASSERT_TRUE(font_art::parse_art(read_source_file("tools/font/cp437_8x8.txt"), font, error))
      << error;
  // Compares the whole text, so a change in the layout or line ends of the include fails here even
  // when its byte values are right.
  EXPECT_EQ(font_art::write_include(font), read_source_file("data/font/cp437_8x8.inc"))
      << "regenerate data/font/cp437_8x8.inc (docs/font.md)";
  // The include compiled as its users compile it holds the same 2048 bytes.
  EXPECT_TRUE(std::equal(font.bitmap.begin(), font.bitmap.end(), std::begin(compiled_font)));
}

// --- Parser ---

// Art for 256 glyphs, all blank but code 65, whose top row is "#......#".
std::string valid_art() {
  std::string art = "; comment\n\n";
  for (int code = 0; code < font_art::glyph_count; ++code) {
    art += "char " + std::to_string(code) + " glyph " + std::to_string(code) + "\n";
    for (int row = 0; row < font_art::glyph_rows; ++row) {
      // This is the only row with ink, so a search for "#......#" can hit nothing but row 0 of
      // code 65.
      art += (code == 65 && row == 0) ? "#......#\n" : "........\n";
    }
  }
  return art;
}

// Changes the first match only, so the search text must be specific enough to hit the intended
// line: "glyph 7\n" with its line end passes over "glyph 70". If nothing matches, the text comes
// back unchanged and the failure is reported here, where the cause is plain.
std::string replace_once(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(FontArtParser, ReadsGlyphsNamesAndToleratesCarriageReturns) {
  std::string art = valid_art();
  std::string crlf;
  // Every line end becomes a carriage return and line feed, which must parse to the same font as
  // the plain text.
  for (char c : art) crlf += (c == '\n') ? std::string("\r\n") : std::string(1, c);
  // The second text also ends in a blank line and a comment, so both are accepted after the last
  // glyph, where further glyphs or rows are refused.
  for (const std::string& text : {art, crlf + "\r\n; trailing comment\r\n"}) {
    font_art::Font font;
    std::string error;
    ASSERT_TRUE(font_art::parse_art(text, font, error)) << error;
    EXPECT_EQ(font.bitmap[65 * 8], 0x81);
    // Of the 2048 bytes only the top row of code 65 is not zero, which leaves 2047 and shows that
    // no row landed in another place.
    EXPECT_EQ(std::count(font.bitmap.begin(), font.bitmap.end(), 0), 2047);
    EXPECT_EQ(font.names[65], "glyph 65");
  }
}

TEST(FontArtParser, RefusesBrokenArtSayingWhere) {
  const std::string art = valid_art();
  // Line numbers: two leading lines, then 9 lines a glyph; code c's header is line 3 + 9c.
  struct Case {
    // Printed when a case fails, to tell which one it was.
    const char* what;
    std::string text;
    // Only a part of the message is looked for, so a case that gives just a line number leaves the
    // wording free.
    const char* error_part;
  };
  const Case cases[] = {
      {"empty text", "", "glyph for code 0 is missing"},
      {"last glyph missing", art.substr(0, art.find("char 255")), "code 255 is missing"},
      {"text ends inside a glyph", art.substr(0, art.size() - 9), "inside the glyph for code 255"},
      {"row too short", replace_once(art, "char 1 glyph 1\n........", "char 1 glyph 1\n......."),
       "line 13: expected row 0 of code 1"},
      {"row too long", replace_once(art, "#......#", "#......#."),
       "line 589: expected row 0 of code 65"},
      {"unknown pixel", replace_once(art, "#......#", "#..x...#"), "line 589"},
      {"blank line inside a glyph", replace_once(art, "char 2 glyph 2\n", "char 2 glyph 2\n\n"),
       "line 22: expected row 0 of code 2"},
      {"code skipped", replace_once(art, "char 1 glyph", "char 2 glyph"),
       "line 12: expected the glyph for code 1, found code 2"},
      {"code not a number", replace_once(art, "char 1 glyph", "char x glyph"), "line 12"},
      {"code of four digits", replace_once(art, "char 1 glyph", "char 0001 glyph"), "line 12"},
      {"no space before the name", replace_once(art, "char 1 glyph", "char 1glyph"), "line 12"},
      {"backslash in a name", replace_once(art, "glyph 7\n", "glyph 7\\\n"), "line 66: name"},
      {"control character in a name", replace_once(art, "glyph 7\n", "glyph\x01 7\n"), "line 66"},
      {"name too long", replace_once(art, "glyph 7\n", std::string(90, 'n') + "\n"), "line 66"},
      {"header keyword missing", replace_once(art, "char 3 glyph 3", "chr 3 glyph 3"),
       "line 30: expected \"char 3 <name>\""},
      {"glyph after code 255", art + "char 256 extra\n", "text after the last glyph"},
      {"extra row after code 255", art + "........\n", "text after the last glyph"},
  };
  for (const Case& c : cases) {
    // A fresh font and message for each case, so that text left by an earlier one cannot satisfy
    // the search below.
    font_art::Font font;
    std::string error;
    EXPECT_FALSE(font_art::parse_art(c.text, font, error)) << c.what;
    EXPECT_NE(error.find(c.error_part), std::string::npos) << c.what << ": " << error;
  }
}

TEST(FontArtParser, EveryTruncationOfTheRealArtIsRefused) {
  const std::string art = read_source_file("tools/font/cp437_8x8.txt");
  // The offset just past the last pixel character. Longer prefixes are left out because they may
  // lack no more than what follows the last row.
  const std::size_t complete = art.find_last_of("#.") + 1;
  // 53 shares no factor with the 9 characters of a row line, so successive cuts fall at different
  // places within a row. The first length, 0, is the empty text.
  for (std::size_t length = 0; length < complete; length += 53) {
    font_art::Font font;
    std::string error;
    EXPECT_FALSE(font_art::parse_art(std::string_view(art).substr(0, length), font, error))
        << length;
  }
}

// --- Shapes ---

TEST(FontShapes, BlankCellsAndBlocks) {
  // Three codes must look empty: 0, the space and 255.
  for (int code : {0, 32, 255}) EXPECT_EQ(ink_count(glyph(code)), 0) << code;
  EXPECT_EQ(ink_count(glyph(219)), 64);
  for (int row = 0; row < 8; ++row) {
    const auto r = static_cast<std::size_t>(row);
    EXPECT_EQ(glyph(220)[r], row >= 4 ? 0xFF : 0x00) << "lower half, row " << row;
    EXPECT_EQ(glyph(223)[r], row < 4 ? 0xFF : 0x00) << "upper half, row " << row;
    // Column 0 is bit 7, so the left half of a row is the high four bits, 0xF0, and the right half
    // 0x0F.
    EXPECT_EQ(glyph(221)[r], 0xF0) << "left half, row " << row;
    EXPECT_EQ(glyph(222)[r], 0x0F) << "right half, row " << row;
  }
  // The three shades need only grow strictly denser; their exact dot patterns are left free.
  EXPECT_LT(ink_count(glyph(176)), ink_count(glyph(177)));
  EXPECT_LT(ink_count(glyph(177)), ink_count(glyph(178)));
}

// Pairs whose second glyph is the first turned over, within the box both glyphs occupy.
TEST(FontShapes, MirroredPairs) {
  enum class Axis { left_right, top_bottom };
  struct Pair {
    int code;
    int mirror_code;
    Axis axis;
  };
  const Pair pairs[] = {
      {16, 17, Axis::left_right},   // triangles right and left
      {24, 25, Axis::top_bottom},   // arrows up and down
      {26, 27, Axis::left_right},   // arrows right and left
      {30, 31, Axis::top_bottom},   // triangles up and down
      {'(', ')', Axis::left_right}, {'<', '>', Axis::left_right},
      {'[', ']', Axis::left_right}, {'{', '}', Axis::left_right},
      {174, 175, Axis::left_right},  // double angle quotation marks
      {242, 243, Axis::left_right},  // greater-than and less-than or equal to
  };
  for (const Pair& pair : pairs) {
    const Glyph a = glyph(pair.code);
    const Glyph b = glyph(pair.mirror_code);
    // Both start outside the cell on the wrong side, so the first inked pixel sets both. If
    // neither glyph has ink they stay at 8 and -1, and the ASSERT after the loop stops the test.
    int low = 8, high = -1;  // extent of both glyphs along the axis
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        if (!ink(a, row, column) && !ink(b, row, column)) continue;
        const int at = pair.axis == Axis::left_right ? column : row;
        low = std::min(low, at);
        high = std::max(high, at);
      }
    }
    ASSERT_GE(high, low) << pair.code << " is blank";
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        const bool a_ink = ink(a, row, column);
        // low + high - at reflects a position within the shared box: for a box from 1 to 5, 1
        // pairs with 5 and 3 with itself. The box need not be centred in the cell. For top_bottom
        // the row is checked first, since a reflected row outside the box could index past the
        // eight rows; such rows count as blank.
        const bool b_ink = pair.axis == Axis::left_right
                               ? ink(b, row, low + high - column)
                               : (row >= low && row <= high && ink(b, low + high - row, column));
        EXPECT_EQ(a_ink, b_ink) << pair.code << " and " << pair.mirror_code << " at row " << row
                                << ", column " << column;
      }
    }
  }
}

// Lines leave a cell only where they join the next one: vertical lines on columns 3-4 (single)
// or 1-2 and 5-6 (double), horizontal lines on row 3 (single) or rows 2 and 4 (double).
TEST(FontShapes, BoxDrawingLinesMeetTheCellEdges) {
  enum class Line { none, single, twin };
  // Short names keep the table below readable as up, down, left, right: {179, s, s, n, n} is a
  // single vertical line and {205, n, n, d, d} a double horizontal one.
  constexpr Line n = Line::none, s = Line::single, d = Line::twin;
  struct Box {
    int code;
    Line up, down, left, right;
  };
  // Every code from 179 to 218 is listed, 40 in all.
  const Box boxes[] = {
      {179, s, s, n, n}, {180, s, s, s, n}, {181, s, s, d, n}, {182, d, d, s, n},
      {183, n, d, s, n}, {184, n, s, d, n}, {185, d, d, d, n}, {186, d, d, n, n},
      {187, n, d, d, n}, {188, d, n, d, n}, {189, d, n, s, n}, {190, s, n, d, n},
      {191, n, s, s, n}, {192, s, n, n, s}, {193, s, n, s, s}, {194, n, s, s, s},
      {195, s, s, n, s}, {196, n, n, s, s}, {197, s, s, s, s}, {198, s, s, n, d},
      {199, d, d, n, s}, {200, d, n, n, d}, {201, n, d, n, d}, {202, d, n, d, d},
      {203, n, d, d, d}, {204, d, d, n, d}, {205, n, n, d, d}, {206, d, d, d, d},
      {207, s, n, d, d}, {208, d, n, s, s}, {209, n, s, d, d}, {210, n, d, s, s},
      {211, d, n, n, s}, {212, s, n, n, d}, {213, n, s, n, d}, {214, n, d, n, s},
      {215, d, d, s, s}, {216, s, s, d, d}, {217, s, n, s, n}, {218, n, s, n, s},
  };
  // Which pixels of an edge a line occupies, as a row pattern (for the left and right edges
  // read top to bottom).
  auto edge = [](Line line, bool vertical) -> uint8_t {
    // No line means that the whole edge must be blank, so stray ink there fails as well.
    if (line == Line::none) return 0;
    if (vertical) return line == Line::single ? bits("...##...") : bits(".##..##.");
    return line == Line::single ? bits("...#....") : bits("..#.#...");
  };
  // Row 0 goes to bit 7, which makes a column comparable with bits(): ink on row 3 alone gives
  // 0x10, the pattern "...#....".
  auto column_pattern = [](const Glyph& rows, int column) {
    unsigned pattern = 0;
    for (int row = 0; row < 8; ++row) pattern = (pattern << 1) | (ink(rows, row, column) ? 1u : 0u);
    return static_cast<uint8_t>(pattern);
  };
  for (const Box& box : boxes) {
    const Glyph rows = glyph(box.code);
    // The arms up and down are vertical lines crossing the top and bottom rows, while left and
    // right are horizontal lines crossing columns 0 and 7. Only these edges are compared; how the
    // lines join inside the cell is left free.
    EXPECT_EQ(rows[0], edge(box.up, true)) << box.code << " top edge";
    EXPECT_EQ(rows[7], edge(box.down, true)) << box.code << " bottom edge";
    EXPECT_EQ(column_pattern(rows, 0), edge(box.left, false)) << box.code << " left edge";
    EXPECT_EQ(column_pattern(rows, 7), edge(box.right, false)) << box.code << " right edge";
  }
}

TEST(FontShapes, LettersAndDigitsLeaveTheCellGaps) {
  // Lower case only: capitals such as J and Q must stay above row 7.
  const std::string descenders = "gjpqy";
  for (int code = 0; code < 128; ++code) {
    const bool letter = (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
    const bool digit = code >= '0' && code <= '9';
    if (!letter && !digit) continue;
    const Glyph rows = glyph(code);
    EXPECT_GT(ink_count(rows), 0) << static_cast<char>(code);
    // Bit 0 is column 7. Keeping it blank separates a letter from the one printed in the next
    // cell.
    for (uint8_t row_bits : rows) {
      EXPECT_EQ(row_bits & 1, 0) << static_cast<char>(code) << " reaches column 7";
    }
    const bool descends = descenders.find(static_cast<char>(code)) != std::string::npos;
    // Tested in both directions: the five descenders must reach row 7, and no other letter or
    // digit may.
    EXPECT_EQ(rows[7] != 0, descends) << static_cast<char>(code) << " row 7";
  }
}

}  // namespace
