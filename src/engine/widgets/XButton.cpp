/*
 * Chooses among three pictures by the enabled, pressed and toggle states, and makes up for a
 * missing one by growing or greying. Loading the normal picture also sets the size of a button
 * that is no nine-slice, and every change of size centres the title again.
 */
#include "engine/widgets/XButton.h"

#include "engine/render/Canvas.h"

namespace ostrel {

std::shared_ptr<XButton> XButton::create(const std::string& normal, const std::string& pressed,
                                         const std::string& disabled, bool is_plist) {
  auto button = std::make_shared<XButton>();
  // A failed load is accepted when no normal picture was asked for, which gives a button with just
  // a title.
  if (!button->loadTextures(normal, pressed, disabled, is_plist) && !normal.empty()) return nullptr;
  // Decided once, at creation: a pressed picture loaded later does not switch the growing off.
  button->setIsHittedScale(!button->pressed_.frame);
  return button;
}

std::shared_ptr<XButton> XButton::create9Sprite(const std::string& normal, const std::string& pressed,
                                                const std::string& disabled, bool is_plist,
                                                const Rect& caps) {
  auto button = create(normal, pressed, disabled, is_plist);
  if (!button) return nullptr;
  // The flag is set after create() has loaded the pictures, so the button starts at the size of
  // its normal picture. Later loads leave its size alone.
  for (Image* image : {&button->normal_, &button->pressed_, &button->disabled_}) {
    image->is_nine_slice = true;
    image->caps = caps;
  }
  return button;
}

XButton::XButton() {
  setAnchorPoint(ANCHOR_CENTER);
  setTouchEnabled(true);
  title_->setHorizontalAlignment(TextHAlignment::CENTER);
  addChild(title_);
}

bool XButton::loadTextureNormal(const std::string& path, bool is_plist) {
  if (!normal_.load(path, is_plist)) return false;
  if (!normal_.is_nine_slice) setContentSize(normal_.size());
  return true;
}

bool XButton::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                           bool is_plist) {
  // An empty path drops the earlier picture, so that getImage() falls back to the normal one and
  // does not show a stale state.
  if (pressed.empty()) pressed_.frame.reset();
  if (disabled.empty()) disabled_.frame.reset();
  // The results of these two are ignored, since both pictures are optional; the normal one alone
  // decides the answer.
  loadTexturePressed(pressed, is_plist);
  loadTextureDisabled(disabled, is_plist);
  return loadTextureNormal(normal, is_plist);
}

void XButton::setFlippedX(bool flipped) {
  normal_.flipped_x = pressed_.flipped_x = disabled_.flipped_x = flipped;
}

const Image& XButton::getImage() const {
  // Disabled comes before pressed: a disabled toggle that is pressed shows the disabled picture if
  // there is one, else the pressed one.
  if (!isEnabled() && disabled_.frame) return disabled_;
  return (isPressed() || is_toggle_pressed_) && pressed_.frame ? pressed_ : normal_;
}

void XButton::setContentSize(Size size) {
  Widget::setContentSize(size);
  title_->setPosition(size.center());
}

void XButton::visit(Canvas& canvas, const DrawState& parent) {
  DrawState state = parent;
  // Worked out on each visit, so loading a disabled picture ends the greying by itself. `|=` keeps
  // a grey that comes from the parent.
  state.grey |= !isEnabled() && !disabled_.frame;
  Widget::visit(canvas, state);
}

void XButton::onClick() {
  if (is_toggle_) is_toggle_pressed_ = !is_toggle_pressed_;
}

void XButton::draw(Canvas& canvas, const DrawState& state) {
  getImage().draw(canvas, state, {{}, getContentSize()}, getColor());
}

}  // namespace ostrel
