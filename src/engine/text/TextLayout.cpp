#include "engine/text/TextLayout.h"

#include "engine/base/Utf8.h"
#include "engine/render/Canvas.h"
#include "engine/text/TextMetrics.h"

namespace ostrel {

TextLine TakeLine(std::string_view& text, const TextStyle& style, double room, bool must_advance) {
  const TextMetrics& metrics = TextMetrics::Current();
  const std::string_view whole = text;
  TextLine line;
  while (!text.empty() && !line.is_full) {
    std::string_view rest = text;
    const char32_t code_point = PopCodePoint(rest);
    if (code_point == '\n') {
      line.is_full = true;
    } else {
      const double width = line.width + metrics.Advance(code_point, style);
      if (width > room && !(must_advance && line.text.empty())) return {line.text, line.width, true};
      line = {whole.substr(0, whole.size() - rest.size()), width};
    }
    text = rest;
  }
  return line;
}

void DrawTextLine(Canvas& canvas, const DrawState& state, std::string_view line, const TextStyle& style,
                  const Rect& box, Color4B color) {
  if (line.empty() || !state.shows(box)) return;
  canvas.DrawText(line, style, state.transform * Affine::Translation(box.origin()), state.paint(color));
  if (style.underline) state.fillRect(canvas, {box.x, box.y, box.width, 1}, color);
}

}  // namespace ostrel
