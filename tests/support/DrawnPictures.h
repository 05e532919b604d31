#pragma once

// What the draw list shows of a node's picture: whether a cell's icon, a row's image or a digit of a number
// is drawn where the node stands, with nothing from outside its own widget painted over it afterwards.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Node.h"
#include "engine/widgets/XImage.h"
#include "native/headless/RecordingCanvas.h"
#include "support/Placement.h"
#include "support/Touches.h"

namespace ostrel::test {

namespace drawn {

constexpr double SLACK = 1;  // Points of rounding between a node's box and what the canvas notes.

inline bool Overlap(const Rect& a, const Rect& b) {
  return std::min(a.maxX(), b.maxX()) - std::max(a.x, b.x) > SLACK &&
         std::min(a.maxY(), b.maxY()) - std::max(a.y, b.y) > SLACK;
}

inline bool Same(const Rect& a, const Rect& b) {
  return std::abs(a.x - b.x) <= SLACK && std::abs(a.y - b.y) <= SLACK &&
         std::abs(a.width - b.width) <= SLACK && std::abs(a.height - b.height) <= SLACK;
}

}  // namespace drawn

// Whether `picture` (an image node) is drawn whole where it stands, and no picture drawn after it from
// outside `owner`'s box (the cell or row it belongs to, whose own frame and marks may lie over it) covers any
// of it.
inline bool PictureShowsOnTop(const Node& picture, const Node& owner) {
  if (!picture.isVisible() || picture.getContentSize().width <= 0) return false;
  const Rect place = ScreenBox(picture);
  const Rect own = ScreenBox(owner);
  const std::vector<RecordingCanvas::Record> records = RecordingCanvas::Capture();
  const auto drawn = std::ranges::find_if(records, [&](const RecordingCanvas::Record& record) {
    return record.kind == RecordingCanvas::Kind::IMAGE && drawn::Same(record.bounds, place);
  });
  return drawn != records.end() &&
         std::none_of(drawn + 1, records.end(), [&](const RecordingCanvas::Record& after) {
           return after.kind == RecordingCanvas::Kind::IMAGE && drawn::Overlap(after.bounds, drawn->bounds) &&
                  !BoxLiesWithin(after.bounds, own);
         });
}

// Whether every line a label (a text or a rich text) draws lies in its box, at least one does, and no picture
// drawn after it covers any: what a player can read of a row's name, count or button title.
inline bool LabelShowsOnTop(const Node& label) {
  if (!label.isVisible()) return false;
  const Rect box = ScreenBox(label);
  const std::vector<RecordingCanvas::Record> records = RecordingCanvas::Capture();
  bool any = false;
  for (auto line = records.begin(); line != records.end(); ++line) {
    if (line->kind != RecordingCanvas::Kind::TEXT || line->content.empty() ||
        !box.containsPoint(line->bounds.center()))
      continue;
    any = true;
    if (std::any_of(line + 1, records.end(), [&](const RecordingCanvas::Record& after) {
          return after.kind == RecordingCanvas::Kind::IMAGE && drawn::Overlap(after.bounds, line->bounds);
        }))
      return false;
  }
  return any;
}

// The item icon of a cell, or null while it shows none.
inline const Node* CellIcon(const Node& cell) {
  for (const auto& image : FindAll<XImage>(&cell)) {
    if (image->isVisible() && image->getTexturePath().starts_with("res/xui/item/")) return image.get();
  }
  return nullptr;
}

// Whether a cell shows an item's icon, drawn on top of everything but the cell's own frame and marks.
inline bool CellShowsOnTop(const Node& cell) {
  const Node* icon = CellIcon(cell);
  return icon != nullptr && PictureShowsOnTop(*icon, cell);
}

}  // namespace ostrel::test
