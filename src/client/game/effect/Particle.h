#pragma once

#include <functional>
#include <memory>
#include <string>

#include "client/systool/Runner.h"
#include "engine/Geometry.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class AnimateSprite;

// One small picture of a screen effect. Once emitted it moves by itself, one step per frame, until it leaves
// its moving area, its animation's life runs out or it is killed; then its sprite goes.
class Particle : public RunObject {
 public:
  using LiefEndCallback = std::function<void(Particle& particle)>;

  static constexpr int RUN_LEVEL = 1;
  static constexpr double LIFE_TIME = 10;        // From the last SetAnimation.
  static constexpr double FRAME_INTERVAL = 0.1;  // Of its animation.
  static constexpr int ENDLESS_LOOPS_FROM = 10;  // Loop counts from here on never end.

  Particle();
  ~Particle() override;

  // Plays `name` of the sheet `path` and starts the life timer anew.
  void SetAnimation(const std::string& path, const std::string& name, int loops = 1);
  // Shows a still frame of an atlas that is loaded already.
  void SetTexture(const std::string& frame_name);

  void SetMoveRect(const Rect& rect) { move_rect_ = rect; }
  // A particle that destroys itself is deleted by the effect system that holds it when its life ends.
  void SetIsAutoDestory(bool is_auto_destory) { is_auto_destory_ = is_auto_destory; }
  bool IsAutoDestory() const { return is_auto_destory_; }
  void SetRotation(double rotation);
  void SetScale(double scale);
  void SetOpacity(int opacity);
  // "sinx_line", "liney" or "fly"; any other type stays where it was emitted.
  void SetMoveType(std::string move_type, double param_1, double param_2);
  void SetMoveSpeed(double pixels_per_frame) {
    move_speed_ = pixels_per_frame;
  }  // Along y; up when positive.
  void SetRotationSpeed(double rotation_speed) { rotation_speed_ = rotation_speed; }
  void SetParticleActName(std::string act_name) { act_name_ = std::move(act_name); }
  void SetLiefEndCallback(LiefEndCallback callback) { lief_end_callback_ = std::move(callback); }
  void SetParticleId(int particle_id) { particle_id_ = particle_id; }
  int GetParticleId() const { return particle_id_; }
  void SetParticleName(std::string particle_name) { particle_name_ = std::move(particle_name); }
  const std::string& GetParticleName() const { return particle_name_; }
  const std::shared_ptr<AnimateSprite>& GetSprite() const { return sprite_; }
  // Held until the particle's life ends; its emitter counts the particles that hold its token.
  void SetOwnerToken(std::shared_ptr<const void> token) { owner_token_ = std::move(token); }

  Vec2 GetPosition() const { return {pos_x_, pos_y_}; }
  bool IsMoveing() const { return is_moveing_; }

  // Places the particle and starts it moving.
  void Emited(double x, double y);
  void StartMove();
  void StopMove();
  // Takes the sprite off and tells the callback. A self-destroying particle is deleted here: nothing may
  // touch it after this call.
  void LiefEnd();
  // Ends the particle without its callback and without deleting it.
  void KillForever();
  // Gives up the runner, the timer and the sprite.
  void Destory();

  void Update(double now_time, double elapse_time) override;

 private:
  std::shared_ptr<AnimateSprite> sprite_;
  std::string move_type_;
  double move_speed_ = 0;
  double move_param_1_ = 5;
  double move_param_2_ = 3;
  double rotation_ = 0;
  double rotation_speed_ = 0;
  std::string act_name_;
  Rect move_rect_;
  bool is_auto_destory_ = true;
  double pos_x_ = 0;
  double pos_y_ = 0;
  bool is_moveing_ = false;
  LiefEndCallback lief_end_callback_;
  int particle_id_ = 0;
  std::string particle_name_;
  Subscription delay_line_end_;
  std::shared_ptr<const void> owner_token_;
};

}  // namespace ostrel
