/*
 * Keeps a list of convex polygons that is drawn again in every frame until clear is called, so a
 * caller that redraws changing shapes must clear first.
 */
#pragma once

#include "engine/Node.h"

namespace ostrel {

// Solid shapes in the node's coordinates.
class DrawNode : public Node {
 public:
  static std::shared_ptr<DrawNode> create() { return std::make_shared<DrawNode>(); }

  // Adding shapes leaves the content size alone; with clipping enabled, a node whose size is still
  // zero draws nothing.
  void drawPolygon(std::vector<Vec2> convex, Color4B color) { shapes_.push_back({std::move(convex), color}); }
  void drawSolidRect(const Rect& rect, Color4B color);
  void drawDot(Vec2 center, double radius, Color4B color);
  void drawSegment(Vec2 from, Vec2 to, double half_width, Color4B color);
  void clear() { shapes_.clear(); }
  int getShapeCount() const { return static_cast<int>(shapes_.size()); }

 protected:
  void draw(Canvas& canvas, const DrawState& state) override;

 private:
  struct Shape {
    std::vector<Vec2> points;
    Color4B color;
  };
  std::vector<Shape> shapes_;
};

}  // namespace ostrel
