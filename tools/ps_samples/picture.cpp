// Drawing the sample pictures: every shape is a test of each pixel's centre.
#include "picture.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace ps_samples {

namespace {

// Turns shapes into pixels. A basic shape makes a yes-or-no test of a point and gives it to Paint,
// which tries all pixel centres and sets those that pass to ink or background. Polyline repeats
// Line, and the round shapes are ellipses widened by PixelAspect. All drawing ends in
// Picture::set.
constexpr double Pi = 3.14159265358979323846;

void Paint(Picture& p, bool ink, const std::function<bool(double, double)>& inside) {
  for (int y = 0; y < PictureHeight; ++y) {
    for (int x = 0; x < PictureWidth; ++x) {
      // Pixel (10, 4) is tested at (10.5, 4.5). Only pixels of the picture are visited, so a shape
      // may reach past the edges.
      if (inside(x + 0.5, y + 0.5)) p.set(x, y, ink);
    }
  }
}

double SegmentDistance(Point a, Point b, double x, double y) {
  const double dx = b.x - a.x;
  // Heights are stretched by 1.2 to measure as on the screen, and the result is scaled back: 1.2
  // pixels sideways and 1 pixel down both give a distance of 1.
  const double dy = (b.y - a.y) * PixelAspect;
  const double px = x - a.x;
  const double py = (y - a.y) * PixelAspect;
  const double length2 = dx * dx + dy * dy;
  // The nearest point's place along the line, 0 at a and 1 at b. A line of no length would divide
  // by zero, so it counts as the point a.
  double t = length2 > 0 ? (px * dx + py * dy) / length2 : 0;
  // Without the clamp the line would run on past its ends; with it the ends are round.
  t = std::clamp(t, 0.0, 1.0);
  const double ex = px - t * dx;
  const double ey = py - t * dy;
  return std::sqrt(ex * ex + ey * ey) / PixelAspect;
}

// The ellipse's implicit value: 1 on the outline.
double EllipseValue(Point c, double rx, double ry, double x, double y) {
  // The radii must not be zero; the rings keep their inner ones at 0.01 or more for this.
  const double u = (x - c.x) / rx;
  const double v = (y - c.y) / ry;
  return std::sqrt(u * u + v * v);
}

}  // namespace

bool Picture::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= PictureWidth || y >= PictureHeight) return false;
  return pixels_[static_cast<size_t>(y)][static_cast<size_t>(x)];
}

void Picture::set(int x, int y, bool ink) {
  if (x < 0 || y < 0 || x >= PictureWidth || y >= PictureHeight) return;
  pixels_[static_cast<size_t>(y)][static_cast<size_t>(x)] = ink;
}

std::array<uint8_t, PictureBytes> Picture::bytes() const {
  std::array<uint8_t, PictureBytes> out{};
  for (int y = 0; y < PictureHeight; ++y) {
    for (int x = 0; x < PictureWidth; ++x) {
      // Pixel (10, 1) goes to byte 1 * 11 + 1 = 12, bit 0x80 >> 2 = 0x20.
      if (at(x, y)) out[static_cast<size_t>(y * PictureRowBytes + x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
  }
  return out;
}

std::string Picture::art() const {
  std::string text;
  for (int y = 0; y < PictureHeight; ++y) {
    for (int x = 0; x < PictureWidth; ++x) text += at(x, y) ? '#' : '.';
    text += '\n';
  }
  return text;
}

void FillRect(Picture& p, double x0, double y0, double x1, double y1, bool ink) {
  // The corners may come in either order, and the edges count as inside.
  const double left = std::min(x0, x1), right = std::max(x0, x1);
  const double top = std::min(y0, y1), bottom = std::max(y0, y1);
  Paint(p, ink, [&](double x, double y) { return x >= left && x <= right && y >= top && y <= bottom; });
}

void FillPolygon(Picture& p, const std::vector<Point>& corners, bool ink) {
  Paint(p, ink, [&](double x, double y) {
    bool inside = false;
    // Counts the edges to the right of the point; an odd number means inside. Starting j at the
    // last corner closes the outline.
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
      const Point a = corners[i];
      const Point b = corners[j];
      // The one-sided comparison counts a corner shared by two edges once and passes over level
      // edges, which would divide by zero.
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
  });
}

void FillPolygon(Picture& p, std::initializer_list<Point> corners, bool ink) {
  // The conversion selects the vector overload; passing the list as it is would call this function
  // again.
  FillPolygon(p, std::vector<Point>(corners), ink);
}

void FillEllipse(Picture& p, Point c, double rx, double ry, bool ink) {
  Paint(p, ink, [&](double x, double y) { return EllipseValue(c, rx, ry, x, y) <= 1.0; });
}

void EllipseRing(Picture& p, Point c, double rx, double ry, double width, bool ink) {
  // The band is wider sideways to look even: height 16 and width 2.5 give radii 19.2 x 16 outside
  // and 16.2 x 13.5 inside. A width above the radius leaves almost no hole.
  const double inner_rx = std::max(rx - width * PixelAspect, 0.01);
  const double inner_ry = std::max(ry - width, 0.01);
  Paint(p, ink, [&](double x, double y) {
    return EllipseValue(c, rx, ry, x, y) <= 1.0 && EllipseValue(c, inner_rx, inner_ry, x, y) > 1.0;
  });
}

void EllipseArc(Picture& p, Point c, double rx, double ry, double a0, double a1, double width, bool ink) {
  const double inner_rx = std::max(rx - width * PixelAspect, 0.01);
  const double inner_ry = std::max(ry - width, 0.01);
  Paint(p, ink, [&](double x, double y) {
    if (EllipseValue(c, rx, ry, x, y) > 1.0 || EllipseValue(c, inner_rx, inner_ry, x, y) <= 1.0) return false;
    // atan2 gives -180 to 180, so the angle is moved into the full turn that starts at a0: for an
    // arc from 300 to 420, 30 becomes 390 and passes.
    double angle = std::atan2((y - c.y) / ry, (x - c.x) / rx) * 180.0 / Pi;
    while (angle < a0) angle += 360.0;
    while (angle >= a0 + 360.0) angle -= 360.0;
    return angle <= a1;
  });
}

void Line(Picture& p, Point a, Point b, double width, bool ink) {
  Paint(p, ink, [&](double x, double y) { return SegmentDistance(a, b, x, y) <= width / 2; });
}

void Polyline(Picture& p, std::initializer_list<Point> points, double width, bool ink) {
  const std::vector<Point> list(points);
  // A single point draws nothing.
  for (size_t i = 1; i < list.size(); ++i) Line(p, list[i - 1], list[i], width, ink);
}

void FillRound(Picture& p, Point c, double r, bool ink) { FillEllipse(p, c, r * PixelAspect, r, ink); }

void RoundRing(Picture& p, Point c, double r, double width, bool ink) {
  EllipseRing(p, c, r * PixelAspect, r, width, ink);
}

Point RoundPoint(Point c, double r, double degrees) {
  const double a = degrees * Pi / 180.0;
  // From (44, 26) with r 10, 0 degrees gives (56, 26) and 90 gives (44, 36).
  return Point{c.x + std::cos(a) * r * PixelAspect, c.y + std::sin(a) * r};
}

}  // namespace ps_samples
