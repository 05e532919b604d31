/*
 * Runs a particle's life: Emited places the sprite and joins the frame runner, Update moves it,
 * and LiefEnd takes it down and may delete it. The timer from SetAnimation and the edge of the
 * move area can both end that life, whichever comes first. A particle given only a still texture
 * has no timer.
 */
#include "client/game/effect/Particle.h"

#include <cmath>

#include "client/game/common/CommonConsts.h"
#include "client/game/effect/ParticleEffectSys.h"
#include "client/systool/TimerQuest.h"
#include "engine/AnimateSprite.h"
#include "engine/Sprite.h"

namespace ostrel {

Particle::Particle() : sprite_(AnimateSprite::create()) {}

Particle::~Particle() {
  Destory();
}

void Particle::SetAnimation(const std::string& path, const std::string& name, int loops) {
  if (loops >= ENDLESS_LOOPS_FROM) loops = COMMON_CONSTS::MAX_LOOPS;
  sprite_->setAnimate(path, name, loops, FRAME_INTERVAL, false);
  // Dropped separately, so the old timer is gone even when no new one can be made.
  delay_line_end_.Reset();
  if (GlobalTimerQuest != nullptr)
    delay_line_end_ = GlobalTimerQuest->AddDelayTimer([this] { LiefEnd(); }, LIFE_TIME);
}

void Particle::SetTexture(const std::string& frame_name) {
  // Clears the previous still first; if the new frame is missing, no still is shown.
  sprite_->removeAllChildren();
  auto still = Sprite::create(frame_name, true);  // Logs a missing frame.
  if (!still) return;
  still->setAnchorPoint(ANCHOR_CENTER);
  sprite_->addChild(std::move(still));
}

void Particle::SetRotation(double rotation) {
  rotation_ = rotation;
  sprite_->setRotation(rotation);
}

void Particle::SetScale(double scale) {
  sprite_->setScale(scale);
}

void Particle::SetOpacity(int opacity) {
  sprite_->setOpacity(opacity);
}

void Particle::SetMoveType(std::string move_type, double param_1, double param_2) {
  move_type_ = std::move(move_type);
  move_param_1_ = param_1;
  move_param_2_ = param_2;
}

void Particle::Emited(double x, double y) {
  pos_x_ = x;
  pos_y_ = y;
  sprite_->setPosition(x, y);
  sprite_->stopAllActions();
  // The action editor has no actions yet, so a named action runs nothing.
  StartMove();
}

void Particle::StartMove() {
  if (is_moveing_ || Runner::Instance == nullptr) return;
  is_moveing_ = Runner::Instance->AddRunObj(this, RUN_LEVEL);
}

void Particle::StopMove() {
  if (!is_moveing_) return;
  is_moveing_ = false;
  if (Runner::Instance != nullptr) Runner::Instance->RemoveRunObj(this);
}

void Particle::Update(double /*now_time*/, double /*elapse_time*/) {
  // The sway is added to x, not set from y: with parameters 5 and 3 at y = 3, x shifts by 5 *
  // sin(1), about 4.2.
  if (move_type_ == "sinx_line") {
    // A divisor of 0 would make the position NaN: such a particle does not sway.
    if (move_param_2_ != 0) pos_x_ += move_param_1_ * std::sin(pos_y_ / move_param_2_);
    pos_y_ += move_speed_;
  } else if (move_type_ == "liney") {
    pos_y_ += move_speed_;
  } else if (move_type_ == "fly") {
    pos_x_ += move_param_1_;
    pos_y_ += move_speed_;
  } else {
    // Leaves before the edge test, so a particle that doesn't move can't end by its position.
    return;
  }
  sprite_->setPosition(pos_x_, pos_y_);
  // Only the edge ahead counts: at speed -3 that is the lower y edge. Sideways movement ends
  // nothing.
  const bool has_left = (move_speed_ < 0 && pos_y_ < move_rect_.y) ||
                        (move_speed_ > 0 && pos_y_ > move_rect_.y + move_rect_.height);
  if (has_left) {
    StopMove();
    LiefEnd();  // May delete this particle.
  }
}

void Particle::LiefEnd() {
  StopMove();
  delay_line_end_.Reset();
  sprite_->setStop();
  sprite_->stopAllActions();
  sprite_->removeFromParent();
  // Released before the callback, so the emitter's count no longer includes this particle when the
  // callback runs.
  owner_token_.reset();
  if (lief_end_callback_) lief_end_callback_(*this);
  if (is_auto_destory_ && ParticleEffectSys::Instance != nullptr)
    ParticleEffectSys::Instance->RemoveFreeParticle(*this);  // Deletes it when the system holds it.
}

void Particle::KillForever() {
  // Both are cleared first because LiefEnd acts on them.
  is_auto_destory_ = false;
  lief_end_callback_ = nullptr;
  StopMove();
  LiefEnd();
}

// Also runs from the destructor after LiefEnd, so its steps must bear repeating.
void Particle::Destory() {
  StopMove();
  delay_line_end_.Reset();
  owner_token_.reset();
  if (sprite_) {
    sprite_->setStop();
    sprite_->removeFromParent();
  }
}

}  // namespace ostrel
