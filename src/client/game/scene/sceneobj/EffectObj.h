#pragma once

#include <memory>
#include <optional>

#include "client/game/scene/sceneobj/SceneObj.h"

namespace ostrel {

class EffectObjVo;

// A skill effect that stands in the scene on its own: a projectile from its caster to its target, a lasting
// effect on the ground, or a spray or explosion that plays once. It asks the scene to delete it when its time
// is up, its animation has ended or it has arrived.
class EffectObj : public SceneObj {
 public:
  static constexpr double FLY_START_RAISE = 60;  // A flown effect starts this much over its tile's centre,
  static constexpr double FLY_END_RAISE = 40;    // and ends this much over its target's.
  static constexpr double DEFAULT_SPEED = 1000;  // Pixels per second of a projectile without a time.
  static constexpr double FLY_SLOW_SPEED = 1200;  // A flown effect that would crawl goes at this speed.

  // The flight of a projectile.
  struct MoveParam {
    Vec2 target_real_pos;
    Vec2 move_dir;  // A unit vector; zero when the target is the start.
    double total_distance = 0;
    double pass_distance = 0;
    double move_speed = 0;  // Pixels per second.
    double last_calc_time = 0;
  };

  explicit EffectObj(std::unique_ptr<EffectObjVo> vo, GameScene* scene = nullptr);
  ~EffectObj() override;

  void Update(double now_time, double elapse_time) override;
  void OnMainAnimateStop() override;
  bool CanClick() const override { return false; }

  int GetRealEffectId() const { return real_effect_id_; }
  bool GetIsFlipX() const { return is_flip_x_; }
  int GetLoops() const { return loops_; }
  // The frame-clock time at which the object goes; none while it waits for an arrival or the scene's end.
  std::optional<double> GetEndTime() const { return end_time_; }
  const std::optional<MoveParam>& GetMoveParam() const { return move_param_; }

 protected:
  void LoadInfoFromVo() override;
  void InitAnimation() override;

 private:
  bool IsProjectile() const;
  void CalcMoveParam();
  void MoveUpdate(double now_time, double elapse_time);
  void AskDelete();

  EffectObjVo& effect_vo_;
  int real_effect_id_ = 0;
  bool is_flip_x_ = false;
  // Optional rather than 0 for none, so that a time of 0 on the frame clock still counts.
  std::optional<double> end_time_;
  int loops_;
  std::optional<MoveParam> move_param_;
  bool is_delete_asked_ = false;
};

}  // namespace ostrel
