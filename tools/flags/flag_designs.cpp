// The table of the 26 letter flags, each drawn from the hoist (left) and from the top, and the
// painting of a flag's fields into its picture.
#include "tools/flags/flag_designs.h"

#include "tools/flags/shapes_layout.h"
#include "tools/imaging/colour_art.h"

namespace data_tools {
namespace {

// Holds the designs of the 26 letter flags and turns a design into a picture in two stages. First
// the flag's body is rasterised and framed to the picture's size as a map of fields; then each
// pixel's field is exchanged for a palette index. Fields stay apart from colours until that last
// stage because red depends on the pixel's position. The short names here keep the table readable.
constexpr Field white = Field::white;
constexpr Field red = Field::red;
constexpr Field blue = Field::blue;
constexpr Field yellow = Field::yellow;
constexpr Field black = Field::black;

// A cut of zero depth leaves the fly edge straight.
constexpr Ratio kRectangular{0, 1};
// Both swallowtails are cut a quarter of the length deep, apex at mid-height.
constexpr Ratio kSwallowtail{1, 4};
// Crosses and saltires are a fifth of the hoist thick, as seen on the screen.
constexpr Ratio kArm{1, 5};

// Entries run from A to Z without gaps. Each gives the letter, its name, the ground field, the
// shapes laid over the ground and the depth of the cut in the fly. Order matters where shapes
// overlap: W lists its white rectangle before the red one that lies inside it. Stripe weights are
// relative, so D's 1, 2, 1 makes the blue band half the height.
const std::vector<FlagDesign>& design_table() {
  // Built on the first call and kept until the program ends, so spans and references to the
  // designs stay valid between calls.
  static const std::vector<FlagDesign> designs = {
      {'A', "ALPHA", white, {stripes_across({white, blue}, {1, 1})}, kSwallowtail},
      {'B', "BRAVO", red, {}, kSwallowtail},
      {'C', "CHARLIE", blue, {stripes_down({blue, white, red, white, blue}, {1, 1, 1, 1, 1})}, kRectangular},
      {'D', "DELTA", yellow, {stripes_down({yellow, blue, yellow}, {1, 2, 1})}, kRectangular},
      {'E', "ECHO", blue, {stripes_down({blue, red}, {1, 1})}, kRectangular},
      {'F', "FOXTROT", white, {diamond(red)}, kRectangular},
      {'G', "GOLF", yellow, {stripes_across({yellow, blue, yellow, blue, yellow, blue}, {1, 1, 1, 1, 1, 1})},
       kRectangular},
      {'H', "HOTEL", white, {stripes_across({white, red}, {1, 1})}, kRectangular},
      {'I', "INDIA", yellow, {disc({3, 5}, black)}, kRectangular},
      {'J', "JULIETT", blue, {stripes_down({blue, white, blue}, {1, 1, 1})}, kRectangular},
      {'K', "KILO", yellow, {stripes_across({yellow, blue}, {1, 1})}, kRectangular},
      {'L', "LIMA", yellow, {checks(2, 2, yellow, black)}, kRectangular},
      {'M', "MIKE", blue, {saltire(kArm, white)}, kRectangular},
      {'N', "NOVEMBER", blue, {checks(4, 4, blue, white)}, kRectangular},
      {'O', "OSCAR", yellow, {upper_fly_triangle(red)}, kRectangular},
      {'P', "PAPA", blue, {centre_rectangle({1, 2}, white)}, kRectangular},
      {'Q', "QUEBEC", yellow, {}, kRectangular},
      {'R', "ROMEO", red, {upright_cross(kArm, yellow)}, kRectangular},
      {'S', "SIERRA", white, {centre_rectangle({1, 2}, blue)}, kRectangular},
      {'T', "TANGO", red, {stripes_across({red, white, blue}, {1, 1, 1})}, kRectangular},
      {'U', "UNIFORM", red, {checks(2, 2, red, white)}, kRectangular},
      {'V', "VICTOR", white, {saltire(kArm, red)}, kRectangular},
      // Blue border, white ring, red centre: both rings 3/20 of the hoist wide, as seen on the screen.
      {'W', "WHISKY", blue, {inset_rectangle({3, 20}, white), inset_rectangle({6, 20}, red)}, kRectangular},
      {'X', "X-RAY", white, {upright_cross(kArm, blue)}, kRectangular},
      {'Y', "YANKEE", yellow, {diagonal_bands(10, yellow, red)}, kRectangular},
      {'Z', "ZULU", yellow, {diagonal_quarters(yellow, blue, red, black)}, kRectangular},
  };
  return designs;
}

}  // namespace

std::span<const FlagDesign> flag_designs() { return design_table(); }

// The body is rasterised at its own size before framing, so a design's ratios refer to the flag
// and not to the whole picture.
FieldMap flag_fields(const FlagDesign& design) {
  const FieldMap body = rasterise_body(design, {kFlagBodyWidth, kFlagBodyHeight});
  return frame_body(body, kFlagPictureWidth, kFlagPictureHeight);
}

// x and y matter only for red, which is looked up by position; the other fields have one index
// each.
std::uint8_t field_colour(Field field, int x, int y) {
  switch (field) {
    case Field::white:
      return index_of(Colour::white);
    case Field::red:
      return signal_red_at(x, y);
    case Field::blue:
      return index_of(Colour::blue);
    case Field::yellow:
      return index_of(Colour::yellow);
    case Field::black:
      return index_of(Colour::black);
    case Field::outline:
      return index_of(Colour::dark_grey);
    // Pixels that belong to no field share the black returned below, the same index as the black
    // field.
    case Field::none:
      break;
  }
  return index_of(Colour::black);
}

IndexedImage flag_picture(const FlagDesign& design) {
  const FieldMap fields = flag_fields(design);
  IndexedImage picture(fields.width(), fields.height());
  for (int y = 0; y < fields.height(); ++y) {
    for (int x = 0; x < fields.width(); ++x) {
      // These are coordinates in the framed picture, so the position used for red counts from the
      // picture's corner and not from the flag's.
      picture.at(x, y) = field_colour(fields.at(x, y), x, y);
    }
  }
  return picture;
}

}  // namespace data_tools
