// The committed flag pictures checked against the designs of the International Code of Signals:
// colours at telling points, the order of stripes along lines, symmetry and proportions, with the
// hoist on the left. The tables are written from the designs, not from the generator.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/data_files.h"
#include "support/flag_reading.h"
#include "tools/flags/shapes_layout.h"

namespace data_tools {
namespace {

// Each test turns a letter's picture into a map of fields, finds the box around the flag body and
// works in positions relative to that box, so the expectations don't depend on the flag's size in
// pixels. Single colours and stripe orders are compared with the two tables, while symmetry,
// proportions and arm thickness are measured from the pixels themselves. The short names keep the
// table rows readable.
constexpr Field W = Field::white;
constexpr Field R = Field::red;
constexpr Field B = Field::blue;
constexpr Field Y = Field::yellow;
constexpr Field K = Field::black;
constexpr Field none = Field::none;

// A point of the flag body as fractions of its length (u, from the hoist) and height (v, from the
// top); 0 is the first pixel and 0.99 the last.
struct Probe {
  double u;
  double v;
  Field expected;
};

// A tenth in from either side: inside the corner squares and bands, yet clear of narrow borders,
// which the tables probe at 0.02 and 0.98.
constexpr double kNear = 0.1;
constexpr double kFar = 0.9;

struct ProbeCase {
  char letter;
  std::vector<Probe> probes;
};

// For A and B the point at 0.95 of the length and half height must be empty, while 0.9 near the
// top and bottom is still coloured: together these demand the notch in the fly. C, D, E, G, H, J,
// K and T have no entry here because a scan below settles them.
const std::vector<ProbeCase> kProbeCases = {
    {'A', {{kNear, kNear, W}, {kNear, kFar, W}, {0.6, 0.5, B}, {kFar, 0.05, B}, {kFar, 0.95, B}, {0.95, 0.5, none}}},
    {'B', {{kNear, 0.5, R}, {kFar, 0.05, R}, {kFar, 0.95, R}, {0.95, 0.5, none}}},
    {'F', {{0.02, 0.02, W}, {0.98, 0.98, W}, {0.5, 0.5, R}, {0.5, 0.0, R}, {0.5, 0.99, R}, {0.0, 0.5, R}, {0.99, 0.5, R}}},
    {'I', {{0.5, 0.5, K}, {0.02, 0.5, Y}, {0.98, 0.5, Y}, {0.5, 0.02, Y}, {0.5, 0.98, Y}, {kNear, kNear, Y}}},
    {'L', {{kNear, kNear, Y}, {kFar, kNear, K}, {kNear, kFar, K}, {kFar, kFar, Y}}},
    {'M', {{0.5, 0.5, W}, {0.02, 0.02, W}, {0.98, 0.98, W}, {0.98, 0.02, W}, {0.5, kNear, B}, {kNear, 0.5, B}}},
    {'N', {{kNear, kNear, B}, {0.3, kNear, W}, {kNear, 0.3, W}, {kFar, kFar, B}, {kFar, kNear, W}}},
    {'O', {{kFar, kNear, R}, {kNear, kFar, Y}, {0.7, 0.3, R}, {0.3, 0.7, Y}, {0.98, 0.02, R}, {0.02, 0.98, Y}}},
    {'P', {{0.5, 0.5, W}, {kNear, 0.5, B}, {0.5, kNear, B}, {kFar, kFar, B}}},
    {'Q', {{kNear, kNear, Y}, {0.5, 0.5, Y}, {kFar, kFar, Y}}},
    {'R', {{0.5, 0.5, Y}, {0.5, 0.0, Y}, {0.0, 0.5, Y}, {kNear, kNear, R}, {kFar, kFar, R}}},
    {'S', {{0.5, 0.5, B}, {kNear, 0.5, W}, {0.5, kNear, W}, {kFar, kFar, W}}},
    {'U', {{kNear, kNear, R}, {kFar, kNear, W}, {kNear, kFar, W}, {kFar, kFar, R}}},
    {'V', {{0.5, 0.5, R}, {0.02, 0.02, R}, {0.98, 0.98, R}, {0.02, 0.98, R}, {0.5, kNear, W}, {kNear, 0.5, W}}},
    {'W', {{0.5, 0.5, R}, {0.02, 0.5, B}, {0.5, 0.02, B}, {0.2, 0.5, W}}},
    {'X', {{0.5, 0.5, B}, {0.5, 0.0, B}, {0.0, 0.5, B}, {kNear, kNear, W}, {kFar, kFar, W}}},
    {'Y', {{0.0, 0.0, Y}, {0.99, 0.99, R}}},
    {'Z', {{0.5, kNear, Y}, {kFar, 0.5, B}, {0.5, kFar, R}, {kNear, 0.5, K}}},
};

// A line across the body (horizontal at height v) or down it (vertical at length u), and the
// fields met along it from the hoist or from the top, each run of equal fields counted once.
enum class Line { across, down };
struct ScanCase {
  char letter;
  Line line;
  // The fixed coordinate as a fraction: the height v for a line across, the length u for a line
  // down.
  double at;
  std::vector<Field> runs;
};

// Chequered and quartered flags need lines off the centre, since 0.5 would run along a border
// between fields. Y's top edge meets bands 1 to 6 and its fly edge bands 6 to 10; the corner band
// is shared, so 6 + 5 - 1 gives the ten.
const std::vector<ScanCase> kScanCases = {
    {'A', Line::across, 0.5, {W, B}},
    {'C', Line::down, 0.5, {B, W, R, W, B}},
    {'D', Line::down, 0.5, {Y, B, Y}},
    {'E', Line::down, 0.5, {B, R}},
    {'G', Line::across, 0.5, {Y, B, Y, B, Y, B}},
    {'H', Line::across, 0.5, {W, R}},
    {'J', Line::down, 0.5, {B, W, B}},
    {'K', Line::across, 0.5, {Y, B}},
    {'L', Line::across, 0.25, {Y, K}},
    {'L', Line::across, 0.75, {K, Y}},
    {'N', Line::across, 0.1, {B, W, B, W}},
    {'N', Line::down, 0.1, {B, W, B, W}},
    {'P', Line::across, 0.5, {B, W, B}},
    {'P', Line::down, 0.5, {B, W, B}},
    {'R', Line::across, 0.25, {R, Y, R}},
    {'R', Line::down, 0.25, {R, Y, R}},
    {'S', Line::across, 0.5, {W, B, W}},
    {'T', Line::across, 0.5, {R, W, B}},
    {'U', Line::across, 0.25, {R, W}},
    {'U', Line::across, 0.75, {W, R}},
    {'W', Line::across, 0.5, {B, W, R, W, B}},
    {'W', Line::down, 0.5, {B, W, R, W, B}},
    {'X', Line::across, 0.25, {W, B, W}},
    // Ten bands rising from the lower hoist to the upper fly, yellow in the upper-hoist corner.
    {'Y', Line::across, 0.0, {Y, R, Y, R, Y, R}},
    {'Y', Line::down, 0.0, {Y, R, Y, R, Y}},
    {'Y', Line::down, 0.99, {R, Y, R, Y, R}},
};

class CommittedFlags : public ::testing::Test {
 protected:
  std::vector<std::uint8_t> shapes = testing::committed_file("shapes.qav");

  // Pictures are stored in letter order, so 'C' is kFirstFlagPicture + 2. A picture that can't be
  // read fails the test here and yields an empty map, because a function that returns a value
  // can't use ASSERT.
  FieldMap fields_of(char letter) const {
    const auto picture = testing::committed_shape(shapes, kFirstFlagPicture + (letter - 'A'));
    EXPECT_TRUE(picture.has_value()) << letter;
    return picture ? testing::read_fields(*picture) : FieldMap{};
  }
};

// Rounds down to a pixel: in a box 50 wide, u = 0.99 gives 49.5 and so offset 49, the last column.
// A point outside the picture counts as empty.
Field field_at(const FieldMap& fields, const testing::FlagBox& box, double u, double v) {
  const int x = box.left + static_cast<int>(std::floor(u * box.width()));
  const int y = box.top + static_cast<int>(std::floor(v * box.height()));
  return fields.contains(x, y) ? fields.at(x, y) : Field::none;
}

std::string names(const std::vector<Field>& runs) {
  std::string text;
  for (const Field field : runs) {
    // The enumerator's number picks the letter, so this string must keep the order of Field and
    // grow with it. Two fields sharing a letter would compare as equal in the tests.
    text += "?WRBYK!"[static_cast<int>(field)];
  }
  return text;
}

TEST_F(CommittedFlags, ColoursAtTellingPoints) {
  for (const ProbeCase& c : kProbeCases) {
    const FieldMap fields = fields_of(c.letter);
    const testing::FlagBox box = testing::body_box(fields);
    for (const Probe& probe : c.probes) {
      // Both sides go through names() so that a failure prints colour letters.
      EXPECT_EQ(names({field_at(fields, box, probe.u, probe.v)}), names({probe.expected}))
          << c.letter << " at (" << probe.u << ", " << probe.v << ")";
    }
  }
}

TEST_F(CommittedFlags, StripesInOrderFromTheHoistAndFromTheTop) {
  for (const ScanCase& c : kScanCases) {
    const FieldMap fields = fields_of(c.letter);
    const testing::FlagBox box = testing::body_box(fields);
    std::vector<Field> runs;
    const int steps = c.line == Line::across ? box.width() : box.height();
    for (int i = 0; i < steps; ++i) {
      // Aims at the middle of pixel i, so that multiplying by the size again and rounding down
      // gives i despite floating-point error. Every pixel on the line is visited once.
      const double t = (i + 0.5) / steps;
      const Field field = c.line == Line::across ? field_at(fields, box, t, c.at) : field_at(fields, box, c.at, t);
      // Gaps and outline are skipped without ending a run: red, outline, red counts as one red.
      if (field != Field::none && field != Field::outline && (runs.empty() || runs.back() != field)) {
        runs.push_back(field);
      }
    }
    EXPECT_EQ(names(runs), names(c.runs)) << c.letter << (c.line == Line::across ? " across at " : " down at ") << c.at;
  }
}

// Designs that are the same mirrored left to right, or top to bottom: an off-centre cross, disc or
// rectangle breaks them.
TEST_F(CommittedFlags, SymmetricDesignsAreDrawnSymmetric) {
  // E is only in the first list and A, B, G, H, K and T only in the second. L, N, O, U, Y and Z
  // are in neither, so nothing is compared for them.
  const std::string mirror_across = "CDEFIJMPQRSVWX";
  const std::string mirror_down = "ABCDFGHIJKMPQRSTVWX";
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const FieldMap fields = fields_of(letter);
    const testing::FlagBox box = testing::body_box(fields);
    const bool across = mirror_across.find(letter) != std::string::npos;
    const bool down = mirror_down.find(letter) != std::string::npos;
    int mismatches = 0;
    for (int y = box.top; y <= box.bottom; ++y) {
      for (int x = box.left; x <= box.right; ++x) {
        const Field here = fields.at(x, y);
        // The mirror of x within the box: with left 2 and right 59, column 2 pairs with 59. Each
        // unequal pair is counted from both ends.
        if (across && fields.at(box.left + box.right - x, y) != here) {
          ++mismatches;
        }
        if (down && fields.at(x, box.top + box.bottom - y) != here) {
          ++mismatches;
        }
      }
    }
    EXPECT_EQ(mismatches, 0) << letter;
  }
}

// On the screen a pixel is 5 units wide and 12 tall.
double screen_ratio(int width_px, int height_rows) { return (width_px * 5.0) / (height_rows * 12.0); }

TEST_F(CommittedFlags, ProportionsLookRightOnAFourByThreeScreen) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const testing::FlagBox box = testing::body_box(fields_of(letter));
    const double ratio = screen_ratio(box.width(), box.height());
    // For example, 60 pixels by 20 rows give 300 / 240 = 1.25, within the limits.
    EXPECT_GT(ratio, 1.1) << letter << ": length to hoist";
    EXPECT_LT(ratio, 1.35) << letter << ": length to hoist";
    // Compares the free rows above and below, leaving one row on each side for the outline: a body
    // in rows 2 to 27 has 1 free row at both ends.
    EXPECT_EQ(box.top - 1, 30 - 1 - (box.bottom + 1)) << letter << ": not centred in its 30 rows";
  }
  // I's disc looks round.
  const FieldMap india = fields_of('I');
  // Starts inside out, so the first black pixel sets all four sides and later ones only widen the
  // box.
  testing::FlagBox disc{india.width(), india.height(), -1, -1};
  for (int y = 0; y < india.height(); ++y) {
    for (int x = 0; x < india.width(); ++x) {
      if (india.at(x, y) == Field::black) {
        disc = {std::min(disc.left, x), std::min(disc.top, y), std::max(disc.right, x), std::max(disc.bottom, y)};
      }
    }
  }
  // Round on the screen means more pixels than rows: 24 pixels by 10 rows give 120 / 120 = 1.
  EXPECT_NEAR(screen_ratio(disc.width(), disc.height()), 1.0, 0.1) << "I's disc";
  EXPECT_NEAR(disc.height() / static_cast<double>(testing::body_box(india).height()), 0.6, 0.1) << "I's disc";
}

// One row below the top edge only the upright arm shows the cross colour, and one column in from
// the hoist only the level arm does, so counting there measures each arm's thickness. Arms 12
// pixels wide and 5 rows high look equal.
TEST_F(CommittedFlags, CrossArmsLookEquallyThick) {
  for (const char letter : {'R', 'X'}) {
    const FieldMap fields = fields_of(letter);
    const testing::FlagBox box = testing::body_box(fields);
    const Field cross = letter == 'R' ? Field::yellow : Field::blue;
    int upright_px = 0;
    for (int x = box.left; x <= box.right; ++x) {
      upright_px += fields.at(x, box.top + 1) == cross ? 1 : 0;
    }
    int level_rows = 0;
    for (int y = box.top; y <= box.bottom; ++y) {
      level_rows += fields.at(box.left + 1, y) == cross ? 1 : 0;
    }
    // Guards the division in screen_ratio.
    ASSERT_GT(level_rows, 0) << letter;
    EXPECT_NEAR(screen_ratio(upright_px, level_rows), 1.0, 0.15) << letter;
  }
}

}  // namespace
}  // namespace data_tools
