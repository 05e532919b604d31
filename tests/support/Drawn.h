#pragma once

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/Node.h"
#include "native/headless/RecordingCanvas.h"
#include "support/Touches.h"

namespace ostrel::test {

// Whether the scene draws the text, and draws no picture over it afterwards: what a player can read.
inline bool ShowsOnTop(std::string_view text) {
  const std::vector<RecordingCanvas::Record> records = RecordingCanvas::Capture();
  const auto line = std::ranges::find_if(records, [text](const RecordingCanvas::Record& record) {
    return record.kind == RecordingCanvas::Kind::TEXT && record.content == text;
  });
  return line != records.end() &&
         std::none_of(line + 1, records.end(), [&](const RecordingCanvas::Record& after) {
           return after.kind == RecordingCanvas::Kind::IMAGE && after.bounds.intersectsRect(line->bounds);
         });
}

// Whether the scene draws a picture centred on the widget and no picture over it afterwards: a button a
// player can see, not one that a later panel hides.
inline bool DrawsOnTop(const Node& widget) {
  const Vec2 centre = ScreenCenterOf(widget);
  const std::vector<RecordingCanvas::Record> records = RecordingCanvas::Capture();
  const auto own = std::ranges::find_if(records, [centre](const RecordingCanvas::Record& record) {
    const Vec2 middle = record.bounds.center();
    return record.kind == RecordingCanvas::Kind::IMAGE && std::abs(middle.x - centre.x) < 1 &&
           std::abs(middle.y - centre.y) < 1;
  });
  return own != records.end() &&
         std::none_of(own + 1, records.end(), [&](const RecordingCanvas::Record& after) {
           return after.kind == RecordingCanvas::Kind::IMAGE && after.bounds.intersectsRect(own->bounds);
         });
}

}  // namespace ostrel::test
