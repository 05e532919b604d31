/*
 * Builds an icon on one layout node: the picture is its first child, and the badge, texts, images
 * and effects are added to the same node when first asked for. The node takes the size of the
 * picture, and the other parts read that size when they are placed, so SetIconPath belongs before
 * them. A countdown runs in CountDownManager under a key of the icon's own and comes back through
 * callbacks guarded by `countdown_`, which write the time left into the bottom text.
 */
#include "client/gameui/widgets/BaseIcon.h"

#include <algorithm>

#include "client/gameui/richtext/HtmlTextUtil.h"
#include "client/gameui/widgets/LoopingEffect.h"
#include "client/manager/CountDownManager.h"

namespace ostrel {
namespace {

constexpr double DEFAULT_SIDE = 90;
constexpr int FRAME_ZORDER = -1;
constexpr int BADGE_ZORDER = 1;
constexpr int EFFECT_ZORDER = 100;

constexpr double BADGE_INSET = 15;
constexpr Size BADGE_TEXT_BOX{30, 18};
constexpr double BADGE_FONT_SIZE = 18;
constexpr int FIRST_WIDE_COUNT = 10;
constexpr int MAX_SHOWN_COUNT = 99;

constexpr double BOTTOM_TEXT_Y = -10;
constexpr double BOTTOM_FONT_SIZE = 22;
constexpr double BOTTOM_IMAGE_Y = 13;
constexpr int HIGHLIGHT_EFFECT_ID = 3115;

}  // namespace

BaseIcon::BaseIcon() : view_(XUI::CreateLayout(0, 0, DEFAULT_SIDE, DEFAULT_SIDE)), icon_(XImage::create()) {
  icon_->setTouchEnabled(true);
  view_->addChild(icon_);
}

// One of the two nodes takes touches, never both. The choice is stored because SetOpacity applies
// it again.
void BaseIcon::SetViewTouchEnabled(bool enabled) {
  view_touch_enabled_ = enabled;
  view_->setTouchEnabled(enabled);
  icon_->setTouchEnabled(!enabled);
}

void BaseIcon::SetOpacity(int opacity) {
  view_->setOpacity(opacity);
  if (opacity != 0) return SetViewTouchEnabled(view_touch_enabled_);
  // Set on the nodes directly, not through SetViewTouchEnabled, so that `view_touch_enabled_`
  // still holds the choice to restore at the next opacity above 0.
  view_->setTouchEnabled(false);
  icon_->setTouchEnabled(false);
}

void BaseIcon::SetIconPath(const std::string& path) {
  // A picture that fails to load leaves the size and the position as they were.
  if (!icon_->loadTexture(path)) return;
  view_->setContentSize(icon_->getContentSize());
  icon_->setPosition(GetContentSize().center());
}

void BaseIcon::MakeGrey(bool is_grey) {
  icon_->setGrey(is_grey);
  if (bottom_img_) bottom_img_->setGrey(is_grey);
}

void BaseIcon::SetRemindNum(int num) {
  remind_num_ = num;
  if (!remind_bg_sprite_) {
    // The centre of the badge: on a view of 90 by 90 it is at (75, 75).
    const Vec2 corner{GetContentSize().width - BADGE_INSET, GetContentSize().height - BADGE_INSET};
    remind_bg_sprite_ = XImage::create();
    remind_bg_sprite_->setPosition(corner);
    view_->addChild(remind_bg_sprite_, BADGE_ZORDER, BADGE_ZORDER);
    remind_txt_ = XUI::CreateText(corner.x, corner.y, BADGE_TEXT_BOX.width, BADGE_TEXT_BOX.height, {},
                                  {.font_size = BADGE_FONT_SIZE});
    view_->addChild(remind_txt_, BADGE_ZORDER, BADGE_ZORDER);
  }
  // The second background starts at two digits: 9 uses "remind_1", 10 uses "remind_2". The text
  // stops at 99, so 150 reads "99" while GetRemindNum still returns 150. Zero or less hides both
  // nodes but keeps them for the next count.
  remind_bg_sprite_->loadTexture(ResPath::GetCommon(num < FIRST_WIDE_COUNT ? "remind_1" : "remind_2"));
  remind_txt_->setString(std::to_string(std::min(num, MAX_SHOWN_COUNT)));
  remind_bg_sprite_->setVisible(num > 0);
  remind_txt_->setVisible(num > 0);
}

void BaseIcon::SetEndTime(double end_time, std::function<void(int)> on_update,
                          std::function<void()> on_complete) {
  // The key is made once and then kept, so a later call addresses the same countdown. The counter
  // is shared by all icons, which keeps their keys apart.
  if (countdown_key_.empty()) countdown_key_ = "icon_countdown" + std::to_string(++CountDownNum);
  // Cuts off the callbacks of the countdown before, so that they can't run beside the new ones.
  countdown_.Revoke();
  auto tick = countdown_.Guard([this, on_update = std::move(on_update)](double, double) {
    SetBottomContent(CountDownManager::Instance->GetRemainSecond2MS(countdown_key_));
    if (on_update) on_update(CountDownManager::Instance->GetRemainTime(countdown_key_));
  });
  auto complete = countdown_.Guard([this, on_complete = std::move(on_complete)] {
    RemoveCountDown();
    if (on_complete) on_complete();
  });
  CountDownManager::Instance->AddCountDown(countdown_key_, tick, std::move(complete), end_time);
  // Shows the time without waiting for the first tick. It comes after AddCountDown because the
  // callback reads the time left by key; its two arguments are ignored.
  tick(0, 0);
}

void BaseIcon::RemoveCountDown() {
  countdown_.Revoke();
  // The destructor comes through here too, possibly when the manager no longer exists.
  if (CountDownManager::Instance != nullptr) CountDownManager::Instance->RemoveCountDown(countdown_key_);
}

void BaseIcon::SetBottomContent(std::string_view content) {
  if (!bottom_rtxt_) {
    bottom_rtxt_ = XUI::CreateRichText(GetContentSize().width / 2, BOTTOM_TEXT_Y, 0, 0, true);
    view_->addChild(bottom_rtxt_);
  }
  HtmlTextUtil::SetString(*bottom_rtxt_,
                          HtmlTextUtil::WrapInFontTag(content, COLOR3B::WHITE, BOTTOM_FONT_SIZE));
}

void BaseIcon::SetBottomImg(const std::string& path) {
  if (path.empty()) return;
  if (!bottom_img_) view_->addChild(bottom_img_ = XImage::create());
  bottom_img_->loadTexture(path);
  bottom_img_->setPosition(GetContentSize().width / 2, BOTTOM_IMAGE_Y);
}

void BaseIcon::SetBottomImgFrame(const std::string& path) {
  if (path.empty()) return;
  if (!bottom_img_frame_) {
    bottom_img_frame_ = XImage::create();
    bottom_img_frame_->setPosition(GetContentSize().center());
    view_->addChild(bottom_img_frame_, FRAME_ZORDER, FRAME_ZORDER);
  }
  bottom_img_frame_->loadTexture(path);
}

void BaseIcon::PlayIconEffect(int effect_id, std::optional<Vec2> anim_pos, int loop) {
  PlayEffect(icon_effect_, effect_id, anim_pos, loop);
}

void BaseIcon::RemoveIconEffect() {
  if (icon_effect_) icon_effect_->setStop();
}

void BaseIcon::SetPEVisible(bool visible, std::optional<Vec2> anim_pos, int loop) {
  if (visible) {
    PlayEffect(icon_effect2_, HIGHLIGHT_EFFECT_ID, anim_pos, loop);
  } else if (icon_effect2_) {
    icon_effect2_->setStop();
  }
}

// `effect` refers to the member that holds the sprite, so the sprite made here is kept and used
// again by the next call. The position is set each time: a call without `anim_pos` brings the
// effect back to the centre.
void BaseIcon::PlayEffect(std::shared_ptr<AnimateSprite>& effect, int effect_id, std::optional<Vec2> anim_pos,
                          int loop) {
  if (!effect) view_->addChild(effect = AnimateSprite::create(), EFFECT_ZORDER);
  effect->setPosition(anim_pos.value_or(GetContentSize().center()));
  PlayLoopingEffect(*effect, ResPath::GetEffectAnimPath(effect_id), loop);
}

}  // namespace ostrel
