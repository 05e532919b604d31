/*
 * Derives each node's drawing state from its parent's and applies it to colours and filled boxes.
 */
#include "engine/render/Canvas.h"

#include <cmath>

#include "engine/Node.h"

namespace ostrel {

DrawState DrawState::child(const Node& node) const {
  // Opacities multiply, so two half-opaque levels leave a quarter; the clip passes on unchanged,
  // and grey holds for all descendants.
  return {transform * node.getNodeToParentTransform(), clip, opacity * node.getOpacity() / OPAQUE,
          grey || node.isGrey()};
}

Paint DrawState::paint(Color4B color) const {
  return {{color.rgb(), static_cast<int>(std::lround(color.a * opacity))}, grey};
}

void DrawState::fillRect(Canvas& canvas, const Rect& box, Color4B color) const {
  if (box.isEmpty() || color.a == 0 || !shows(box)) return;
  // Corners are transformed singly, in order around the box, so a rotated box keeps its shape.
  const Vec2 corners[] = {transform.apply(box.origin()), transform.apply(Vec2{box.maxX(), box.y}),
                          transform.apply(Vec2{box.maxX(), box.maxY()}),
                          transform.apply(Vec2{box.x, box.maxY()})};
  canvas.DrawShape(corners, paint(color));
}

}  // namespace ostrel
