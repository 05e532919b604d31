#pragma once

#include <algorithm>
#include <cmath>

#include "engine/Geometry.h"

namespace ostrel {

// Where the screen (design points, y up) lies in a window (pixels, y down): as large as fits, and centred.
// The client lays its screen out once, so a window of another shape gets black bars rather than lose a part.
struct Viewport {
  static Viewport Fit(Size screen, Size window) {
    const double scale = std::min(window.width / screen.width, window.height / screen.height);
    const Vec2 margin = window.center() - screen.center() * scale;
    return {screen, scale, {std::floor(margin.x), std::floor(margin.y)}};
  }

  Vec2 ToPixel(Vec2 point) const { return top_left + Vec2{point.x, screen.height - point.y} * scale; }
  Vec2 ToScreen(Vec2 pixel) const {
    const Vec2 down = (pixel - top_left) / scale;
    return {down.x, screen.height - down.y};
  }

  Size screen;
  double scale = 1;  // Pixels per point.
  Vec2 top_left;
};

}  // namespace ostrel
