#pragma once

#include "engine/Node.h"

namespace ostrel::test {

// A node's box on the screen.
inline Rect ScreenBox(const Node& node) {
  return node.getNodeToWorldTransform().apply(Rect{{}, node.getContentSize()});
}

// Whether the box `inner` lies within `outer`, give or take a point of rounding.
inline bool BoxLiesWithin(const Rect& inner, const Rect& outer) {
  constexpr double SLACK = 1;
  return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK && inner.maxX() <= outer.maxX() + SLACK &&
         inner.maxY() <= outer.maxY() + SLACK;
}

// Whether the box of `inner` lies within that of `outer` on the screen, give or take a point of rounding.
inline bool LiesWithin(const Node& inner, const Node& outer) {
  return BoxLiesWithin(ScreenBox(inner), ScreenBox(outer));
}

}  // namespace ostrel::test
