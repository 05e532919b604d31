/*
 * Turns rectangles, dots and segments into convex polygons that are kept in shapes_. draw maps
 * their points through the node's transform and sends them to the canvas in the order they were
 * added.
 */
#include "engine/DrawNode.h"

#include <cmath>
#include <numbers>

#include "engine/render/Canvas.h"

namespace ostrel {

void DrawNode::drawSolidRect(const Rect& rect, Color4B color) {
  drawPolygon({rect.origin(), {rect.maxX(), rect.y}, {rect.maxX(), rect.maxY()}, {rect.x, rect.maxY()}},
              color);
}

void DrawNode::drawDot(Vec2 center, double radius, Color4B color) {
  constexpr int SIDES = 32;
  std::vector<Vec2> points;
  for (int side = 0; side < SIDES; ++side) {
    // The corners lie on the circle, so the edges run slightly inside it: at radius 100 their
    // midpoints are about 99.5 from the centre.
    const double angle = 2 * std::numbers::pi * side / SIDES;
    points.push_back(center + Vec2{std::cos(angle), std::sin(angle)} * radius);
  }
  drawPolygon(std::move(points), color);
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, double half_width, Color4B color) {
  // A segment without length has no direction, and the division below would be by zero.
  if (from == to) return drawDot(from, half_width, color);
  const Vec2 along = to - from;
  // From (0, 0) to (10, 0) with half width 2, side is (0, 2), and the strip spans y from -2 to 2.
  const Vec2 side = Vec2{-along.y, along.x} * (half_width / along.length());
  drawPolygon({from - side, to - side, to + side, from + side}, color);
}

void DrawNode::draw(Canvas& canvas, const DrawState& state) {
  std::vector<Vec2> fan;
  for (const Shape& shape : shapes_) {
    fan.clear();
    for (const Vec2 point : shape.points) fan.push_back(state.transform.apply(point));
    if (fan.size() >= 3) canvas.DrawShape(fan, state.paint(shape.color));
  }
}

}  // namespace ostrel
