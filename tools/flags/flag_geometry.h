// The geometry from which the letter flags are drawn: fields, figures, flag designs and the rasteriser.
//
// A flag is drawn in "sample units" that follow the screen's pixel aspect: a pixel is 10 units wide
// and 24 units tall (5:12 on a 4:3 monitor) and is coloured by the figure that covers its centre
// (10x + 5, 24y + 12). Sizes of figures are fractions of the hoist (the flag's height), so a disc is
// round and a cross's arms are equally thick as seen on the screen. All sums are integers, so the
// pictures come out the same on every machine.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "tools/imaging/grid.h"

namespace data_tools {

// The five colours of the signal flags, plus the area outside the flag and its outline.
enum class Field : std::uint8_t { none, white, red, blue, yellow, black, outline };

using FieldMap = Grid<Field>;

struct Ratio {
  std::int64_t num = 0;
  std::int64_t den = 1;
};

enum class FigureKind : std::uint8_t {
  stripes_down,        // horizontal stripes from the top, widths by weight
  stripes_across,      // vertical stripes from the hoist, widths by weight
  checks,              // count x count_down squares, colours[0] in the upper hoist
  centre_rectangle,    // centred rectangle, `size` of the flag's length and height
  inset_rectangle,     // everything at least `size` of the hoist away from every edge
  disc,                // centred disc, diameter `size` of the hoist
  upright_cross,       // centred cross to all edges, arms `size` of the hoist thick
  saltire,             // both corner-to-corner diagonals, `size` of the hoist thick
  diamond,             // points on the middle of all four edges
  upper_fly_triangle,  // above the diagonal from the upper hoist to the lower fly
  diagonal_bands,      // `count` bands parallel to the lower-hoist to upper-fly diagonal
  diagonal_quarters,   // four triangles between the diagonals: top, fly, bottom, hoist
};

constexpr int kMaxFigureColours = 6;

struct Figure {
  FigureKind kind = FigureKind::stripes_down;
  std::array<Field, kMaxFigureColours> colours{};
  std::array<int, kMaxFigureColours> weights{};
  int count = 0;
  int count_down = 0;
  Ratio size;
};

struct FlagDesign {
  char letter = 'A';
  std::string_view name;
  Field field = Field::white;
  std::vector<Figure> figures;
  // Depth of the swallowtail notch as a fraction of the flag's length; 0 for a rectangular flag.
  Ratio notch_depth;
};

// Figure makers, so that the table of designs reads like the designs themselves.
Figure stripes_down(std::initializer_list<Field> colours, std::initializer_list<int> weights);
Figure stripes_across(std::initializer_list<Field> colours, std::initializer_list<int> weights);
Figure checks(int across, int down, Field upper_hoist, Field other);
Figure centre_rectangle(Ratio of_length_and_height, Field colour);
Figure inset_rectangle(Ratio inset_of_hoist, Field colour);
Figure disc(Ratio diameter_of_hoist, Field colour);
Figure upright_cross(Ratio thickness_of_hoist, Field colour);
Figure saltire(Ratio thickness_of_hoist, Field colour);
Figure diamond(Field colour);
Figure upper_fly_triangle(Field colour);
Figure diagonal_bands(int count, Field upper_hoist, Field other);
Figure diagonal_quarters(Field top, Field fly, Field bottom, Field hoist);

// Size of the drawn flag body in pixels, not counting its outline.
struct BodySize {
  int width_px = 0;
  int height_px = 0;
};

// The field of every pixel of a flag body of the given size (Field::none inside a swallowtail notch).
FieldMap rasterise_body(const FlagDesign& design, BodySize body);

// Places a body in a picture of the given size (body centred vertically, one pixel from the left
// edge) and surrounds it with a one-pixel outline: every picture pixel outside the flag that touches a
// flag pixel, diagonals included, becomes Field::outline.
FieldMap frame_body(const FieldMap& body, int picture_width, int picture_height);

}  // namespace data_tools
