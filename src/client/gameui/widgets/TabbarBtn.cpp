/*
 * A button with two optional layers above it: a badge, made on first need and afterwards only
 * shown or hidden, and a touch widget that covers the whole tab and takes touches while blocking
 * is on.
 */
#include "client/gameui/widgets/TabbarBtn.h"

#include <utility>

#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"

namespace ostrel {
namespace {

constexpr int BADGE_ZORDER = 1;
constexpr int MODAL_ZORDER = 2;
constexpr double BADGE_FROM_LEFT = 7;
constexpr double BADGE_FROM_RIGHT = 9;
constexpr double BADGE_FROM_TOP = 11;

}  // namespace

TabbarBtn::TabbarBtn(const std::string& normal, const std::string& select) {
  setAnchorPoint({});
  loadTextures(normal, select);
  setTitleColor(COLOR3B::OLIVE);
  // It lies above the badge, so the badge does not stand over it.
  addChild(modal_, MODAL_ZORDER);
}

void TabbarBtn::SetRemindNum(int num) {
  const Size size = getContentSize();
  // The badge is made even for 0 and hidden at once. On a tab of 100 by 50 it sits at (91, 39).
  if (!remind_bg_sprite_) MakeBadge({}, size.width - BADGE_FROM_RIGHT, size.height - BADGE_FROM_TOP);
  if (remind_bg_sprite_) remind_bg_sprite_->setVisible(num != 0);
}

void TabbarBtn::SetRemind(bool vis, const RemindLook& look) {
  if (remind_bg_sprite_) {
    remind_bg_sprite_->setVisible(vis);
  } else if (vis) {
    // A look given once the badge exists has no effect.
    MakeBadge(look.path, look.x.value_or(BADGE_FROM_LEFT),
              look.y.value_or(getContentSize().height - BADGE_FROM_TOP));
  }
}

void TabbarBtn::SetModalEnabled(bool value, std::function<void()> callback) {
  modal_->setTouchEnabled(value);
  if (callback) modal_->addClickEventListener(std::move(callback));
}

void TabbarBtn::setContentSize(Size size) {
  XButton::setContentSize(size);
  // The cover must follow every resize, or part of the tab would stay open to touches while
  // blocked.
  modal_->setContentSize(size);
}

void TabbarBtn::MakeBadge(const std::string& path, double x, double y) {
  remind_bg_sprite_ = XUI::CreateImageView(x, y, path.empty() ? ResPath::GetMainui("remind_flag") : path);
  if (remind_bg_sprite_) addChild(remind_bg_sprite_, BADGE_ZORDER);
}

}  // namespace ostrel
