#pragma once

#include <SDL_rect.h>

#include <cmath>

#include "engine/Geometry.h"

namespace ostrel {

inline constexpr double MAX_COORDINATE = 1 << 24;  // Of a pixel; far outside any window.

// The nearest whole pixel. Ties go one way whatever the rounding errors, so a picture keeps its size.
inline int SnapToPixel(double coordinate) {
  constexpr double JUST_OVER_HALF = 0.501;
  const double bounded = std::fmax(-MAX_COORDINATE, std::fmin(coordinate, MAX_COORDINATE)) + JUST_OVER_HALF;
  // The floor, without a call to the library for each of the many edges of a frame: bounded, the coordinate
  // fits an int, which cuts towards zero.
  const int cut = static_cast<int>(bounded);
  return cut - (bounded < cut ? 1 : 0);
}
// Snaps each edge, so rectangles that touch still do.
inline SDL_Rect SnapToPixels(const Rect& rect) {
  const int x = SnapToPixel(rect.x);
  const int y = SnapToPixel(rect.y);
  return {x, y, SnapToPixel(rect.maxX()) - x, SnapToPixel(rect.maxY()) - y};
}

// Where the screen (design points, y up) lies in a window (pixels, y down): as large as fits, and centred.
// The client lays its screen out once, so a window of another shape gets black bars rather than lose a part.
struct Viewport {
  static Viewport Fit(Size screen, Size window);

  Vec2 ToPixel(Vec2 point) const { return top_left + Vec2{point.x, screen.height - point.y} * scale; }
  SDL_Rect ToPixels(const Rect& rect) const;
  Vec2 ToScreen(Vec2 pixel) const;

  Size screen;
  double scale = 1;  // Pixels per point.
  Vec2 top_left;
};

}  // namespace ostrel
