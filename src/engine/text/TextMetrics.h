#pragma once

#include <string_view>

#include "engine/text/TextStyle.h"

namespace ostrel {

// Measures glyphs for text layout. A backend with real fonts gives the director its own.
class TextMetrics {
 public:
  // The director's metrics, or the fixed ones when there is no director.
  static const TextMetrics& Current();

  virtual ~TextMetrics() = default;
  virtual double Advance(char32_t code_point, const TextStyle& style) const = 0;
  virtual double LineHeight(const TextStyle& style) const = 0;

  double Width(std::string_view line, const TextStyle& style) const;
};

// Metrics that need no font: ASCII advances by half the font size, everything else by the font size, and a
// line is as high as the font size.
class FixedTextMetrics : public TextMetrics {
 public:
  double Advance(char32_t code_point, const TextStyle& style) const override;
  double LineHeight(const TextStyle& style) const override { return style.font_size; }
};

}  // namespace ostrel
