// The sky pictures: sun, moon, stars and what flies.
#include "art.h"

namespace ps_samples {

namespace {

// Draws the sky pictures by layering dark and light shapes, each function starting from its own
// blank Picture, and pairs them with their names in SkyPictures. Outlined figures are made by
// filling a dark shape and then a slightly smaller light one inside it, so the order of the calls
// decides what remains visible. Angles grow clockwise on screen because y points down: -90 is up
// and 90 is down.
Picture Sun() {
  Picture p;
  const Point c{44, 26};
  FillRound(p, c, 11);
  for (int i = 0; i < 12; ++i) Line(p, RoundPoint(c, 14, 30 * i), RoundPoint(c, 22, 30 * i), 2);
  FillRound(p, {40, 23}, 1.5, false);                                // a face
  FillRound(p, {48, 23}, 1.5, false);
  EllipseArc(p, {44, 27}, 6, 4, 20, 160, 1, false);
  return p;
}

Picture Moon() {
  Picture p;
  FillRound(p, {40, 26}, 22);
  // The light disc sits 12 to the right and 6 higher, so it bites the full moon into a crescent
  // open to the upper right.
  FillRound(p, {52, 20}, 20, false);
  for (Point s : {Point{70, 40}, Point{76, 12}, Point{62, 46}}) {
    Line(p, {s.x - 3, s.y}, {s.x + 3, s.y}, 1);
    Line(p, {s.x, s.y - 3}, {s.x, s.y + 3}, 1);
  }
  return p;
}

Picture Star() {
  Picture p;
  const Point c{44, 27};
  std::vector<Point> star;
  for (int i = 0; i < 10; ++i) star.push_back(RoundPoint(c, i % 2 == 0 ? 24 : 10, -90 + 36 * i));
  FillPolygon(p, star);
  std::vector<Point> inner;
  // Same angles with both radii cut to about 0.7 (24 to 17, 10 to 7), which leaves an outline of
  // the star.
  for (int i = 0; i < 10; ++i) inner.push_back(RoundPoint(c, i % 2 == 0 ? 17 : 7, -90 + 36 * i));
  FillPolygon(p, inner, false);
  return p;
}

Picture Cloud() {
  Picture p;
  FillRound(p, {30, 30}, 10);
  FillRound(p, {44, 22}, 14);
  FillRound(p, {60, 28}, 11);
  FillRect(p, 18, 30, 72, 40);
  // The same puffs 1.5 smaller, in light. All the dark shapes must be down first; drawn pair by
  // pair, a later puff would leave its dark edge inside the cloud.
  FillRound(p, {30, 30}, 8.5, false);
  FillRound(p, {44, 22}, 12.5, false);
  FillRound(p, {60, 28}, 9.5, false);
  FillRect(p, 20, 30, 70, 38.5, false);
  for (int i = 0; i < 5; ++i) Line(p, {26.0 + 9 * i, 42}, {23.0 + 9 * i, 50}, 1.2);  // rain
  return p;
}

Picture Kite() {
  Picture p;
  FillPolygon(p, {{44, 2}, {62, 16}, {44, 36}, {26, 16}});
  Line(p, {44, 2}, {44, 36}, 1, false);
  Line(p, {26, 16}, {62, 16}, 1, false);
  Polyline(p, {{44, 36}, {40, 42}, {46, 46}, {40, 51}}, 1);           // tail
  for (Point b : {Point{41, 41}, Point{45, 46}}) {                   // bows
    // Two triangles touching at b form the bow, 8 wide and 4 high, with its knot on the tail.
    FillPolygon(p, {{b.x - 4, b.y - 2}, {b.x, b.y}, {b.x - 4, b.y + 2}});
    FillPolygon(p, {{b.x + 4, b.y - 2}, {b.x, b.y}, {b.x + 4, b.y + 2}});
  }
  Line(p, {26, 16}, {6, 50}, 0.8);                                   // string
  return p;
}

Picture Balloon() {
  Picture p;
  const Point c{44, 18};
  FillEllipse(p, c, 20, 17);
  FillPolygon(p, {{28, 26}, {60, 26}, {50, 36}, {38, 36}});
  // The rings keep the balloon's height of 17 and narrow only in width, so they meet at top and
  // bottom like seams on a round surface.
  EllipseRing(p, c, 7, 17, 0.9, false);                              // the gores
  EllipseRing(p, c, 14, 17, 0.9, false);
  FillRect(p, 43.5, 1, 44.5, 35, false);
  Line(p, {38, 36}, {39, 42}, 0.8);
  Line(p, {50, 36}, {49, 42}, 0.8);
  FillRect(p, 38, 42, 50, 50);                                       // basket
  FillRect(p, 40, 44, 48, 45, false);
  return p;
}

Picture Rainbow() {
  Picture p;
  // The radii shrink by 7 across and 6 down, from 40 x 40 to 19 x 22, so the bands lie closer at
  // the top than at the feet.
  for (int i = 0; i < 4; ++i) EllipseArc(p, {44, 46}, 40.0 - 7 * i, 40.0 - 6 * i, 180, 360, 3.5);
  FillRound(p, {12, 44}, 5);
  FillRound(p, {20, 46}, 4);
  FillRound(p, {76, 44}, 5);
  FillRound(p, {68, 46}, 4);
  return p;
}

Picture Umbrella() {
  Picture p;
  FillPolygon(p, {{8, 24}, {18, 12}, {32, 6}, {44, 4}, {56, 6}, {70, 12}, {80, 24}});
  // Four light scallops, 18 wide, span the hem exactly from x = 8 to 80. The pole comes after
  // them, as two of them meet at x = 44.
  for (int i = 0; i < 4; ++i) EllipseArc(p, {17.0 + 18 * i, 24}, 9, 4, 180, 360, 4, false);
  FillRect(p, 42.5, 2, 45.5, 42);
  // The lower half of an ellipse, from the pole's middle at x = 44 round to x = 34.
  EllipseArc(p, {39, 42}, 5, 6, 0, 180, 3);                          // handle
  return p;
}

Picture Aeroplane() {
  Picture p;
  FillEllipse(p, {44, 26}, 32, 5);                                   // body
  // The second wing mirrors the first about the body's axis at y = 26, so paired y values add up
  // to 52; the tail does the same.
  FillPolygon(p, {{40, 26}, {54, 26}, {40, 4}, {34, 4}});            // wings
  FillPolygon(p, {{40, 26}, {54, 26}, {40, 48}, {34, 48}});
  FillPolygon(p, {{14, 26}, {20, 26}, {10, 14}, {6, 14}});           // tail
  FillPolygon(p, {{14, 26}, {20, 26}, {10, 38}, {6, 38}});
  for (int i = 0; i < 5; ++i) FillRect(p, 52.0 + 4 * i, 24, 54.0 + 4 * i, 25.5, false);  // windows
  return p;
}

}  // namespace

std::vector<NamedPicture> SkyPictures() {
  return {
      {"SUN", Sun()},   {"MOON", Moon()},         {"STAR", Star()},
      {"CLOUD", Cloud()}, {"KITE", Kite()},       {"BALLOON", Balloon()},
      {"RAINBOW", Rainbow()}, {"UMBRELLA", Umbrella()}, {"AEROPLANE", Aeroplane()},
  };
}

}  // namespace ps_samples
