/*
 * Breaks a text into measured lines and draws them from that stored result. Changes of text, font,
 * size or box go through layOut, which refills lines_ and text_size_; draw reads alignment, colour
 * and effects afresh, so changing those needs no new layout.
 */
#include "engine/widgets/XText.h"

#include <algorithm>
#include <cmath>

#include "engine/text/TextLayout.h"
#include "engine/text/TextMetrics.h"

namespace ostrel {
namespace {

constexpr Color3B GREYED_OUT_COLOR{166, 166, 166};

}  // namespace

std::shared_ptr<XText> XText::create(std::string text, std::string font, double font_size, Size box,
                                     TextHAlignment horizontal, TextVAlignment vertical) {
  auto label = std::make_shared<XText>();
  // Sets the fields directly, so that the text is laid out just once, by setString.
  label->style_ = {std::move(font), font_size};
  label->box_ = box;
  label->horizontal_ = horizontal;
  label->vertical_ = vertical;
  label->setString(std::move(text));
  return label;
}

void XText::setString(std::string text) {
  text_ = std::move(text);
  layOut();
}

void XText::setFontName(std::string font) {
  style_.font = std::move(font);
  layOut();
}

void XText::setFontSize(double font_size) {
  style_.font_size = font_size;
  layOut();
}

void XText::setContentSize(Size box) {
  box_ = box;
  layOut();
}

void XText::disableEffect() {
  style_.outline.reset();
  style_.shadow.reset();
  style_.glow.reset();
}

void XText::setGreyedOut(bool greyed) {
  if (greyed) {
    // Only the first look is kept: greying twice would otherwise save the grey as the look to
    // restore.
    if (!look_before_grey_) look_before_grey_ = std::make_unique<Look>(getColor(), style_);
    setColor(GREYED_OUT_COLOR);
    disableEffect();
  } else if (look_before_grey_) {
    setColor(look_before_grey_->color);
    // Takes back the effects alone, so a font or size set while grey stays and the lines still fit
    // it.
    style_.outline = look_before_grey_->style.outline;
    style_.shadow = look_before_grey_->style.shadow;
    style_.glow = look_before_grey_->style.glow;
  }
}

void XText::draw(Canvas& canvas, const DrawState& state) {
  const Size size = getContentSize();
  const double line_height = TextMetrics::Current().LineHeight(style_);
  double y = size.height - (size.height - text_size_.height) * LeadingShare(vertical_);
  for (const Line& line : lines_) {
    y -= line_height;
    const double x = (size.width - line.width) * LeadingShare(horizontal_);
    DrawTextLine(canvas, state, line.text, style_, {x, y, line.width, line_height}, getColor());
  }
}

void XText::layOut() {
  lines_.clear();
  text_size_ = {};
  const double line_height = TextMetrics::Current().LineHeight(style_);
  for (std::string_view rest = text_; !rest.empty();) {
    const TextLine line = TakeLine(rest, style_, box_.width > 0 ? box_.width : HUGE_VAL, true);
    lines_.push_back({std::string(line.text), line.width});
    text_size_ = {std::max(text_size_.width, line.width), text_size_.height + line_height};
  }
  // Names the base class because XText's own setContentSize calls layOut and would recurse without
  // end. box_ keeps the zeros that were asked for, so a later text can resize those sides again.
  Widget::setContentSize(
      {box_.width > 0 ? box_.width : text_size_.width, box_.height > 0 ? box_.height : text_size_.height});
}

}  // namespace ostrel
