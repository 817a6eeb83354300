// The seaside pictures: the beach and the creatures of the sea.
#include "art.h"

namespace ps_samples {

namespace {

// Draws each seaside picture on a fresh Picture by laying shapes over one another, then lists them
// with their names in SeasidePictures. Coordinates run from the top left, about 88 across and 52
// down, with y growing downwards, so an arc from 180 to 360 degrees is an upper half. A last
// argument of false draws in the light colour, which makes the order of calls matter: light
// details must follow the dark shape they cut into, and dark details on a light patch must come
// later still. Many figures are mirrored about x = 44, where a left and a right x add up to 88.
Picture Crab() {
  Picture p;
  FillEllipse(p, {44, 30}, 18, 10);                                  // shell
  FillRound(p, {38, 16}, 2.5);                                       // eyes on stalks
  FillRound(p, {50, 16}, 2.5);
  Line(p, {39, 18}, {40, 22}, 1.2);
  Line(p, {49, 18}, {48, 22}, 1.2);
  for (int i = 0; i < 3; ++i) {
    // The 30.0 keeps the sum a double: inside braces a computed int would be a narrowing
    // conversion, which does not compile. The same holds for the other computed points in braces.
    Polyline(p, {{28, 30.0 + 3 * i}, {18, 34.0 + 3 * i}, {14, 44.0 + 2 * i}}, 1.3);  // legs
    Polyline(p, {{60, 30.0 + 3 * i}, {70, 34.0 + 3 * i}, {74, 44.0 + 2 * i}}, 1.3);
  }
  Polyline(p, {{30, 24}, {20, 18}, {16, 10}}, 2);                    // arms
  Polyline(p, {{58, 24}, {68, 18}, {72, 10}}, 2);
  FillPolygon(p, {{10, 10}, {16, 2}, {22, 8}, {16, 8}, {16, 12}});   // claws
  FillPolygon(p, {{78, 10}, {72, 2}, {66, 8}, {72, 8}, {72, 12}});
  return p;
}

Picture Starfish() {
  Picture p;
  const Point c{44, 27};
  std::vector<Point> star;
  // Ten corners 36 degrees apart, in turn a tip at radius 24 and a notch at radius 9. The first is
  // at -90 degrees, straight up at (44, 3).
  for (int i = 0; i < 10; ++i) star.push_back(RoundPoint(c, i % 2 == 0 ? 24 : 9, -90 + 36 * i));
  FillPolygon(p, star);
  for (int i = 0; i < 5; ++i) {
    // Steps of 72 degrees from the same start hit only the tips' directions, so the dots at 5, 10
    // and 15 run up the middle of each arm.
    for (int k = 1; k <= 3; ++k) FillRound(p, RoundPoint(c, 5.0 * k, -90 + 72 * i), 0.9, false);
  }
  return p;
}

Picture Shell() {
  Picture p;
  FillPolygon(p, {{44, 46}, {14, 24}, {20, 12}, {32, 5}, {44, 3}, {56, 5}, {68, 12}, {74, 24}});
  // The square makes both sides drop alike, following the rim: the middle rib ends at (44, 4) and
  // the outer ones at y = 24.7, close to the corners at (14, 24) and (74, 24).
  for (int i = -3; i <= 3; ++i) Line(p, {44, 46}, {44.0 + 9.5 * i, 4.0 + (i * i) * 2.3}, 1.2, false);
  // Comes after the light ribs to cover the point (44, 46) where they all meet.
  FillPolygon(p, {{36, 44}, {52, 44}, {50, 50}, {38, 50}});          // hinge
  return p;
}

Picture Whale() {
  Picture p;
  FillPolygon(p, {{8, 30}, {14, 20}, {30, 14}, {52, 16}, {66, 24}, {72, 30}, {64, 38}, {40, 42}, {18, 40}});
  FillPolygon(p, {{68, 28}, {84, 16}, {80, 28}, {86, 38}});          // tail
  FillRound(p, {22, 26}, 1.5, false);                               // eye
  Polyline(p, {{10, 34}, {24, 36}, {34, 34}}, 1, false);             // mouth
  Polyline(p, {{26, 13}, {24, 6}, {18, 2}}, 1.3);                    // spout
  Polyline(p, {{26, 13}, {28, 6}, {34, 2}}, 1.3);
  // A zigzag across the full width, kept below the body, whose lowest corner is at y = 42.
  Polyline(p, {{0, 47}, {11, 45}, {22, 47}, {33, 45}, {44, 47}, {55, 45}, {66, 47}, {77, 45}, {88, 47}}, 1.2);
  return p;
}

Picture Octopus() {
  Picture p;
  FillEllipse(p, {44, 16}, 16, 14);                                  // head
  FillRound(p, {38, 16}, 2.5, false);
  FillRound(p, {50, 16}, 2.5, false);
  // The pupils go dark onto the light eyes, so they must come last; one pixel below the centre,
  // they look down.
  FillRound(p, {38, 17}, 1);
  FillRound(p, {50, 17}, 1);
  for (int i = 0; i < 6; ++i) {
    const double x = 32 + 4.8 * i;
    // i - 2.5 is never 0, so each arm leans to one side, from -13.75 for the first to 13.75 for
    // the last.
    const double spread = (i - 2.5) * 5.5;
    const double wiggle = i % 2 == 0 ? 2.5 : -2.5;
    // The wiggle swaps sides between the second and third points and between neighbouring arms.
    // The last point curls 3 back towards the middle: the first arm reaches x = 18.25 and ends at
    // 21.25.
    Polyline(p, {{x, 26}, {x + spread * 0.4 + wiggle, 34}, {x + spread * 0.8 - wiggle, 42}, {x + spread, 48},
                 {x + spread + (spread < 0 ? 3 : -3), 50}}, 2);
  }
  return p;
}

Picture Jellyfish() {
  Picture p;
  EllipseArc(p, {44, 22}, 22, 18, 180, 360, 18);                     // bell
  // Overlaps the flat edge of the bell at y = 22 and gives the tentacles, which start at y = 24, a
  // rim to hang from.
  FillRect(p, 22, 21, 66, 24);
  for (int i = 0; i < 7; ++i) {
    const double x = 25 + 6.3 * i;
    Polyline(p, {{x, 24}, {x - 2, 32}, {x + 2, 40}, {x - 2, 48}}, 1.1);
  }
  FillEllipse(p, {44, 14}, 10, 5, false);
  // The smaller dark ellipse inside the light one leaves just a light ring.
  FillEllipse(p, {44, 14}, 7, 3);
  return p;
}

Picture Turtle() {
  Picture p;
  FillEllipse(p, {44, 28}, 24, 14);                                  // shell
  FillPolygon(p, {{36, 22}, {52, 22}, {56, 30}, {44, 36}, {32, 30}}, false);
  // The same plate drawn smaller and dark, so only a light outline of it remains on the shell.
  FillPolygon(p, {{38, 24}, {50, 24}, {53, 30}, {44, 34}, {35, 30}});
  FillEllipse(p, {74, 26}, 7, 5);                                    // head
  FillRound(p, {76, 24}, 1, false);
  FillEllipse(p, {26, 44}, 6, 3);                                    // feet
  FillEllipse(p, {62, 44}, 6, 3);
  FillEllipse(p, {28, 14}, 5, 3);
  FillEllipse(p, {60, 14}, 5, 3);
  FillPolygon(p, {{20, 28}, {12, 30}, {20, 32}});                    // tail
  return p;
}

Picture Shark() {
  Picture p;
  FillPolygon(p, {{6, 30}, {20, 22}, {50, 20}, {68, 24}, {74, 28}, {60, 34}, {30, 36}, {14, 34}});
  FillPolygon(p, {{36, 21}, {44, 6}, {50, 21}});                     // fin
  FillPolygon(p, {{70, 27}, {86, 14}, {80, 28}, {86, 40}});          // tail
  FillRound(p, {18, 27}, 1.3, false);
  for (int i = 0; i < 3; ++i) Line(p, {26.0 + 3 * i, 27}, {25.0 + 3 * i, 32}, 0.8, false);  // gills
  Polyline(p, {{0, 46}, {11, 44}, {22, 46}, {33, 44}, {44, 46}, {55, 44}, {66, 46}, {77, 44}, {88, 46}}, 1.2);
  return p;
}

Picture Bucket() {
  Picture p;
  FillPolygon(p, {{24, 16}, {64, 16}, {58, 48}, {30, 48}});
  FillRect(p, 22, 14, 66, 18);
  FillRect(p, 27, 24, 61, 27, false);
  // Centred on the pail's top edge with radius 20, so its ends meet the corners at x = 24 and 64.
  EllipseArc(p, {44, 16}, 20, 14, 180, 360, 1.5);                    // handle
  return p;
}

Picture Spade() {
  Picture p;
  FillRect(p, 42, 2, 46, 30);                                        // handle
  FillRect(p, 36, 2, 52, 6);
  // Starts at y = 28, above the shaft's end at 30, so that no gap shows between them.
  FillPolygon(p, {{32, 28}, {56, 28}, {56, 40}, {44, 50}, {32, 40}});
  Line(p, {40, 31}, {40, 40}, 1, false);
  return p;
}

Picture Parasol() {
  Picture p;
  FillPolygon(p, {{6, 22}, {20, 10}, {44, 4}, {68, 10}, {82, 22}});
  // Light wedges 8 wide at the hem, 19 apart (12 to 20, 31 to 39 and so on), leave the dark panels
  // between them. The pole follows and covers the tip where they meet.
  for (int i = 0; i < 4; ++i) FillPolygon(p, {{44, 5}, {12.0 + 19 * i, 22}, {20.0 + 19 * i, 22}}, false);
  FillRect(p, 42.5, 4, 45.5, 48);                                    // pole
  FillEllipse(p, {44, 49}, 26, 2.5);                                 // sand
  return p;
}

Picture Sandcastle() {
  Picture p;
  FillRect(p, 14, 24, 74, 48);                                       // wall
  for (int i = 0; i < 7; ++i) FillRect(p, 14.0 + 9 * i, 20, 18.0 + 9 * i, 24);
  FillRect(p, 34, 10, 54, 24);                                       // keep
  // The battlements are 4 wide with gaps of 4, from 34 to 54, flush with both sides of the keep.
  for (int i = 0; i < 3; ++i) FillRect(p, 34.0 + 8 * i, 6, 38.0 + 8 * i, 10);
  EllipseArc(p, {44, 48}, 6, 10, 180, 360, 10, false);               // gate
  FillRect(p, 24, 30, 27, 35, false);
  FillRect(p, 61, 30, 64, 35, false);
  // The flagpole stands on the middle battlement, which spans x = 42 to 46 and has its top at y =
  // 6.
  FillRect(p, 44, 0, 45, 6);
  FillPolygon(p, {{45, 0}, {54, 2}, {45, 4}});                       // flag
  return p;
}

Picture Waves() {
  Picture p;
  for (int i = 0; i < 4; ++i) {
    const double y = 12 + 11 * i;
    // Centres 22 apart with radius 11 make neighbouring crests adjoin; stopping at 330 degrees
    // instead of 360 leaves a gap before the next one.
    for (int k = 0; k < 4; ++k) EllipseArc(p, {11.0 + 22 * k, y}, 11, 7, 180, 330, 2);
  }
  return p;
}

Picture PalmTree() {
  Picture p;
  Polyline(p, {{40, 50}, {44, 40}, {46, 30}, {46, 20}, {44, 14}}, 3.5);  // trunk
  // Light rings 8 apart, from y = 44 up to 20, each shifted to the right to follow the leaning
  // trunk.
  for (int i = 0; i < 4; ++i) Line(p, {41.0 + 0.8 * i, 44.0 - 8 * i}, {48.0 + 0.4 * i, 44.0 - 8 * i}, 0.8, false);
  FillPolygon(p, {{44, 13}, {30, 8}, {14, 14}, {8, 24}, {20, 16}, {32, 14}});   // fronds
  FillPolygon(p, {{44, 13}, {58, 8}, {74, 14}, {80, 24}, {68, 16}, {56, 14}});
  FillPolygon(p, {{44, 12}, {36, 4}, {24, 2}, {16, 6}, {30, 6}});
  FillPolygon(p, {{44, 12}, {52, 4}, {64, 2}, {72, 6}, {58, 6}});
  FillPolygon(p, {{44, 14}, {34, 20}, {28, 30}, {38, 22}});
  FillPolygon(p, {{44, 14}, {54, 20}, {60, 30}, {50, 22}});
  FillRound(p, {41, 17}, 2.5);                                      // coconuts
  FillRound(p, {47, 17}, 2.5);
  FillEllipse(p, {44, 50}, 24, 3);
  return p;
}

Picture IceCream() {
  Picture p;
  FillPolygon(p, {{26, 26}, {62, 26}, {44, 51}});                    // cone
  for (int i = 1; i <= 4; ++i) {
    // Two crossing sets of light lines make the waffle. Some run past the cone's edge, where light
    // on the blank ground leaves no mark, and the scoops drawn next cover their upper ends.
    Line(p, {26.0 + 7 * i, 26}, {26.0 + 7 * i + 9, 40}, 0.8, false);
    Line(p, {62.0 - 7 * i, 26}, {62.0 - 7 * i - 9, 40}, 0.8, false);
  }
  FillEllipse(p, {44, 20}, 21, 8);                                   // scoops
  FillEllipse(p, {44, 11}, 15, 6);
  FillRound(p, {44, 3.5}, 3);                                        // a cherry
  FillEllipse(p, {28, 27}, 3.5, 3);                                  // drips
  FillEllipse(p, {57, 28}, 3, 3.5);
  EllipseArc(p, {44, 12}, 11, 4, 200, 260, 1, false);                // shine
  EllipseArc(p, {44, 21}, 16, 5, 200, 250, 1, false);
  return p;
}

Picture BeachBall() {
  Picture p;
  const Point c{44, 26};
  FillRound(p, c, 22);
  // Slightly taller than the ball (22.5 against 22), so the light reaches the rim.
  FillEllipse(p, c, 17, 22.5, false);                                // light bands
  FillEllipse(p, c, 7, 22.5);                                        // the middle band
  // Drawn after the bands to restore the outline where the light ellipse cut it at the top and
  // bottom.
  RoundRing(p, c, 22, 1.5);
  FillEllipse(p, {36, 10}, 4, 2, false);                             // shine
  return p;
}

}  // namespace

// The order here is the order in both the library and its names file. Names may have at most 16
// characters, or NamesFile throws; the longest here, "ICE CREAM CONE", has 14.
std::vector<NamedPicture> SeasidePictures() {
  return {
      {"CRAB", Crab()},           {"STARFISH", Starfish()},     {"SHELL", Shell()},
      {"WHALE", Whale()},         {"OCTOPUS", Octopus()},       {"JELLYFISH", Jellyfish()},
      {"TURTLE", Turtle()},       {"SHARK", Shark()},           {"BUCKET", Bucket()},
      {"SPADE", Spade()},         {"PARASOL", Parasol()},       {"SANDCASTLE", Sandcastle()},
      {"WAVES", Waves()},         {"PALM TREE", PalmTree()},    {"ICE CREAM CONE", IceCream()},
      {"BEACH BALL", BeachBall()},
  };
}

}  // namespace ps_samples
