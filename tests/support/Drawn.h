#pragma once

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"
#include "native/headless/RecordingCanvas.h"
#include "support/Placement.h"
#include "support/Touches.h"

namespace ostrel::test {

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

// Whether a player sees a drawn thing: none of the pictures drawn after it lies over it. The checks below
// differ only in how they find the thing in the draw list and in what counts as lying over it.

namespace drawn {

using Records = std::vector<RecordingCanvas::Record>;

constexpr double SLACK = 1;  // Points of rounding between a node's box and what the canvas notes.

// Boxes that share more than a sliver.
inline bool Overlap(const Rect& a, const Rect& b) {
  return std::min(a.maxX(), b.maxX()) - std::max(a.x, b.x) > SLACK &&
         std::min(a.maxY(), b.maxY()) - std::max(a.y, b.y) > SLACK;
}

// Boxes that share any point.
inline bool Touch(const Rect& a, const Rect& b) {
  return a.intersectsRect(b);
}

inline bool Same(const Rect& a, const Rect& b) {
  return std::abs(a.x - b.x) <= SLACK && std::abs(a.y - b.y) <= SLACK &&
         std::abs(a.width - b.width) <= SLACK && std::abs(a.height - b.height) <= SLACK;
}

// Whether a picture drawn after `shown` lies over it by `lies_over` (the later picture's box, the shown
// record's box).
template <class LiesOver>
bool IsCoveredLater(const Records& records, Records::const_iterator shown, LiesOver lies_over) {
  return std::any_of(std::next(shown), records.end(), [&](const RecordingCanvas::Record& after) {
    return after.kind == RecordingCanvas::Kind::IMAGE && lies_over(after.bounds, shown->bounds);
  });
}

// Whether the first record that `is_it` finds is drawn, and no later picture lies over it by `lies_over`.
template <class IsIt, class LiesOver>
bool FirstShowsOnTop(IsIt is_it, LiesOver lies_over) {
  const Records records = RecordingCanvas::Capture();
  const auto shown = std::ranges::find_if(records, is_it);
  return shown != records.end() && !IsCoveredLater(records, shown, lies_over);
}

// The texts that a node and its shown subtree hold: what its own lines may draw.
inline void OwnTexts(const Node& node, std::vector<std::string>& texts) {
  if (!node.isVisible()) return;
  if (const auto* text = dynamic_cast<const XText*>(&node)) {
    texts.push_back(text->getString());
  } else if (const auto* rich = dynamic_cast<const XRichText*>(&node)) {
    texts.push_back(rich->getString());
  }
  for (const NodePtr& child : node.getChildren()) OwnTexts(*child, texts);
}

// Whether a drawn line is a piece of one of the texts: the whole, a wrapped line or a head cut short with an
// ellipsis.
inline bool IsLineOf(std::string_view line, const std::vector<std::string>& texts) {
  constexpr std::string_view ELLIPSIS = "…";
  if (line.ends_with(ELLIPSIS) && line.size() > ELLIPSIS.size()) line.remove_suffix(ELLIPSIS.size());
  return std::ranges::any_of(
      texts, [line](const std::string& text) { return text.find(line) != std::string::npos; });
}

}  // namespace drawn

// Whether the scene draws the text, and draws no picture over it afterwards: what a player can read.
inline bool ShowsOnTop(std::string_view text) {
  return drawn::FirstShowsOnTop(
      [text](const RecordingCanvas::Record& record) {
        return record.kind == RecordingCanvas::Kind::TEXT && record.content == text;
      },
      drawn::Touch);
}

// Whether the scene draws a picture centred on the widget and no picture over it afterwards: a button a
// player can see, not one that a later panel hides.
inline bool DrawsOnTop(const Node& widget) {
  const Vec2 centre = ScreenCenterOf(widget);
  return drawn::FirstShowsOnTop(
      [centre](const RecordingCanvas::Record& record) {
        const Vec2 middle = record.bounds.center();
        return record.kind == RecordingCanvas::Kind::IMAGE && std::abs(middle.x - centre.x) < 1 &&
               std::abs(middle.y - centre.y) < 1;
      },
      drawn::Touch);
}

// Whether `picture` (an image node) is drawn whole where it stands, and no picture drawn after it from
// outside `owner`'s box (the cell or row it belongs to, whose own frame and marks may lie over it) covers any
// of it.
inline bool PictureShowsOnTop(const Node& picture, const Node& owner) {
  if (!picture.isVisible() || picture.getContentSize().width <= 0) return false;
  const Rect place = ScreenBox(picture);
  const Rect own = ScreenBox(owner);
  return drawn::FirstShowsOnTop(
      [&place](const RecordingCanvas::Record& record) {
        return record.kind == RecordingCanvas::Kind::IMAGE && drawn::Same(record.bounds, place);
      },
      [&own](const Rect& later, const Rect& shown) {
        return drawn::Overlap(later, shown) && !BoxLiesWithin(later, own);
      });
}

// Whether every line a label (a text or a rich text) draws lies in its box, at least one does, and no picture
// drawn after it covers any: what a player can read of a row's name, count or button title. Only the lines of
// the label's own texts count, and with `text` only those that hold it: a window beneath, or the world under
// the window (an NPC's name board), may draw lines of its own within the label's box.
inline bool LabelShowsOnTop(const Node& label, std::string_view text = {}) {
  if (!label.isVisible()) return false;
  const Rect box = ScreenBox(label);
  std::vector<std::string> own;
  drawn::OwnTexts(label, own);
  const drawn::Records records = RecordingCanvas::Capture();
  bool any = false;
  for (auto line = records.begin(); line != records.end(); ++line) {
    if (line->kind != RecordingCanvas::Kind::TEXT || line->content.empty() ||
        !box.containsPoint(line->bounds.center()) || (!own.empty() && !drawn::IsLineOf(line->content, own)) ||
        (!text.empty() && line->content.find(text) == std::string::npos))
      continue;
    any = true;
    if (drawn::IsCoveredLater(records, line, drawn::Overlap)) return false;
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
