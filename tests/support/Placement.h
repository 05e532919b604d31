#pragma once

#include "engine/Node.h"

namespace ostrel::test {

// A node's box on the screen.
inline Rect ScreenBox(const Node& node) {
  return node.getNodeToWorldTransform().apply(Rect{{}, node.getContentSize()});
}

// Whether the box of `inner` lies within that of `outer` on the screen, give or take a point of rounding.
inline bool LiesWithin(const Node& inner, const Node& outer) {
  constexpr double SLACK = 1;
  const Rect a = ScreenBox(inner);
  const Rect b = ScreenBox(outer);
  return a.x >= b.x - SLACK && a.y >= b.y - SLACK && a.maxX() <= b.maxX() + SLACK &&
         a.maxY() <= b.maxY() + SLACK;
}

}  // namespace ostrel::test
