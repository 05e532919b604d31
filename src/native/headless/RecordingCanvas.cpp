/*
 * Turns drawing calls into a list of records, in the order they arrive. Images and shapes are
 * reduced to the bounding box of their points and text to its measured box, and each box is cut to
 * the current clip before it is stored.
 */
#include "native/headless/RecordingCanvas.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/Director.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/text/TextMetrics.h"

namespace ostrel {
namespace {

template <class Item, class Projection>
Rect BoundsOf(std::span<const Item> items, Projection point_of) {
  // Inside out, so the first point sets both corners. Without points the result stays infinite,
  // with a negative size.
  Vec2 low{HUGE_VAL, HUGE_VAL};
  Vec2 high = -low;
  for (const Item& item : items) {
    const Vec2 point = std::invoke(point_of, item);
    low = {std::min(low.x, point.x), std::min(low.y, point.y)};
    high = {std::max(high.x, point.x), std::max(high.y, point.y)};
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace

std::vector<RecordingCanvas::Record> RecordingCanvas::Capture() {
  RecordingCanvas canvas;
  Director::Instance->Draw(canvas);
  // A member of a local is not moved by itself; without this the whole list would be copied.
  return std::move(canvas.records_);
}

void RecordingCanvas::DrawImage(const Texture& texture, std::span<const Vertex> fan, const Paint& paint) {
  const Rect whole = BoundsOf(fan, &Vertex::position);
  records_.push_back(
      {Kind::IMAGE, texture.path, Clipped(whole), BoundsOf(fan, &Vertex::texel), paint, whole});
}

void RecordingCanvas::DrawShape(std::span<const Vec2> fan, const Paint& paint) {
  records_.push_back({Kind::SHAPE, {}, Clipped(BoundsOf(fan, std::identity())), {}, paint});
}

void RecordingCanvas::DrawText(std::string_view line, const TextStyle& style, const Affine& transform,
                               const Paint& paint) {
  const TextMetrics& metrics = TextMetrics::Current();
  // Measured in the line's own space with its corner at 0, 0; the transform then places it.
  const Rect box{0, 0, metrics.Width(line, style), metrics.LineHeight(style)};
  records_.push_back({Kind::TEXT, std::string(line), Clipped(transform.apply(box)), {}, paint});
}

}  // namespace ostrel
