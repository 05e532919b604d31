#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class ParticleEffectSys;

// What a released particle shows: an animation of a sheet, or else a still frame of the effect's atlas.
struct ParticleSeed {
  std::string anim_path;
  std::string anim_name;
  int loops = 1;
  std::string frame;
  double scale = 1;
  int opacity = 255;
};

// Releases the particles of one effect. After `emit_start_time` seconds it releases a burst every
// `emit_frequency` seconds (once when that is not positive) for `emit_keep_time` seconds (until stopped when
// that is not positive). The n-th burst (from 0) releases num + n * add particles, at most max when max is
// positive, and never more than keep `max_num_in_rect` of its particles alive together (no limit at 0). Each
// particle starts at a random point of the emitting area, takes the seeds in turn and a random action of the
// list, and lives on its own, held by the effect system.
class ParticleEmitter {
 public:
  explicit ParticleEmitter(ParticleEffectSys& sys);
  ~ParticleEmitter();

  ParticleEmitter(const ParticleEmitter&) = delete;
  ParticleEmitter& operator=(const ParticleEmitter&) = delete;

  void SetParticleName(std::string effect_name) { particle_name_ = std::move(effect_name); }
  // A null place is the game scene, whose particles hang in its top render group. With `emit_to_scene` the
  // particles of another place hang there too, at the place's screen position.
  void SetEmitPlace(NodePtr place, const Rect& area, bool emit_to_scene);
  void SetEmitStartTime(double seconds) { emit_start_time_ = seconds; }
  void SetEmitFrequency(double seconds) { emit_frequency_ = seconds; }
  void SetEmitNumDynamic(int num, int add, int max);
  void SetEmitKeepTime(double seconds) { emit_keep_time_ = seconds; }
  void SetEmitRotation(double degrees) { emit_rotation_ = degrees; }  // Particles turn by 0 up to this.
  void SetMaxNumInRect(int count) { max_num_in_rect_ = count; }
  void SetEmitSeedList(std::vector<ParticleSeed> seeds) { seed_list_ = std::move(seeds); }
  void SetParticleMoveType(std::string move_type, double param_1, double param_2);
  void SetParticleMoveArea(const Rect& rect) { move_area_ = rect; }
  void SetParticleMoveSpeed(double speed) { move_speed_ = speed; }
  void SetParticleRotationSpeed(double speed) { rotation_speed_ = speed; }
  void SetParticleActionRandomList(std::vector<std::string> act_names) { act_list_ = std::move(act_names); }

  // Loads the atlas and starts emitting when the load answers, loaded or not.
  void StartEmitWhenLoaded(const std::string& atlas_path);
  void StartEmit();
  void StopEmit();
  bool IsEmitting() const { return is_emitting_; }

  const std::string& GetParticleName() const { return particle_name_; }
  const Rect& GetEmitArea() const { return emit_area_; }
  const Rect& GetMoveArea() const { return move_area_; }
  bool IsEmitToScene() const { return emit_to_scene_; }
  int GetAliveCount() const { return static_cast<int>(token_.use_count()) - 1; }

 private:
  void EmitBurst();
  void EmitOne(Node* parent, Vec2 offset);
  double Random(double range);

  ParticleEffectSys& sys_;
  std::string particle_name_;
  bool is_scene_place_ = true;
  std::weak_ptr<Node> place_;
  Rect emit_area_;
  bool emit_to_scene_ = false;
  double emit_start_time_ = 0;
  double emit_frequency_ = 0;
  int emit_num_ = 1;
  int emit_num_add_ = 0;
  int emit_num_max_ = 0;
  double emit_keep_time_ = 0;
  double emit_rotation_ = 0;
  int max_num_in_rect_ = 0;
  std::vector<ParticleSeed> seed_list_;
  std::string move_type_;
  double move_param_1_ = 5;
  double move_param_2_ = 3;
  Rect move_area_;
  double move_speed_ = 0;
  double rotation_speed_ = 0;
  std::vector<std::string> act_list_;

  bool is_emitting_ = false;
  double emit_begin_time_ = 0;
  int burst_count_ = 0;
  size_t next_seed_ = 0;
  std::string atlas_path_;
  int load_id_ = 0;
  bool is_atlas_held_ = false;
  Subscription start_timer_;
  Subscription emit_timer_;
  std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
  std::minstd_rand random_{20261228};
};

}  // namespace ostrel
