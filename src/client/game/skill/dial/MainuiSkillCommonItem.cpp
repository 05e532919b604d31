/*
 * Builds the common attack button as a stack of images on one square widget and plays its feedback
 * on top of them. The inside effect is created once and then shown or hidden, while a swipe or
 * ring effect adds a temporary image that animates and removes itself, so no field has to track
 * it. An image that comes back null is skipped and the rest of the button is still built.
 */
#include "client/game/skill/dial/MainuiSkillCommonItem.h"

#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"
#include "engine/Color.h"
#include "engine/actions/Actions.h"

namespace ostrel {
namespace {

constexpr double LABEL_OFFSET = 70;  // Of the swipe labels above and below the centre.
constexpr double SWIPE_OFFSET = 40;  // Of the swipe feedback.

}  // namespace

MainuiSkillCommonItem::MainuiSkillCommonItem() : view_(Widget::create()) {
  view_->setContentWH(SIZE, SIZE);
  view_->setAnchorPoint(ANCHOR_CENTER);
  view_->setTouchEnabled(true);
  const double centre = SIZE / 2;
  for (const auto& [name, dy] : {std::pair{"common_light_main", 0.0},
                                 {"1001", 0.0},
                                 {"player_bg", LABEL_OFFSET},
                                 {"monster_bg", -LABEL_OFFSET}}) {
    if (auto image = XUI::CreateImageView(centre, centre + dy, ResPath::GetSkillIcon(name)))
      view_->addChild(image);
  }
  // Kept in a field because PlayInsideEffect and StopInsideEffect toggle it later; added before
  // the arrow, it starts hidden.
  inside_effect_ = XUI::CreateImageView(centre, centre, ResPath::GetSkillIcon("common_inside_effect"));
  if (inside_effect_) {
    inside_effect_->setVisible(false);
    view_->addChild(inside_effect_);
  }
  if (auto arrow = XUI::CreateImageView(centre, centre, ResPath::GetSkillIcon("skill_arrow")))
    view_->addChild(arrow);
}

void MainuiSkillCommonItem::PlayUpEffect() {
  PlaySwipe(true);
}

void MainuiSkillCommonItem::PlayDownEffect() {
  PlaySwipe(false);
}

void MainuiSkillCommonItem::PlaySwipe(bool is_up) {
  const double centre = SIZE / 2;
  auto image = XUI::CreateImageView(centre, centre + (is_up ? SWIPE_OFFSET : -SWIPE_OFFSET),
                                    ResPath::GetSkillIcon("common_up_effect"));
  if (!image) return;
  // One picture serves both directions: for a swipe down it is mirrored and sits at 56.5 - 40 =
  // 16.5 instead of 96.5.
  image->setFlippedY(!is_up);
  image->setOpacity(OPAQUE);
  view_->addChild(image);
  // The removal has to follow the fade; without it an invisible image would stay on the button
  // after each swipe.
  image->runAction(Sequence::create({FadeOut::create(FADE_SECONDS), RemoveSelf::create()}));
}

void MainuiSkillCommonItem::PlayInsideEffect() {
  if (inside_effect_) inside_effect_->setVisible(true);
}

void MainuiSkillCommonItem::StopInsideEffect() {
  if (inside_effect_) inside_effect_->setVisible(false);
}

void MainuiSkillCommonItem::PlayExteriorEffect() {
  const double centre = SIZE / 2;
  auto ring = XUI::CreateImageView(centre, centre, ResPath::GetSkillIcon("common_exterior_effect"));
  if (!ring) return;
  // The ring starts at 0.83 of its size and grows to full size before it is removed.
  ring->setScale(RING_SCALE);
  view_->addChild(ring);
  ring->runAction(Sequence::create({ScaleTo::create(RING_SECONDS, 1), RemoveSelf::create()}));
}

}  // namespace ostrel
