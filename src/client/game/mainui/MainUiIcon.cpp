/*
 * Wraps one main-screen icon: a layered view that holds a picture, a red dot, a number badge, a
 * time text and an effect, each made when first needed. Pictures go into the texture layer and
 * texts into the text layer. Create has to come before most calls. Without a view, only the data,
 * the size and the last remind, badge and time values are stored; a position, scale, visibility,
 * opacity or click listener is dropped.
 */
#include "client/game/mainui/MainUiIcon.h"

#include <string>

#include "client/game/common/Colors.h"
#include "client/game/common/CommonConsts.h"
#include "client/game/common/CommonFunc.h"
#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int BADGE_Z = 300;
constexpr int BADGE_MAX = 99;
constexpr int RED_DOT_Z = 10;
constexpr double EFFECT_FRAME_SECONDS = 0.17;
constexpr double TEXT_SIZE = 18;

}  // namespace

MainUiIcon::~MainUiIcon() {
  if (view_) view_->RemoveFromParent();
}

void MainUiIcon::Create(MainuiMultiLayout& parent) {
  view_ = MainuiMultiLayout::CreateByMultiLayout(parent);
  view_->SetAnchorPoint(ANCHOR_CENTER);
  view_->SetContentSize(size_);
  // Hands over data that was set before the view existed; from here on GetData answers from the
  // view.
  if (pending_data_) view_->SetData(std::move(pending_data_));
}

void MainUiIcon::SetData(AnyValue data) {
  if (view_) {
    view_->SetData(std::move(data));
  } else {
    pending_data_ = std::move(data);
  }
}

AnyValue MainUiIcon::GetData() const {
  return view_ ? view_->GetData() : pending_data_;
}

void MainUiIcon::SetIconPath(const std::string& path) {
  // An empty path keeps the present picture.
  if (path.empty() || !view_) return;
  if (icon_image_) {
    icon_image_->loadTexture(path);
    return;
  }
  // Centred by the size held at this moment; later calls only swap the texture and do not move the
  // picture.
  icon_image_ = XUI::CreateImageView(size_.width / 2, size_.height / 2, path);
  if (!icon_image_) return;
  view_->TextureLayout().addChild(icon_image_, 0);
  // The icon's box is larger than its picture: a tap beside the picture, in the gap between two icons or on
  // the world below, is not the icon's.
  view_->SetHitPart(icon_image_);
}

void MainUiIcon::SetRemindNum(int count) {
  remind_num_ = count;
  if (!view_) return;
  // The dot shows no number, so it changes only when the count crosses zero: 3 to 5 leaves it
  // alone, 3 to 0 removes it.
  if (count > 0 && !red_dot_) {
    red_dot_ = CommonFunc::CreateRemindEffect(view_->TextureLayout(), RED_DOT_Z, UpperRight());
  } else if (count <= 0 && red_dot_) {
    CommonFunc::RemonveRemindEffect(red_dot_.get());
    red_dot_.reset();
  }
}

// Shows a number or a string in the badge. A position stays in force for later calls that give
// none.
void MainUiIcon::SetRemindNumTxt(const BadgeValue& value, std::optional<Vec2> position,
                                 std::optional<int> hide_threshold) {
  badge_value_ = value;
  if (!view_) return;
  if (!badge_text_) {
    const Vec2 corner = UpperRight();
    badge_bg_ = XUI::CreateImageView(corner.x + 1, corner.y - 2, ResPath::GetCommon("remind_bg_1"));
    if (badge_bg_) view_->TextureLayout().addChild(badge_bg_, BADGE_Z);
    badge_text_ = XUI::CreateText(corner.x, corner.y, 0, 0, {}, {.font_size = TEXT_SIZE});
    badge_text_->setAnchorPoint(ANCHOR_CENTER);
    view_->TextLayout().addChild(badge_text_, BADGE_Z);
  }
  if (position) {
    badge_text_->setPosition(*position);
    // Keeps the same offset from the text as when the background was made.
    if (badge_bg_) badge_bg_->setPosition(position->x + 1, position->y - 2);
  }
  bool visible = true;
  if (const int* number = std::get_if<int>(&value)) {
    // Only the text is capped: 150 reads "99", while the threshold below is compared with the full
    // number.
    badge_text_->setString(std::to_string(*number > BADGE_MAX ? BADGE_MAX : *number));
    // The number must exceed the threshold, so by default 1 is hidden and 2 is shown; a threshold
    // of 0 also shows 1. A string is shown whatever the threshold.
    visible = *number > hide_threshold.value_or(1);
  } else {
    badge_text_->setString(std::get<std::string>(value));
  }
  badge_text_->setVisible(visible);
  if (badge_bg_) badge_bg_->setVisible(visible);
}

bool MainUiIcon::IsBadgeVisible() const {
  return badge_text_ && badge_text_->isVisible();
}

void MainUiIcon::SetTimeTxt(const std::string& value, std::optional<Vec2> position,
                            std::optional<Color3B> color) {
  time_value_ = value;
  if (!view_) return;
  if (!time_text_) {
    time_text_ = XUI::CreateText(size_.width / 2, 0, 0, 0, {}, {.font_size = TEXT_SIZE});
    time_text_->setAnchorPoint(ANCHOR_CENTER);
    view_->TextLayout().addChild(time_text_);
  }
  if (position) time_text_->setPosition(*position);
  time_text_->setString(value);
  // Without a colour the default returns, so a special colour must be passed on each call, unlike
  // the position, which is kept.
  time_text_->setColor(color.value_or(COLOR3B::COLOR_1CF21C));
}

void MainUiIcon::AddClickEventListener(std::function<void()> callback) {
  if (view_) view_->AddClickEventListener(std::move(callback));
}

void MainUiIcon::PlayIconEffect(int effect_id, std::optional<Vec2> position, std::optional<int> loops,
                                std::optional<int> zorder, std::optional<double> scale) {
  if (!view_) return;
  if (!effect_) {
    effect_ = AnimateSprite::create();
    // The z-order counts only when the sprite is made. To change it, call RemoveIconEffect first.
    view_->TextureLayout().addChild(effect_, zorder.value_or(DEFAULT_EFFECT_Z));
  }
  effect_id_ = effect_id;
  // On a reused sprite, position and scale go back to the centre and 1 unless they are given
  // again.
  effect_->setPosition(position.value_or(Centre()));
  effect_->setScale(scale.value_or(1));
  const ResPath::AnimPath anim = ResPath::GetEffectUiAnimPath(effect_id);
  effect_->setAnimate(anim.path, anim.name, loops.value_or(COMMON_CONSTS::MAX_LOOPS), EFFECT_FRAME_SECONDS);
}

void MainUiIcon::RemoveIconEffect() {
  if (!effect_) return;
  effect_->removeFromParent();
  // With the pointer empty, the next PlayIconEffect makes a new sprite.
  effect_.reset();
  effect_id_ = 0;
}

void MainUiIcon::SetPosition(Vec2 position) {
  if (view_) view_->SetPosition(position);
}

Vec2 MainUiIcon::GetPosition() const {
  return view_ ? view_->GetPosition() : Vec2{};
}

void MainUiIcon::SetContentSize(Size size) {
  // Stored even without a view, since Create applies it and new pictures and texts are placed by
  // it.
  size_ = size;
  if (view_) view_->SetContentSize(size);
}

void MainUiIcon::SetScale(double scale) {
  if (view_) view_->SetScale(scale);
}

bool MainUiIcon::IsVisible() const {
  return view_ && view_->IsVisible();
}

void MainUiIcon::SetVisible(bool visible) {
  if (view_) view_->SetVisible(visible);
}

int MainUiIcon::GetOpacity() const {
  // Without a view the icon reads as fully transparent, just as IsVisible answers false.
  return view_ ? view_->GetOpacity() : 0;
}

void MainUiIcon::SetOpacity(int opacity) {
  if (view_) view_->SetOpacity(opacity);
}

}  // namespace ostrel
