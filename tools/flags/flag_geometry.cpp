// Rasterising of flag designs: which field covers the centre of each pixel, in integer sample units.
#include "tools/flags/flag_geometry.h"

#include <stdexcept>

namespace data_tools {
namespace {

// Turns a flag design into a picture in two steps. The maker functions pack colours, weights and
// ratios into a Figure; rasterise_body then tests the centre of each pixel against the notch and,
// through figure_at, against the figures in list order, so a later figure paints over an earlier
// one. frame_body places the result in a larger picture and outlines it. Each figure kind reads
// the members of Figure in its own way, so a maker and its case in figure_at must change together.
constexpr std::int64_t kPixelWidthUnits = 10;
constexpr std::int64_t kPixelHeightUnits = 24;

struct Point {
  std::int64_t x;
  std::int64_t y;
};

struct Extent {
  std::int64_t width;
  std::int64_t height;
};

std::int64_t magnitude(std::int64_t value) { return value < 0 ? -value : value; }

Figure with_colours(FigureKind kind, std::initializer_list<Field> colours) {
  // Checked before the loop because colours[i++] has no bounds check of its own; unused places
  // stay Field::none.
  if (colours.size() > kMaxFigureColours) {
    throw std::invalid_argument("a figure has at most six colours");
  }
  Figure figure;
  figure.kind = kind;
  std::size_t i = 0;
  for (const Field colour : colours) {
    figure.colours[i++] = colour;
  }
  figure.count = static_cast<int>(colours.size());
  return figure;
}

Figure stripes(FigureKind kind, std::initializer_list<Field> colours, std::initializer_list<int> weights) {
  // An empty list is refused because stripe_at divides the flag by the total weight and falls back
  // on colours[count - 1].
  if (colours.size() != weights.size() || colours.size() == 0) {
    throw std::invalid_argument("stripes need one weight per colour");
  }
  Figure figure = with_colours(kind, colours);
  std::size_t i = 0;
  for (const int weight : weights) {
    // Positive weights make the stripe ends in stripe_at rise strictly.
    if (weight <= 0) {
      throw std::invalid_argument("stripe weights are positive");
    }
    figure.weights[i++] = weight;
  }
  return figure;
}

Figure sized(FigureKind kind, Ratio size, Field colour) {
  Figure figure = with_colours(kind, {colour});
  figure.size = size;
  return figure;
}

// The stripe whose span [start, end) of `length` holds `position`, with spans by weight.
Field stripe_at(const Figure& figure, std::int64_t position, std::int64_t length) {
  // Cross-multiplying avoids rounding. With weights 1, 2, 1 over 480 units, position 132 gives 132
  // * 4 = 528, which is not below 1 * 480 but is below 3 * 480, so the second stripe holds it.
  std::int64_t total = 0;
  for (int i = 0; i < figure.count; ++i) {
    total += figure.weights[static_cast<std::size_t>(i)];
  }
  std::int64_t end = 0;
  for (int i = 0; i < figure.count; ++i) {
    end += figure.weights[static_cast<std::size_t>(i)];
    if (position * total < end * length) {
      return figure.colours[static_cast<std::size_t>(i)];
    }
  }
  // The last end equals the total weight, so this is reached only when the position is not below
  // the length; pixel centres never are.
  return figure.colours[static_cast<std::size_t>(figure.count - 1)];
}

// Twice the signed distance-like offsets from the centre: |2x - W| compares with a full width.
std::int64_t across_centre(Point p, Extent e) { return magnitude(2 * p.x - e.width); }
std::int64_t down_centre(Point p, Extent e) { return magnitude(2 * p.y - e.height); }

// Positive below the diagonal from the upper hoist to the lower fly (that is, on its lower-hoist side).
std::int64_t below_falling_diagonal(Point p, Extent e) { return p.y * e.width - p.x * e.height; }
// Positive below the diagonal from the lower hoist to the upper fly (on its lower-fly side).
std::int64_t below_rising_diagonal(Point p, Extent e) { return p.y * e.width + p.x * e.height - e.width * e.height; }

bool within_band_of_line(std::int64_t offset, Ratio thickness, Extent e) {
  // distance = |offset| / sqrt(W^2 + H^2) <= thickness * H / 2, squared to stay in integers.
  const std::int64_t half = thickness.num * e.height;
  // Squaring drops the sign, so one test serves both sides of the line. For thickness 1/5 on a 580
  // x 480 flag it accepts offsets up to 36137, which is 48 units from the line.
  return 4 * offset * offset * thickness.den * thickness.den <= half * half * (e.width * e.width + e.height * e.height);
}

std::optional<Field> figure_at(const Figure& figure, Point p, Extent e) {
  const Field first = figure.colours[0];
  const Field second = figure.colours[1];
  const Ratio s = figure.size;
  switch (figure.kind) {
    case FigureKind::stripes_down:
      return stripe_at(figure, p.y, e.height);
    case FigureKind::stripes_across:
      return stripe_at(figure, p.x, e.width);
    case FigureKind::checks: {
      // With four columns over 580 units, centre 135 gives 540 / 580 = 0 and centre 145 gives 580
      // / 580 = 1. Centres lie inside the flag, so the result stays below the count.
      const std::int64_t column = p.x * figure.count / e.width;
      const std::int64_t row = p.y * figure.count_down / e.height;
      return (column + row) % 2 == 0 ? first : second;
    }
    case FigureKind::centre_rectangle:
      if (across_centre(p, e) * s.den <= e.width * s.num && down_centre(p, e) * s.den <= e.height * s.num) {
        return first;
      }
      return std::nullopt;
    case FigureKind::inset_rectangle: {
      // Both axes use the hoist, so the margin looks even. An inset of 1/5 of 480 is 96 units,
      // which leaves out ten columns (centre 95 fails, 105 passes) but only four rows (84 fails,
      // 108 passes).
      const auto clear = [&](std::int64_t from_edge) { return from_edge * s.den >= e.height * s.num; };
      if (clear(p.x) && clear(e.width - p.x) && clear(p.y) && clear(e.height - p.y)) {
        return first;
      }
      return std::nullopt;
    }
    case FigureKind::disc: {
      // Offsets are doubled, so they compare with the diameter rather than the radius, and scaled
      // by the denominator in place of a division.
      const std::int64_t dx = (2 * p.x - e.width) * s.den;
      const std::int64_t dy = (2 * p.y - e.height) * s.den;
      const std::int64_t diameter = e.height * s.num;
      if (dx * dx + dy * dy <= diameter * diameter) {
        return first;
      }
      return std::nullopt;
    }
    case FigureKind::upright_cross:
      // Both arms are measured against the height. At 1/5 of 480 units the upright arm takes 10
      // columns and the level arm 4 rows, 100 and 96 units.
      if (across_centre(p, e) * s.den <= e.height * s.num || down_centre(p, e) * s.den <= e.height * s.num) {
        return first;
      }
      return std::nullopt;
    case FigureKind::saltire:
      if (within_band_of_line(below_falling_diagonal(p, e), s, e) ||
          within_band_of_line(below_rising_diagonal(p, e), s, e)) {
        return first;
      }
      return std::nullopt;
    case FigureKind::diamond: {
      // Pixels are narrow, so the side points are widened by one pixel each to reach the hoist and
      // fly columns; the top and bottom points already reach the first and last rows.
      const std::int64_t span = e.width + 2 * kPixelWidthUnits;
      // This is |dx| / span + |dy| / height <= 1 without the divisions. On a 580 x 480 body the
      // first pixel of a middle row gives 570 * 480 + 24 * 600 = 288000, exactly the limit, so
      // both the widening and the equality are needed to reach the hoist.
      if (across_centre(p, e) * e.height + down_centre(p, e) * span <= span * e.height) {
        return first;
      }
      return std::nullopt;
    }
    case FigureKind::upper_fly_triangle:
      if (below_falling_diagonal(p, e) < 0) {
        return first;
      }
      return std::nullopt;
    case FigureKind::diagonal_bands: {
      // The sum x / W + y / H runs from 0 to 2 across the flag, hence the 2 in the divisor. With
      // ten bands the upper hoist corner falls in band 0 and the lower fly corner in band 9.
      const std::int64_t band = (p.x * e.height + p.y * e.width) * figure.count / (2 * e.width * e.height);
      return band % 2 == 0 ? first : second;
    }
    case FigureKind::diagonal_quarters: {
      const bool below_falling = below_falling_diagonal(p, e) > 0;
      const bool below_rising = below_rising_diagonal(p, e) > 0;
      // A centre exactly on a diagonal counts as not below it, so the middle point of the flag
      // goes to the top quarter.
      if (!below_falling && !below_rising) {
        return figure.colours[0];  // top
      }
      if (!below_falling) {
        return figure.colours[1];  // fly
      }
      if (below_rising) {
        return figure.colours[2];  // bottom
      }
      return figure.colours[3];  // hoist
    }
  }
  return std::nullopt;
}

// The cut is widest at mid-height and shrinks to nothing at the fly corners. For depth 1/4 on a
// 580 x 480 body, a middle row loses the 14 pixels whose centres are less than 137.75 units from
// the fly, and the top row loses one.
bool inside_notch(Point p, Extent e, Ratio depth) {
  if (depth.num == 0) {
    return false;
  }
  // The notch's apex lies `depth` of the length in from the fly at mid-height; its sides run to the
  // two fly corners.
  const std::int64_t from_fly = e.width - p.x;
  return from_fly * e.height * depth.den < e.width * depth.num * (e.height - down_centre(p, e));
}

}  // namespace

Figure stripes_down(std::initializer_list<Field> colours, std::initializer_list<int> weights) {
  return stripes(FigureKind::stripes_down, colours, weights);
}

Figure stripes_across(std::initializer_list<Field> colours, std::initializer_list<int> weights) {
  return stripes(FigureKind::stripes_across, colours, weights);
}

Figure checks(int across, int down, Field upper_hoist, Field other) {
  Figure figure = with_colours(FigureKind::checks, {upper_hoist, other});
  // Replaces the colour count set by with_colours: for checks, `count` means squares across.
  figure.count = across;
  figure.count_down = down;
  return figure;
}

Figure centre_rectangle(Ratio of_length_and_height, Field colour) {
  return sized(FigureKind::centre_rectangle, of_length_and_height, colour);
}

Figure inset_rectangle(Ratio inset_of_hoist, Field colour) {
  return sized(FigureKind::inset_rectangle, inset_of_hoist, colour);
}

Figure disc(Ratio diameter_of_hoist, Field colour) { return sized(FigureKind::disc, diameter_of_hoist, colour); }

Figure upright_cross(Ratio thickness_of_hoist, Field colour) {
  return sized(FigureKind::upright_cross, thickness_of_hoist, colour);
}

Figure saltire(Ratio thickness_of_hoist, Field colour) {
  return sized(FigureKind::saltire, thickness_of_hoist, colour);
}

Figure diamond(Field colour) { return with_colours(FigureKind::diamond, {colour}); }

Figure upper_fly_triangle(Field colour) { return with_colours(FigureKind::upper_fly_triangle, {colour}); }

Figure diagonal_bands(int count, Field upper_hoist, Field other) {
  Figure figure = with_colours(FigureKind::diagonal_bands, {upper_hoist, other});
  // Here too `count` stops being the number of colours and becomes the number of bands.
  figure.count = count;
  return figure;
}

Figure diagonal_quarters(Field top, Field fly, Field bottom, Field hoist) {
  // The order must match the indices that figure_at returns for the four quarters.
  return with_colours(FigureKind::diagonal_quarters, {top, fly, bottom, hoist});
}

FieldMap rasterise_body(const FlagDesign& design, BodySize body) {
  const Extent extent{body.width_px * kPixelWidthUnits, body.height_px * kPixelHeightUnits};
  // Pixels that no figure covers keep the design's ground colour, so a design without figures is a
  // plain flag.
  FieldMap fields(body.width_px, body.height_px, design.field);
  for (int y = 0; y < body.height_px; ++y) {
    for (int x = 0; x < body.width_px; ++x) {
      const Point centre{x * kPixelWidthUnits + kPixelWidthUnits / 2, y * kPixelHeightUnits + kPixelHeightUnits / 2};
      if (inside_notch(centre, extent, design.notch_depth)) {
        fields.at(x, y) = Field::none;
        // Skipping the figures keeps them from painting over the notch.
        continue;
      }
      for (const Figure& figure : design.figures) {
        // An empty result means the figure misses this pixel, and what lies beneath stays.
        if (const auto field = figure_at(figure, centre, extent)) {
          fields.at(x, y) = *field;
        }
      }
    }
  }
  return fields;
}

FieldMap frame_body(const FieldMap& body, int picture_width, int picture_height) {
  FieldMap picture(picture_width, picture_height, Field::none);
  // Leaves column 0 for the outline. A 58 x 20 body in a 60 x 30 picture fills columns 1 to 58 and
  // rows 5 to 24.
  const int left = 1;
  const int top = (picture_height - body.height()) / 2;
  for (int y = 0; y < body.height(); ++y) {
    for (int x = 0; x < body.width(); ++x) {
      // A body too large for the picture is clipped here.
      if (picture.contains(left + x, top + y)) {
        picture.at(left + x, top + y) = body.at(x, y);
      }
    }
  }
  const auto is_flag = [&](int x, int y) {
    return picture.contains(x, y) && picture.at(x, y) != Field::none && picture.at(x, y) != Field::outline;
  };
  // Neighbours are read from `picture` and outline goes into the copy, so the outline cannot grow
  // from itself. Notch pixels are Field::none as well, so the notch edges are outlined too.
  FieldMap outlined = picture;
  for (int y = 0; y < picture_height; ++y) {
    for (int x = 0; x < picture_width; ++x) {
      if (picture.at(x, y) != Field::none) {
        continue;
      }
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (is_flag(x + dx, y + dy)) {
            outlined.at(x, y) = Field::outline;
          }
        }
      }
    }
  }
  return outlined;
}

}  // namespace data_tools
