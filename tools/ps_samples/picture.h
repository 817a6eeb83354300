// A one-bit PS picture of 88 x 52 pixels and the shapes the sample clip art is drawn with.
// Coordinates are in pixels, x to the right and y down; a pixel is lit when its centre lies
// in the shape. The viewer's pixels are a fifth taller than wide, so `Round` shapes are
// drawn 1.2 times as wide as high to look round on the screen.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace ps_samples {

constexpr int PictureWidth = 88;
constexpr int PictureHeight = 52;
constexpr int PictureRowBytes = PictureWidth / 8;
constexpr int PictureBytes = PictureRowBytes * PictureHeight;  // 572
constexpr double PixelAspect = 1.2;                          // width a round shape takes per unit of height

struct Point {
  double x;
  double y;
};

class Picture {
 public:
  bool at(int x, int y) const;
  void set(int x, int y, bool ink);
  // The picture as a PsImage: 11 bytes a row, the leftmost pixel in the highest bit.
  std::array<uint8_t, PictureBytes> bytes() const;
  // The picture as text, '#' for ink: for tests and reviews.
  std::string art() const;

 private:
  std::array<std::array<bool, PictureWidth>, PictureHeight> pixels_{};
};

// Each shape sets its pixels to `ink` (true: picture, false: background).
void FillRect(Picture& p, double x0, double y0, double x1, double y1, bool ink = true);
void FillPolygon(Picture& p, std::initializer_list<Point> corners, bool ink = true);
void FillPolygon(Picture& p, const std::vector<Point>& corners, bool ink = true);
void FillEllipse(Picture& p, Point centre, double rx, double ry, bool ink = true);
// An ellipse's outline `width` pixels thick (measured across the height).
void EllipseRing(Picture& p, Point centre, double rx, double ry, double width, bool ink = true);
// The part of an ellipse's outline from angle a0 to a1 (degrees, 0 to the right, counting
// clockwise on the screen, since y grows downwards).
void EllipseArc(Picture& p, Point centre, double rx, double ry, double a0, double a1, double width, bool ink = true);
void Line(Picture& p, Point a, Point b, double width, bool ink = true);
void Polyline(Picture& p, std::initializer_list<Point> points, double width, bool ink = true);

// Round shapes, `r` pixels high.
void FillRound(Picture& p, Point centre, double r, bool ink = true);
void RoundRing(Picture& p, Point centre, double r, double width, bool ink = true);
// A point on the round outline of radius r at the angle (degrees, clockwise from the right).
Point RoundPoint(Point centre, double r, double degrees);

}  // namespace ps_samples
