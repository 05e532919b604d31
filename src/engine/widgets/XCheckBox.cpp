/*
 * Draws a box and, while selected, a mark over it, each chosen by the enabled state and the box
 * also by the press. Creation fills the gaps among the pictures with copies, so drawing needs no
 * fallback of its own.
 */
#include "engine/widgets/XCheckBox.h"

namespace ostrel {

std::shared_ptr<XCheckBox> XCheckBox::create(const std::string& box, const std::string& box_pressed,
                                             const std::string& box_disabled, const std::string& mark,
                                             const std::string& mark_disabled, bool is_plist) {
  auto check = std::make_shared<XCheckBox>();
  if (!check->box_.load(box, is_plist)) return nullptr;
  // The mark has to be loaded before its disabled variant, which copies it when it has no picture
  // of its own.
  check->mark_.load(mark, is_plist);
  if (!check->box_pressed_.load(box_pressed, is_plist)) check->box_pressed_ = check->box_;
  if (!check->box_disabled_.load(box_disabled, is_plist)) check->box_disabled_ = check->box_;
  if (!check->mark_disabled_.load(mark_disabled, is_plist)) check->mark_disabled_ = check->mark_;
  check->setContentSize(check->box_.size());
  check->setAnchorPoint(ANCHOR_CENTER);
  check->setTouchEnabled(true);
  return check;
}

void XCheckBox::draw(Canvas& canvas, const DrawState& state) {
  // Disabled wins over pressed.
  const Image& box = !isEnabled() ? box_disabled_ : isPressed() ? box_pressed_ : box_;
  box.draw(canvas, state, {{}, getContentSize()}, getColor());
  const Image& mark = isEnabled() ? mark_ : mark_disabled_;
  if (is_selected_) mark.drawCentred(canvas, state, getContentSize().center(), getColor());
}

}  // namespace ostrel
