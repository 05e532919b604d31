#pragma once

// The digit keypad as a player reads it: the number its count box draws on top.

#include <string>

#include "support/Drawn.h"
#include "support/Touches.h"

namespace ostrel::test {

// The number the shown keypad draws in its count box, on top of all drawn after it; "" while no keypad
// shows. Only a line reading the whole number counts: a window beneath may draw digits within the box.
inline std::string KeypadReads() {
  const NodePtr shown = FindByName("lbl_pop_num");
  if (shown == nullptr) return "";
  const std::string number = TextOf(*shown);
  const Rect box = ScreenBox(*shown);
  const drawn::Records records = RecordingCanvas::Capture();
  for (auto line = records.begin(); line != records.end(); ++line) {
    if (line->kind == RecordingCanvas::Kind::TEXT && line->content == number &&
        box.containsPoint(line->bounds.center()) && !drawn::IsCoveredLater(records, line, drawn::Overlap))
      return number;
  }
  return "";
}

}  // namespace ostrel::test
