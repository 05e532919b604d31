// Auto-battle: the buff upkeep, the queued cast and, in the automatic modes, pick-up, target and skill choice
// and wandering. The choices come from AutoBattleRules on a snapshot of the scene; this file takes the
// snapshot and carries the choices out through the executor.

#include <algorithm>
#include <cstdlib>

#include "client/core/GameMapHelper.h"
#include "client/events/ObjectEventType.h"
#include "client/game/bag/ItemData.h"
#include "client/game/fight/FightCtrl.h"
#include "client/game/fight/GuajiCtrl.h"
#include "client/game/mainui/MainuiData.h"
#include "client/game/map/MapData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/Character.h"
#include "client/game/scene/sceneobj/FallItem.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/scene/sceneobj/Monster.h"
#include "client/game/setting/SettingProtectData.h"
#include "client/game/skill/SkillConfig.h"
#include "client/game/skill/SkillData.h"
#include "client/ports/BossPort.h"
#include "client/ports/QueuedSkillPort.h"
#include "client/ports/RolePort.h"
#include "client/systool/FrameClock.h"
#include "client/systool/GameMath.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

constexpr int PROF_BASE = 10;  // A profession is its stage * 10 + the base profession.
constexpr double TICK_PICK_WAIT = 0.4;
constexpr double ATTACK_WAIT = 0.2;
constexpr double WANDER_TIME = 5;
constexpr int BOSS_SCENE_ID = 35;  // The scene whose auto-battle hunts its listed bosses only.

MainRole* TheMainRole() {
  return Scene::Instance != nullptr ? Scene::Instance->GetMainRole() : nullptr;
}

SceneObj* Find(int64_t obj_id) {
  if (obj_id == INVALID_OBJID || Scene::Instance == nullptr) return nullptr;
  return Scene::Instance->GetObjectByObjId(obj_id);
}

bool IsValidEnemy(const SceneObj* obj) {
  return obj != nullptr && !obj->IsRealDead() && Scene::Instance->IsEnemy(obj).value;
}

int Prof() {
  return static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_PROF)) % PROF_BASE;
}

int64_t PetObjId(const MainRole& role) {
  return static_cast<int64_t>(role.GetVo().GetNumber("pet_obj_id"));
}

// A wander point off the map is as blocked as one the map blocks: the path search refuses both.
bool IsWanderBlocked(TilePoint p) {
  return GameMapHelper::IsBlockOrOffMap(p.x, p.y);
}

const SceneGrid& GridOf(SceneObjType kind) {
  return Scene::Instance->GetRegistry().GetGrid(kind);
}

// An object of the grids as the decisions see it. The relation to the main role is asked only when
// `with_relation` is set, because asking the scene is costly.
AutoBattle::Fighter Snapshot(const SceneObj& obj, int64_t obj_id, bool with_relation) {
  const auto* monster = obj.GetType() == SceneObjType::Monster ? static_cast<const Monster*>(&obj) : nullptr;
  return {.obj_id = obj_id,
          .pos = obj.GetFightPos(),
          .is_enemy = with_relation && Scene::Instance->IsEnemy(&obj).value,
          .is_dead = obj.IsRealDead(),
          .is_pet = monster != nullptr && monster->IsPet(),
          .monster_id = monster != nullptr ? monster->GetMonsterId() : 0};
}

// The objects of a grid in the square of `half` cells round a cell.
void SnapshotSquare(SceneObjType kind, TilePoint at, int half, bool with_relation,
                    std::vector<AutoBattle::Fighter>& out) {
  out.clear();
  GridOf(kind).ForEachInSquare(at, half, [&](const SceneGrid::Entry& entry) {
    out.push_back(Snapshot(*entry.obj, entry.obj_id, with_relation));
  });
}

// The nearest living enemy of a grid, for the target choice.
AutoBattle::NearestFinder EnemyFinder(SceneObjType kind, TilePoint from) {
  return [kind, from](int limit2) -> std::optional<std::pair<int64_t, int>> {
    const auto found = GridOf(kind).Nearest(
        from, limit2, [](const SceneGrid::Found& candidate) { return IsValidEnemy(candidate.obj); });
    if (!found) return std::nullopt;
    return std::pair{found->obj_id, found->distance2};
  };
}

// The nearest living monster of a kind within SELECT_OBJ_DISTANCE; with `enemies_only`, the nearest that is
// an enemy too.
std::optional<int64_t> NearestMonsterOfKind(int monster_id, TilePoint from, bool enemies_only = false) {
  const auto found =
      GridOf(SceneObjType::Monster)
          .Nearest(from, AutoBattle::ReachLimit2(SELECT_OBJ_DISTANCE),
                   [monster_id, enemies_only](const SceneGrid::Found& candidate) {
                     return AutoBattle::IsOfKind(Snapshot(*candidate.obj, candidate.obj_id, false),
                                                 monster_id) &&
                            (!enemies_only || IsValidEnemy(candidate.obj));
                   });
  if (!found) return std::nullopt;
  return found->obj_id;
}

}  // namespace

bool GuajiCtrl::CanAutoBoss() {
  return Scene::Instance != nullptr && Scene::Instance->GetSceneId() == BOSS_SCENE_ID;
}

std::optional<GuajiCtrl::BossPlace> GuajiCtrl::GetMinDisBoss() {
  const MainRole* role = TheMainRole();
  if (role == nullptr || Scene::Instance == nullptr) return std::nullopt;
  if (const int scene_id = Scene::Instance->GetSceneId(); scene_id != boss_scene_id_) {
    boss_scene_id_ = scene_id;
    bosses_.clear();
    for (const MapBossLabel& label : MapData::GetMapBossList(scene_id))
      bosses_.push_back({.monster_id = label.BossId, .x = label.x, .y = label.y});
  }
  // Only the bosses that live now are worth the walk: the boss feature names them by the scene's boss list.
  const std::vector<int> alive = BossPort::Get().GetOneSceneBossList(boss_scene_id_);
  const TilePoint from = role->GetLogicPos();
  const BossPlace* best = nullptr;
  int best_distance2 = 0;
  for (const BossPlace& boss : bosses_) {
    if (std::ranges::find(alive, boss.monster_id) == alive.end()) continue;
    const int distance2 = (boss.x - from.x) * (boss.x - from.x) + (boss.y - from.y) * (boss.y - from.y);
    if (best == nullptr || distance2 < best_distance2) {
      best = &boss;
      best_distance2 = distance2;
    }
  }
  if (best == nullptr) return std::nullopt;
  return *best;
}

std::pair<bool, int> GuajiCtrl::CanAutoUseSkill(int skill_id) {
  if (SkillData::Instance == nullptr || !SkillData::Instance->GetSkillAuto(skill_id)) return {false, 0};
  return SkillData::Instance->CanUseSkill(skill_id);
}

namespace {

// Every drop of the scene is a FallItem on a FallItemVo. Only those flagged for reminding that the player's
// filter lets through are worth the lock and the priority.
const FallItemVo* PickableVo(const SceneObj& drop) {
  const auto* vo = static_cast<const FallItemVo*>(&drop.GetVo());
  if (vo->is_remind == 0 || !SettingProtectData::CheckPickFallItemSetting(vo)) return nullptr;
  return vo;
}

}  // namespace

bool GuajiCtrl::HasDropToPick() const {
  const MainRole* role = TheMainRole();
  if (role == nullptr || Scene::Instance == nullptr) return false;
  const double now_time = Status.NowTime;
  return GridOf(SceneObjType::FallItem)
      .Nearest(role->GetFightPos(), AutoBattle::ReachLimit2(DROP_WAIT_REACH),
               [this, now_time](const SceneGrid::Found& found) {
                 const auto lock = pick_locks_.find(found.obj_id);
                 return (lock == pick_locks_.end() || lock->second <= now_time) && PickableVo(*found.obj);
               })
      .has_value();
}

void GuajiCtrl::FillDrops(double now_time) {
  std::erase_if(pick_locks_, [now_time](const auto& lock) { return lock.second <= now_time; });
  drops_.clear();
  GridOf(SceneObjType::FallItem).ForEach([this](const SceneGrid::Entry& entry) {
    const FallItemVo* vo = PickableVo(*entry.obj);
    if (vo == nullptr) return;
    const auto lock = pick_locks_.empty() ? pick_locks_.end() : pick_locks_.find(entry.obj_id);
    const std::optional<int> item_type =
        vo->item_type ? std::optional<int>(static_cast<int>(*vo->item_type)) : std::nullopt;
    drops_.push_back({.obj_id = entry.obj_id,
                      .pos = entry.cell,
                      .passes_filter = true,
                      .is_remind = true,
                      .locked_until = lock != pick_locks_.end() ? lock->second : 0,
                      .fall_priority = ItemData::GetFallPriority(vo->item_id, item_type)});
  });
}

std::optional<int64_t> GuajiCtrl::SelectAtkTarget(bool players_allowed, std::optional<int> limit,
                                                  std::optional<int> range_type) {
  MainRole* role = TheMainRole();
  if (role == nullptr) return std::nullopt;
  if (const SceneObj* selected = Find(GuajiCache.target_obj_id); IsValidEnemy(selected)) {
    const TilePoint at = selected->GetFightPos();
    if (!limit || *limit <= 0 || CheckRange(at.x, at.y, *limit, range_type)) return selected->GetObjId();
  }
  const double reach = limit ? *limit : SELECT_OBJ_DISTANCE;
  const TilePoint from = role->GetFightPos();
  const auto found = AutoBattle::SelectTarget(EnemyFinder(SceneObjType::Monster, from),
                                              EnemyFinder(SceneObjType::Role, from), players_allowed, reach);
  if (found)
    if (SceneObj* obj = Find(*found)) Fire(ObjectEventType::BE_SELECT, obj, std::string("select"));
  return found;
}

AttackOrder GuajiCtrl::GetGuaJiSkillByTarget(std::optional<int64_t> target) {
  MainRole* role = TheMainRole();
  SkillData* skills = SkillData::Instance;
  const int prof = Prof();
  GuaJiSkillPri* table = skills != nullptr ? skills->GetGuaJiSkillPri(prof) : nullptr;
  if (role == nullptr || table == nullptr) return {.skill_id = 0, .range = 1};
  const SceneObj* target_obj = target ? Find(*target) : nullptr;
  const auto* character = dynamic_cast<const Character*>(target_obj);
  const AutoBattle::SkillQuery query{
      .profession = prof,
      .usable = &GuajiCtrl::CanAutoUseSkill,
      .has_buff = [role](int group) { return role->HasBuffByGroup(group); },
      .pet_out = PetObjId(*role) != 0,
      .has_target = target_obj != nullptr,
      .target_poisoned = character != nullptr && character->IsPoisoning(),
      .crowd =
          [&] {
            const TilePoint at = target_obj->GetFightPos();
            const TilePoint from = role->GetFightPos();
            const int dir = prof == 1 ? GameMath::GetDirectionNumber(from.x - at.x, from.y - at.y) : -1;
            return GetTargetAroundMonsterCount(*target_obj, at, dir);
          },
  };
  const AutoBattle::SkillChoice choice = AutoBattle::ChooseSkill(*table, query);
  const SkillCfg* cfg = choice.skill_id > 0 ? skills->GetSkillCfg(choice.skill_id) : nullptr;
  return {.skill_id = choice.skill_id,
          .range = choice.range,
          .range_type = cfg != nullptr ? cfg->rangeType.value_or(0) : 0};
}

int GuajiCtrl::GetTargetAroundMonsterCount(const SceneObj& target, TilePoint at, int dir) {
  const MainRole* role = TheMainRole();
  if (Scene::Instance == nullptr || GridOf(SceneObjType::Monster).Size() == 0) return 1;
  SnapshotSquare(SceneObjType::Monster, at, 1, false, monsters_);
  return AutoBattle::CrowdCount(monsters_, target.GetObjId(), at, dir, role != nullptr ? PetObjId(*role) : 0);
}

bool GuajiCtrl::IsMultiTarget(int x, int y, int range) {
  if (Scene::Instance == nullptr) return false;
  std::vector<AutoBattle::Fighter> monsters;
  std::vector<AutoBattle::Fighter> players;
  SnapshotSquare(SceneObjType::Monster, {x, y}, range, true, monsters);
  SnapshotSquare(SceneObjType::Role, {x, y}, range, true, players);
  return AutoBattle::IsMultiTarget(monsters, players, {x, y}, range);
}

bool GuajiCtrl::SelectAtkTargetBySkillId(int skill_id) {
  SkillData* skills = SkillData::Instance;
  if (skills == nullptr || skills->GetSkill(skill_id) == nullptr) return false;
  const SkillCfg* cfg = skills->GetSkillCfg(skill_id);
  if (cfg == nullptr) return false;
  const auto [allowed, range] = skills->CanUseSkill(skill_id);
  if (!allowed) return false;
  switch (cfg->skillSpellType) {
    case SKILL_SPELL_TYPE::NONE:
    case SKILL_SPELL_TYPE::SELF:
      return true;
    case SKILL_SPELL_TYPE::AREA:
      return MainuiData::Instance == nullptr || MainuiData::Instance->GetAreaSkillId() != skill_id;
    case SKILL_SPELL_TYPE::TARGET:
      break;
  }
  if (skills->GetLieHuoSkillStateBySkillId(skill_id) == 0) return true;  // Switches the strike's buff on.
  return SelectAtkTarget(true, range, cfg->rangeType).has_value();
}

void GuajiCtrl::DoAttackTarget(std::optional<int64_t> target) {
  AttackOrder order = GetGuaJiSkillByTarget(target);
  if (order.skill_id > 0 && order.range == 0) target.reset();
  const SceneObj* obj = target ? Find(*target) : nullptr;
  const TilePoint at = obj != nullptr ? obj->GetFightPos() : TilePoint{};
  if (order.skill_id == 0) {
    const int prof = Prof();
    if (prof != 1) return;
    const GuaJiSkillPri* table =
        SkillData::Instance != nullptr ? SkillData::Instance->GetGuaJiSkillPri(prof) : nullptr;
    if (SkillData::Instance != nullptr && SkillData::Instance->HasLearnSkill() && table != nullptr &&
        (table->ONE_TARGET.enabled || table->MANY_TARGET.enabled))
      return;
  }
  if (FightCtrl::Instance == nullptr) return;
  FightCtrl::Instance->DoAtkOperate(order.skill_id, at.x, at.y,
                                    obj != nullptr ? std::optional(obj->GetObjId()) : std::nullopt,
                                    GetMainRoleDir(at.x, at.y), order.range, order.range_type);
}

bool GuajiCtrl::HalfSecondTick() {
  MainRole* role = TheMainRole();
  if (role == nullptr) return false;
  const bool area_armed = MainuiData::Instance != nullptr && MainuiData::Instance->GetAreaSkillId() != 0;
  if (role->GetAutoType() != AutoType::FindPath && !area_armed) {
    const int prof = Prof();
    if (prof <= 0) return true;
    int skill_id = 0;
    if (prof == 2 && !role->HasBuffByGroup(13) && CanAutoUseSkill(9).first) skill_id = 9;
    if (prof == 3 && PetObjId(*role) == 0 && CanAutoUseSkill(19).first) skill_id = 19;
    if (skill_id != 0) {
      if (role->IsRun() || role->IsMove()) {
        if (SkillData::Instance != nullptr) SkillData::Instance->SetCurUseSkillId(skill_id);
      } else if (FightCtrl::Instance != nullptr) {
        FightCtrl::Instance->DoAtkOperate(skill_id, 0, 0, role->GetObjId(), role->GetDirNumber(), 0,
                                          std::nullopt);
      }
      return true;
    }
  }
  // A melee strike (0) queued while running goes out as well as a skill.
  if (role->IsStand() && SkillData::Instance != nullptr && SkillData::Instance->GetCurUseSkillId() >= 0)
    QueuedSkillPort::Get().RealUseSkill(SkillData::Instance->GetCurUseSkillId(), true);
  return false;
}

std::optional<int64_t> GuajiCtrl::TargetByMode() {
  switch (GuajiCache.guaji_type) {
    case GuajiType::Auto:
      if (CanAutoBoss()) {
        if (const std::optional<BossPlace> boss = GetMinDisBoss()) {
          if (const auto target = NearestMonsterOfKind(boss->monster_id, TheMainRole()->GetFightPos()))
            return target;
          MoveCache.param1 = boss->monster_id;
          MoveCache.end_type = MoveEndType::FightByMonsterId;
          MoveToPos(Scene::Instance->GetSceneId(), boss->x, boss->y, 1);
          boss_walk_ = true;
          return std::nullopt;
        }
      }
      return SelectAtkTarget(false);
    case GuajiType::Monster: {
      if (GuajiCache.monster_id == 0) {
        SetGuajiType(GuajiType::None);
        return std::nullopt;
      }
      const auto* selected = dynamic_cast<const Monster*>(Find(GuajiCache.target_obj_id));
      if (selected != nullptr && selected->GetMonsterId() == GuajiCache.monster_id && IsValidEnemy(selected))
        return selected->GetObjId();
      // Only one it may strike: one of the kind that stands in a safe area is no enemy, and the attack would
      // never go out. Chosen anyway, being the nearest it would be chosen again at every step, and the hunt
      // would stand beside it for good while the others of its kind are in reach.
      return NearestMonsterOfKind(GuajiCache.monster_id, TheMainRole()->GetFightPos(), /*enemies_only=*/true);
    }
    case GuajiType::HalfAuto:
      if (const SceneObj* selected = Find(GuajiCache.target_obj_id); IsValidEnemy(selected))
        return selected->GetObjId();
      SetGuajiType(GuajiType::None);
      return std::nullopt;
    case GuajiType::None:
      break;
  }
  return std::nullopt;
}

void GuajiCtrl::UpdateGuaji(double now_time) {
  MainRole* role = TheMainRole();
  if (role == nullptr || Scene::Instance == nullptr) return;
  // Behind the loading screen the player sees no scene: auto-battle takes no step there, or a dungeon whose
  // floors follow each other would be fought floor after floor unseen while the pictures arrive. The load's
  // end clears the orders unless a walk leads on through the scene.
  if (Scene::Instance->IsSceneLoading()) return;
  if (MoveCache.is_valid && (MoveCache.task_id != 0 || !gj_auto_info)) return;
  if (role->IsAtk() || role->IsInLastTimeAttack()) return;
  if (now_time < FightCtrl::NextAttackTime() + ATTACK_WAIT) return;
  if (now_time - gj_pick_time < TICK_PICK_WAIT) return;
  const GuajiType mode = GuajiCache.guaji_type;
  const bool automatic = mode == GuajiType::Auto || mode == GuajiType::Monster;
  if (automatic && CanAutoPick()) {
    FillDrops(now_time);
    if (const auto pick = AutoBattle::ChoosePickUp(drops_, role->GetFightPos(), now_time)) {
      if (SceneObj* item = Find(*pick)) {
        gj_pick_time = now_time;
        const auto* vo = dynamic_cast<const FallItemVo*>(&item->GetVo());
        pick_locks_[*pick] = now_time + (vo != nullptr ? vo->lock_time : 0);
        Fire(ObjectEventType::BE_SELECT, item, std::string("auto_pickup"));
        return;
      }
    }
  }
  boss_walk_ = false;
  const std::optional<int64_t> target = TargetByMode();
  if (boss_walk_) return;  // On the way to the boss's place; the walk ends the step.
  if (target && SkillData::Instance != nullptr) SkillData::Instance->OnSelectAtkObj(target);
  if (!target && automatic && GuajiCache.guaji_type == mode) {
    NoTargetAutoMode(now_time);
    return;
  }
  gj_auto_info.reset();
}

void GuajiCtrl::NoTargetAutoMode(double now_time) {
  if (gj_auto_info) {
    if (now_time - gj_auto_time >= WANDER_TIME) gj_auto_info.reset();
    return;
  }
  const MainRole* role = TheMainRole();
  gj_auto_info = role->GetFightPos();
  gj_auto_time = now_time;
  // A hunt of a quest's monsters keeps to their field: a wander of 15 to 25 cells at a time would carry the
  // role over the whole scene between two kills, while the killed ones come back where they stood. In another
  // scene than the field's (on the way there, at a door) it waits for the walk that takes it there: a wander
  // there finds none of them, and one whose way crosses a door would walk the role back through it to the
  // scene it was given for, to and fro.
  if (GuajiCache.guaji_type == GuajiType::Monster && hunt_field_) {
    if (hunt_field_->scene_id != Scene::Instance->GetSceneId()) return;
    const TilePoint at = hunt_field_->at;
    if (std::abs(at.x - gj_auto_info->x) > HUNT_FIELD_REACH || std::abs(at.y - gj_auto_info->y) > HUNT_FIELD_REACH)
      MoveToPos(Scene::Instance->GetSceneId(), at.x, at.y, 1);
    return;
  }
  AutoBattle::Wander wander{.centre = *gj_auto_info, .dir = gj_auto_info_dir, .rand_limit = rand_limit};
  const AutoBattle::RandomInt random = random_ ? random_ : AutoBattle::RandomInt(&GameMath::Rand);
  const auto point = AutoBattle::FindWanderPoint(wander, &IsWanderBlocked, random);
  gj_auto_info_dir = wander.dir;
  rand_limit = wander.rand_limit;
  if (point) MoveToPos(Scene::Instance->GetSceneId(), point->x, point->y, 1);
}

}  // namespace ostrel
