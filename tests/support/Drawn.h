#pragma once

#include <algorithm>
#include <string_view>

#include "native/headless/RecordingCanvas.h"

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

}  // namespace ostrel::test
