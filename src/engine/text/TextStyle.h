#pragma once

#include <optional>
#include <string>

#include "engine/Color.h"
#include "engine/Geometry.h"

namespace ostrel {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TextOutline {
  Color4B color{0, 0, 0, OPAQUE};
  int size = 1;
  bool operator==(const TextOutline&) const = default;
};

struct TextShadow {
  Color4B color{0, 0, 0, OPAQUE};
  Vec2 offset{2, -2};
  bool operator==(const TextShadow&) const = default;
};

// How glyphs look, apart from their colour.
struct TextStyle {
  static constexpr double DEFAULT_FONT_SIZE = 20;

  std::string font;  // A font file; the backend's own font stands in for an empty or missing one.
  double font_size = DEFAULT_FONT_SIZE;
  std::optional<TextOutline> outline;
  std::optional<TextShadow> shadow;
  std::optional<Color4B> glow;
  bool underline = false;  // Drawn by the engine, as a shape.
  bool operator==(const TextStyle&) const = default;
};

}  // namespace ostrel
