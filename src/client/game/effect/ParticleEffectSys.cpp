/*
 * Plays configured effects and owns the particles they release. PlayEffect turns a config record
 * into a named entry with its emitters, sets them up and starts them once their atlas is loaded.
 * Particles handed to AddFreeParticle are held by id until their life ends and they ask for
 * removal, or until the system kills them, on a stop or when there are too many. The effect name
 * ties the two lists together, since the emitters pass it on as the particle name. Update supplies
 * the clock for the play limits.
 */
#include "client/game/effect/ParticleEffectSys.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "client/config/ConfigManager.h"
#include "client/core/RenderUnit.h"
#include "client/game/effect/Particle.h"
#include "client/game/effect/ParticleEmitter.h"
#include "client/game/time/TimeCtrl.h"
#include "client/systool/Expression.h"
#include "client/systool/FrameClock.h"
#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"
#include "engine/base/Text.h"

namespace ostrel {
namespace {

constexpr std::string_view CONFIG_MODULE = "config/particle_effect";
constexpr std::string_view ONE_FLOWER = "Effect_One_Flower";
constexpr std::string_view FORMULA_WORDS[] = {"abs", "sin", "cos", "tan", "atan2", "rad", "deg"};

double ServerTime() {
  return TimeCtrl::Instance != nullptr ? TimeCtrl::Instance->GetServerTime() : NOW_TIME;
}

Size WindowSize() {
  return HandleRenderUnit != nullptr ? HandleRenderUnit->GetSize() : Size();
}

// The evaluator drops words it does not know; such a formula has no value.
bool HasOnlyKnownWords(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    // A word starts at a letter and may go on with digits, so "atan2" is read whole. "960/2" has
    // no words and passes; "max(1,2)" fails.
    if (std::isalpha(static_cast<unsigned char>(text[i])) == 0) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end])) != 0) ++end;
    if (std::ranges::find(FORMULA_WORDS, text.substr(i, end - i)) == std::end(FORMULA_WORDS)) return false;
    i = end;
  }
  return true;
}

Rect ReadRect(const Json& area) {
  return Rect(area.At(0).AsDouble(), area.At(1).AsDouble(), area.At(2).AsDouble(), area.At(3).AsDouble());
}

std::vector<ParticleSeed> ReadSeeds(const Json& list) {
  std::vector<ParticleSeed> seeds;
  for (const Json& item : list.Items()) {
    ParticleSeed seed{.anim_path = item["anim_path"].AsString(),
                      .anim_name = item["anim_name"].AsString(),
                      .loops = item["loops"].AsInt(1),
                      .frame = item["frame"].AsString(),
                      .scale = item["scale"].AsDouble(1),
                      .opacity = item["opacity"].AsInt(255)};
    // A seed with nothing to show is logged and left out; the remaining seeds still count.
    if (seed.anim_name.empty() && seed.frame.empty()) {
      ErrorLog("[ParticleEffectSys] a seed without animation or frame:", item.Dump());
      continue;
    }
    seeds.push_back(std::move(seed));
  }
  return seeds;
}

}  // namespace

ParticleEffectSys::ParticleEffectSys()
    : Singleton(this, "ParticleEffectSys"),
      world_rect_(Vec2(), WindowSize()),
      effect_limit_list_{{"Effect_Red_Flower", {0, 0, 2, 20}}, {"Effect_Blue_Flower", {0, 0, 2, 20}}} {
  // Only the object that became the singleton joins the runner, so a second one gets no frame
  // updates.
  if (IsInstance() && Runner::Instance != nullptr) Runner::Instance->AddRunObj(this, RUN_LEVEL);
}

ParticleEffectSys::~ParticleEffectSys() {
  // The emitters go first: none may release a particle into a list that is going.
  effect_list_.clear();
  // A particle's destructor makes no call back into this list, so clearing it isn't disturbed.
  free_particle_list_.clear();
}

Json ParticleEffectSys::GetEffectConfig(std::string_view cfg_name) {
  if (ConfigManager::Instance == nullptr) return Json();
  // An unknown name gives null, which PlayEffect turns away without a second log line.
  Json cfg = ConfigManager::Instance->GetConfig(CONFIG_MODULE)[cfg_name];
  if (cfg.IsNull()) ErrorLog("[ParticleEffectSys] no effect configuration named", cfg_name);
  return cfg;
}

void ParticleEffectSys::PlayEffect(const Json& cfg, std::string_view effect_name, NodePtr emit_place,
                                   std::string_view stop_efect_name) {
  const bool pingbi = TableFlag(cfg["pingbi"]);
  if (is_pingbi_flower_ && pingbi) return;
  // The time limit check also answers true for null, and the record check below then reports other
  // wrong types.
  if (cfg.IsNull() || IsOneFlowerTimeLimit(cfg)) return;
  if (!cfg.IsObject()) {
    ErrorLog("[ParticleEffectSys] an effect configuration that is no record:", cfg.Dump());
    return;
  }
  if (effect_name.empty()) {
    Log("请指定特效名字，以便可控制停止");
    return;
  }
  const std::string cfg_name = cfg["name"].AsString();
  if (const auto it = effect_limit_list_.find(cfg_name); it != effect_limit_list_.end()) {
    EffectLimit& limit = it->second;
    // Leaves before anything is stopped or stored, so a refused effect changes nothing.
    if (limit.cur_num >= limit.max_num) return;
    ++limit.cur_num;
    limit.invalid_time = now_time_ + limit.time_out;
  }
  // Comes after all the refusals, so an effect that can't play doesn't end the one it would
  // replace. It also comes before the new entry is added, or an equal name would remove that entry
  // too. Particles already in the air finish their lives.
  if (!stop_efect_name.empty()) StopEffect(stop_efect_name, false);
  if (cfg_name == ONE_FLOWER) show_one_flower_time_ = ServerTime();

  // world_ may be null as well; the emitter area then falls back to the world rectangle.
  if (!emit_place) emit_place = world_;
  Effect& effect = effect_list_.emplace_back(Effect{std::string(effect_name), pingbi, {}});
  const std::string atlas = cfg["effect_path"].AsString();
  const Json emit_list = cfg["emit_list"];
  if (!emit_list.IsArray()) ErrorLog("[ParticleEffectSys] effect", cfg_name, "has no emitter list");
  for (const Json& ecfg : emit_list.Items()) {
    if (!ecfg.IsObject()) {
      ErrorLog("[ParticleEffectSys] effect", cfg_name, "has an emitter that is no record");
      continue;
    }
    ParticleEmitter& emitter = *effect.emitters.emplace_back(std::make_unique<ParticleEmitter>(*this));
    // StopEffect finds the released particles by this name.
    emitter.SetParticleName(effect.name);
    // The settings must be complete before the start call, which may emit at once.
    SetEmitterData(emitter, ecfg, emit_place);
    emitter.StartEmitWhenLoaded(atlas);  // May start at once: the emitter list is complete before.
  }
}

void ParticleEffectSys::StopEffect(std::string_view effect_name, bool delete_free) {
  // Names need not be unique: all entries with this name go, their emitters stopped before they
  // are destroyed.
  std::erase_if(effect_list_, [&](Effect& effect) {
    if (effect.name != effect_name) return false;
    for (const auto& emitter : effect.emitters) emitter->StopEmit();
    return true;
  });
  if (!delete_free) return;
  for (auto it = free_particle_list_.begin(); it != free_particle_list_.end();) {
    // Taken before the kill, which erases the current entry; the other iterators of a map stay
    // valid.
    const auto next = std::next(it);
    if (it->second->GetParticleName() == effect_name) KillFreeParticle(it);
    it = next;
  }
}

void ParticleEffectSys::StopAllEffect(bool delete_free) {
  std::vector<std::string> names;
  // Copies the names because StopEffect removes entries from the list being read. A name found
  // twice does no harm: the second stop finds no entry.
  for (const Effect& effect : effect_list_) names.push_back(effect.name);
  for (const std::string& name : names) StopEffect(name, delete_free);
}

bool ParticleEffectSys::IsOneFlowerTimeLimit(const Json& cfg) const {
  if (cfg.IsNull()) return true;
  // A stored time of 0 means that no flower has been shown yet, so the first one isn't held back.
  return cfg["name"].AsString() == ONE_FLOWER && show_one_flower_time_ > 0 &&
         ServerTime() - show_one_flower_time_ < ONE_FLOWER_PAUSE;
}

Rect ParticleEffectSys::PlaceRect(const NodePtr& place) const {
  // A place is measured in its own coordinates, from 0,0 to its content size.
  return place ? Rect(Vec2(), place->getContentSize()) : world_rect_;
}

void ParticleEffectSys::SetEmitterData(ParticleEmitter& emitter, const Json& ecfg,
                                       const NodePtr& emit_place) {
  const Rect place_rect = PlaceRect(emit_place);
  // Without a place the offsets count from the window's size, though the default area is the world
  // rectangle.
  const Size place_size = emit_place ? place_rect.size() : WindowSize();
  Rect area = place_rect;
  if (const Json values = ecfg["emit_offest_area"]; !values.IsNull()) {
    auto value = [&](size_t index, double fallback) {
      const Json entry = values.At(index);
      if (entry.IsNull()) return fallback;
      const auto number = CalcParamValue(entry);
      if (!number) ErrorLog("[ParticleEffectSys] an area value without a value:", entry.Dump());
      return number.value_or(fallback);
    };
    // The second value is an offset from the place's height, the others are used as they are. In a
    // place of 300 by 400, the values 10 and 20 with no size given make an area at x 10, y 420
    // that is 300 wide and 400 high.
    area = Rect(value(0, 0), place_size.height + value(1, 0), value(2, place_size.width),
                value(3, place_size.height));
  }
  const Json move_area = ecfg["p_move_area"];
  const Json move_param = ecfg["p_move_param"];
  const Json num_dynamic = ecfg["emit_num_dynamic"];
  emitter.SetEmitPlace(emit_place, area, TableFlag(ecfg["emit_to_scene"]));
  emitter.SetEmitStartTime(ecfg["emit_start_time"].AsDouble());
  emitter.SetEmitFrequency(ecfg["emit_frequency"].AsDouble());
  emitter.SetEmitNumDynamic(num_dynamic.At(0).AsInt(1), num_dynamic.At(1).AsInt(), num_dynamic.At(2).AsInt());
  emitter.SetEmitKeepTime(ecfg["emit_keep_time"].AsDouble());
  emitter.SetEmitRotation(ecfg["emit_rotation"].AsDouble());
  emitter.SetMaxNumInRect(ecfg["max_num_in_rect"].AsInt());
  emitter.SetEmitSeedList(ReadSeeds(ecfg["seed_list"]));
  // The fallbacks 5 and 3 equal the particle's own starting values.
  emitter.SetParticleMoveType(ecfg["p_move_type"].AsString(), move_param["param1"].AsDouble(5),
                              move_param["param2"].AsDouble(3));
  // Without a move area of its own, a particle's life ends at the edge of the place.
  emitter.SetParticleMoveArea(move_area.IsArray() ? ReadRect(move_area) : place_rect);
  emitter.SetParticleMoveSpeed(ecfg["p_move_speed"].AsDouble());
  emitter.SetParticleRotationSpeed(ecfg["p_rotation_speed"].AsDouble());
  std::vector<std::string> acts;
  for (const Json& act : ecfg["p_act_list"].Items()) acts.push_back(act.AsString());
  emitter.SetParticleActionRandomList(std::move(acts));
}

// Accepts a plain number or a formula over the window size. In a window of 960 by 640,
// "screen_w/2+20" becomes "960/2+20" and gives 500. Other types and formulas with unknown words
// give no value, and the caller picks the fallback.
std::optional<double> ParticleEffectSys::CalcParamValue(const Json& value) {
  if (value.IsNumber()) return value.AsDouble();
  if (!value.IsString()) return std::nullopt;
  const Size window = WindowSize();
  const std::string text =
      ReplaceAll(ReplaceAll(value.AsString(), "screen_w", fmt::format("{}", window.width)), "screen_h",
                 fmt::format("{}", window.height));
  // Checked after the replacement, since "screen" isn't a known word itself.
  if (!HasOnlyKnownWords(text)) return std::nullopt;
  return GameMath::CalcExpression(text);
}

Particle& ParticleEffectSys::AddFreeParticle(std::unique_ptr<Particle> particle) {
  // From here on the system is the owner, so the particle must ask for its removal when its life
  // ends.
  particle->SetIsAutoDestory(true);
  // Storing under a taken id would delete the particle already held there, so the newcomer gets a
  // fresh id.
  if (free_particle_list_.contains(particle->GetParticleId())) {
    ErrorLog("[ParticleEffectSys] a second particle with the id", particle->GetParticleId());
    particle->SetParticleId(NewParticleId());
  }
  // std::move is only a cast, so the id is still readable here; the pointer changes hands in the
  // assignment.
  return *(free_particle_list_[particle->GetParticleId()] = std::move(particle));
}

void ParticleEffectSys::RemoveFreeParticle(const Particle& particle) {
  const auto it = free_particle_list_.find(particle.GetParticleId());
  // The id alone isn't enough: a particle that isn't held here may carry the id of one that is.
  if (it == free_particle_list_.end() || it->second.get() != &particle) return;
  // Moved out first, so the particle is destroyed at the end of this function, after its entry is
  // gone. LiefEnd is still running on it then and must not touch it afterwards.
  const std::unique_ptr<Particle> gone = std::move(it->second);
  free_particle_list_.erase(it);
}

void ParticleEffectSys::KillFreeParticle(std::map<int, std::unique_ptr<Particle>>::iterator it) {
  // Keeps the particle alive through KillForever, although its entry has already been erased.
  const std::unique_ptr<Particle> gone = std::move(it->second);
  free_particle_list_.erase(it);
  gone->KillForever();
}

void ParticleEffectSys::SetWorld(NodePtr world, const Rect& world_rect) {
  world_ = std::move(world);
  world_rect_ = world_rect;
}

void ParticleEffectSys::Update(double now_time, double /*elapse_time*/) {
  now_time_ = now_time;
  // Kills from the lowest id upwards and only a limited number per frame, so a large surplus takes
  // several frames to clear.
  for (int kills = 0; kills < KILLS_PER_FRAME && GetFreeParticleCount() > MAX_EXIST_FREE_PARTICLE_COUNT;
       ++kills)
    KillFreeParticle(free_particle_list_.begin());
  for (auto& [name, limit] : effect_limit_list_) {
    if (limit.invalid_time > 0 && limit.invalid_time <= now_time && limit.cur_num > 0) {
      --limit.cur_num;
      limit.invalid_time = 0;
    }
  }
}

std::vector<ParticleEmitter*> ParticleEffectSys::GetEmitters(std::string_view effect_name) const {
  std::vector<ParticleEmitter*> emitters;
  for (const Effect& effect : effect_list_) {
    if (effect.name != effect_name) continue;
    // The pointers are borrowed: they end when the effect is stopped, so callers shouldn't keep
    // them.
    for (const auto& emitter : effect.emitters) emitters.push_back(emitter.get());
  }
  return emitters;
}

const ParticleEffectSys::EffectLimit* ParticleEffectSys::GetEffectLimit(std::string_view cfg_name) const {
  const auto it = effect_limit_list_.find(cfg_name);
  // Null means that the effect has no play limit.
  return it != effect_limit_list_.end() ? &it->second : nullptr;
}

}  // namespace ostrel
