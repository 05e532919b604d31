#pragma once

#include <type_traits>

// Plane geometry in design points. The origin is at the bottom left and y grows upwards.
namespace ostrel {

// Lets `Vec2{column, 2.5}` mix integers and reals without narrowing errors.
template <class T>
concept Arithmetic = std::is_arithmetic_v<T>;

struct Vec2 {
  constexpr Vec2() = default;
  constexpr Vec2(Arithmetic auto x, Arithmetic auto y)
      : x(static_cast<double>(x)), y(static_cast<double>(y)) {}

  constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
  constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(double factor) const { return {x * factor, y * factor}; }
  constexpr Vec2 operator/(double divisor) const { return {x / divisor, y / divisor}; }
  constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
  constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
  constexpr bool operator==(const Vec2&) const = default;

  double length() const;

  double x = 0;
  double y = 0;
};

inline constexpr Vec2 ANCHOR_CENTER{0.5, 0.5};

struct Size {
  constexpr Size() = default;
  constexpr Size(Arithmetic auto width, Arithmetic auto height)
      : width(static_cast<double>(width)), height(static_cast<double>(height)) {}

  constexpr Vec2 center() const { return {width / 2, height / 2}; }
  constexpr bool operator==(const Size&) const = default;

  double width = 0;
  double height = 0;
};

struct Rect {
  constexpr Rect() = default;
  constexpr Rect(Arithmetic auto x, Arithmetic auto y, Arithmetic auto width, Arithmetic auto height)
      : x(static_cast<double>(x)),
        y(static_cast<double>(y)),
        width(static_cast<double>(width)),
        height(static_cast<double>(height)) {}
  constexpr Rect(Vec2 origin, Size size) : Rect(origin.x, origin.y, size.width, size.height) {}

  constexpr Vec2 origin() const { return {x, y}; }
  constexpr Size size() const { return {width, height}; }
  constexpr Vec2 center() const { return origin() + size().center(); }
  constexpr double maxX() const { return x + width; }
  constexpr double maxY() const { return y + height; }
  constexpr bool isEmpty() const { return !(width > 0 && height > 0); }
  constexpr bool operator==(const Rect&) const = default;

  // The edges count as inside.
  constexpr bool containsPoint(Vec2 point) const {
    return point.x >= x && point.x <= maxX() && point.y >= y && point.y <= maxY();
  }
  constexpr bool intersectsRect(const Rect& other) const {
    return x <= other.maxX() && other.x <= maxX() && y <= other.maxY() && other.y <= maxY();
  }
  // Empty when the two do not overlap.
  Rect intersection(const Rect& other) const;

  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Affine {
  static constexpr Affine Translation(Vec2 offset) { return {.tx = offset.x, .ty = offset.y}; }

  constexpr Vec2 apply(Vec2 point) const {
    return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
  }
  // The upright box around the mapped rectangle.
  Rect apply(const Rect& rect) const;

  // The map that applies `inner` first and this one after it.
  Affine operator*(const Affine& inner) const;

  // False when the map flattens the plane (a scale of 0); its inverse is then the identity.
  constexpr bool isInvertible() const { return a * d != b * c; }
  Affine inverse() const;

  double a = 1;
  double b = 0;
  double c = 0;
  double d = 1;
  double tx = 0;
  double ty = 0;
};

}  // namespace ostrel
