// The viewer's text and number utilities at their boundaries.
#include "viewer/screen/text_utils.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/viewer_screen/support/viewer_machine.h"

namespace {

using viewer_test::StringOf;
using viewer_test::TextOf;

// Runs the text and number helpers through tables of cases at the ends of their ranges: empty
// text, widths of 0 and 255, and the smallest and largest 16-bit numbers. The helpers are called
// directly, without a machine. TextOf and StringOf convert between std::string and Text, whose
// length is stored, so the comparisons cover the length as well as the characters.
TEST(NumberText, WritesDecimalWithMinusSignAndNoPadding) {
  struct Case {
    int16_t n;
    const char* text;
  };
  // -32768 is the special case: its positive counterpart does not fit in 16 bits.
  const Case cases[] = {{0, "0"}, {7, "7"}, {-7, "-7"}, {10, "10"}, {27, "27"}, {32767, "32767"}, {-32768, "-32768"}};
  for (const Case& c : cases) EXPECT_EQ(StringOf(NumberText(c.n)), c.text) << c.n;
}

TEST(RepeatChar, MakesExactlyNCopies) {
  EXPECT_EQ(StringOf(RepeatChar('x', 0)), "");
  EXPECT_EQ(StringOf(RepeatChar('-', 3)), "---");
  EXPECT_EQ(StringOf(RepeatChar(' ', 255)), std::string(255, ' '));
}

TEST(TrimTrailing, RemovesOnlyTheRunAtTheEnd) {
  struct Case {
    const char* text;
    char trimmed;
    const char* result;
  };
  const Case cases[] = {
      {"EAGLE   ", ' ', "EAGLE"}, {"  EAGLE", ' ', "  EAGLE"}, {"A B  ", ' ', "A B"},
      {"    ", ' ', ""},         {"", ' ', ""},               {"EAGLE", ' ', "EAGLE"},
  };
  for (const Case& c : cases) EXPECT_EQ(StringOf(TrimTrailing(TextOf(c.text), c.trimmed)), c.result) << c.text;
  // The length 8 is given explicitly, because a string built from the literal alone would end at
  // the first zero and leave nothing to trim.
  EXPECT_EQ(StringOf(TrimTrailing(TextOf(std::string("EAGLE\0\0\0", 8)), '\0')), "EAGLE");
}

TEST(PadText, CutsOrFillsToExactlyTheWidth) {
  struct Case {
    const char* text;
    char fill;
    uint8_t width;
    const char* result;
  };
  // Text that is too long loses its end, and a width of 0 leaves nothing.
  const Case cases[] = {
      {"BIRDS", ' ', 11, "BIRDS      "},
      {"ABCDEFGHIJKLMN", ' ', 11, "ABCDEFGHIJK"},
      {"ABCDEFGHIJK", ' ', 11, "ABCDEFGHIJK"},
      {"", '.', 3, "..."},
      {"BIRDS", ' ', 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(StringOf(PadText(TextOf(c.text), c.fill, c.width)), c.result) << c.text;
  EXPECT_EQ(PadText(TextOf("X"), '-', 255).length, 255);
}

TEST(CenterText, PutsHalfTheSpareRoomBeforeTheText) {
  struct Case {
    const char* text;
    char fill;
    uint8_t width;
    const char* result;
  };
  // An odd spare place goes after the text: "AB" in 7 has 5 to spare, 2 before and 3 after, and
  // "A" in 2 gets its dot on the right. Text wider than the field is cut at the right, as "ABCDE"
  // in 3 becomes "ABC".
  const Case cases[] = {
      {"AB", ' ', 7, "  AB   "},    {"AB", '*', 6, "**AB**"},  {"ABC", '-', 3, "ABC"},
      {"ABCDE", '-', 3, "ABC"},     {"", '-', 4, "----"},      {"AB", ' ', 0, ""},
      {"A", '.', 2, "A."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringOf(CenterText(TextOf(c.text), c.fill, c.width)), c.result) << c.text << " in " << int{c.width};
  }
}

TEST(FindFrom, FindsTheFirstOccurrenceAtOrAfterTheStart) {
  struct Case {
    const char* part;
    const char* text;
    uint8_t start;
    uint8_t position;
  };
  // Positions count from 1, so 0 is free to mean not found. The dot is character 12: a search from
  // 12 still finds it, one from 13 does not. An empty part is not found either, and a start beyond
  // the end, such as 200 in "ABC", gives 0.
  const Case cases[] = {
      {".", "C:\\PS\\BIRDS.DAT", 11, 12},
      {".", "C:\\PS\\BIRDS.DAT", 12, 12},
      {".", "C:\\PS\\BIRDS.DAT", 13, 0},
      {"\\", "C:\\PS\\BIRDS.DAT", 0, 3},   // a start of 0 counts as 1
      {"\\", "C:\\PS\\BIRDS.DAT", 1, 3},
      {"\\", "C:\\PS\\BIRDS.DAT", 4, 6},
      {"DAT", "C:\\PS\\BIRDS.DAT", 1, 13},  // ends on the last character
      {"DATA", "C:\\PS\\BIRDS.DAT", 1, 0},  // would run past the end
      {"AA", "AAA", 2, 2},
      {"", "ABC", 1, 0},
      {"A", "", 1, 0},
      {"A", "ABC", 200, 0},
      {"ABCD", "ABC", 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindFrom(TextOf(c.part), TextOf(c.text), c.start), c.position)
        << c.part << " in " << c.text << " from " << int{c.start};
  }
}

TEST(NumberUtilities, MinMaxAndSignCoverTheWholeRange) {
  struct Case {
    int16_t a, b, min, max;
  };
  const Case cases[] = {{1, 2, 1, 2}, {2, 1, 1, 2}, {-5, 5, -5, 5}, {3, 3, 3, 3}, {-32768, 32767, -32768, 32767}};
  for (const Case& c : cases) {
    EXPECT_EQ(MinOf(c.a, c.b), c.min);
    EXPECT_EQ(MaxOf(c.a, c.b), c.max);
  }
  struct Sign {
    int16_t n, sign;
  };
  // The sign is exactly -1, 0 or 1 whatever the size of the number, as the case of 40 shows.
  const Sign signs[] = {{0, 0}, {1, 1}, {-1, -1}, {32767, 1}, {-32768, -1}, {40, 1}};
  for (const Sign& s : signs) EXPECT_EQ(SignOf(s.n), s.sign) << s.n;
}

TEST(TextBuilding, StopsAt255Characters) {
  // Longer than a Text can hold, so TextFrom has to cut it at 255.
  const std::string long_string(300, 'z');
  EXPECT_EQ(TextFrom(long_string.c_str()).length, 255);
  Text text = TextFrom("BIRDS");
  AppendText(text, TextFrom(": "));
  AppendChar(text, '!');
  EXPECT_EQ(StringOf(text), "BIRDS: !");
  // One place is left after 254 characters, so of "bcd" only the 'b' goes in, at index 254, and
  // the rest is dropped.
  Text full = RepeatChar('a', 254);
  AppendText(full, TextFrom("bcd"));
  EXPECT_EQ(full.length, 255);
  EXPECT_EQ(full.chars[254], 'b');
  EXPECT_TRUE(TextEquals(TextFrom("AB"), TextOf("AB")));
  // One pair differs only in length and the next only in the last character, so both have to be
  // compared.
  EXPECT_FALSE(TextEquals(TextFrom("AB"), TextOf("ABC")));
  EXPECT_FALSE(TextEquals(TextFrom("AB"), TextOf("AC")));
}

}  // namespace
