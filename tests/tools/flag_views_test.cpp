// The committed flag pictures as the two display modes show them: only the game's colours, red as
// the 4/12 checkerboard, an outline between flag and background, no neighbouring fields that merge
// in the two-colour mode and no two flags that look alike there.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/data_files.h"
#include "support/flag_reading.h"
#include "tools/flags/shapes_layout.h"
#include "tools/imaging/image_block.h"

namespace data_tools {
namespace {

class FlagViews : public ::testing::Test {
 protected:
  std::vector<std::uint8_t> shapes = testing::committed_file("shapes.qav");

  IndexedImage picture_of(int letter) const {
    const auto picture = testing::committed_shape(shapes, kFirstFlagPicture + letter);
    EXPECT_TRUE(picture.has_value()) << static_cast<char>('A' + letter);
    return picture.value_or(IndexedImage(kFlagPictureWidth, kFlagPictureHeight));
  }
};

TEST_F(FlagViews, UseOnlyTheSignalColoursWithRedAsACheckerboard) {
  const std::set<int> allowed = {0, 1, 4, 8, 12, 14, 15};
  for (int letter = 0; letter < kLetterCount; ++letter) {
    const IndexedImage picture = picture_of(letter);
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        const int colour = picture.at(x, y);
        ASSERT_TRUE(allowed.contains(colour)) << static_cast<char>('A' + letter) << " colour " << colour;
        if (colour == 4 || colour == 12) {
          EXPECT_EQ(colour, (x + y) % 2 == 0 ? 4 : 12) << static_cast<char>('A' + letter) << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST_F(FlagViews, AnOutlineSeparatesEveryFlagFromTheBackground) {
  for (int letter = 0; letter < kLetterCount; ++letter) {
    const char name = static_cast<char>('A' + letter);
    const FieldMap fields = testing::read_fields(picture_of(letter));
    int outline = 0;
    for (int y = 0; y < fields.height(); ++y) {
      for (int x = 0; x < fields.width(); ++x) {
        const Field here = fields.at(x, y);
        if (here == Field::outline) {
          ++outline;
          continue;
        }
        if (here == Field::none) {
          continue;
        }
        // A flag pixel never touches the background, diagonals included.
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            ASSERT_TRUE(fields.contains(x + dx, y + dy)) << name << ": flag reaches the picture's edge";
            EXPECT_NE(fields.at(x + dx, y + dy), Field::none) << name << " at " << x << "," << y;
          }
        }
      }
    }
    const testing::FlagBox box = testing::body_box(fields);
    EXPECT_GE(outline, 2 * (box.width() + box.height())) << name;
  }
}

TEST_F(FlagViews, NeighbouringFieldsStayApartInTwoColours) {
  for (int letter = 0; letter < kLetterCount; ++letter) {
    const FieldMap fields = testing::read_fields(picture_of(letter));
    for (int y = 0; y < fields.height(); ++y) {
      for (int x = 0; x < fields.width(); ++x) {
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
          if (!fields.contains(x + dx, y + dy)) {
            continue;
          }
          const Field a = fields.at(x, y);
          const Field b = fields.at(x + dx, y + dy);
          if (a == b || a == Field::outline || b == Field::outline || a == Field::none || b == Field::none) {
            continue;
          }
          EXPECT_NE(testing::two_colour_tone(a), testing::two_colour_tone(b))
              << static_cast<char>('A' + letter) << " at " << x << "," << y;
        }
      }
    }
  }
}

// The share of the flag rectangle's pixels that differ between two flags' intensity planes.
double two_colour_difference(const IndexedImage& a, const IndexedImage& b) {
  const IndexedImage view_a = two_colour_view(a);
  const IndexedImage view_b = two_colour_view(b);
  int differing = 0;
  for (int y = 0; y < view_a.height(); ++y) {
    for (int x = 0; x < view_a.width(); ++x) {
      differing += view_a.at(x, y) != view_b.at(x, y) ? 1 : 0;
    }
  }
  return static_cast<double>(differing) / ((kFlagBodyWidth + 2) * (kFlagBodyHeight + 2));
}

TEST_F(FlagViews, NoTwoFlagsLookAlikeInTwoColours) {
  // Flags whose colours merge in two colours differ in almost no pixel (H and K with a solid red,
  // A and K when A's notch vanishes into the black background). The closest pairs that stay apart
  // differ by a shape: A's outlined notch against K's straight fly, I's round disc against S's
  // rectangle; each of those is about 5 % of the flag.
  constexpr double kMinimumDifference = 0.03;
  std::vector<IndexedImage> pictures;
  for (int letter = 0; letter < kLetterCount; ++letter) {
    pictures.push_back(picture_of(letter));
  }
  for (int a = 0; a < kLetterCount; ++a) {
    for (int b = a + 1; b < kLetterCount; ++b) {
      EXPECT_GT(two_colour_difference(pictures[static_cast<std::size_t>(a)], pictures[static_cast<std::size_t>(b)]),
                kMinimumDifference)
          << static_cast<char>('A' + a) << " and " << static_cast<char>('A' + b);
    }
  }
}

}  // namespace
}  // namespace data_tools
