// Text in the built-in font: where glyphs land (x rounded down to a multiple of 4, centring,
// line breaks), the text colours, and the font's shapes for the codes the screens rely on.
#include <gtest/gtest.h>

#include <string>

#include "tests/viewer_screen/support/viewer_machine.h"

namespace {

using viewer_test::TextOf;
using viewer_test::ViewerMachine;

// Whether the 8 x 8 cell at (x, y) shows the glyph of `code` in ink on paper.
::testing::AssertionResult ShowsGlyph(ViewerMachine& viewer, int x, int y, uint8_t code, uint8_t ink, uint8_t paper) {
  const Glyph& glyph = BuiltinFont[static_cast<size_t>(code - 1)];
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 8; ++col) {
      const bool set = (glyph[static_cast<size_t>(row)] & (0x80 >> col)) != 0;
      const uint8_t seen = viewer.Pixel(x + col, y + row);
      if (seen != (set ? ink : paper)) {
        return ::testing::AssertionFailure() << "glyph " << int{code} << " at (" << x << ", " << y << "): pixel ("
                                             << x + col << ", " << y + row << ") is " << int{seen};
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Whether the pixels of a region all still show `color`.
::testing::AssertionResult Untouched(ViewerMachine& viewer, int left, int top, int right, int bottom, uint8_t color) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (viewer.Pixel(x, y) != color) {
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") changed to " << int{viewer.Pixel(x, y)};
      }
    }
  }
  return ::testing::AssertionSuccess();
}

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    viewer.StartGraphics();
    viewer.FillScreen(1);
    viewer.Run([] { SetTextColors(3, 2); });
  }
  ViewerMachine viewer;
};

TEST_F(TextTest, RoundsXDownToAMultipleOf4) {
  struct Case {
    int16_t x;
    int drawn_at;
  };
  const Case cases[] = {{0, 0}, {3, 0}, {4, 4}, {6, 4}, {7, 4}, {8, 8}, {13, 12}, {312, 312}};
  for (const Case& c : cases) {
    viewer.FillScreen(1);
    viewer.Run([&c] { WriteTextAt(c.x, 16, TextOf("A")); });
    EXPECT_TRUE(ShowsGlyph(viewer, c.drawn_at, 16, 'A', 3, 2)) << "x " << c.x;
    EXPECT_TRUE(Untouched(viewer, 0, 16, c.drawn_at - 1, 23, 1)) << "x " << c.x;
    EXPECT_TRUE(Untouched(viewer, c.drawn_at + 8, 16, 319, 23, 1)) << "x " << c.x;
    EXPECT_TRUE(Untouched(viewer, 0, 0, 319, 15, 1)) << "x " << c.x;
    EXPECT_TRUE(Untouched(viewer, 0, 24, 319, 199, 1)) << "x " << c.x;
  }
}

TEST_F(TextTest, MovesOnFromTheUnroundedPosition) {
  // "A" at 6 is drawn at 4..11; the position moves to 14, so "B" is drawn at 12..19.
  int16_t x = 0, y = 0;
  viewer.Run([&] {
    WriteTextAt(6, 0, TextOf("AB"));
    GetTextPos(x, y);
  });
  EXPECT_TRUE(ShowsGlyph(viewer, 4, 0, 'A', 3, 2));
  EXPECT_TRUE(ShowsGlyph(viewer, 12, 0, 'B', 3, 2));
  EXPECT_EQ(x, 22);
  EXPECT_EQ(y, 0);
}

TEST_F(TextTest, MinusOneKeepsACoordinate) {
  int16_t x = 0, y = 0;
  viewer.Run([&] {
    SetTextPos(40, 50);
    SetTextPos(-1, 60);
    SetTextPos(48, -1);
    GetTextPos(x, y);
    WriteText(TextOf("C"));
    WriteTextAt(-1, 100, TextOf("D"));  // continues at x 56 on line 100
  });
  EXPECT_EQ(x, 48);
  EXPECT_EQ(y, 60);
  EXPECT_TRUE(ShowsGlyph(viewer, 48, 60, 'C', 3, 2));
  EXPECT_TRUE(ShowsGlyph(viewer, 56, 100, 'D', 3, 2));
}

TEST_F(TextTest, CentresOnTheScreen) {
  struct Case {
    int length;
    int first_x;
  };
  const Case cases[] = {{37, 12}, {40, 0}, {36, 16}, {1, 156}, {2, 152}};
  for (const Case& c : cases) {
    viewer.FillScreen(1);
    const std::string text(static_cast<size_t>(c.length), 'M');
    viewer.Run([&text] { WriteTextCentered(8, TextOf(text)); });
    EXPECT_TRUE(ShowsGlyph(viewer, c.first_x, 8, 'M', 3, 2)) << c.length << " characters";
    EXPECT_TRUE(ShowsGlyph(viewer, c.first_x + 8 * (c.length - 1), 8, 'M', 3, 2)) << c.length << " characters";
    EXPECT_TRUE(Untouched(viewer, 0, 8, c.first_x - 1, 15, 1)) << c.length << " characters";
    EXPECT_TRUE(Untouched(viewer, c.first_x + 8 * c.length, 8, 319, 15, 1)) << c.length << " characters";
  }
}

TEST_F(TextTest, CentringWithMinusOneKeepsTheLine) {
  viewer.Run([] {
    SetTextPos(0, 72);
    WriteTextCentered(-1, TextOf("OK"));
  });
  EXPECT_TRUE(ShowsGlyph(viewer, 152, 72, 'O', 3, 2));
  EXPECT_TRUE(ShowsGlyph(viewer, 160, 72, 'K', 3, 2));
}

TEST_F(TextTest, Code0BreaksTheLineToTheLeftEdge) {
  int16_t x = 0, y = 0;
  viewer.Run([&] {
    WriteTextAt(100, 40, TextOf(std::string("AB\0C", 4)));
    GetTextPos(x, y);
  });
  EXPECT_TRUE(ShowsGlyph(viewer, 100, 40, 'A', 3, 2));
  EXPECT_TRUE(ShowsGlyph(viewer, 108, 40, 'B', 3, 2));
  EXPECT_TRUE(ShowsGlyph(viewer, 0, 48, 'C', 3, 2));
  EXPECT_TRUE(Untouched(viewer, 116, 40, 319, 47, 1));  // the break itself draws nothing
  EXPECT_EQ(x, 8);
  EXPECT_EQ(y, 48);
}

TEST_F(TextTest, BreaksTheLineBeforeACharacterThatWouldPassTheRightEdge) {
  struct Case {
    int16_t x;
    int drawn_x;
    int drawn_y;
  };
  // A glyph fits while x + 7 <= 319.
  const Case cases[] = {{312, 312, 40}, {313, 0, 48}, {316, 0, 48}, {319, 0, 48}};
  for (const Case& c : cases) {
    viewer.FillScreen(1);
    viewer.Run([&c] { WriteTextAt(c.x, 40, TextOf("W")); });
    EXPECT_TRUE(ShowsGlyph(viewer, c.drawn_x, c.drawn_y, 'W', 3, 2)) << "x " << c.x;
  }
  // A text that runs over the edge goes on at the start of the next line.
  viewer.FillScreen(1);
  viewer.Run([] { WriteTextAt(304, 0, TextOf("XYZ")); });
  EXPECT_TRUE(ShowsGlyph(viewer, 304, 0, 'X', 3, 2));
  EXPECT_TRUE(ShowsGlyph(viewer, 312, 0, 'Y', 3, 2));
  EXPECT_TRUE(ShowsGlyph(viewer, 0, 8, 'Z', 3, 2));
}

TEST_F(TextTest, DrawsOnOddLinesToo) {
  viewer.Run([] { WriteTextAt(20, 33, TextOf("g")); });
  EXPECT_TRUE(ShowsGlyph(viewer, 20, 33, 'g', 3, 2));
  EXPECT_TRUE(Untouched(viewer, 0, 32, 319, 32, 1));
  EXPECT_TRUE(Untouched(viewer, 0, 41, 319, 41, 1));
}

TEST_F(TextTest, SetTextColorsKeeps255AndUsesTheTwoLowestBits) {
  struct Case {
    uint8_t ink_in, paper_in;
    uint8_t ink, paper;
  };
  // From ink 3 on paper 2.
  const Case cases[] = {
      {255, 255, 3, 2}, {7, 6, 3, 2}, {1, 0, 1, 0}, {255, 1, 3, 1}, {4, 255, 0, 2}, {0xFD, 0xFE, 1, 2},
  };
  for (const Case& c : cases) {
    uint8_t ink = 9, paper = 9;
    viewer.FillScreen(1);
    viewer.Run([&] {
      SetTextColors(3, 2);
      SetTextColors(c.ink_in, c.paper_in);
      GetTextColors(ink, paper);
      WriteTextAt(0, 0, TextOf("&"));
    });
    EXPECT_EQ(ink, c.ink) << int{c.ink_in} << ", " << int{c.paper_in};
    EXPECT_EQ(paper, c.paper) << int{c.ink_in} << ", " << int{c.paper_in};
    EXPECT_TRUE(ShowsGlyph(viewer, 0, 0, '&', c.ink, c.paper)) << int{c.ink_in} << ", " << int{c.paper_in};
  }
}

TEST_F(TextTest, InitScreenPutsTheTextStateBack) {
  uint8_t ink = 9, paper = 9;
  int16_t x = 9, y = 9;
  viewer.Run([&] {
    SetTextColors(1, 2);
    SetTextPos(100, 100);
    InitScreen();
    GetTextColors(ink, paper);
    GetTextPos(x, y);
  });
  EXPECT_EQ(ink, 3);
  EXPECT_EQ(paper, 0);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

TEST(BuiltinFont, HasTheArrowsAndTrianglesTheScreensUse) {
  // Code 16 points right and 17 left: their widest row is at the middle, and the tip is on the
  // side they point to. The arrows 24-27 point up, down, right and left.
  auto bit = [](uint8_t code, int row, int col) {
    return (BuiltinFont[static_cast<size_t>(code - 1)][static_cast<size_t>(row)] & (0x80 >> col)) != 0;
  };
  auto column_count = [&](uint8_t code, int col) {
    int n = 0;
    for (int row = 0; row < 8; ++row) n += bit(code, row, col) ? 1 : 0;
    return n;
  };
  auto row_count = [&](uint8_t code, int row) {
    int n = 0;
    for (int col = 0; col < 8; ++col) n += bit(code, row, col) ? 1 : 0;
    return n;
  };
  EXPECT_GT(column_count(16, 0), column_count(16, 6));  // broad on the left, tip on the right
  EXPECT_GT(column_count(17, 6), column_count(17, 0));
  // The up arrow's head is at the top: its first drawn row is narrower than the rows below it.
  EXPECT_EQ(row_count(24, 0), 2);
  EXPECT_GT(row_count(24, 2), row_count(24, 0));
  EXPECT_GT(row_count(25, 4), row_count(25, 6));
  EXPECT_GT(column_count(26, 4), column_count(26, 6));  // right arrow: head at the right
  EXPECT_GT(column_count(27, 2), column_count(27, 0));
  // Letters and the space.
  for (int row = 0; row < 8; ++row) EXPECT_EQ(BuiltinFont[' ' - 1][static_cast<size_t>(row)], 0);
  EXPECT_NE(BuiltinFont['A' - 1], BuiltinFont['B' - 1]);
  EXPECT_EQ(BuiltinFont[219 - 1], (Glyph{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));  // full block
}

}  // namespace
