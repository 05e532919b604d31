/*
 * Carries out the main role's walk-then-act orders and its auto-battle mode, both kept in shared
 * records. Selections, skills and the tick fill MoveCache and AtkCache; MoveToObj or MoveToPos
 * then acts at once through OnOperate, or starts a walk that ends in OnArrive. OnArrive tests the
 * reach again, since a target may have moved, and walks on or uses the order up. A pending attack
 * takes the same path from Update and ends in OnOperateFight. An order's end_type must be set
 * before it is given, because the act may run inside that very call.
 */
#include "client/game/fight/GuajiCtrl.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <utility>

#include "client/audio/AudioManager.h"
#include "client/core/GameMapHelper.h"
#include "client/events/ObjectEventType.h"
#include "client/events/OtherEventType.h"
#include "client/events/SceneEventType.h"
#include "client/game/common/PlayerWindows.h"
#include "client/game/common/ResPath.h"
#include "client/game/fight/FightCtrl.h"
#include "client/game/mainui/MainuiData.h"
#include "client/game/map/MapData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/Character.h"
#include "client/game/scene/sceneobj/FallItem.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/scene/sceneobj/Monster.h"
#include "client/game/scene/sceneobj/Npc.h"
#include "client/game/skill/SkillData.h"
#include "client/game/skill/SkillTables.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gamenet/GameNet.h"
#include "client/ports/QueuedSkillPort.h"
#include "client/ports/SkillCastPort.h"
#include "client/ports/TaskPort.h"
#include "client/systool/FrameClock.h"
#include "client/systool/GameMath.h"
#include "client/systool/TimerQuest.h"

namespace ostrel {
namespace {

// Raises a flag for its lifetime and puts back what it was.
class FlagScope {
 public:
  // std::exchange saves the old value while raising the flag, so scopes nest: an inner one finds
  // true and leaves true, and the outermost puts false back.
  explicit FlagScope(bool& flag) : flag_(flag), was_(std::exchange(flag, true)) {}
  ~FlagScope() { flag_ = was_; }
  // A copy would put the flag back a second time, perhaps in the middle of another scope.
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool was_;
};

MainRole* TheMainRole() {
  return Scene::Instance != nullptr ? Scene::Instance->GetMainRole() : nullptr;
}

// Turns a stored id into an object for immediate use. INVALID_OBJID yields null without a lookup,
// so callers treat "no target" and "target gone" alike unless they compare the id themselves.
SceneObj* Find(int64_t obj_id) {
  if (obj_id == INVALID_OBJID || Scene::Instance == nullptr) return nullptr;
  return Scene::Instance->GetObjectByObjId(obj_id);
}

int CurSceneId() {
  return Scene::Instance != nullptr ? Scene::Instance->GetSceneId() : 0;
}

// Null counts as no enemy. Any other object must come from the current scene, whose instance is
// used here without a check.
bool IsEnemy(const SceneObj* obj) {
  return obj != nullptr && Scene::Instance->IsEnemy(obj).value;
}

TilePoint MainRoleFightPos() {
  const MainRole* role = TheMainRole();
  return role != nullptr ? role->GetFightPos() : TilePoint{};
}

}  // namespace

// Casting as the skills see it.
class GuajiCtrl::Cast : public SkillCastPort {
 public:
  explicit Cast(GuajiCtrl& ctrl) : ctrl_(ctrl) {}

  std::pair<int, int> GetFightPos() const override {
    const TilePoint at = MainRoleFightPos();
    return {at.x, at.y};
  }
  int GetMainRoleDir() const override {
    const MainRole* role = TheMainRole();
    return role != nullptr ? role->GetDirNumber() : 0;
  }
  bool HasBuffByGroup(int group) const override {
    const MainRole* role = TheMainRole();
    return role != nullptr && role->HasBuffByGroup(group);
  }
  bool IsMainRoleMoving() const override {
    const MainRole* role = TheMainRole();
    return role != nullptr && (role->IsMove() || role->IsRun());
  }
  bool InRun() const override {
    const MainRole* role = TheMainRole();
    return role != nullptr && role->IsRun();
  }
  int64_t MainRoleObjId() const override {
    const MainRole* role = TheMainRole();
    return role != nullptr ? role->GetObjId() : 0;
  }
  int GetAreaSkillId() const override {
    return MainuiData::Instance != nullptr ? MainuiData::Instance->GetAreaSkillId() : 0;
  }
  void SetAreaSkillId(int skill_id) override {
    if (MainuiData::Instance != nullptr) MainuiData::Instance->SetAreaSkillId(skill_id);
  }
  void SetAreaSkillRange(int range) override {
    if (MainuiData::Instance != nullptr) MainuiData::Instance->SetAreaSkillRange(range);
  }
  void SetAutoFightType(GuajiType mode) override {
    if (MainuiData::Instance != nullptr) MainuiData::Instance->SetAutoFightType(mode);
  }
  GuajiType GetGuajiType() const override { return GuajiCache.guaji_type; }
  // Goes through the controller instead of writing GuajiCache, so that the effects, the area skill
  // reset and the change event follow.
  void SetGuajiType(GuajiType mode) override { ctrl_.SetGuajiType(mode); }

  // is_player is written only when a target is found; on nullopt the caller's variable keeps its
  // old value.
  std::optional<int64_t> GetGuajiTarget(bool* is_player) const override {
    const SceneObj* obj = Find(GuajiCache.target_obj_id);
    if (obj == nullptr) return std::nullopt;
    if (is_player != nullptr)
      *is_player = obj->GetType() == SceneObjType::Role || obj->GetType() == SceneObjType::MainRole;
    return obj->GetObjId();
  }
  std::optional<int64_t> SelectAtkTarget(bool players_allowed) override {
    return ctrl_.SelectAtkTarget(players_allowed);
  }
  void DoAtkOperate(const AttackOrder& order) override {
    if (FightCtrl::Instance == nullptr) return;
    FightCtrl::Instance->DoAtkOperate(order.skill_id, order.x, order.y, order.target, order.dir, order.range,
                                      order.range_type);
  }
  std::optional<std::pair<int, int>> GetObjFightPos(int64_t obj_id) const override {
    const SceneObj* obj = Find(obj_id);
    if (obj == nullptr) return std::nullopt;
    const TilePoint at = obj->GetFightPos();
    return std::pair{at.x, at.y};
  }
  int GetMainRoleDirTo(int x, int y) const override { return GuajiCtrl::GetMainRoleDir(x, y); }
  AttackOrder GetGuaJiSkillByTarget(int64_t obj_id) override { return ctrl_.GetGuaJiSkillByTarget(obj_id); }
  bool CheckRange(int x, int y, int range, int range_type) const override {
    return GuajiCtrl::CheckRange(x, y, range, range_type);
  }
  void SetStartAtkTarget() override { ctrl_.start_atk_target = true; }
  // Tells whether a hunt order is still waiting for its arrival. OnOperate clears is_valid, so
  // this turns false as soon as the order is acted on.
  bool IsFightMovePending() const override {
    return MoveCache.is_valid && MoveCache.end_type == MoveEndType::FightByMonsterId;
  }
  // The type "select" makes OnSelectObj stop after marking the object: no attack, no walk, and the
  // orders under way stay as they are.
  void SelectObj(int64_t obj_id) override {
    if (SceneObj* obj = Find(obj_id); obj != nullptr && GlobalEventSystem != nullptr)
      GlobalEventSystem->Fire(ObjectEventType::BE_SELECT, obj, std::string("select"));
  }
  void FloatingTopRightText(std::string_view text) override { SysMsgCtrl::FloatingTopRightText(text); }

 private:
  GuajiCtrl& ctrl_;
  // Declared after ctrl_, so it is built once the reference is set and destroyed before it. Keep
  // this order.
  Binding binding_{*this};
};

// The skill that waits for the end of the main role's step, kept by the skill data.
class GuajiCtrl::Queued : public QueuedSkillPort {
 public:
  explicit Queued(GuajiCtrl& ctrl) : ctrl_(ctrl) {}

  // Without skill data the answer is -1, meaning nothing queued. Zero would not do, as it stands
  // for a queued melee strike.
  int GetCurUseSkillId() const override {
    return SkillData::Instance != nullptr ? SkillData::Instance->GetCurUseSkillId() : -1;
  }
  void SetCurUseSkillId(int skill_id, int x, int y) override {
    if (SkillData::Instance != nullptr) SkillData::Instance->SetCurUseSkillId(skill_id, x, y);
  }
  void RealUseSkill(int skill_id, bool is_queued) override {
    if (skill_id == 0) {
      // A queued melee strike is taken off the queue as it goes out, as a cast skill is.
      if (SkillData::Instance == nullptr) return;
      SkillData::Instance->SetCurUseSkillId(-1);
      // Players count as targets here. If nothing can be selected the strike lapses, since the
      // queue has already been emptied.
      if (const auto target = ctrl_.SelectAtkTarget(true)) SkillData::Instance->OnSelectAtkObj(target, true);
      return;
    }
    if (SkillData::Instance != nullptr) SkillData::Instance->RealUseSkill(skill_id, is_queued);
  }
  bool CanUseSkill(int skill_id) const override {
    return SkillData::Instance != nullptr && SkillData::Instance->CanUseSkill(skill_id).first;
  }
  bool SelectAtkTargetBySkillId(int skill_id) override { return ctrl_.SelectAtkTargetBySkillId(skill_id); }
  bool SelectAtkTarget(bool players_allowed, int range) override {
    return ctrl_.SelectAtkTarget(players_allowed, range).has_value();
  }

 private:
  GuajiCtrl& ctrl_;
  Binding binding_{*this};
};

GuajiCtrl::GuajiCtrl() : Singleton(this, "GuajiCtrl") {
  // A duplicate object must not bind handlers or join the runner, or each event would be handled
  // twice. The destructor has the same guard, so a duplicate's end leaves the shared records
  // alone.
  if (!IsInstance()) return;
  cast_ = std::make_unique<Cast>(*this);
  queued_ = std::make_unique<Queued>(*this);
  Bind(ObjectEventType::BE_SELECT,
       [this](SceneObj* obj, const std::string& type) { OnSelectObj(obj, type); });
  Bind(ObjectEventType::OBJ_CREATE, [this](SceneObj& obj) { OnObjCreate(obj); });
  Bind(ObjectEventType::OBJ_DEAD, [this](int64_t obj_id) {
    if (obj_id == GuajiCache.target_obj_id) {
      CancelSelect();
      // CancelSelect returns early when the scene no longer finds the object, leaving the id in
      // place, so the id is cleared here in either case.
      GuajiCache.target_obj_id = INVALID_OBJID;
    }
  });
  Bind(ObjectEventType::OBJ_DELETE, [](SceneObj& obj) {
    if (obj.GetObjId() == GuajiCache.target_obj_id) {
      // Works on the object passed in, so the mark is removed even if the scene's lookup no longer
      // finds it.
      obj.CancelSelect();
      GuajiCache.target_obj_id = INVALID_OBJID;
    }
  });
  Bind(ObjectEventType::MAIN_ROLE_DEAD, [this](SceneObj& /*role*/) {
    SetGuajiType(GuajiType::None);
    if (MainRole* role = TheMainRole()) role->StopMove();
    ClearAllOperate(false);
  });
  Bind(SceneEventType::SCENE_LOADING_STATE_QUIT, [this] { OnSceneLoaded(); });
  if (Runner::Instance != nullptr) Runner::Instance->AddRunObj(this, RUN_LEVEL);
}

GuajiCtrl::~GuajiCtrl() {
  if (!IsInstance()) return;
  if (Runner::Instance != nullptr) Runner::Instance->RemoveRunObj(this);
  // The records are globals and outlive the controller. Resetting them drops stale orders and
  // releases whatever the stored other_opt function has captured.
  GuajiCache = {};
  AtkCache = {};
  MoveCache = {};
}

// Tests whether the main role's fight position reaches the cell, counting a diagonal step as one.
// With range 3, a cell 3 across and 1 up is in reach of the plain square, but not of the lines
// geometry, which wants 3 and 0 or 3 and 3. Without a range_type, a range above 1 borrows that of
// the attack record.
bool GuajiCtrl::CheckRange(int x, int y, int range, std::optional<int> range_type) {
  const TilePoint from = MainRoleFightPos();
  // Standing on the target's own cell is no place to fight from, except for a skill cast on
  // oneself. This holds only while end_type is Fight, so UpdateAtk sets that before it gives the
  // order.
  if (from.x == x && from.y == y && MoveCache.end_type == MoveEndType::Fight) {
    const SkillCfg* cfg =
        SkillData::Instance != nullptr ? SkillData::Instance->GetSkillCfg(AtkCache.skill_id) : nullptr;
    if (cfg == nullptr || cfg->skillSpellType != SKILL_SPELL_TYPE::SELF) return false;
  }
  if (!range_type && range > 1) range_type = AtkCache.rangeType;
  const int dx = std::abs(x - from.x);
  const int dy = std::abs(y - from.y);
  // At range 1 all eight neighbours lie on a line or diagonal, so the plain square test below
  // gives the same answer.
  if (range_type.value_or(0) == RANGE_TYPE_LINES && range > 1)
    return dx <= range && dy <= range && (dx == 0 || dy == 0 || dx == dy);
  return dx <= range && dy <= range;
}

int GuajiCtrl::GetMainRoleDir(int x, int y) {
  const MainRole* role = TheMainRole();
  const TilePoint from = MainRoleFightPos();
  // A zero offset has no direction, so the role keeps its present facing.
  if (role != nullptr && from.x == x && from.y == y) return role->GetDirNumber();
  return GameMath::GetDirectionNumber(x - from.x, y - from.y);
}

// Only a pending attack can make this false, and then only while a move order is open or the role
// is between two cells. UpdateAtk waits on it so as not to restart a walk each tick; OnArrive uses
// it to leave the reach test to the attack's own range.
bool GuajiCtrl::CanMoveTo() const {
  const MainRole* role = TheMainRole();
  const bool between_cells = role != nullptr && role->IsMoveIng();
  return !(AtkCache.is_valid && (MoveCache.is_valid || between_cells));
}

// Picks the cell to walk to and the range still left from there. The search starts at full range
// on the line from the target towards the role and moves inwards. For a target at (10,10), range 3
// and the role at (20,10), it tries (13,10) with 0 left, then (12,10) with 1 left, then (11,10)
// with 2 left.
std::pair<TilePoint, int> GuajiCtrl::MoveHelperCell(int x, int y, int range) {
  const TilePoint from = MainRoleFightPos();
  const int dir = GameMath::GetDirectionNumber(from.x - x, from.y - y);
  const GameMath::DirStep step = GameMath::DirOffset[static_cast<size_t>(dir)];
  // A cell off the map is no more a place to stand than a blocked one: no path leads there, and the role
  // beside a target at the map's edge would never set off. Nor does a walk end where an NPC stands, whose
  // figure would cover the role.
  const auto is_free = [](TilePoint cell) {
    return !GameMapHelper::IsBlockOrOffMap(cell.x, cell.y) && !NpcStandsOn(cell);
  };
  for (int i = range; i >= 1; --i) {
    const TilePoint cell{x + step.x * i, y + step.y * i};
    if (is_free(cell)) return {cell, range - i};
  }
  const TilePoint target{x, y};
  // Reached when no cell on the line is free, or at once when range is 0. The pathfinder then gets
  // the target cell itself with the whole range to spare.
  if (!NpcStandsOn(target)) return {target, range};
  // A free cell beside the NPC, the role's side first.
  for (int turn = 0; turn < GameMath::DIR_COUNT; ++turn) {
    const GameMath::DirStep side =
        GameMath::DirOffset[static_cast<size_t>((dir + turn) % GameMath::DIR_COUNT)];
    const TilePoint cell{x + side.x, y + side.y};
    if (is_free(cell)) return {cell, 0};
  }
  // No neighbour is free either, so the NPC's cell is handed over after all, and DoMoveOperate
  // decides whether a walk is possible.
  return {target, range};
}

bool GuajiCtrl::NpcStandsOn(TilePoint cell) {
  if (Scene::Instance == nullptr) return false;
  return std::ranges::any_of(Scene::Instance->GetNpcList(), [cell](const auto& entry) {
    return entry.second != nullptr && entry.second->GetLogicPos() == cell;
  });
}

// MoveCache must be filled before this call: a refused walk drops the order through
// DropUnwalkedOrder, and fields written afterwards would bring it back to life.
void GuajiCtrl::MoveHelper(int x, int y, int range) {
  MainRole* role = TheMainRole();
  if (role == nullptr) return;
  const auto [cell, left] = MoveHelperCell(x, y, range);
  if (!role->DoMoveOperate(cell, left, [this] { OnArrive(); })) DropUnwalkedOrder(*role);
}

void GuajiCtrl::DropUnwalkedOrder(const MainRole& role) {
  if (role.HasWalkWaitingToStart()) return;  // Its first step goes out as soon as it may.
  // No walk carries the order out, so no arrival would ever end it: kept, it would hold the attack and the
  // auto-battle back for good. Dropped, the next tick decides anew.
  MoveCache.is_valid = false;
  MoveCache.cross_scene = false;
  AtkCache.is_valid = false;
}

// The range is the distance the walk aims for, and offset_range is slack added only when testing
// the reach. With 2 and 1 the role heads for 2 cells away, but already counts as arrived at 3.
void GuajiCtrl::MoveToPos(int scene_id, int x, int y, int range, int offset_range) {
  StampOrderOrigin();
  // A walk onto an NPC's own cell ends beside it.
  if (range == 0 && scene_id == CurSceneId() && NpcStandsOn({x, y})) range = 1;
  MoveCache.is_valid = true;
  MoveCache.move_type = MoveType::Pos;
  MoveCache.scene_id = scene_id;
  MoveCache.x = x;
  MoveCache.y = y;
  MoveCache.range = range;
  MoveCache.offset_range = offset_range;
  if (scene_id != CurSceneId()) {
    // The order stays valid with its final cell while the role walks to a door; OnSceneLoaded
    // takes it up again in the next scene.
    MoveCache.cross_scene = true;
    MoveToScenePos(scene_id, x, y);
    return;
  }
  if (CheckRange(x, y, range + offset_range)) {
    OnOperate();
    return;
  }
  // The pathfinding effect is for plain walks: task orders and the full auto-battle go without it.
  if (MainRole* role = TheMainRole();
      role != nullptr && MoveCache.task_id == 0 && GuajiCache.guaji_type != GuajiType::Auto)
    role->PlayAutoFindPathEffect(true);
  MoveHelper(x, y, range);
}

void GuajiCtrl::MoveToObj(SceneObj& obj, int range, int offset_range) {
  StampOrderOrigin();
  MoveCache.is_valid = true;
  MoveCache.move_type = MoveType::Obj;
  MoveCache.target_obj_id = obj.GetObjId();
  MoveCache.range = range;
  MoveCache.offset_range = offset_range;
  const TilePoint at = obj.GetFightPos();
  // The main role is always within its own reach, so an order aimed at it acts at once and skips
  // the test, which could refuse a target on the role's own cell.
  if (obj.GetType() == SceneObjType::MainRole ||
      CheckRange(at.x, at.y, range + offset_range, AtkCache.rangeType)) {
    OnOperate();
    return;
  }
  MoveHelper(at.x, at.y, range);
}

void GuajiCtrl::MoveToScenePos(int scene_id, int x, int y) {
  if (scene_id == CurSceneId()) {
    MoveHelper(x, y, MoveCache.range);
    return;
  }
  const std::optional<SceneDoor> door =
      MapData::Instance != nullptr ? MapData::Instance->GetDoorCfg(CurSceneId(), scene_id) : std::nullopt;
  // Without a door to that scene the order cannot be carried out, and leaving it valid would keep
  // attacks waiting in CanMoveTo.
  if (!door) {
    MoveCache.is_valid = false;
    return;
  }
  if (MainRole* role = TheMainRole();
      role != nullptr && !role->DoMoveOperate(TilePoint{door->x, door->y}, 0, [this] { OnArrive(); }))
    DropUnwalkedOrder(*role);
}

void GuajiCtrl::OnArrive() {
  // Any order given from here on continues the one that has arrived, so StampOrderOrigin must
  // leave by_quest_loop alone.
  const FlagScope follow_up(following_up_);
  if (MoveCache.move_type == MoveType::Obj) {
    // With an attack pending and this order still valid, CanMoveTo is false, so this test is
    // skipped and the attack's own range decides further down.
    if (SceneObj* obj = Find(MoveCache.target_obj_id); obj != nullptr && CanMoveTo()) {
      const TilePoint at = obj->GetFightPos();
      if (!CheckRange(at.x, at.y, MoveCache.range + MoveCache.offset_range)) {
        MoveToObj(*obj, MoveCache.range, MoveCache.offset_range);
        return;
      }
    }
  } else if (MoveCache.move_type == MoveType::Pos) {
    // The role has only reached the door. The order must stay valid, so OnOperate is not called,
    // and the rest waits for the scene to load.
    if (MoveCache.task_id == 0 && MoveCache.scene_id != CurSceneId()) return;
    if (CanMoveTo() && !CheckRange(MoveCache.x, MoveCache.y, MoveCache.range + MoveCache.offset_range)) {
      MoveToPos(MoveCache.scene_id, MoveCache.x, MoveCache.y, MoveCache.range, MoveCache.offset_range);
      return;
    }
  }
  if (AtkCache.is_valid) {
    if (SceneObj* target = Find(AtkCache.target_obj_id)) {
      const TilePoint at = target->GetFightPos();
      // The target may have stepped away during the walk. The role then follows it with a new
      // order instead of sending a request from out of reach.
      if (!CheckRange(at.x, at.y, AtkCache.range + AtkCache.offset_range)) {
        MoveToObj(*target, AtkCache.range, AtkCache.offset_range);
        return;
      }
    }
  }
  OnOperate();
}

void GuajiCtrl::StampOrderOrigin() {
  if (!following_up_) MoveCache.by_quest_loop = giving_quest_loop_orders_;
}

// Marks the orders given while the function runs as the quest loop's own. An order that the
// function merely schedules for later is given after the flag is back down and counts as the
// player's.
void GuajiCtrl::GiveQuestLoopOrders(const std::function<void()>& give) {
  const FlagScope by_quest_loop(giving_quest_loop_orders_);
  give();
}

void GuajiCtrl::GreetNpc(const SceneObj& obj) {
  const auto* npc = dynamic_cast<const Npc*>(&obj);
  if (npc == nullptr || AudioManager::Instance == nullptr) return;
  const NpcVoiceTable::Voice* voice = npc_voices_.Find(npc->GetNpcId());
  if (voice == nullptr) return;
  AudioManager::Instance->StopLastEffect();
  AudioManager::Instance->PlayGuideEffect(ResPath::GetAudioGuideEffectResPath(voice->effect), voice->interval,
                                          true);
}

void GuajiCtrl::OnOperate() {
  if (!MoveCache.is_valid) return;
  // The order is used up before its act runs. The act may give a new order, which clearing the
  // flag afterwards would wipe out, and a second call for the same arrival finds nothing to do.
  MoveCache.is_valid = false;
  const MoveEndType end_type = MoveCache.end_type;
  MoveCache.end_type = MoveEndType::Normal;
  SceneObj* obj = Find(MoveCache.target_obj_id);
  // The quest loop's talk does not come over a window that the player opened on the way: the loop takes the
  // quest up again once it is closed. The player's own orders always talk.
  const bool by_quest_loop = MoveCache.by_quest_loop;
  // A held talk is dropped, not postponed, because the order has already been used up above.
  const bool talk_held = by_quest_loop && IsPlayerWindowOpen();
  const auto talk = [by_quest_loop](int64_t npc_obj_id) {
    if (by_quest_loop) {
      TaskPort::Get().SendQuestLoopNpcTalkReq(npc_obj_id);
    } else {
      TaskPort::Get().SendNpcTalkReq(npc_obj_id, "");
    }
  };
  switch (end_type) {
    case MoveEndType::Normal:
    case MoveEndType::CollectById:
      break;
    case MoveEndType::AttackTarget:
      if (obj != nullptr) DoAttackTarget(obj->GetObjId());
      break;
    case MoveEndType::Fight:
      OnOperateFight();
      break;
    case MoveEndType::ClickNpc:
      if (obj != nullptr && !talk_held) {
        GreetNpc(*obj);
        talk(obj->GetObjId());
      }
      break;
    case MoveEndType::NpcTask:
      if (talk_held || Scene::Instance == nullptr) break;
      if (const Npc* npc = Scene::Instance->GetNpcByNpcId(MoveCache.param1)) talk(npc->GetObjId());
      break;
    case MoveEndType::FightByMonsterId:
      // Zero names no particular monster, so the role stops and fights whatever the auto-battle
      // picks. Any other id attacks the nearest monster of that kind within SELECT_OBJ_DISTANCE.
      if (MoveCache.param1 == 0) {
        if (MainRole* role = TheMainRole()) role->StopMove();
        SetGuajiType(GuajiType::Auto);
      } else if (Scene::Instance != nullptr) {
        if (Monster* monster = Scene::Instance->SelectMinDisMonster(MoveCache.param1, SELECT_OBJ_DISTANCE);
            monster != nullptr && SkillData::Instance != nullptr)
          SkillData::Instance->OnSelectAtkObj(monster->GetObjId());
      }
      break;
    case MoveEndType::PickItem:
      if (auto* item = dynamic_cast<FallItem*>(obj)) {
        // Arriving at the same item again within PICK_RESEND_TIME sends no second request; from
        // next_pick_time on, a new one may go out.
        if (item->next_pick_time > Status.NowTime) break;
        Scene::ScenePickItem(item->GetObjId());
        item->next_pick_time = Status.NowTime + PICK_RESEND_TIME;
      }
      break;
    case MoveEndType::OtherOpt:
      if (MoveCache.other_opt) MoveCache.other_opt();
      break;
    case MoveEndType::StartEscort:
      if (MainRole* role = TheMainRole()) role->StartEscort();
      break;
  }
}

// Uses up the attack intent and sends it as one request. With no target id, melee swings at
// nothing in particular and a skill goes to the stored cell; with one, the target must still be in
// the scene and be a fit target.
void GuajiCtrl::OnOperateFight() {
  if (!AtkCache.is_valid) return;
  AtkCache.is_valid = false;
  SceneObj* target = Find(AtkCache.target_obj_id);
  if (AtkCache.target_obj_id == INVALID_OBJID) {
    if (AtkCache.skill_id == 0) {
      FightCtrl::SendNearAttackReq(0);
      return;
    }
    if (MainRole* role = TheMainRole()) role->StopMove(false, true);
    FightCtrl::SendPerformSkillReq(AtkCache.skill_id, 0, AtkCache.x, AtkCache.y,
                                   GetMainRoleDir(AtkCache.x, AtkCache.y));
    return;
  }
  // A named target that has left the scene ends the intent without a request. Someone who is no
  // enemy is accepted only for a skill marked for friends or oneself, never for melee.
  if (target == nullptr || !(IsEnemy(target) || (AtkCache.skill_id > 0 && AtkCache.isUseFriendOrSelf)))
    return;
  if (AtkCache.skill_id == 0) {
    FightCtrl::SendNearAttackReq(target->GetObjId());
    return;
  }
  // Aims at where the target stands now, not at the cell stored when the intent was made.
  const TilePoint at = target->GetFightPos();
  FightCtrl::SendPerformSkillReq(AtkCache.skill_id, target->GetObjId(), at.x, at.y,
                                 GetMainRoleDir(at.x, at.y));
}

void GuajiCtrl::UpdateAtk() {
  if (!CanMoveTo()) return;
  MoveCache.end_type = MoveEndType::Fight;
  if (AtkCache.skill_id > 0 && AtkCache.range == 0) {
    // A skill with range 0 needs no walk, but OnOperate ignores a record that is not valid, so the
    // flag is raised just for this call.
    MoveCache.is_valid = true;
    OnOperate();
    return;
  }
  if (AtkCache.target_obj_id != INVALID_OBJID) {
    SceneObj* target = Find(AtkCache.target_obj_id);
    if (target == nullptr || (target->GetType() == SceneObjType::Monster && target->IsRealDead())) {
      // Both records go together: a dead intent would keep Update from ever reaching the
      // auto-battle, and a leftover move order would hold back the next attack.
      AtkCache.is_valid = false;
      MoveCache.is_valid = false;
      return;
    }
    MoveToObj(*target, AtkCache.range, AtkCache.offset_range);
    return;
  }
  if (AtkCache.x > 0 && AtkCache.y > 0)
    MoveToPos(CurSceneId(), AtkCache.x, AtkCache.y, AtkCache.range, AtkCache.offset_range);
}

// A pending attack comes first: until it is sent or dropped, neither the half-second work nor the
// auto-battle runs, so no second decision can overwrite it. While its cooldown lasts, the tick
// simply returns.
void GuajiCtrl::Update(double now_time, double /*elapse_time*/) {
  if (GameNet::Instance == nullptr || !GameNet::Instance->IsGameServerConnected()) return;
  if (AtkCache.is_valid) {
    if (AtkCache.cd_end_time <= now_time) UpdateAtk();
    return;
  }
  if (now_time - last_update_time > 0.5) {
    last_update_time = now_time;
    // A true result means the tick's work is done, and the auto-battle step waits for the next
    // one.
    if (HalfSecondTick()) return;
  }
  if (GuajiCache.guaji_type != GuajiType::None) UpdateGuaji(now_time);
}

void GuajiCtrl::SetGuajiType(GuajiType type) {
  // Reset even when the mode stays the same, so asking for the current mode again still restarts
  // the auto-battle's own state. The effects and the event below follow real changes only.
  gj_auto_info.reset();
  if (type != GuajiType::Monster) hunt_field_.reset();
  if (type == GuajiCache.guaji_type) return;
  // Stored before the event fires, so listeners that read GuajiCache already see the new mode.
  GuajiCache.guaji_type = type;
  if (MainRole* role = TheMainRole()) {
    if (type == GuajiType::Auto || type == GuajiType::Monster)
      role->PlayAutoGuajiEffect();
    else
      role->StopAutoGuajiEffect();
  }
  if ((type == GuajiType::Auto || type == GuajiType::Monster) && MainuiData::Instance != nullptr)
    MainuiData::Instance->SetAreaSkillId(0);
  Fire(OtherEventType::GUAJI_TYPE_CHANGE, static_cast<int>(type));
}

void GuajiCtrl::ClearAllOperate(bool is_change_scene) {
  AtkCache.is_valid = false;
  // On a scene change the move order survives, as it may be the very order that led through the
  // door and OnSceneLoaded has to finish it.
  if (!is_change_scene) {
    MoveCache.is_valid = false;
    MoveCache.cross_scene = false;
  }
  SetGuajiType(GuajiType::None);
}

void GuajiCtrl::FlyByIndex(int index) {
  // A token in place of a scene id tells this order from a later one.
  static std::mt19937 random{std::random_device{}()};
  MoveCache.is_valid = true;
  MoveCache.move_type = MoveType::Fly;
  // DelayArrive captures this value and compares it when its timer fires, so a flight ordered in
  // the meantime, very probably with another token, is not taken for this one.
  MoveCache.scene_id = FLY_TOKEN_BASE + std::uniform_int_distribution<int>(1, FLY_TOKEN_SPAN)(random);
  Scene::SendQuicklyTransportReq(index);
}

void GuajiCtrl::CancelSelect() {
  SceneObj* obj = Find(GuajiCache.target_obj_id);
  if (obj == nullptr) return;
  obj->CancelSelect();
  GuajiCache.target_obj_id = INVALID_OBJID;
}

// Marks the object, then acts by select_type. "select" only marks, "task" keeps the task id and
// path effect, "scene" may start the half-automatic mode, and "auto_pickup" leaves the battle mode
// running. Enemies are attacked; NPCs and fallen items are walked to.
void GuajiCtrl::OnSelectObj(SceneObj* obj, const std::string& select_type) {
  if (obj == nullptr) {
    CancelSelect();
    return;
  }
  if (obj->GetObjId() != GuajiCache.target_obj_id) CancelSelect();
  obj->OnClick();
  GuajiCache.target_obj_id = obj->GetObjId();
  if (select_type == "select") return;
  MainRole* role = TheMainRole();
  if (select_type != "task") {
    MoveCache.task_id = 0;
    if (role != nullptr) role->StopAutoFindPathEffect();
  }
  const SceneObjType kind = obj->GetType();
  if (kind == SceneObjType::Monster || kind == SceneObjType::Role) {
    if (IsEnemy(obj)) {
      // The intent against the former target is dropped first, or it would hold up the tick and
      // still go out after the player chose another enemy.
      AtkCache.is_valid = false;
      if (select_type == "scene" && GuajiCache.guaji_type == GuajiType::None)
        SetGuajiType(GuajiType::HalfAuto);
      if (SkillData::Instance != nullptr) SkillData::Instance->OnSelectAtkObj(obj->GetObjId());
    }
  } else if (kind == SceneObjType::Npc) {
    ClearAllOperate(false);
    // Set before MoveToObj, which calls OnOperate at once when the NPC is already in reach and
    // would otherwise act on the previous end_type.
    MoveCache.end_type = MoveEndType::ClickNpc;
    MoveToObj(*obj);
  } else if (kind == SceneObjType::FallItem) {
    if (select_type != "auto_pickup") ClearAllOperate(false);
    MoveCache.end_type = MoveEndType::PickItem;
    MoveToObj(*obj, 0, 0);
  }
  if (role != nullptr) role->StopEscort();
}

// True means only that the NPC is in the current scene and was selected. The walk and the talk
// follow from OnSelectObj.
bool GuajiCtrl::SelectTaskNpc(int npc_id) {
  Npc* npc = Scene::Instance != nullptr ? Scene::Instance->GetNpcByNpcId(npc_id) : nullptr;
  if (npc == nullptr) return false;
  Fire(ObjectEventType::BE_SELECT, static_cast<SceneObj*>(npc), std::string("task"));
  return true;
}

// Lets an order under way take hold of its goal as soon as that appears, instead of walking on to
// the stored cell first.
void GuajiCtrl::OnObjCreate(SceneObj& obj) {
  if (!MoveCache.is_valid) return;
  const MoveEndType end_type = MoveCache.end_type;
  if (end_type == MoveEndType::FightByMonsterId && MoveCache.param1 != 0) {
    const auto* monster = dynamic_cast<const Monster*>(&obj);
    if (monster == nullptr || monster->GetMonsterId() != MoveCache.param1) return;
    // A monster of the wanted kind is already selected, so a later arrival must not take its
    // place; a group appearing together would otherwise switch the target again and again.
    if (const auto* selected = dynamic_cast<const Monster*>(Find(GuajiCache.target_obj_id));
        selected != nullptr && selected->GetMonsterId() == MoveCache.param1)
      return;
    Fire(ObjectEventType::BE_SELECT, &obj, std::string(MoveCache.task_id != 0 ? "task" : "select"));
  } else if (end_type == MoveEndType::NpcTask || end_type == MoveEndType::ClickNpc) {
    const auto* npc = dynamic_cast<const Npc*>(&obj);
    if (npc == nullptr || npc->GetNpcId() != MoveCache.param1) return;
    // The selection gives a new walk order from inside Fire. It continues the present one, so
    // whose order it was must be kept.
    const FlagScope follow_up(following_up_);
    Fire(ObjectEventType::BE_SELECT, &obj, std::string(MoveCache.task_id != 0 ? "task" : ""));
  }
}

void GuajiCtrl::OnSceneLoaded() {
  if (!MoveCache.is_valid) return;
  if (MoveCache.move_type == MoveType::Pos) {
    if (MoveCache.scene_id == CurSceneId() &&
        CheckRange(MoveCache.x, MoveCache.y, MoveCache.range + MoveCache.offset_range))
      DelayArrive();
    else
      MoveToScenePos(MoveCache.scene_id, MoveCache.x, MoveCache.y);
  } else if (MoveCache.move_type == MoveType::Fly) {
    DelayArrive();
  }
}

void GuajiCtrl::DelayArrive() {
  delay_arrive_timer_.Reset();
  if (MoveCache.end_type == MoveEndType::Normal) {
    // A plain walk has no act waiting at its end, so it can be closed without the delay.
    OnArrive();
    return;
  }
  if (GlobalTimerQuest == nullptr) return;
  const int scene_id = MoveCache.scene_id;
  delay_arrive_timer_ = GlobalTimerQuest->AddDelayTimer(
      [this, scene_id] {
        // The records may have changed during the delay. Only a flight that is still open and
        // still carries the captured token may arrive.
        if (MoveCache.is_valid && MoveCache.move_type == MoveType::Fly && MoveCache.scene_id == scene_id)
          OnArrive();
      },
      DELAY_ARRIVE_TIME);
}

}  // namespace ostrel
