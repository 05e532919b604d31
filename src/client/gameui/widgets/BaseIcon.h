#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/gameui/AnyValue.h"
#include "client/gameui/XUI.h"

namespace ostrel {

class AnimateSprite;

// A function icon: a picture with a count badge, a text or a countdown under it, and effects over it. Each
// part is made when it is first used, and placed by the size that the icon has then.
class BaseIcon {
 public:
  BaseIcon();
  BaseIcon(const BaseIcon&) = delete;
  BaseIcon& operator=(const BaseIcon&) = delete;
  ~BaseIcon() { RemoveCountDown(); }

  const std::shared_ptr<XLayout>& GetView() const { return view_; }
  const std::shared_ptr<XImage>& GetUiImage() const { return icon_; }
  // Whether the whole view takes touches, or the picture alone.
  void SetViewTouchEnabled(bool enabled);

  void SetPosition(double x, double y) { view_->setPosition(x, y); }
  void SetPositionX(double x) { view_->setPositionX(x); }
  void SetPositionY(double y) { view_->setPositionY(y); }
  void SetScale(double scale) { view_->setScale(scale); }
  void SetVisible(bool visible) { view_->setVisible(visible); }
  bool IsVisible() const { return view_->isVisible(); }
  void SetOpacity(int opacity);  // At 0 the icon takes no touches.
  int GetOpacity() const { return view_->getOpacity(); }
  Size GetContentSize() const { return view_->getContentSize(); }

  // Kept for the owner.
  void SetData(AnyValue data) { data_ = std::move(data); }
  const AnyValue& GetData() const { return data_; }
  void SetIconName(std::string_view name) { icon_name_ = name; }
  const std::string& GetIconName() const { return icon_name_; }

  void SetIconPath(const std::string& path);  // The icon takes the picture's size.
  void MakeGrey(bool is_grey);                // The picture and the image under it.
  void SetRemindNum(int num);
  int GetRemindNum() const { return remind_num_; }

  // Shows the minutes and seconds left until a server time. `on_update` gets the whole seconds left, at once
  // and every second. A later call replaces the countdown.
  void SetEndTime(double end_time, std::function<void(int seconds)> on_update = {},
                  std::function<void()> on_complete = {});
  void RemoveCountDown();

  void SetBottomContent(std::string_view content);  // In font-tag markup.
  // An empty path changes nothing.
  void SetBottomImg(const std::string& path);
  void SetBottomImgFrame(const std::string& path);

  // Effects play at the centre unless they are given a place.
  void PlayIconEffect(int effect_id, std::optional<Vec2> anim_pos = {}, int loop = COMMON_CONSTS::MAX_LOOPS);
  void RemoveIconEffect();
  // A second effect, the standard highlight.
  void SetPEVisible(bool visible, std::optional<Vec2> anim_pos = {}, int loop = COMMON_CONSTS::MAX_LOOPS);

 private:
  void PlayEffect(std::shared_ptr<AnimateSprite>& effect, int effect_id, std::optional<Vec2> anim_pos,
                  int loop);

  static inline int CountDownNum = 0;  // Numbers the countdowns of all icons.

  std::shared_ptr<XLayout> view_;
  std::shared_ptr<XImage> icon_;
  std::shared_ptr<XImage> remind_bg_sprite_;
  std::shared_ptr<XText> remind_txt_;
  std::shared_ptr<XRichText> bottom_rtxt_;
  std::shared_ptr<XImage> bottom_img_;
  std::shared_ptr<XImage> bottom_img_frame_;
  std::shared_ptr<AnimateSprite> icon_effect_;
  std::shared_ptr<AnimateSprite> icon_effect2_;
  std::string icon_name_;
  std::string countdown_key_;
  AnyValue data_;
  bool view_touch_enabled_ = true;
  int remind_num_ = 0;
  Lifetime countdown_;
};

}  // namespace ostrel
