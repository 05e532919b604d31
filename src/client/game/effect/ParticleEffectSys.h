#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/systool/Runner.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/base/Json.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class Particle;
class ParticleEmitter;

// Plays named screen effects of drifting particles (the flowers of a wedding, for one). It holds the
// particles that live on their own, keeps their number at 200 at most, limits how often the flower effects
// may start and stops an effect by its name. Needs the render unit, the runner and the timers.
class ParticleEffectSys : public Singleton<ParticleEffectSys>, public RunObject {
 public:
  static constexpr int RUN_LEVEL = 8;
  static constexpr int MAX_EXIST_FREE_PARTICLE_COUNT = 200;
  static constexpr int KILLS_PER_FRAME = 4;
  static constexpr double ONE_FLOWER_PAUSE = 12;  // Server seconds between two one-flower effects.

  struct EffectLimit {
    int cur_num = 0;
    double invalid_time = 0;  // Frame clock at which one count is given back; 0 when none is due.
    int max_num = 0;
    double time_out = 0;
  };

  ParticleEffectSys();
  ~ParticleEffectSys() override;

  // The configuration of that name from data/config/particle_effect.json; null, logged, when there is none.
  static Json GetEffectConfig(std::string_view cfg_name);

  // Starts the effect under `effect_name`, in `emit_place` (null: the game scene), after stopping the effects
  // named `stop_efect_name` (their particles fly on). Hidden flowers, a missing configuration, the one-flower
  // pause and a full count limit start nothing.
  void PlayEffect(const Json& cfg, std::string_view effect_name, NodePtr emit_place = nullptr,
                  std::string_view stop_efect_name = {});
  // Stops the emitters of every running effect of that name; with `delete_free` its particles go too.
  void StopEffect(std::string_view effect_name, bool delete_free = false);
  void StopAllEffect(bool delete_free = false);
  bool IsOneFlowerTimeLimit(const Json& cfg) const;
  void SetEmitterData(ParticleEmitter& emitter, const Json& ecfg, const NodePtr& emit_place);
  // A number, or a formula that may name screen_w and screen_h; nothing for a value without one.
  static std::optional<double> CalcParamValue(const Json& value);

  // Takes the particle over and counts it free, once per particle id.
  Particle& AddFreeParticle(std::unique_ptr<Particle> particle);
  // Counts the particle out and deletes it when it is held here.
  void RemoveFreeParticle(const Particle& particle);
  int NewParticleId() { return ++last_particle_id_; }

  // A null place is the game scene.
  void SetWorld(NodePtr world, const Rect& world_rect);
  void SetPingbiFlower(bool is_pingbi_flower) { is_pingbi_flower_ = is_pingbi_flower; }

  void Update(double now_time, double elapse_time) override;

  int GetFreeParticleCount() const { return static_cast<int>(free_particle_list_.size()); }
  // Of the running effects of that name.
  std::vector<ParticleEmitter*> GetEmitters(std::string_view effect_name) const;
  size_t GetEffectCount() const { return effect_list_.size(); }
  const EffectLimit* GetEffectLimit(std::string_view cfg_name) const;

 private:
  struct Effect {
    std::string name;
    int pingbi = 0;
    std::vector<std::unique_ptr<ParticleEmitter>> emitters;
  };

  Rect PlaceRect(const NodePtr& place) const;
  void KillFreeParticle(std::map<int, std::unique_ptr<Particle>>::iterator it);

  double now_time_ = 0;
  NodePtr world_;
  Rect world_rect_;
  std::vector<Effect> effect_list_;
  std::map<std::string, EffectLimit, std::less<>> effect_limit_list_;
  std::map<int, std::unique_ptr<Particle>> free_particle_list_;
  double show_one_flower_time_ = 0;
  bool is_pingbi_flower_ = false;
  int last_particle_id_ = 0;
};

}  // namespace ostrel
