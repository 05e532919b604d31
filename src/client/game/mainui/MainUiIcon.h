#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "client/game/mainui/MainuiMultiLayout.h"
#include "engine/Color.h"

namespace ostrel {

class AnimateSprite;
class XImage;
class XText;

// A picture of the main screen on its own layered group, which can carry a record, take clicks and show a
// red dot, a number badge, a time text and one effect. Its parts are made on first use.
class MainUiIcon {
 public:
  using BadgeValue = std::variant<int, std::string>;
  static constexpr int DEFAULT_EFFECT_Z = 0;

  explicit MainUiIcon(double width = 90, double height = 90) : size_{width, height} {}
  MainUiIcon(const MainUiIcon&) = delete;
  MainUiIcon& operator=(const MainUiIcon&) = delete;
  ~MainUiIcon();

  // Makes the icon's group under the parent's three layers.
  void Create(MainuiMultiLayout& parent);
  MainuiMultiLayout* GetView() const { return view_.get(); }

  void SetData(AnyValue data);
  AnyValue GetData() const;
  void SetIconName(std::string name) { icon_name_ = std::move(name); }
  const std::string& GetIconName() const { return icon_name_; }

  // An empty path keeps the current picture.
  void SetIconPath(const std::string& path);
  XImage* GetIconImage() const { return icon_image_.get(); }

  // Above 0 the red dot shows; otherwise it is removed.
  void SetRemindNum(int count);
  int GetRemindNum() const { return remind_num_; }
  bool HasRedDot() const { return red_dot_ != nullptr; }

  // A number shows only above the threshold (1 by default), and over 99 as "99"; a text always shows.
  // Positions given once stay for later calls.
  void SetRemindNumTxt(const BadgeValue& value, std::optional<Vec2> position = {},
                       std::optional<int> hide_threshold = {});
  XText* GetBadgeText() const { return badge_text_.get(); }
  bool IsBadgeVisible() const;

  // Green unless a colour is given.
  void SetTimeTxt(const std::string& value, std::optional<Vec2> position = {},
                  std::optional<Color3B> color = {});
  XText* GetTimeText() const { return time_text_.get(); }

  void AddClickEventListener(std::function<void()> callback);

  // The sprite's z-order is fixed when it is first made; without a loop count the effect plays without end.
  void PlayIconEffect(int effect_id, std::optional<Vec2> position = {}, std::optional<int> loops = {},
                      std::optional<int> zorder = {}, std::optional<double> scale = {});
  void RemoveIconEffect();
  AnimateSprite* GetEffect() const { return effect_.get(); }
  int GetEffectId() const { return effect_id_; }

  // The position is the icon's centre in its parent group.
  void SetPosition(Vec2 position);
  Vec2 GetPosition() const;
  Size GetContentSize() const { return size_; }
  void SetContentSize(Size size);
  void SetScale(double scale);
  bool IsVisible() const;
  void SetVisible(bool visible);
  int GetOpacity() const;
  void SetOpacity(int opacity);

 private:
  Vec2 Centre() const { return {size_.width / 2, size_.height / 2}; }
  Vec2 UpperRight() const { return {size_.width - 10, size_.height - 10}; }

  Size size_;
  std::shared_ptr<MainuiMultiLayout> view_;
  std::string icon_name_;
  AnyValue pending_data_;  // Kept until the group exists.
  std::shared_ptr<XImage> icon_image_;
  std::shared_ptr<AnimateSprite> red_dot_;
  int remind_num_ = 0;
  std::shared_ptr<XImage> badge_bg_;
  std::shared_ptr<XText> badge_text_;
  BadgeValue badge_value_ = 0;
  std::shared_ptr<XText> time_text_;
  std::string time_value_;
  std::shared_ptr<AnimateSprite> effect_;
  int effect_id_ = 0;
};

}  // namespace ostrel
