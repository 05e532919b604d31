#pragma once

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace ostrel {

class XuiBaseView;

// The spot of the main screen's quest and team tracker: at the screen's left edge, its top edge this far
// below the screen's top, under the own head bar. The panels that take the tracker's place in instances
// stand there too, so that nothing of the main screen's centre lies over their buttons.
constexpr double TRACKER_TOP_GAP = 150;

constexpr Vec2 TrackerTopLeft(Size screen) {
  return {0, screen.height - TRACKER_TOP_GAP};
}

// Moves a node so that its top-left corner lies on the tracker's, whatever its anchor.
inline void PlaceAtTrackerSpot(Node& node, Size screen) {
  const Vec2 corner = TrackerTopLeft(screen);
  const Size size = node.getContentSize();
  const Vec2 anchor = node.getAnchorPoint();
  node.setPosition(corner.x + size.width * anchor.x, corner.y - size.height * (1 - anchor.y));
}

// Moves a window's body there on the screen it is drawn on, for the panels that take the tracker's place;
// a window not built yet is left alone.
void PlaceAtTrackerSpot(const XuiBaseView& view);

}  // namespace ostrel
