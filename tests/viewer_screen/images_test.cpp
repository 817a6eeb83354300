// Two-bit images: placement at any x, the five ways of combining with the screen, the pixels
// beyond the image's width, and the expansion of one-bit pictures.
#include <gtest/gtest.h>

#include <vector>

#include "tests/viewer_screen/support/viewer_machine.h"

namespace {

using viewer_test::ScratchMemory;
using viewer_test::ViewerMachine;

// Writes a ScreenImage record at ScratchMemory whose pixel (column, row) is `color(column, row)`;
// the bits of the last byte of a row beyond the width are set to `beyond`'s colour.
template <typename ColorAt>
void PutImage(ViewerMachine& viewer, uint16_t width, uint16_t height, ColorAt color, uint8_t beyond = 3) {
  // The record is laid out as width word, height word, then the rows from offset 4. It is written
  // through machine memory directly, so the tests don't depend on the viewer's own header
  // routines.
  pc::Memory& memory = viewer.machine().memory();
  const uint32_t base = pc::linear_address(ScratchMemory);
  memory.write16(base, width);
  memory.write16(base + 2, height);
  // Rounds up to whole bytes at four pixels each: width 11 gives 3 bytes, width 49 gives 13.
  const int row_bytes = (width + 3) / 4;
  for (int row = 0; row < height; ++row) {
    for (int b = 0; b < row_bytes; ++b) {
      int value = 0;
      for (int p = 0; p < 4; ++p) {
        const int column = 4 * b + p;
        const int c = column < width ? color(column, row) : beyond;
        // Shifting left puts the leftmost pixel in the top two bits, so colours 0, 1, 2, 3 make
        // 0x1B.
        value = (value << 2) | (c & 3);
      }
      memory.write8(base + 4 + static_cast<uint32_t>(row * row_bytes + b), static_cast<uint8_t>(value));
    }
  }
}

// A screen where every pixel's colour depends on its place, so that a changed pixel shows.
uint8_t Background(int x, int y) { return static_cast<uint8_t>((x / 3 + y) % 4); }

// Tests recompute Background for the expected colours, so this must run before the draw and cover
// all 320 x 200 pixels.
void PaintBackground(ViewerMachine& viewer) {
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) viewer.SetPixel(x, y, Background(x, y));
  }
}

// The expected result for one pixel, worked out apart from DrawImage. For example, screen 1 and
// image 3 give 2 under OpXor, 1 under OpAnd and 3 under OpOr; an unlisted operation keeps the
// screen's colour.
uint8_t Combined(uint8_t operation, uint8_t screen, uint8_t image) {
  switch (operation) {
    case OpCopy: return image;
    case OpInvert: return static_cast<uint8_t>(3 - image);
    case OpXor: return static_cast<uint8_t>(screen ^ image);
    case OpAnd: return static_cast<uint8_t>(screen & image);
    case OpOr: return static_cast<uint8_t>(screen | image);
  }
  return screen;
}

// Row 0 runs 0123 and row 1 runs 2301, so a picture shifted by one column or one row no longer
// matches.
uint8_t Pattern(int column, int row) { return static_cast<uint8_t>((column + 2 * row) % 4); }

TEST(DrawImage, CombinesEachPixelOfTheAreaAndNothingElseAtEveryAlignment) {
  constexpr uint16_t width = 11, height = 3;
  for (uint8_t operation : {OpCopy, OpInvert, OpXor, OpAnd, OpOr}) {
    // 40 to 43 cover the four pixel positions within a screen byte, and 45 repeats position 1 one
    // byte further on. Eleven pixels from 40 touch three bytes, from 42 four. The two y values
    // start on an even and an odd row, which CGA graphics memory keeps in separate banks.
    for (int16_t x : {int16_t{40}, int16_t{41}, int16_t{42}, int16_t{43}, int16_t{45}}) {
      for (int16_t y : {int16_t{20}, int16_t{21}}) {
        ViewerMachine viewer;
        viewer.StartGraphics();
        PaintBackground(viewer);
        PutImage(viewer, width, height, Pattern);
        viewer.Run([&] { DrawImage(x, y, ScratchMemory, operation); });
        int wrong = 0;
        for (int sy = 0; sy < 200; ++sy) {
          for (int sx = 0; sx < 320; ++sx) {
            const bool inside = sx >= x && sx < x + width && sy >= y && sy < y + height;
            // With OpXor at (41, 20), pixel (44, 21) has background (14 + 21) % 4 = 3 and pattern
            // (3 + 2) % 4 = 1, so 2 is expected.
            const uint8_t expected =
                inside ? Combined(operation, Background(sx, sy), Pattern(sx - x, sy - y)) : Background(sx, sy);
            // The count rises only on a mismatch, and reports stop after three for each placement.
            if (viewer.Pixel(sx, sy) != expected && ++wrong <= 3) {
              ADD_FAILURE() << "operation " << int{operation} << " at (" << x << ", " << y << "): pixel (" << sx
                            << ", " << sy << ") is " << int{viewer.Pixel(sx, sy)} << ", expected " << int{expected};
            }
          }
        }
      }
    }
  }
}

TEST(DrawImage, LeavesThePixelsBeyondTheWidthUntouched) {
  // 49 pixels at x 8: pixels 8..56 change; 57 and beyond keep their colour although the image's
  // last byte holds three more set pixels.
  ViewerMachine viewer;
  viewer.StartGraphics();
  viewer.FillScreen(1);
  // Each row takes 13 bytes, room for 52 pixels, so three spare ones carry colour 3 against a
  // screen of 1.
  PutImage(viewer, 49, 2, [](int, int) { return 3; }, 3);
  viewer.Run([] { DrawImage(8, 0, ScratchMemory, OpCopy); });
  for (int y = 0; y < 2; ++y) {
    EXPECT_EQ(viewer.Region(0, y, 63, y)[0], std::string(8, '1') + std::string(49, '3') + std::string(7, '1'));
  }
  // The row just below the two-row image must not change either.
  EXPECT_EQ(viewer.Region(0, 2, 63, 2)[0], std::string(64, '1'));
}

TEST(DrawImage, XorTwiceLeavesTheScreenAsItWas) {
  for (int16_t x : {int16_t{8}, int16_t{13}}) {
    ViewerMachine viewer;
    viewer.StartGraphics();
    PaintBackground(viewer);
    const std::vector<std::string> before = viewer.Region(0, 0, 319, 199);
    // XOR with 3 turns each colour c into 3 - c, so no covered pixel can keep its colour after the
    // first draw.
    PutImage(viewer, 30, 17, [](int, int) { return 3; });
    viewer.Run([x] { DrawImage(x, 31, ScratchMemory, OpXor); });
    // Without this check, a DrawImage that did nothing would pass.
    EXPECT_NE(viewer.Region(0, 0, 319, 199), before);
    viewer.Run([x] { DrawImage(x, 31, ScratchMemory, OpXor); });
    EXPECT_EQ(viewer.Region(0, 0, 319, 199), before) << "x " << x;
  }
}

TEST(DrawImage, AnEmptyImageOrAnUnknownOperationChangesNothing) {
  struct Case {
    uint16_t width, height;
    uint8_t operation;
  };
  // The first two cases have no pixel data at all. The last two have a drawable 8 x 8 image, so
  // only the operation can keep the screen unchanged.
  const Case cases[] = {{0, 5, OpCopy}, {5, 0, OpCopy}, {8, 8, 5}, {8, 8, 255}};
  for (const Case& c : cases) {
    ViewerMachine viewer;
    viewer.StartGraphics();
    PaintBackground(viewer);
    const std::vector<std::string> before = viewer.Region(0, 0, 319, 199);
    PutImage(viewer, c.width, c.height, Pattern);
    viewer.Run([&c] { DrawImage(10, 10, ScratchMemory, c.operation); });
    EXPECT_EQ(viewer.Region(0, 0, 319, 199), before) << c.width << " x " << c.height << ", " << int{c.operation};
  }
}

TEST(ScreenImage, HeaderIsWidthThenHeightThenThePixelRows) {
  ViewerMachine viewer;
  ScreenImage header{};
  viewer.Run([&] {
    WriteImageHeader(ScratchMemory, ScreenImage{88, 52});
    header = ReadImageHeader(ScratchMemory);
    EXPECT_EQ(ImagePixels(ScratchMemory), pc::far_offset(ScratchMemory, 4));
  });
  EXPECT_EQ(header.width, 88);
  EXPECT_EQ(header.height, 52);
  const uint32_t base = pc::linear_address(ScratchMemory);
  // Reading the words straight from memory fixes their order; a writer and reader that both
  // swapped the fields would still agree with each other.
  EXPECT_EQ(viewer.machine().memory().read16(base), 88);
  EXPECT_EQ(viewer.machine().memory().read16(base + 2), 52);
  struct Row {
    uint16_t width, bytes;
  };
  // For 65535 the sum 65535 + 3 needs more than 16 bits: 65538 / 4 is 16384, while a wrapped sum
  // would give 0.
  for (Row r : {Row{0, 0}, Row{1, 1}, Row{4, 1}, Row{5, 2}, Row{88, 22}, Row{65535, 16384}}) {
    EXPECT_EQ(ImageRowBytes(r.width), r.bytes) << r.width;
  }
}

// Each source byte yields two: 0xA5 is 1010 0101, its high nibble becomes 11001100 (0xCC) and its
// low nibble 00110011 (0x33).
TEST(ExpandBits, MakesTwoEqualBitsOfEachBitHighNibbleFirst) {
  struct Case {
    std::vector<uint8_t> source;
    std::vector<uint8_t> expanded;
  };
  const std::vector<Case> cases = {
      {{0x81}, {0xC0, 0x03}},
      {{0xFF, 0x00}, {0xFF, 0xFF, 0x00, 0x00}},
      {{0xA5}, {0xCC, 0x33}},
      {{0x40, 0x02}, {0x30, 0x00, 0x00, 0x0C}},
  };
  for (const Case& c : cases) {
    ViewerMachine viewer;
    pc::Memory& memory = viewer.machine().memory();
    const pc::FarPtr source = ScratchMemory;
    const pc::FarPtr destination = pc::far_offset(ScratchMemory, 0x100);
    for (size_t i = 0; i < c.source.size(); ++i) memory.write8(pc::linear_address(source) + static_cast<uint32_t>(i), c.source[i]);
    // One byte past the destination must stay as it is.
    const uint32_t after = pc::linear_address(destination) + static_cast<uint32_t>(c.expanded.size());
    // The bit pairs of 0x5A are 01 01 10 10, which doubled bits can never produce, so a stray
    // expanded byte would show.
    memory.write8(after, 0x5A);
    // The count is in source bytes; the destination needs twice as many.
    viewer.Run([&] { ExpandBits(source, destination, static_cast<uint16_t>(c.source.size())); });
    for (size_t i = 0; i < c.expanded.size(); ++i) {
      EXPECT_EQ(memory.read8(pc::linear_address(destination) + static_cast<uint32_t>(i)), c.expanded[i])
          << "byte " << i << " from " << std::hex << int{c.source[0]};
    }
    EXPECT_EQ(memory.read8(after), 0x5A);
  }
}

TEST(ExpandBits, AnExpandedPictureDrawsItsSetBitsInColour3) {
  // A one-bit row of two bytes becomes an image row 16 pixels wide.
  ViewerMachine viewer;
  viewer.StartGraphics();
  pc::Memory& memory = viewer.machine().memory();
  const pc::FarPtr bits = pc::far_offset(ScratchMemory, 0x200);
  memory.write8(pc::linear_address(bits), 0xF0);
  memory.write8(pc::linear_address(bits) + 1, 0x81);
  viewer.Run([&] {
    // Sixteen pixels fill four bytes, just what two source bytes expand to.
    WriteImageHeader(ScratchMemory, ScreenImage{16, 1});
    ExpandBits(bits, ImagePixels(ScratchMemory), 2);
    DrawImage(4, 5, ScratchMemory, OpCopy);
  });
  // The bytes become FF 00 C0 03, drawn from x 4 between four untouched pixels on either side.
  EXPECT_EQ(viewer.Region(0, 5, 23, 5)[0], "000033330000300000030000");
}

}  // namespace
