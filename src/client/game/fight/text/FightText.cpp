/*
 * Shows one floating combat number, with an optional kind image to its left, and reports through a
 * callback when the showing is over. The root node stands at the place SetInfo is given, while the
 * animations move, scale and fade only the inner text node. The object can be shown again and
 * again: between showings its nodes stay built and hidden.
 */
#include "client/game/fight/text/FightText.h"

#include <limits>
#include <utility>

#include "client/game/common/ResPath.h"
#include "client/gameui/widgets/NumberBar.h"
#include "client/ports/StoryPort.h"
#include "protocolcommon/protocol/SkillMessages.h"
#include "engine/GameScene.h"
#include "engine/actions/Actions.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"

namespace ostrel {
namespace {

// The group just above the scene objects.
constexpr int FIGHT_TEXT_GROUP = GRQ_SCENE_OBJ + 2;

const char* KindImage(int kind) {
  switch (kind) {
    case ATK_TYPE::SHANBI:
      return "b_shanbi";
    case ATK_TYPE::BAOJI:
      return "r_baoji";
    case ATK_TYPE::BOSS_BAOJI:
      return "r_bossbaoji";
    default:
      return nullptr;
  }
}

// Both critical kinds use one set whatever the sign; otherwise the sign decides, so -50 takes "r_"
// and 50 takes "g_".
const char* DigitSet(int kind, int change) {
  if (kind == ATK_TYPE::BAOJI || kind == ATK_TYPE::BOSS_BAOJI) return "y_";
  return change > 0 ? "g_" : "r_";
}

}  // namespace

FightText::FightText(GameScene& scene, std::function<void(FightText&)> on_done)
    : scene_(scene),
      on_done_(std::move(on_done)),
      root_(Node::create()),
      text_(Node::create()),
      kind_image_(XImage::create()),
      number_(std::make_unique<NumberBar>()) {
  text_->setContentWH(TEXT_WIDTH, TEXT_HEIGHT);
  text_->setAnchorPoint(0.5, 0.5);
  // Lets the fade in PlayHitOther reach the image and the digits, which are children of this node.
  text_->setCascadeOpacityEnabled(true);
  kind_image_->setAnchorPoint(0, 0);
  number_->SetHasPlus(true);
  number_->SetHasMinus(true);
  number_->SetKeepImages(true);
  text_->addChild(kind_image_);
  text_->addChild(number_->GetView());
  root_->addChild(text_);
  // The longest change there is (a sign and ten digits) makes every digit image the text will ever need, so
  // that showing a number later only reloads them.
  number_->SetRootPathEx(ResPath::GetFightRoot(DigitSet(ATK_TYPE::NORMAL, -1)));
  number_->SetNumber(std::numeric_limits<int>::min());
  number_->GetView()->setVisible(false);
  root_->setVisible(false);
  scene_.addChildToRenderGroup(root_, FIGHT_TEXT_GROUP);
}

// The running sequence ends in a callback that holds this object, so it must stop before the
// object goes.
FightText::~FightText() {
  text_->stopAllActions();
  root_->removeFromParent();
}

void FightText::SetInfo(double x, double y, int change, int kind, bool hit_me) {
  // During a story nothing is shown, and the done callback runs before SetInfo returns.
  if (StoryPort::Get().GetIsStoring()) return Finish();
  // The scene may have been emptied since the text was last shown.
  if (root_->getParent() == nullptr) scene_.addChildToRenderGroup(root_, FIGHT_TEXT_GROUP);

  double number_x = 0;
  if (const char* image = KindImage(kind)) {
    kind_image_->loadTexture(ResPath::GetFightResPath(image));
    kind_image_->setVisible(true);
    number_x = kind_image_->getContentSize().width;
  } else {
    kind_image_->setVisible(false);
  }
  number_->SetRootPathEx(ResPath::GetFightRoot(DigitSet(kind, change)));
  // A change of 0 shows no digits: a SHANBI with 0 is the image alone.
  if (change != 0) {
    number_->SetPosition(number_x, 0);
    number_->GetView()->setVisible(true);
    number_->SetNumber(change);
  } else {
    number_->GetView()->setVisible(false);
  }

  root_->setPosition(x, y);
  root_->setVisible(true);
  // Drops an unfinished earlier showing together with its Finish call; the opacity is then
  // restored because PlayHitOther ends at 100.
  text_->stopAllActions();
  text_->setOpacity(255);
  if (hit_me) {
    PlayHitMe();
  } else {
    PlayHitOther(kind);
  }
}

void FightText::PlayHitMe() {
  text_->setScale(0.6);
  text_->setPosition(0, 0);
  text_->runAction(Sequence::create({
      Spawn::create({MoveTo::create(0.5, {20, 100}), ScaleTo::create(0.5, 1)}),
      CallFunc::create([this] { Finish(); }),
  }));
}

void FightText::PlayHitOther(int kind) {
  const bool is_crit = kind == ATK_TYPE::BAOJI || kind == ATK_TYPE::BOSS_BAOJI;
  // A function rather than one action, because the sequence plays the pop twice and each step
  // needs its own action object.
  const auto pop = [is_crit] {
    return Spawn::create(
        {MoveTo::create(0.1, {80, is_crit ? 75.0 : 65.0}), ScaleTo::create(0.1, is_crit ? 1.3 : 1)});
  };
  const auto settle = [is_crit] {
    return Spawn::create(
        {MoveTo::create(0.05, {80, is_crit ? 70.0 : 60.0}), ScaleTo::create(0.05, is_crit ? 1.1 : 0.8)});
  };
  text_->setScale(0.2);
  text_->setPosition(80, 40);
  // A critical hit goes from height 40 to 75, 70, 75 and then 20. The last step lasts as long as
  // its fade, so the whole takes 0.1 + 0.05 + 0.1 + 0.3 = 0.55 seconds.
  text_->runAction(Sequence::create({
      pop(),
      settle(),
      pop(),
      Spawn::create({MoveTo::create(0.1, {80, 20}), FadeTo::create(0.3, 100)}),
      CallFunc::create([this] { Finish(); }),
  }));
}

void FightText::Finish() {
  // Hiding comes before the callback, so a callback that shows the text again at once is not
  // undone.
  root_->setVisible(false);
  on_done_(*this);
}

}  // namespace ostrel
