#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/widgets/XButton.h"

namespace ostrel {

// The picture and the place of a tab's badge; by default the red dot in the top left corner.
struct RemindLook {
  std::string path = {};
  std::optional<double> x = {};
  std::optional<double> y = {};
};

// One tab of a strip: a toggle, anchored at its bottom-left corner, that can carry a badge and be blocked.
class TabbarBtn : public XButton {
 public:
  // A missing picture is logged and leaves the tab without it.
  TabbarBtn(const std::string& normal, const std::string& select);

  XText& GetText() const { return *getTitleLabel(); }

  // Both show or hide the one badge; the call that makes it fixes its look.
  void SetRemindNum(int num);  // A dot in the top right corner unless `num` is 0.
  void SetRemind(bool vis, const RemindLook& look = {});
  bool HasRemind() const { return remind_bg_sprite_ && remind_bg_sprite_->isVisible(); }

  // A touch on a blocked tab runs `callback` and selects nothing. An empty callback keeps the one before.
  void SetModalEnabled(bool value, std::function<void()> callback = {});

  void setContentSize(Size size) override;

 private:
  void MakeBadge(const std::string& path, double x, double y);

  WidgetPtr modal_ = Widget::create();
  NodePtr remind_bg_sprite_;
};

}  // namespace ostrel
