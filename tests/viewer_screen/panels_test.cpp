// Shadowed panels and the text box around lines of text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/viewer_screen/support/viewer_machine.h"

namespace {

using viewer_test::TextOf;
using viewer_test::ViewerMachine;

TEST(DrawPanel, DrawsAFilledOutlinedPanelWithACyanShadowRightAndBelow) {
  ViewerMachine viewer;
  viewer.StartGraphics();
  viewer.Run([] { DrawPanel(2, 1, 11, 8, 2, 3); });
  const std::vector<std::string> expected = {
      "0000000000000",  //
      "0022222222000",  // the panel is (2, 1)-(9, 6), outlined in the border colour
      "0023333332100",  //
      "0023333332110",  //
      "0023333332110",  //
      "0023333332110",  //
      "0022222222110",  //
      "0001111111110",  // what the panel leaves of the two cyan outlines: the shadow
      "0000111111110",  //
      "0000000000000",  //
  };
  EXPECT_EQ(viewer.Region(0, 0, 12, 9), expected);
}

TEST(DrawTextBox, SurroundsTheLinesSymmetricallyInTheTextColours) {
  struct Case {
    int16_t x, y, lines;
    bool double_border;
    int left, top, right, bottom;  // the whole box, shadow included
  };
  const Case cases[] = {
      {112, 50, 2, false, 109, 48, 210, 70},
      {112, 50, 2, true, 109, 45, 210, 72},
      {4, 100, 1, false, 1, 98, 318, 112},
      {100, 20, 3, true, 97, 15, 222, 50},
  };
  for (const Case& c : cases) {
    ViewerMachine viewer;
    viewer.StartGraphics();
    viewer.Run([&c] {
      SetTextColors(2, 3);
      DrawTextBox(c.x, c.y, c.lines, c.double_border);
    });
    const int mid_x = 160;
    const int mid_y = (c.top + c.bottom) / 2;
    // Outer border of the visible panel, its fill, the shadow, and nothing beyond.
    EXPECT_EQ(viewer.Pixel(c.left, c.top), 2);
    EXPECT_EQ(viewer.Pixel(c.right - 2, c.bottom - 2), 2);
    EXPECT_EQ(viewer.Pixel(c.left + 1, mid_y), 3);
    EXPECT_EQ(viewer.Pixel(c.right - 1, mid_y), 1);
    EXPECT_EQ(viewer.Pixel(c.right, mid_y), 1);
    EXPECT_EQ(viewer.Pixel(mid_x, c.bottom), 1);
    EXPECT_EQ(viewer.Pixel(c.left - 1, mid_y), 0);
    EXPECT_EQ(viewer.Pixel(c.right + 1, mid_y), 0);
    EXPECT_EQ(viewer.Pixel(mid_x, c.top - 1), 0);
    EXPECT_EQ(viewer.Pixel(mid_x, c.bottom + 1), 0);
    EXPECT_EQ(c.left + c.right, 319);
    // A double border has a second outline two pixels inside, in the ink colour.
    const uint8_t inner = c.double_border ? 2 : 3;
    EXPECT_EQ(viewer.Pixel(c.left + 2, mid_y), inner) << c.x << ", " << c.y;
    EXPECT_EQ(viewer.Pixel(mid_x, c.top + 2), inner) << c.x << ", " << c.y;
    EXPECT_EQ(viewer.Pixel(c.right - 4, mid_y), inner) << c.x << ", " << c.y;
    EXPECT_EQ(viewer.Pixel(mid_x, c.bottom - 4), inner) << c.x << ", " << c.y;
    EXPECT_EQ(viewer.Pixel(c.left + 3, mid_y), 3);
  }
}

TEST(BoxLeftFor, CentresAPanelAsWideAsTheText) {
  struct Case {
    int length;
    int16_t left;
  };
  const Case cases[] = {{0, 152}, {1, 148}, {10, 112}, {38, 0}, {40, -8}};
  for (const Case& c : cases) {
    EXPECT_EQ(BoxLeftFor(TextOf(std::string(static_cast<size_t>(c.length), 'x'))), c.left) << c.length;
  }
}

TEST(DrawTextBox, FitsTheTextWrittenCentredInIt) {
  // A text written centred on the line of the box lies inside the panel's border.
  ViewerMachine viewer;
  viewer.StartGraphics();
  const Text caption = TextOf("Press a key");
  viewer.Run([&] {
    SetTextColors(2, 3);
    DrawTextBox(BoxLeftFor(caption), 80, 1, false);
    WriteTextCentered(80, caption);
  });
  const int text_left = (320 - 8 * caption.length) / 2;
  const int text_right = text_left + 8 * caption.length - 1;
  const int box_left = BoxLeftFor(caption) - 3;
  EXPECT_EQ(viewer.Pixel(box_left, 85), 2);
  EXPECT_LT(box_left, text_left);
  EXPECT_EQ(viewer.Pixel(text_right + 1, 85), 3);  // room between the text and the border
  EXPECT_EQ(viewer.Pixel(319 - box_left - 2, 85), 2);
}

}  // namespace
