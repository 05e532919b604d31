#pragma once

// The executor of the main role's two pending orders: the move order (walk to a cell or an object, through
// doors to another scene, then act) and the attack intent (walk into reach of the target and send the
// attack once the pacing allows). It also holds the auto-battle mode and the selected target, and serves
// the ports through which the scene, the skills and the other features reach combat.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/game/common/BaseController.h"
#include "client/game/fight/AutoBattleRules.h"
#include "client/game/fight/FightRecords.h"
#include "client/game/fight/NpcVoiceTable.h"
#include "client/ports/CombatPort.h"
#include "client/ports/SkillCastPort.h"
#include "client/systool/Runner.h"
#include "engine/base/Singleton.h"
#include "native/map/PathFinder.h"

namespace ostrel {

class MainRole;
class SceneObj;

class GuajiCtrl : public Singleton<GuajiCtrl>, public BaseController, public RunObject, public CombatPort {
 public:
  static constexpr int RUN_LEVEL = 4;
  static constexpr double DELAY_ARRIVE_TIME = 0.5;
  static constexpr double PICK_RESEND_TIME = 2;
  static constexpr int FLY_TOKEN_BASE = 1'000'000;
  static constexpr int FLY_TOKEN_SPAN = 999'999;
  // With nothing in sight the Monster mode walks back to its hunting field when farther than this, in cells
  // on either axis, and otherwise waits there for the monsters to come back.
  static constexpr int HUNT_FIELD_REACH = 4;

  GuajiCtrl();
  ~GuajiCtrl() override;

  void MoveToPos(int scene_id, int x, int y, int range = 0, int offset_range = 0) override;
  void MoveToObj(SceneObj& obj, int range = 1, int offset_range = 1);
  void SetGuajiType(GuajiType type) override;
  void ClearAllOperate() override { ClearAllOperate(false); }
  void ClearAllOperate(bool is_change_scene);
  static bool CheckRange(int x, int y, int range, std::optional<int> range_type = std::nullopt);
  static int GetMainRoleDir(int x, int y);
  bool CanMoveTo() const;
  void CancelSelect();
  // Waits for the quick teleport of that index, which it asks for; the order's act runs after the load.
  void FlyByIndex(int index);
  void OnSelectObj(SceneObj* obj, const std::string& select_type);
  // The approach cell for a walk to (x, y) with a reach, and the reach left there. No walk ends on a cell
  // where an NPC stands: a walk to an NPC's own cell ends on a free cell beside it (MoveToPos gives it the
  // reach of one step).
  static std::pair<TilePoint, int> MoveHelperCell(int x, int y, int range);
  static bool NpcStandsOn(TilePoint cell);

  // CombatPort.
  int GetGuajiType() const override { return static_cast<int>(GuajiCache.guaji_type); }
  void SetMoveEndType(MoveEndType end_type) override { MoveCache.end_type = end_type; }
  void SetMoveParam1(int id) override { MoveCache.param1 = id; }
  void SetMoveOtherOpt(std::function<void()> act) override { MoveCache.other_opt = std::move(act); }
  void SetMoveTaskId(int task_id) override { MoveCache.task_id = task_id; }
  void SetGuajiMonsterId(int monster_id) override { GuajiCache.monster_id = monster_id; }
  void SetGuajiHuntField(int scene_id, int x, int y) override { hunt_field_ = HuntField{scene_id, {x, y}}; }
  bool SelectTaskNpc(int npc_id) override;
  void GiveQuestLoopOrders(const std::function<void()>& give) override;
  bool GivesQuestLoopOrders() const override { return giving_quest_loop_orders_; }
  bool IsMoveCacheCrossScene() const override { return MoveCache.cross_scene; }
  int GetMoveCacheTaskId() const override { return MoveCache.task_id; }
  bool IsMoveCacheValid() const override { return MoveCache.is_valid; }
  int GetMoveCacheSceneId() const override { return MoveCache.scene_id; }
  bool HasDropToPick() const override;

  void Update(double now_time, double elapse_time) override;

  // Auto-battle. The target choice keeps a valid enemy target (within the limit when one is given) or takes
  // the nearest enemy, announcing a new one.
  std::optional<int64_t> SelectAtkTarget(bool players_allowed, std::optional<int> limit = std::nullopt,
                                         std::optional<int> range_type = std::nullopt);
  // The skill for a target (0: melee), its reach and its geometry.
  AttackOrder GetGuaJiSkillByTarget(std::optional<int64_t> target);
  // Chooses the skill for the target and records the attack intent.
  void DoAttackTarget(std::optional<int64_t> target);
  // Whether the automation may cast the skill now (its auto-cast option on and the skill ready), and its
  // reach.
  static std::pair<bool, int> CanAutoUseSkill(int skill_id);
  static bool CanAutoPick() { return true; }
  // Auto-battle hunts the listed bosses only in the boss scene.
  static bool CanAutoBoss();
  // Whether the skill can go out now: learned, configured and ready, and for a target skill an enemy within
  // its reach.
  bool SelectAtkTargetBySkillId(int skill_id);
  // The crowd round a target standing at `at`: 2 when another monster stands next to it (skipping the three
  // cells on the far side of direction `dir` from the target towards the role, 0-7), else 1.
  int GetTargetAroundMonsterCount(const SceneObj& target, TilePoint at, int dir);
  // Whether at least two living enemies stand in the square of `range` cells round (x, y).
  static bool IsMultiTarget(int x, int y, int range);
  // A boss of the current scene's boss list and its place on the map.
  struct BossPlace {
    int monster_id = 0;
    int x = 0;
    int y = 0;
  };
  // The living listed boss whose place is nearest to the main role; none when no listed boss lives.
  std::optional<BossPlace> GetMinDisBoss();
  // The wander draws from this source; the client's random generator by default.
  void SetRandom(AutoBattle::RandomInt random) { random_ = std::move(random); }

  bool start_atk_target = false;          // A target waits for the end of the role's run.
  double last_update_time = 0;            // The last half-second tick.
  double gj_pick_time = 0;                // The last automatic pick-up choice.
  std::optional<TilePoint> gj_auto_info;  // The start cell and centre of the wander under way.
  int gj_auto_info_dir = 1;               // 1-8, kept from one wander to the next.
  double gj_auto_time = 0;
  int rand_limit = 15;

 private:
  class Cast;
  class Queued;

  void MoveHelper(int x, int y, int range);
  // Gives up an order whose walk could not start.
  void DropUnwalkedOrder(const MainRole& role);
  void MoveToScenePos(int scene_id, int x, int y);
  void OnArrive();
  void OnOperate();
  void OnOperateFight();
  void UpdateAtk();
  void DelayArrive();
  void OnObjCreate(SceneObj& obj);
  void OnSceneLoaded();
  void GreetNpc(const SceneObj& npc);
  // Marks a new order with its origin; a follow-up of the pending order keeps the one it has.
  void StampOrderOrigin();
  // True when the half-second tick ends this frame's update.
  bool HalfSecondTick();
  void UpdateGuaji(double now_time);
  void FillDrops(double now_time);
  std::optional<int64_t> TargetByMode();
  void NoTargetAutoMode(double now_time);

  NpcVoiceTable npc_voices_ = NpcVoiceTable::Load();
  Subscription delay_arrive_timer_;
  std::unique_ptr<Cast> cast_;
  std::unique_ptr<Queued> queued_;
  CombatPort::Binding binding_{*this};
  AutoBattle::RandomInt random_;
  // The scene as the decisions see it, refilled at each use; kept to reuse their storage.
  std::vector<AutoBattle::Fighter> monsters_;
  std::vector<AutoBattle::Drop> drops_;
  bool boss_walk_ = false;  // This step sent the role towards a boss.
  // Where the Monster mode hunts, while it does.
  struct HuntField {
    int scene_id = 0;
    TilePoint at;
  };
  std::optional<HuntField> hunt_field_;
  // The boss list of the scene last asked about.
  int boss_scene_id_ = -1;
  std::vector<BossPlace> bosses_;
  std::unordered_map<int64_t, double> pick_locks_;  // Drops chosen lately, until their lock time ends.
  bool giving_quest_loop_orders_ = false;           // The orders given now are the beginner quest loop's.
  bool following_up_ = false;                       // The orders given now carry on the pending one.
};

}  // namespace ostrel
