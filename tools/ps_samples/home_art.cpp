// The home pictures: the house and things found in it.
#include "art.h"

namespace ps_samples {

namespace {

// Builds ten household pictures, each in a function that draws on a blank Picture and returns it,
// and HomePictures gathers them with their captions. Solid shapes are inked first, openings are
// then erased with a last argument of false, and details are inked back into the openings, so
// calls that overlap cannot be reordered freely.
Picture House() {
  Picture p;
  FillPolygon(p, {{14, 22}, {44, 4}, {74, 22}});                     // roof
  FillRect(p, 20, 22, 68, 48);                                       // walls
  FillRect(p, 38, 32, 48, 48, false);                                // door
  // The knob must follow the door's cut. Its centre is a pixel corner, and the four centres around
  // it, 0.5 away in x and y, all fall within the radius of 0.8.
  FillRound(p, {46, 40}, 0.8);
  FillRect(p, 25, 28, 33, 36, false);                                // windows
  FillRect(p, 54, 28, 62, 36, false);
  Line(p, {29, 28}, {29, 36}, 0.8);
  Line(p, {58, 28}, {58, 36}, 0.8);
  // The chimney ends at y 16, below the roof's slope there (about 12.4 to 15.4), so no gap shows
  // at its foot.
  FillRect(p, 58, 6, 63, 16);                                        // chimney
  FillRect(p, 4, 48, 84, 50);
  return p;
}

Picture Tree() {
  Picture p;
  FillRect(p, 40, 30, 48, 50);
  FillRound(p, {44, 16}, 14);
  FillRound(p, {30, 24}, 9);
  FillRound(p, {58, 24}, 9);
  // Gaps in the leaves, cut once all three crowns are drawn; an earlier cut could be inked over by
  // the next crown.
  for (Point a : {Point{38, 12}, Point{52, 18}, Point{30, 24}, Point{58, 26}, Point{44, 24}}) FillRound(p, a, 1.5, false);
  FillEllipse(p, {44, 50}, 20, 2);
  return p;
}

Picture Cup() {
  Picture p;
  FillPolygon(p, {{22, 14}, {60, 14}, {56, 40}, {26, 40}});
  // A ring only inks its band and leaves its middle alone, so the part that overlaps the cup
  // disappears into it and the rest shows as a handle.
  EllipseRing(p, {62, 24}, 9, 8, 3);                                 // handle
  FillEllipse(p, {41, 44}, 26, 3);                                   // saucer
  for (int i = 0; i < 3; ++i) Polyline(p, {{32.0 + 9 * i, 10}, {30.0 + 9 * i, 6}, {33.0 + 9 * i, 2}}, 1);  // steam
  return p;
}

Picture Key() {
  Picture p;
  RoundRing(p, {20, 26}, 11, 4);
  // Starts at x 30, within the bow's band, which runs there from about 28.4 to 33.2, so shaft and
  // bow join.
  FillRect(p, 30, 23, 80, 29);
  FillRect(p, 66, 29, 70, 38);                                       // bits
  FillRect(p, 74, 29, 78, 35);
  return p;
}

Picture Bell() {
  Picture p;
  FillPolygon(p, {{44, 6}, {54, 10}, {58, 22}, {60, 34}, {70, 42}, {18, 42}, {28, 34}, {30, 22}, {34, 10}});
  FillRound(p, {44, 46}, 4);                                         // clapper
  RoundRing(p, {44, 4}, 3, 1.4);
  Polyline(p, {{12, 12}, {8, 20}, {12, 28}}, 1.2);                   // ringing
  Polyline(p, {{76, 12}, {80, 20}, {76, 28}}, 1.2);
  return p;
}

Picture Clock() {
  Picture p;
  const Point c{44, 27};
  RoundRing(p, c, 23, 2.5);
  // One mark per 30 degrees; those with i divisible by 3, at twelve, three, six and nine, are
  // larger.
  for (int i = 0; i < 12; ++i) FillRound(p, RoundPoint(c, 18, 30 * i), i % 3 == 0 ? 1.6 : 0.9);
  // Angles count clockwise from the right, so twelve is -90 and an hour adds 30: two is -90 + 60.
  Line(p, c, RoundPoint(c, 11, -90 + 60), 2.2);                      // hour hand at two
  Line(p, c, RoundPoint(c, 16, -90), 1.4);                           // minute hand at twelve
  FillRound(p, c, 2);
  return p;
}

Picture Heart() {
  Picture p;
  FillRound(p, {34, 18}, 12);
  FillRound(p, {54, 18}, 12);
  // At y 22 the left circle still reaches out to about x 20.4, close to the triangle's corner at
  // 21, so the outline runs on without a clear step.
  FillPolygon(p, {{21, 22}, {67, 22}, {44, 48}});
  FillEllipse(p, {30, 14}, 4, 3, false);
  return p;
}

Picture Lamp() {
  Picture p;
  FillPolygon(p, {{30, 4}, {58, 4}, {66, 22}, {22, 22}});            // shade
  FillRect(p, 42, 22, 46, 44);                                       // stem
  FillEllipse(p, {44, 46}, 16, 4);                                   // foot
  Line(p, {52, 22}, {54, 30}, 0.8);                                  // pull cord
  FillRound(p, {54, 31}, 1);
  return p;
}

Picture Chair() {
  Picture p;
  FillRect(p, 26, 2, 29, 30);                                        // back posts
  FillRect(p, 47, 2, 50, 30);
  FillRect(p, 26, 2, 50, 5);                                         // top rail
  for (int i = 0; i < 3; ++i) FillRect(p, 32.0 + 5 * i, 5, 34.0 + 5 * i, 26);  // slats
  // The front edge is moved 12 right and 8 down from the back edge, which gives the seat its
  // depth.
  FillPolygon(p, {{24, 26}, {52, 26}, {64, 34}, {36, 34}});          // seat
  // A leg hangs from each corner of the seat; the front pair starts at y 34 and reaches lowest, to
  // 50.
  FillRect(p, 24, 26, 27, 46);                                       // legs
  FillRect(p, 49, 26, 52, 42);
  FillRect(p, 36, 34, 39, 50);
  FillRect(p, 61, 34, 64, 50);
  return p;
}

Picture Bottle() {
  Picture p;
  FillRect(p, 40, 2, 48, 6);                                         // cork
  FillRect(p, 39, 6, 49, 14);                                        // neck
  FillPolygon(p, {{39, 14}, {49, 14}, {58, 22}, {58, 50}, {30, 50}, {30, 22}});
  // Leaves three columns of glass on either side, as the body spans 30 to 58.
  FillRect(p, 33, 28, 55, 40, false);                                // label
  Line(p, {36, 32}, {52, 32}, 0.8);
  Line(p, {36, 36}, {48, 36}, 0.8);
  return p;
}

}  // namespace

std::vector<NamedPicture> HomePictures() {
  return {
      {"HOUSE", House()}, {"TREE", Tree()},   {"CUP", Cup()},     {"KEY", Key()},       {"BELL", Bell()},
      {"CLOCK", Clock()}, {"HEART", Heart()}, {"LAMP", Lamp()},   {"CHAIR", Chair()},   {"BOTTLE", Bottle()},
  };
}

}  // namespace ps_samples
