#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/Color.h"
#include "engine/resources/SpriteFrame.h"

namespace ostrel {

class Canvas;
struct DrawState;

// A picture and the way it fills a box: the part that sprites and widgets have in common.
struct Image {
  // Takes an atlas frame or a file. A picture that is missing is logged and leaves the old one.
  bool load(const std::string& path, bool is_plist);

  Size size() const { return frame ? frame->rect.size() : Size{}; }
  std::string path() const { return frame ? frame->name : std::string(); }

  // Stretches the picture over `box` and draws the part of it that lies within `window`.
  void draw(Canvas& canvas, const DrawState& state, const Rect& box, Color3B color,
            const std::optional<Rect>& window = {}) const;
  // Draws the picture at its own size.
  void drawCentred(Canvas& canvas, const DrawState& state, Vec2 center, Color3B color) const {
    draw(canvas, state, {center - size().center(), size()}, color);
  }
  // Draws a fan cut out of the stretched picture; its points are shares of the box, from its bottom left.
  void drawFan(Canvas& canvas, const DrawState& state, Size box, Color3B color,
               std::span<const Vec2> fan) const;

  SpriteFramePtr frame;
  bool is_nine_slice = false;
  Rect caps;  // The part that stretches, from the top left; empty for the frame's own.
  bool flipped_x = false;
  bool flipped_y = false;

 private:
  void drawWhole(Canvas& canvas, const DrawState& state, const Rect& box, Color3B color) const;
};

}  // namespace ostrel
