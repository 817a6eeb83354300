// Rectangles: corner order, clipping to the screen, and the pixels beside a line keeping their
// colour where a line starts or ends inside a byte.
#include <gtest/gtest.h>

#include <vector>

#include "tests/viewer_screen/support/viewer_machine.h"

namespace {

using viewer_test::ViewerMachine;

struct Rect {
  int left, top, right, bottom;
  bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

struct BoxCase {
  const char* what;
  int16_t x1, y1, x2, y2;
  bool filled;
  std::vector<Rect> visible;  // the pixels that take the colour, already clipped
};

// Every pixel of the screen: the box's colour inside the expected rectangles, the background
// everywhere else.
void ExpectScreen(ViewerMachine& viewer, const BoxCase& c, uint8_t color, uint8_t background) {
  int wrong = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      bool inside = false;
      for (const Rect& r : c.visible) inside = inside || r.contains(x, y);
      const uint8_t expected = inside ? color : background;
      if (viewer.Pixel(x, y) != expected && ++wrong <= 5) {
        ADD_FAILURE() << c.what << ": pixel (" << x << ", " << y << ") is " << int{viewer.Pixel(x, y)}
                      << ", expected " << int{expected};
      }
    }
  }
}

TEST(DrawBox, DrawsTheSameBoxForEitherCornerOrderAndClipsToTheScreen) {
  const std::vector<BoxCase> cases = {
      {"filled", 5, 15, 10, 20, true, {{5, 15, 10, 20}}},
      {"filled, corners reversed", 10, 20, 5, 15, true, {{5, 15, 10, 20}}},
      {"filled, x reversed only", 10, 15, 5, 20, true, {{5, 15, 10, 20}}},
      {"filled past the bottom right", 300, 190, 330, 210, true, {{300, 190, 319, 199}}},
      {"filled past the top left", -20, -5, 2, 1, true, {{0, 0, 2, 1}}},
      {"filled inside one byte", 5, 3, 6, 3, true, {{5, 3, 6, 3}}},
      {"filled, whole screen and more", -1000, -1000, 1000, 1000, true, {{0, 0, 319, 199}}},
      {"filled, wholly off the screen", 320, 0, 400, 10, true, {}},
      {"outline", 5, 15, 10, 20, false, {{5, 15, 10, 15}, {10, 15, 10, 20}, {5, 20, 10, 20}, {5, 15, 5, 20}}},
      {"outline, corners reversed", 10, 20, 5, 15, false,
       {{5, 15, 10, 15}, {10, 15, 10, 20}, {5, 20, 10, 20}, {5, 15, 5, 20}}},
      // The top and left edges lie off the screen and are left out; the others are clipped.
      {"outline past the top left", -5, -5, 10, 12, false, {{10, 0, 10, 12}, {0, 12, 10, 12}}},
      {"outline past the bottom right", 310, 195, 330, 205, false, {{310, 195, 319, 195}, {310, 195, 310, 199}}},
      {"outline with y1 = y2 is a horizontal line", 3, 7, 17, 7, false, {{3, 7, 17, 7}}},
      {"outline with x1 = x2 is a vertical line", 9, 2, 9, 30, false, {{9, 2, 9, 30}}},
      {"outline of one pixel", 319, 199, 319, 199, false, {{319, 199, 319, 199}}},
  };
  for (const BoxCase& c : cases) {
    ViewerMachine viewer;
    viewer.StartGraphics();
    viewer.FillScreen(1);
    viewer.Run([&c] { DrawBox(c.x1, c.y1, c.x2, c.y2, 2, c.filled); });
    ExpectScreen(viewer, c, 2, 1);
  }
}

TEST(DrawBox, UsesOnlyTheTwoLowestBitsOfTheColour) {
  ViewerMachine viewer;
  viewer.StartGraphics();
  viewer.Run([] { DrawBox(0, 0, 7, 0, 0xFE, true); });
  EXPECT_EQ(viewer.Region(0, 0, 8, 0), std::vector<std::string>{"222222220"});
}

TEST(ClearGraphicsScreen, BlanksEveryPixel) {
  ViewerMachine viewer;
  viewer.StartGraphics();
  viewer.FillScreen(3);
  viewer.Run([] { ClearGraphicsScreen(); });
  ExpectScreen(viewer, BoxCase{"cleared", 0, 0, 0, 0, true, {}}, 0, 0);
}

}  // namespace
