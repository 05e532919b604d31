/*
 * Paints an alert from a finished layout, back to front, so the order of the calls decides what
 * covers what. It takes the boxes, texts and pressed states as AlertPanel laid them out and keeps
 * no state of its own.
 */
#include "native/desktop/AlertDrawing.h"

#include "engine/render/Canvas.h"

namespace ostrel {
namespace {

constexpr Color4B SHADE{0, 0, 0, 150};  // The game stays visible behind the dialog, and plainly out of reach.
constexpr Color4B FRAME{196, 164, 104, OPAQUE};
constexpr Color4B PANEL{36, 38, 46, OPAQUE};
constexpr Color4B TITLE{255, 222, 150, OPAQUE};
constexpr Color4B MESSAGE{240, 240, 240, OPAQUE};
constexpr Color4B POSITIVE_BUTTON{58, 112, 190, OPAQUE};
constexpr Color4B NEGATIVE_BUTTON{86, 88, 98, OPAQUE};
constexpr Color4B LABEL{255, 255, 255, OPAQUE};
constexpr int PRESSED_DARKER = 40;
constexpr double FRAME_WIDTH = 2;

void Fill(Canvas& canvas, const Rect& box, Color4B color) {
  // The corners run around the box in order, so that the outline does not cross itself.
  const Vec2 corners[] = {box.origin(), {box.maxX(), box.y}, {box.maxX(), box.maxY()}, {box.x, box.maxY()}};
  canvas.DrawShape(corners, {color});
}

// Grows the box on all four sides: x 10 and width 100, grown by 2, become x 8 and width 104.
Rect Grown(const Rect& box, double by) {
  return {box.x - by, box.y - by, box.width + 2 * by, box.height + 2 * by};
}

void Write(Canvas& canvas, const AlertPanel::Line& line, const TextStyle& style, Color4B color) {
  if (!line.text.empty()) canvas.DrawText(line.text, style, Affine::Translation(line.box.origin()), {color});
}

}  // namespace

void DrawAlert(const AlertPanel::Layout& layout, Canvas& canvas) {
  Fill(canvas, layout.screen, SHADE);
  // The frame is a larger filled box, and the panel painted over it leaves just a border
  // FRAME_WIDTH wide.
  Fill(canvas, Grown(layout.panel, FRAME_WIDTH), FRAME);
  Fill(canvas, layout.panel, PANEL);
  Write(canvas, layout.title, AlertPanel::TITLE_STYLE, TITLE);
  for (const AlertPanel::Line& line : layout.message) Write(canvas, line, AlertPanel::TEXT_STYLE, MESSAGE);
  for (const AlertPanel::Button& button : layout.buttons) {
    const bool is_positive = std::string_view(button.result) == PlatformAdapter::POSITIVE;
    Color4B color = is_positive ? POSITIVE_BUTTON : NEGATIVE_BUTTON;
    // Each channel drops by 40, so the positive button goes from 58, 112, 190 to 18, 72, 150.
    // Button colours need channels of at least PRESSED_DARKER to stay above or at zero.
    if (button.is_pressed)
      color = {color.r - PRESSED_DARKER, color.g - PRESSED_DARKER, color.b - PRESSED_DARKER, OPAQUE};
    Fill(canvas, button.box, color);
    Write(canvas, button.label, AlertPanel::TEXT_STYLE, LABEL);
  }
}

}  // namespace ostrel
