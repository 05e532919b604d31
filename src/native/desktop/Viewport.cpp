/*
 * Scales a design screen into a window and converts between them, turning the y axis over.
 */
#include "native/desktop/Viewport.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

Viewport Viewport::Fit(Size screen, Size window) {
  // A 1000x500 screen in a 2000x2000 window gets min(2, 4) = 2 and margins of 0 and 500.
  const double scale = std::min(window.width / screen.width, window.height / screen.height);
  const Vec2 margin = window.center() - screen.center() * scale;
  return {screen, scale, {SnapToPixel(margin.x), SnapToPixel(margin.y)}};
}

SDL_Rect Viewport::ToPixels(const Rect& rect) const {
  return SnapToPixels({ToPixel({rect.x, rect.maxY()}), {rect.width * scale, rect.height * scale}});
}

Vec2 Viewport::ToScreen(Vec2 pixel) const {
  const Vec2 down = (pixel - top_left) / scale;
  return {down.x, screen.height - down.y};
}

}  // namespace ostrel
