#pragma once

#include "engine/text/TextStyle.h"
#include "engine/widgets/Widget.h"

namespace ostrel {

// A text in one style and in the node's colour, anchored at its centre. It wraps at the width of its box; a
// side of the box that is 0 follows the text.
class XText : public Widget {
 public:
  static std::shared_ptr<XText> create(std::string text = {}, std::string font = {},
                                       double font_size = TextStyle::DEFAULT_FONT_SIZE, Size box = {},
                                       TextHAlignment horizontal = TextHAlignment::LEFT,
                                       TextVAlignment vertical = TextVAlignment::TOP);

  XText() { setAnchorPoint(ANCHOR_CENTER); }

  void setString(std::string text);
  const std::string& getString() const { return text_; }
  void setFontName(std::string font);
  void setFontSize(double font_size);
  double getFontSize() const { return style_.font_size; }
  const TextStyle& getStyle() const { return style_; }

  void setContentSize(Size box) override;
  Size getBoxSize() const { return box_; }
  Size getTextSize() const { return text_size_; }  // Of the lines as they are laid out.
  void setHorizontalAlignment(TextHAlignment alignment) { horizontal_ = alignment; }
  void setVerticalAlignment(TextVAlignment alignment) { vertical_ = alignment; }
  TextHAlignment getHorizontalAlignment() const { return horizontal_; }
  TextVAlignment getVerticalAlignment() const { return vertical_; }

  void enableOutline(Color4B color = TextOutline{}.color, int size = 1) { style_.outline = {color, size}; }
  void enableShadow(Color4B color = TextShadow{}.color, Vec2 offset = TextShadow{}.offset) {
    style_.shadow = {color, offset};
  }
  void enableGlow(Color4B color) { style_.glow = color; }
  void disableEffect();  // The outline, the shadow and the glow.
  void setUnderLine(bool underline) { style_.underline = underline; }
  bool isUnderLine() const { return style_.underline; }

  // Turns the text grey and its effects off, or gives it back those that it had when it was first greyed.
  void setGreyedOut(bool greyed);

 protected:
  void draw(Canvas& canvas, const DrawState& state) override;

 private:
  struct Line {
    std::string text;
    double width;
  };
  struct Look {
    Color3B color;
    TextStyle style;
  };

  void layOut();

  std::string text_;
  TextStyle style_;
  Size box_;
  TextHAlignment horizontal_ = TextHAlignment::LEFT;
  TextVAlignment vertical_ = TextVAlignment::TOP;
  std::vector<Line> lines_;
  Size text_size_;
  std::unique_ptr<Look> look_before_grey_;
};

// The text that another widget carries, such as a button's title.
class Label : public XText {};

}  // namespace ostrel
