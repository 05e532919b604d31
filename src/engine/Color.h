#pragma once

#include <cstdint>

namespace ostrel {

// The largest value of a colour channel, and full opacity.
inline constexpr int OPAQUE = 255;

constexpr uint8_t ClampChannel(int value) {
  return static_cast<uint8_t>(value < 0 ? 0 : value > OPAQUE ? OPAQUE : value);
}

// White unless told otherwise. Channels outside 0 to 255 are clamped.
struct Color3B {
  constexpr Color3B() = default;
  constexpr Color3B(int r, int g, int b) : r(ClampChannel(r)), g(ClampChannel(g)), b(ClampChannel(b)) {}
  constexpr bool operator==(const Color3B&) const = default;

  uint8_t r = OPAQUE;
  uint8_t g = OPAQUE;
  uint8_t b = OPAQUE;
};

struct Color4B {
  constexpr Color4B() = default;
  constexpr Color4B(int r, int g, int b, int a)
      : r(ClampChannel(r)), g(ClampChannel(g)), b(ClampChannel(b)), a(ClampChannel(a)) {}
  constexpr Color4B(Color3B color, int a = OPAQUE) : Color4B(color.r, color.g, color.b, a) {}

  constexpr Color3B rgb() const { return {r, g, b}; }
  constexpr bool operator==(const Color4B&) const = default;

  uint8_t r = OPAQUE;
  uint8_t g = OPAQUE;
  uint8_t b = OPAQUE;
  uint8_t a = OPAQUE;
};

}  // namespace ostrel
