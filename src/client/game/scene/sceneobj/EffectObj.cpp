/*
 * Runs a free-standing effect from its record to its deletion. Loading settles the art, the start
 * and how the effect ends: by a time, by its animation or by arriving. Update checks the end time
 * first and moves a projectile only when there is none. These endings meet in AskDelete, which
 * passes the request to the scene once.
 */
#include "client/game/scene/sceneobj/EffectObj.h"

#include <cmath>
#include <numbers>

#include "client/core/RenderUnit.h"
#include "client/game/common/CommonConsts.h"
#include "client/game/common/FrameTime.h"
#include "client/game/common/ResPath.h"
#include "client/game/scene/sceneobj/Character.h"
#include "client/game/scene/sceneobj/SceneObjHost.h"
#include "client/systool/FrameClock.h"

namespace ostrel {

namespace L = InnerLayerType;

EffectObj::EffectObj(std::unique_ptr<EffectObjVo> vo, GameScene* scene)
    : SceneObj(std::unique_ptr<BaseVo>(std::move(vo)), scene),
      effect_vo_(static_cast<EffectObjVo&>(GetVo())),
      loops_(COMMON_CONSTS::MAX_LOOPS) {
  obj_type_ = SceneObjType::EffectObj;
}

EffectObj::~EffectObj() {
  ExpireHandle();
}

bool EffectObj::IsProjectile() const {
  return effect_vo_.effect_type == EffectType::Throw || effect_vo_.effect_type == EffectType::Fly;
}

void EffectObj::LoadInfoFromVo() {
  real_effect_id_ = effect_vo_.effect_id;
  const EffectType type = effect_vo_.effect_type;
  const double remain_seconds = effect_vo_.remain_time / 1000.0;
  if (const SceneObj* caster = GetScene()->GetObj(effect_vo_.deliverer_obj_id)) {
    if (effect_vo_.effect_id >= ResPath::DirEffectBegin && caster->IsCharacter()) {
      const GameMath::ResDir res_dir = static_cast<const Character*>(caster)->GetResDirNumAndFlipFlag();
      real_effect_id_ = effect_vo_.effect_id + res_dir.dir_number;
      is_flip_x_ = res_dir.is_flip;
    }
    // The caster's tile replaces the record's position before the base loads it, so the flight
    // starts where the caster stands now.
    if (IsProjectile()) {
      effect_vo_.pos_x = caster->GetLogicPos().x;
      effect_vo_.pos_y = caster->GetLogicPos().y;
    } else if (type == EffectType::FootContinue || type == EffectType::Continue) {
      end_time_ = Status.NowTime + remain_seconds;
    } else {
      // No end time is set for these; playing once leads to OnMainAnimateStop, which sets it.
      loops_ = 1;
    }
  } else if (effect_vo_.remain_time > 0) {
    end_time_ = Status.NowTime + remain_seconds;
  }
  SceneObj::LoadInfoFromVo();
  // The raise has to come before CalcMoveParam, which measures the flight from the current
  // position.
  if (type == EffectType::Fly) {
    const Vec2 start = GetRealPos();
    SetRealPos(start.x, start.y + FLY_START_RAISE);
  }
  if (IsProjectile()) CalcMoveParam();
}

void EffectObj::InitAnimation() {
  const ResPath::AnimPath sheet = ResPath::GetEffectAnimPath(real_effect_id_);
  GetModel().ChangeLayerResFrameAnim(GRQ_SCENE_OBJ, L::Main, sheet.path, sheet.name,
                                     {.is_flip_x = is_flip_x_,
                                      .delay_per_unit = FrameTime::Effect,
                                      .loops = loops_,
                                      .is_pause_last_frame = false});
}

// Direction, distance and speed come from the start and target in pixels. With dx 300, dy 400 and
// 250 ms, the distance is 500, the direction (0.6, 0.8), the speed 2000 and the rotation about
// 36.9 degrees.
void EffectObj::CalcMoveParam() {
  MoveParam param;
  param.target_real_pos = RenderUnit::LogicToWorldXY(effect_vo_.target_pos_x, effect_vo_.target_pos_y);
  if (effect_vo_.effect_type == EffectType::Fly) param.target_real_pos.y += FLY_END_RAISE;
  const Vec2 start = GetRealPos();
  const double dx = param.target_real_pos.x - start.x;
  const double dy = param.target_real_pos.y - start.y;
  // Art drawn pointing up turns clockwise to point along the flight.
  GetModel().SetRotation(90 - std::atan2(dy, dx) * 180 / std::numbers::pi);
  param.total_distance = std::hypot(dx, dy);
  // A target at the start leaves the direction at zero instead of dividing by zero; MoveUpdate
  // then counts it as arrived on its first step.
  if (param.total_distance > 0) param.move_dir = {dx / param.total_distance, dy / param.total_distance};
  if (effect_vo_.remain_time <= 0) {
    param.move_speed = DEFAULT_SPEED;
  } else {
    param.move_speed = param.total_distance / (effect_vo_.remain_time / 1000.0);
    if (effect_vo_.effect_type == EffectType::Fly && param.move_speed < 1) param.move_speed = FLY_SLOW_SPEED;
  }
  param.last_calc_time = Status.NowTime;
  move_param_ = param;
}

void EffectObj::Update(double now_time, double elapse_time) {
  if (end_time_) {
    if (*end_time_ <= now_time) AskDelete();
    return;
  }
  MoveUpdate(now_time, elapse_time);
}

void EffectObj::MoveUpdate(double /*now_time*/, double elapse_time) {
  if (!move_param_) return;
  const double distance = elapse_time * move_param_->move_speed;
  move_param_->pass_distance += distance;
  // Arrival is judged by the distance covered, and the object is then put exactly on the target,
  // so a long frame can't overshoot. At speed 2000 over 500 pixels, steps of 0.1 s cover 200, 400
  // and then 600, which ends the flight.
  if (move_param_->pass_distance >= move_param_->total_distance) {
    // Copied out because the reset below destroys the parameters.
    const Vec2 target = move_param_->target_real_pos;
    move_param_.reset();
    SetRealPos(target.x, target.y);
    AskDelete();
    return;
  }
  const Vec2 pos = GetRealPos();
  SetRealPos(pos.x + move_param_->move_dir.x * distance, pos.y + move_param_->move_dir.y * distance);
}

void EffectObj::OnMainAnimateStop() {
  // Deletion waits for the next Update instead of happening inside the animation's own callback.
  end_time_ = Status.NowTime;
}

void EffectObj::AskDelete() {
  if (is_delete_asked_ || GetScene() == nullptr) return;
  // Set before the call, so a nested or later request doesn't ask the scene again.
  is_delete_asked_ = true;
  GetScene()->DeleteObj(*this);
}

}  // namespace ostrel
