#pragma once

#include "engine/render/Image.h"
#include "engine/widgets/XText.h"

namespace ostrel {

// A button with a title, anchored at its centre. Without a pressed picture it grows while pressed; without a
// disabled one it is drawn grey while disabled.
class XButton : public Widget {
 public:
  // An empty path means no such picture. Null, with a logged error, when the normal picture is missing.
  static std::shared_ptr<XButton> create(const std::string& normal, const std::string& pressed = {},
                                         const std::string& disabled = {}, bool is_plist = true);
  static std::shared_ptr<XButton> create9Sprite(const std::string& normal, const std::string& pressed = {},
                                                const std::string& disabled = {}, bool is_plist = true,
                                                const Rect& caps = {});

  XButton();

  // A button that is no nine-slice takes the size of its normal picture.
  bool loadTextureNormal(const std::string& path, bool is_plist = true);
  bool loadTexturePressed(const std::string& path, bool is_plist = true) {
    return pressed_.load(path, is_plist);
  }
  bool loadTextureDisabled(const std::string& path, bool is_plist = true) {
    return disabled_.load(path, is_plist);
  }
  bool loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled = {},
                    bool is_plist = true);
  void setFlippedX(bool flipped);
  const Image& getImage() const;  // The picture that shows now.

  // A click on a toggle flips its pressed state, before the click listener is called.
  void setToggle(bool is_toggle) { is_toggle_ = is_toggle; }
  bool isToggle() const { return is_toggle_; }
  void setTogglePressed(bool pressed) { is_toggle_pressed_ = pressed; }
  bool isTogglePressed() const { return is_toggle_pressed_; }

  XText* getTitleLabel() const { return title_.get(); }
  void setTitleText(std::string text) { title_->setString(std::move(text)); }
  const std::string& getTitleText() const { return title_->getString(); }
  void setTitleFontName(std::string font) { title_->setFontName(std::move(font)); }
  void setTitleFontSize(double font_size) { title_->setFontSize(font_size); }
  void setTitleColor(Color3B color) { title_->setColor(color); }
  Color3B getTitleColor() const { return title_->getColor(); }

  void setContentSize(Size size) override;
  void visit(Canvas& canvas, const DrawState& parent) override;

 protected:
  void onClick() override;
  void draw(Canvas& canvas, const DrawState& state) override;

 private:
  Image normal_;
  Image pressed_;
  Image disabled_;
  std::shared_ptr<Label> title_ = std::make_shared<Label>();
  bool is_toggle_ = false;
  bool is_toggle_pressed_ = false;
};

}  // namespace ostrel
