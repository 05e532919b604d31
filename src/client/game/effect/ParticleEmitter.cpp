/*
 * Turns the emitter's settings into timed bursts of particles. Control runs from
 * StartEmitWhenLoaded, through the atlas load, to StartEmit, which makes the first burst and then
 * repeats EmitBurst on a timer; each burst calls EmitOne per particle. Finished particles are
 * handed to the effect system, so stopping or destroying the emitter ends further bursts but
 * leaves released ones to it. The setters must run before the start, because the first burst may
 * happen inside StartEmit itself.
 */
#include "client/game/effect/ParticleEmitter.h"

#include <algorithm>

#include "client/core/RenderUnit.h"
#include "client/game/effect/Particle.h"
#include "client/game/effect/ParticleEffectSys.h"
#include "client/systool/FrameClock.h"
#include "client/systool/TimerQuest.h"
#include "engine/AnimateSprite.h"
#include "engine/GameScene.h"
#include "native/ResourceMgr.h"

namespace ostrel {

ParticleEmitter::ParticleEmitter(ParticleEffectSys& sys) : sys_(sys) {}

// The timers and the load callback capture this, so both are ended before the members go. The
// atlas is released only if its load succeeded.
ParticleEmitter::~ParticleEmitter() {
  StopEmit();
  if (ResourceMgr::Instance == nullptr) return;
  if (load_id_ != 0) ResourceMgr::Instance->abortAsyncLoad(atlas_path_, load_id_);
  if (is_atlas_held_) ResourceMgr::Instance->releasePlist(atlas_path_);
}

void ParticleEmitter::SetEmitPlace(NodePtr place, const Rect& area, bool emit_to_scene) {
  // Remembered apart from the pointer, since an expired weak place would otherwise look the same
  // as the game scene.
  is_scene_place_ = place == nullptr;
  place_ = place;
  emit_area_ = area;
  emit_to_scene_ = emit_to_scene;
}

void ParticleEmitter::SetEmitNumDynamic(int num, int add, int max) {
  emit_num_ = num;
  emit_num_add_ = add;
  emit_num_max_ = max;
}

void ParticleEmitter::SetParticleMoveType(std::string move_type, double param_1, double param_2) {
  move_type_ = std::move(move_type);
  move_param_1_ = param_1;
  move_param_2_ = param_2;
}

void ParticleEmitter::StartEmitWhenLoaded(const std::string& atlas_path) {
  // With nothing to load, emitting begins at once, within this call.
  if (atlas_path.empty() || ResourceMgr::Instance == nullptr) {
    StartEmit();
    return;
  }
  atlas_path_ = atlas_path;
  load_id_ = ResourceMgr::Instance->asyncLoadPlist(atlas_path,
                                                   [this](const std::string&, bool success, const auto&) {
                                                     // Zero tells the destructor that no load is left to
                                                     // abort.
                                                     load_id_ = 0;
                                                     is_atlas_held_ = success;
                                                     StartEmit();
                                                   });
}

void ParticleEmitter::StartEmit() {
  if (is_emitting_ || GlobalTimerQuest == nullptr) return;
  is_emitting_ = true;
  // The keep time counts from the first burst, not from this call, so a start delay does not
  // shorten it.
  emit_begin_time_ = NOW_TIME + std::max(emit_start_time_, 0.0);
  burst_count_ = 0;
  auto first = [this] {
    EmitBurst();
    // The first burst may already have stopped the emitter, for a lost place or a single-burst
    // effect; a timer added then would run on for nothing.
    if (is_emitting_ && emit_frequency_ > 0)
      emit_timer_ = GlobalTimerQuest->AddRunQuest([this] { EmitBurst(); }, emit_frequency_);
  };
  if (emit_start_time_ > 0) {
    start_timer_ = GlobalTimerQuest->AddDelayTimer(first, emit_start_time_);
  } else {
    first();
  }
}

void ParticleEmitter::StopEmit() {
  is_emitting_ = false;
  start_timer_.Reset();
  emit_timer_.Reset();
}

void ParticleEmitter::EmitBurst() {
  if (!is_emitting_) return;
  // With a keep time of 6 and a frequency of 2, the run 6 seconds after the beginning releases
  // nothing and stops. The small tolerance keeps rounding in the clock from letting one more burst
  // through.
  if (emit_keep_time_ > 0 && NOW_TIME - emit_begin_time_ >= emit_keep_time_ - 1e-9) {
    StopEmit();
    return;
  }
  Node* parent = nullptr;
  NodePtr place;
  Vec2 offset;
  if (is_scene_place_ || emit_to_scene_) {
    GameScene* scene = HandleRenderUnit != nullptr ? HandleRenderUnit->GetCoreScene() : nullptr;
    if (scene != nullptr) parent = &scene->getRenderGroup(GRQ_UI_UP);
  }
  if (!is_scene_place_) {
    place = place_.lock();
    if (!place) {  // Its window has gone.
      StopEmit();
      return;
    }
    if (emit_to_scene_) {
      // Particles hung in the scene need screen coordinates, so the place's origin is added to the
      // start point and to the move area. For an origin at x 100 and an emit area at x 10 of zero
      // width, they start at x 110.
      offset = place->convertToWorldSpace({0, 0});
    } else {
      parent = place.get();
    }
  }
  if (parent == nullptr || seed_list_.empty()) return;

  int count = emit_num_ + burst_count_ * emit_num_add_;
  // Advances even if the alive limit below lets nothing out, so the growth follows bursts made,
  // not particles released.
  ++burst_count_;
  // With num 3, add 2 and max 6 the bursts ask for 3, 5, 6, 6 and so on.
  if (emit_num_max_ > 0) count = std::min(count, emit_num_max_);
  // At 8 alive of 10 allowed, a burst of 6 is cut to 2. At the limit or above, the count is zero
  // or negative and the loop does not run.
  if (max_num_in_rect_ > 0) count = std::min(count, max_num_in_rect_ - GetAliveCount());
  for (int i = 0; i < count; ++i) EmitOne(parent, offset);
  if (emit_frequency_ <= 0) StopEmit();
}

void ParticleEmitter::EmitOne(Node* parent, Vec2 offset) {
  auto particle = std::make_unique<Particle>();
  particle->SetParticleId(sys_.NewParticleId());
  particle->SetParticleName(particle_name_);
  // The index carries over between bursts: three seeds in bursts of two give 0, 1, then 2, 0. The
  // modulo relies on EmitBurst having refused an empty list.
  const ParticleSeed& seed = seed_list_[next_seed_++ % seed_list_.size()];
  if (!seed.anim_name.empty()) {
    particle->SetAnimation(seed.anim_path, seed.anim_name, seed.loops);
  } else {
    particle->SetTexture(seed.frame);
  }
  particle->SetScale(seed.scale);
  particle->SetOpacity(seed.opacity);
  particle->SetRotation(Random(emit_rotation_));
  particle->SetMoveType(move_type_, move_param_1_, move_param_2_);
  particle->SetMoveRect(Rect(move_area_.origin() + offset, move_area_.size()));
  particle->SetMoveSpeed(move_speed_);
  particle->SetRotationSpeed(rotation_speed_);
  // The modulo wraps a draw that rounds up to the list size back to the first action.
  if (!act_list_.empty())
    particle->SetParticleActName(
        act_list_[static_cast<size_t>(Random(static_cast<double>(act_list_.size()))) % act_list_.size()]);
  // GetAliveCount reads this token's use count less the emitter's own reference.
  particle->SetOwnerToken(token_);
  // The sprite is attached while the particle is still owned here; after the move below only the
  // returned reference may be used.
  parent->addChild(particle->GetSprite());
  const double x = emit_area_.x + Random(emit_area_.width) + offset.x;
  const double y = emit_area_.y + Random(emit_area_.height) + offset.y;
  sys_.AddFreeParticle(std::move(particle)).Emited(x, y);
}

// Draws from 0 up to the range; a range of zero or less gives 0, as the distribution must not get
// an upper bound below its lower one. The generator's seed is constant, so emitters with equal
// settings draw equal sequences.
double ParticleEmitter::Random(double range) {
  if (range <= 0) return 0;
  return std::uniform_real_distribution<double>(0, range)(random_);
}

}  // namespace ostrel
