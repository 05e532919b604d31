/*
 * Each star pairs a glow, made hidden, with a falling effect made the first time it goes out. Show
 * compares the wanted count with what is visible and either lights a star, puts it out or leaves
 * that to a timer.
 */
#include "client/gameui/widgets/StarRow.h"

#include "client/game/common/FrameTime.h"
#include "client/game/common/ResPath.h"
#include "client/systool/TimerQuest.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XImage.h"

namespace ostrel {

void StarRow::Create(Node& parent, const std::vector<Vec2>& places, int zorder) {
  Reset();
  zorder_ = zorder;
  const ResPath::AnimPath anim = ResPath::GetEffectUiAnimPath(LIT_EFFECT);
  for (const Vec2 at : places) {
    auto lock = std::make_shared<XImage>();
    lock->loadTexture(ResPath::GetCommon("star_1_lock"));
    lock->setPosition(at);
    parent.addChild(lock);
    Star& star = stars_.emplace_back();
    star.light = AnimateSprite::create(anim.path, anim.name, 0, FrameTime::Effect);
    star.light->setPosition(at);
    star.light->setVisible(false);
    parent.addChild(star.light, zorder);
  }
}

void StarRow::Show(int lit) {
  const int count = static_cast<int>(stars_.size());
  for (int k = 1; k <= count; ++k) {
    Star& star = stars_[static_cast<size_t>(k - 1)];
    if (k <= lit) {
      // A star lit again while waiting to go out must lose its timer, or it would still go dark.
      star.put_out.Reset();
      star.light->setVisible(true);
      continue;
    }
    // Dark stars need nothing, and waiting ones keep their first delay when Show is called again.
    if (!star.light->isVisible() || star.put_out.IsActive()) continue;
    const double delay = PutOutDelay(k, count);
    const auto at = static_cast<size_t>(k - 1);
    if (delay <= 0 || GlobalTimerQuest == nullptr) {
      PutOut(at);
    } else {
      // The timer takes the star's index, not a reference, and looks the star up when it fires.
      star.put_out = GlobalTimerQuest->AddDelayTimer([this, at] { PutOut(at); }, delay);
    }
  }
}

void StarRow::PutOut(size_t k) {
  Star& star = stars_[k];
  star.put_out.Reset();
  star.light->setVisible(false);
  Node* parent = star.light->getParent();
  // The falling sprite is made once and replayed on later falls.
  if (!star.fall && parent != nullptr) {
    star.fall = AnimateSprite::create();
    star.fall->setPosition(star.light->getPosition());
    parent->addChild(star.fall, zorder_);
  }
  if (!star.fall) return;
  const ResPath::AnimPath anim = ResPath::GetEffectUiAnimPath(FALL_EFFECT);
  star.fall->setAnimate(anim.path, anim.name, 1, FrameTime::Effect);
}

int StarRow::LitCount() const {
  int lit = 0;
  for (const Star& star : stars_) lit += star.light->isVisible() ? 1 : 0;
  return lit;
}

void StarRow::Reset() {
  stars_.clear();
}

double StarRow::PutOutDelay(int k, int count) {
  // Of 5 stars, star 5 waits 0 seconds, star 4 waits 0.2 and star 1 waits 0.8.
  return count > 0 ? static_cast<double>(count - k) / count : 0;
}

}  // namespace ostrel
