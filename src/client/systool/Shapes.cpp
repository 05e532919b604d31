/*
 * Works out rectangles one axis at a time, as spans that are merged or trimmed and put back
 * together. The polygon test compares areas instead: triangles drawn from an inner point to the
 * edges fill the polygon exactly, while those from an outer point cover more.
 */
#include "client/systool/Shapes.h"

#include <algorithm>
#include <cmath>

namespace ostrel::GameMath {
namespace {

// For a point inside, two sums of different triangles are equal only up to rounding.
constexpr double AREA_TOLERANCE = 1e-12;

// A rectangle's extent on one axis.
struct Span {
  double start;
  double length;
};

Span Merge(Span first, Span second) {
  // Spans 0 to 4 and 3 to 8 give start 0 and length 3 + 5 - 0 = 8.
  const Span later = first.start >= second.start ? first : second;
  const double start = std::min(first.start, second.start);
  return {start, later.start + later.length - start};
}

// Trimming 0 to 10 by 4 to 7 leaves the part before it, 0 to 4; by -2 to 3 it leaves the part
// after, 3 to 10.
Span Trim(Span span, Span other) {
  if (other.start == span.start) return span;
  if (other.start > span.start) return {span.start, std::min(other.start - span.start, span.length)};
  const double start = std::max(other.start + other.length, span.start);
  return {start, std::min(span.start + span.length - start, span.length)};
}

// Twice the area of the triangles that `apex` forms with the polygon's edges.
double FanArea(std::span<const Vec2> points, Vec2 apex) {
  double area = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec2 a = points[i] - apex;
    const Vec2 b = points[(i + 1) % points.size()] - apex;
    area += std::abs(a.x * b.y - a.y * b.x);
  }
  return area;
}

}  // namespace

bool IsInRect(double p_x, double p_y, double r_x, double r_y, double r_w, double r_h) {
  return GetPointIsInRect(p_x, p_y, {r_x, r_y, r_w, r_h});
}

bool GetPointIsInRect(double x, double y, const Rect& rect) {
  return rect.containsPoint({x, y});
}

Rect GetRectMerge(const Rect& rect1, const Rect& rect2) {
  const Span x = Merge({rect1.x, rect1.width}, {rect2.x, rect2.width});
  const Span y = Merge({rect1.y, rect1.height}, {rect2.y, rect2.height});
  return {x.start, y.start, x.length, y.length};
}

Rect TrimRectInHorizontal(const Rect& rect1, const Rect& rect2) {
  const Span x = Trim({rect1.x, rect1.width}, {rect2.x, rect2.width});
  return {x.start, rect1.y, x.length, rect1.height};
}

Rect TrimRectInVertical(const Rect& rect1, const Rect& rect2) {
  const Span y = Trim({rect1.y, rect1.height}, {rect2.y, rect2.height});
  return {rect1.x, y.start, rect1.width, y.length};
}

bool IsInPolygon(std::span<const Vec2> points, Vec2 point) {
  // For a square of side 2 the sum from a corner is 8; the centre gives 8 too, but a point 1
  // beyond the middle of a side gives 12.
  return points.size() >= 3 && FanArea(points, point) <= FanArea(points, points[0]) * (1 + AREA_TOLERANCE);
}

}  // namespace ostrel::GameMath
