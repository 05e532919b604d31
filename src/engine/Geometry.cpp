/*
 * Does the rectangle and transform arithmetic behind placing, clipping and hit conversion of
 * nodes.
 */
#include "engine/Geometry.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

double Vec2::length() const {
  return std::hypot(x, y);
}

Rect Rect::intersection(const Rect& other) const {
  const double left = std::max(x, other.x);
  const double bottom = std::max(y, other.y);
  // Spans 0 to 10 and 20 to 30 would give a width of -10, which becomes 0.
  return {left, bottom, std::max(0.0, std::min(maxX(), other.maxX()) - left),
          std::max(0.0, std::min(maxY(), other.maxY()) - bottom)};
}

Rect Affine::apply(const Rect& rect) const {
  // Absolute values keep the size positive under turns and flips: a quarter turn makes a 4 by 2
  // box 2 by 4.
  const Size size{std::abs(a * rect.width) + std::abs(c * rect.height),
                  std::abs(b * rect.width) + std::abs(d * rect.height)};
  return {apply(rect.center()) - size.center(), size};
}

Affine Affine::operator*(const Affine& inner) const {
  const Vec2 origin = apply(Vec2{inner.tx, inner.ty});
  return {a * inner.a + c * inner.b,
          b * inner.a + d * inner.b,
          a * inner.c + c * inner.d,
          b * inner.c + d * inner.d,
          origin.x,
          origin.y};
}

Affine Affine::inverse() const {
  if (!isInvertible()) return {};
  const double det = a * d - b * c;
  // Scale 2 with tx 10 inverts to scale 0.5 with tx -5.
  return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

}  // namespace ostrel
