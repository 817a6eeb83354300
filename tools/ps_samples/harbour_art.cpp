// The harbour pictures: ships, anchor, lighthouse, wheel and the other things of a port.
#include "art.h"

namespace ps_samples {

namespace {

// Builds twelve pictures, each in a function that starts from a blank Picture, lays shapes over
// one another and returns it by value; HarbourPictures pairs the results with their captions. A
// last argument of false erases instead of inking, and a later shape overrides an earlier one. The
// order of calls is therefore part of the drawing: a hole must be cut after the body it belongs
// to.
Picture Ship() {
  Picture p;
  FillPolygon(p, {{8, 32}, {80, 32}, {72, 44}, {16, 44}});           // hull
  FillRect(p, 22, 24, 66, 32);                                      // deck house
  // Each window clears three columns, the centres 26.5 to 28.5 for the first, and a step of 8
  // leaves five inked columns between them.
  for (int i = 0; i < 5; ++i) FillRect(p, 26 + 8 * i, 26, 29 + 8 * i, 29, false);  // windows
  FillPolygon(p, {{36, 10}, {46, 10}, {44, 24}, {38, 24}});          // funnel
  FillRect(p, 36, 13, 46, 15, false);                                // band
  FillRound(p, {50, 6}, 3);                                         // smoke
  FillRound(p, {58, 4}, 2.5);
  FillRound(p, {65, 3}, 2);
  Polyline(p, {{0, 48}, {8, 46}, {16, 48}, {24, 46}, {32, 48}, {40, 46}, {48, 48}, {56, 46}, {64, 48},
               {72, 46}, {80, 48}, {88, 46}}, 1.2);                  // waves
  return p;
}

Picture Anchor() {
  Picture p;
  RoundRing(p, {44, 6}, 4, 1.6);                                    // ring
  FillRect(p, 42, 10, 46, 42);                                      // shank
  FillRect(p, 30, 14, 58, 17);                                      // stock
  FillRound(p, {29, 15.5}, 2);
  FillRound(p, {59, 15.5}, 2);
  // Angles run clockwise because y grows down, so 10 to 170 passes through 90 at the bottom, y =
  // 30 + 15 = 45.
  EllipseArc(p, {44, 30}, 24, 15, 10, 170, 3);                      // arms
  FillPolygon(p, {{18, 26}, {24, 36}, {16, 36}});                   // flukes
  FillPolygon(p, {{70, 26}, {72, 36}, {64, 36}});
  return p;
}

Picture Lighthouse() {
  Picture p;
  FillPolygon(p, {{38, 14}, {50, 14}, {54, 46}, {34, 46}});          // tower
  // The stripe follows the slope of the tower: at y 22 its left side lies at 38 - 4 * 8 / 32 = 37,
  // so the cut runs from edge to edge.
  FillPolygon(p, {{37, 22}, {51, 22}, {52, 27}, {36, 27}}, false);   // stripes
  FillPolygon(p, {{35, 34}, {53, 34}, {53, 39}, {35, 39}}, false);
  FillRect(p, 35, 12, 53, 14);                                      // gallery
  FillRect(p, 39, 6, 40, 12);                                       // lantern frame
  FillRect(p, 48, 6, 49, 12);
  FillPolygon(p, {{37, 6}, {44, 1}, {51, 6}});                       // roof
  FillPolygon(p, {{50, 7}, {86, 0}, {86, 14}});                      // beams
  FillPolygon(p, {{38, 7}, {2, 0}, {2, 14}});
  FillRect(p, 41, 7, 47, 11, false);
  FillRect(p, 42, 40, 46, 46, false);                               // door
  // The ellipse reaches y 54, but the picture ends at 52, so the rock is cut flat at the bottom.
  FillEllipse(p, {44, 50}, 40, 4);                                  // rock
  return p;
}

Picture Wheel() {
  Picture p;
  const Point c{44, 26};
  RoundRing(p, c, 16, 2.5);
  RoundRing(p, c, 5, 2);
  for (int i = 0; i < 8; ++i) {
    const double a = i * 45.0;
    // The spokes start at 4, inside the hub ring that spans 3 to 5, and run past the rim at 16 to
    // form the handles.
    Line(p, RoundPoint(c, 4, a), RoundPoint(c, 22, a), 1.8);
    FillRound(p, RoundPoint(c, 22.5, a), 1.8);
  }
  return p;
}

Picture Buoy() {
  Picture p;
  FillPolygon(p, {{30, 40}, {58, 40}, {52, 22}, {36, 22}});          // body
  // Wider than the sloping body, so the cleared band cuts right through it.
  FillRect(p, 30, 30, 58, 34, false);
  FillPolygon(p, {{30.8, 30}, {57.2, 30}, {55.9, 34}, {32.1, 34}}, false);
  FillRect(p, 42, 8, 46, 22);                                       // mast
  FillPolygon(p, {{38, 8}, {44, 1}, {50, 8}});                       // top mark
  FillEllipse(p, {44, 42}, 18, 3);
  Polyline(p, {{0, 46}, {10, 44}, {20, 46}, {30, 44}, {40, 46}, {50, 44}, {60, 46}, {70, 44}, {80, 46},
               {88, 44}}, 1.2);
  return p;
}

Picture Gull() {
  Picture p;
  // Angles between 180 and 360 lie above the centre. This arc passes 270 at its top, y = 30 - 16 =
  // 14.
  EllipseArc(p, {26, 30}, 20, 16, 200, 330, 2.5);                    // left wing
  // The mirror image of the left wing: an angle a becomes 540 - a, so 200 to 330 turns into 210 to
  // 340.
  EllipseArc(p, {62, 30}, 20, 16, 210, 340, 2.5);                    // right wing
  FillEllipse(p, {44, 22}, 6, 3);                                    // body
  FillPolygon(p, {{49, 21}, {54, 22}, {49, 23}});                    // beak
  EllipseArc(p, {20, 44}, 8, 5, 200, 330, 1.5);                      // gulls far away
  EllipseArc(p, {34, 44}, 8, 5, 210, 340, 1.5);
  return p;
}

Picture Fish() {
  Picture p;
  FillEllipse(p, {40, 26}, 26, 13);
  FillPolygon(p, {{62, 26}, {84, 12}, {80, 26}, {84, 40}});          // tail
  FillRound(p, {24, 22}, 2.5, false);                               // eye
  // The pupil goes back into the hole just cut for the eye, so it must follow it.
  FillRound(p, {24.5, 22}, 1);
  // The arc crosses 0 degrees, so its end is written as 420, not 60. EllipseArc moves angles to a0
  // or above, and an end below the start would draw nothing.
  EllipseArc(p, {30, 26}, 8, 10, 300, 420, 1.2, false);              // gill
  for (int i = 0; i < 3; ++i) EllipseArc(p, {44.0 + 7 * i, 26}, 5, 6, 300, 420, 1, false);  // scales
  FillPolygon(p, {{36, 13}, {48, 4}, {54, 14}});                     // fin
  Line(p, {14, 30}, {18, 30}, 1, false);                             // mouth
  return p;
}

Picture Sailboat() {
  Picture p;
  FillPolygon(p, {{44, 4}, {44, 36}, {18, 36}});                     // mainsail
  FillPolygon(p, {{47, 10}, {47, 36}, {66, 36}});                    // jib
  // Fills the gap between the sails, columns 44 to 46; the centre 46.5 lies on the right edge and
  // still counts.
  FillRect(p, 44, 2, 46.5, 38);                                      // mast
  FillPolygon(p, {{12, 38}, {76, 38}, {68, 45}, {20, 45}});          // hull
  Polyline(p, {{0, 49}, {11, 47}, {22, 49}, {33, 47}, {44, 49}, {55, 47}, {66, 49}, {77, 47}, {88, 49}}, 1.2);
  return p;
}

Picture Lifebelt() {
  Picture p;
  const Point c{44, 26};
  RoundRing(p, c, 20, 8);
  for (int i = 0; i < 4; ++i) {
    const double a = 45.0 + 90.0 * i;
    // The wider angle at the smaller radius keeps the patch nearly straight-sided: 12.5 * sin 14
    // is about 3.0, and 19.5 * sin 10 about 3.4.
    const Point inner0 = RoundPoint(c, 12.5, a - 14);
    const Point inner1 = RoundPoint(c, 12.5, a + 14);
    const Point outer0 = RoundPoint(c, 19.5, a - 10);
    const Point outer1 = RoundPoint(c, 19.5, a + 10);
    // The corners must go round the patch in turn; with the two outer ones swapped, the outline
    // would cross itself.
    FillPolygon(p, {inner0, outer0, outer1, inner1}, false);
  }
  // The patches bite into both edges of the belt, so thin rings are drawn afterwards to close them
  // again.
  RoundRing(p, c, 20, 1);
  RoundRing(p, c, 13, 1);
  return p;
}

Picture Compass() {
  Picture p;
  const Point c{44, 26};
  RoundRing(p, c, 24, 1.5);
  FillPolygon(p, {{44, 3}, {47, 23}, {44, 26}, {41, 23}});           // north
  FillPolygon(p, {{44, 49}, {47, 29}, {44, 26}, {41, 29}});          // south
  FillPolygon(p, {{15, 26}, {41, 23}, {44, 26}, {41, 29}});          // west
  FillPolygon(p, {{73, 26}, {47, 23}, {44, 26}, {47, 29}});          // east
  for (int i = 0; i < 4; ++i) Line(p, RoundPoint(c, 8, 45 + 90 * i), RoundPoint(c, 16, 45 + 90 * i), 1.2);
  // Cut last, because all four needles meet at the centre and would fill the hole.
  FillRound(p, c, 2, false);
  return p;
}

Picture Flag() {
  Picture p;
  FillRect(p, 14, 2, 17, 50);                                       // pole
  FillRound(p, {15.5, 2}, 2);
  FillPolygon(p, {{17, 4}, {70, 8}, {64, 18}, {72, 28}, {17, 26}});  // swallow-tailed flag
  // Two crosses, the cleared one first and a smaller inked one inside it, leave a white border two
  // pixels wide around the arms.
  FillRect(p, 24, 10, 50, 20, false);
  FillRect(p, 34, 8, 40, 22, false);
  FillRect(p, 26, 12, 48, 18);
  FillRect(p, 36, 10, 38, 20);
  FillRect(p, 6, 48, 26, 51);                                       // foot
  return p;
}

Picture Barrel() {
  Picture p;
  FillEllipse(p, {44, 26}, 20, 24);
  // Trims the ellipse, which spans y 2 to 50, to give the barrel flat ends.
  FillRect(p, 0, 0, 88, 3, false);
  FillRect(p, 0, 49, 88, 52, false);
  for (double y : {10.0, 40.0}) FillRect(p, 20, y, 68, y + 1.5, false);
  // A width of 0.8 takes in just one column of centres, such as 34.5 for the line at 34.
  for (double x : {34.0, 44.0, 54.0}) FillRect(p, x, 4, x + 0.8, 48, false);
  FillEllipse(p, {44, 4}, 17, 2);
  return p;
}

}  // namespace

// The captions need not match the function names: Ship is listed as STEAMER and Flag as PENNANT.
std::vector<NamedPicture> HarbourPictures() {
  return {
      {"STEAMER", Ship()},       {"ANCHOR", Anchor()},   {"LIGHTHOUSE", Lighthouse()},
      {"SHIP'S WHEEL", Wheel()}, {"BUOY", Buoy()},       {"GULL", Gull()},
      {"FISH", Fish()},          {"SAILBOAT", Sailboat()}, {"LIFEBELT", Lifebelt()},
      {"COMPASS", Compass()},    {"PENNANT", Flag()},    {"BARREL", Barrel()},
  };
}

}  // namespace ps_samples
