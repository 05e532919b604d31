#pragma once

#include <string_view>

#include "engine/text/TextStyle.h"
#include "native/desktop/Pixels.h"

namespace ostrel {

class Fonts;

// A line of text as a picture, with its outline, glow and shadow.
struct TextRaster {
  // Draws at `scale` pixels per point. Empty for a font size that nobody could read or no window could hold;
  // a line too long for a texture is cut off.
  static TextRaster Draw(const Fonts& fonts, std::string_view line, const TextStyle& style, Color3B color,
                         double scale);

  Pixels pixels;
  Vec2 origin;  // The bottom-left corner of the line's box, in pixels from the picture's top left.
};

}  // namespace ostrel
