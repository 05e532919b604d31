#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// What the scene draws of `node` and its subtree alone, back to front, as it lies in the scene: the other
// branches are hidden while it is recorded.
std::vector<RecordingCanvas::Record> CaptureOf(Node& node);

// Reads a recorded draw list as a player's eye would: a picture hides what lies under it only where its
// pixels are opaque, so a frame, a ring or a see-through veil over a cell hides nothing.
class DrawnLook {
 public:
  DrawnLook();
  ~DrawnLook();

  // What a later picture hides, one fault a line: a text, or a picture of an icon's, a cell's or a digit's
  // size, of which more than half lies under opaque pixels drawn after it.
  std::vector<std::string> FindCovered(const std::vector<RecordingCanvas::Record>& records);

  // Whether a record puts something on the screen that a player reads: a text that is not blank, or a
  // picture of an icon's, a cell's or a digit's size that is opaque at its middle.
  bool IsContent(const RecordingCanvas::Record& record);

  // Whether an image record draws the whole of its picture rather than a piece of a nine-slice.
  bool DrawsWholePicture(const RecordingCanvas::Record& record);

  // How opaque an image record is at a point of the screen, 0 to 1; 0 outside it.
  double OpacityAt(const RecordingCanvas::Record& image, Vec2 point);

 private:
  struct Textures;
  std::unique_ptr<Textures> textures_;
};

// The name of the atlas frame a picture record draws (as "res/xui/mainui/num_1.png"), or else the image's
// own path.
std::string PictureName(const RecordingCanvas::Record& record);
// A record as a fault reads it: the text in quotes, or the picture's path, and where it lies.
std::string Describe(const RecordingCanvas::Record& record);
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
