/*
 * Adds up glyph advances into line widths, with fixed metrics as the fallback while no director
 * exists.
 */
#include "engine/text/TextMetrics.h"

#include "engine/Director.h"
#include "engine/base/Utf8.h"

namespace ostrel {

const TextMetrics& TextMetrics::Current() {
  static const FixedTextMetrics FIXED;
  return Director::Instance != nullptr ? Director::Instance->getTextMetrics() : FIXED;
}

double TextMetrics::Width(std::string_view line, const TextStyle& style) const {
  // `line` is a view passed by value, so popping code points from it leaves the caller's text
  // alone.
  double width = 0;
  while (!line.empty()) width += Advance(PopCodePoint(line), style);
  return width;
}

double FixedTextMetrics::Advance(char32_t code_point, const TextStyle& style) const {
  constexpr char32_t LAST_ASCII = 0x7F;
  // At font size 20, "a" advances by 10 and "é" by 20.
  return code_point <= LAST_ASCII ? style.font_size / 2 : style.font_size;
}

}  // namespace ostrel
