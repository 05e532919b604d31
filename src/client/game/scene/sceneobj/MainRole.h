#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "client/game/scene/sceneobj/Role.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class AnimateSprite;
class XImage;
class XLayout;
class XRichText;

// The automation badge under the main role.
enum class AutoType { None = 0, FindPath = 1, Guaji = 2 };

// The local player's object, on the main-role record that outlives it. It walks one tile a step towards a
// screen point (a held finger, the joystick), to the tile of a tap, or along a path found by the map, and
// tells the server
// the tile each step leaves; the server corrects it with a reset. A move asked for during an attack waits
// for the attack's end. The camera follows the role, and the role tells the client when its tile changes
// and when a walk starts and ends (MainRoleMove.cpp). Beside walking it shows the automation badges, the
// safe-zone banners, asks for the quest teleport and follows the escort cart (MainRoleActions.cpp).
class MainRole final : public Role {
 public:
  MainRole(MainRoleVo& vo, GameScene* scene);
  ~MainRole() override;

  bool IsMainRole() const override { return true; }
  bool CanClick() const override { return false; }
  bool DoAttack(int skill_id, int skill_level, int sound_id) override;
  void ChangeToCommonState(bool is_init = false) override;

  // Movement orders.
  // A step towards a point of the screen, as a held finger asks.
  void DoMoveByClick(Vec2 location);
  // The player's tap on the ground: a walk to the tapped tile. While an automation badge shows, a second
  // tap within 5 s confirms it.
  void DoMoveByTap(Vec2 location);
  // The joystick's step towards a point of the screen: the player's own order, which needs no confirming.
  void DoMoveByJoystick(Vec2 location);
  // A walk along a found path to within `range` tiles of `logic_pos`, then `end_func` once. False when no
  // walk could start and nothing was remembered.
  bool DoMoveOperate(TilePoint logic_pos, int range = 0, std::function<void()> end_func = {});
  // Drops the path and every pending order; the step under way is finished. A scene change keeps the
  // executor's order; `is_not_stop_auto_fight` keeps the auto-battle on.
  void StopMove(bool is_change_scene = false, bool is_not_stop_auto_fight = false);
  void ClearPathInfo();
  // The server has put the main role back on a tile: it stands there, its step forgotten.
  void ResetPos(int x, int y);

  // Queries.
  bool CanDoMove() const;
  bool IsInLastTimeAttack() const;
  bool IsMoveIng() const { return GetMoveRemainDistance() > 0; }
  bool InRun() const { return is_in_run_; }
  bool NextIsRun() const;
  const std::vector<Vec2>& GetPathPosList() const { return path_pos_list_; }
  // The number of the path point being walked to, from 1; 0 without a path.
  int GetPathPosIndex() const { return path_pos_index_; }
  Vec2 GetMoveEndRealPos() const { return path_pos_list_.empty() ? Vec2{} : path_pos_list_.back(); }
  Vec2 GetViewCenterPos() const { return view_cneter_pos_; }
  // A walk has been given whose first step could not go out yet (the step guard, an attack request
  // awaiting its answer, a dizzy spell): the frame starts it as soon as it may.
  bool HasWalkWaitingToStart() const { return walk_start_target_.has_value(); }

  // The attack request that awaits the server's answer: 0 for a melee attack, a skill id, -1 for none.
  void SetPerformSkill(int skill_id, double waiting_until);
  int GetPerformSkillId() const { return perform_skill_id_; }
  // The server has answered the attack request.
  void OnPerformSkillAnswered();

  // Automation badges.
  AutoType GetAutoType() const { return auto_type_; }
  void PlayAutoFindPathEffect(bool ban_fly);
  void StopAutoFindPathEffect();
  void PlayAutoGuajiEffect();
  void StopAutoGuajiEffect();

  // Asks the server to teleport the player to a quest's target.
  void MainTaskTelport(int task_id, int scene_id);
  // The teleport button (a flying shoe) beside the role on a quest walk, or null; its countdown strip
  // shows for the quests the client's table counts down for.
  XLayout* GetFlyShoe() const { return fly_shoe_.get(); }
  // A tap at that point of the screen presses the button when it lands on it; true when it did.
  bool PressFlyShoe(Vec2 screen_point);
  void ClearTaskFlyCdTimeNode();

  // Shows the enter or leave banner when the role's tile changes between safe and unsafe.
  void CheckSafeArea();
  bool IsInSafe() const { return is_in_safe_; }

  // Escort following.
  bool CheckEscortRange();
  void StartEscortFindPath();
  void PauseEscortFindPath();
  void StopEscort();
  void StartEscort();
  void ContinueEscort();

  // A lasting effect (under the feet or looping) with a remaining time is also kept on the main role's
  // record, which outlives the object, so the role of the next scene shows it again; none during a cutscene.
  void AddEffect(int effect_id, EffectType effect_type, int remain_time) override;
  // The model's tint (poison, grey); none during a cutscene, whose end refreshes it from the record.
  void SetModelColor(uint32_t color_value) override;
  void RemoveEffect(int effect_id, EffectType effect_type) override;

  void SetIsGatherState(bool value) { is_gather_state_ = value; }
  bool GetIsGatherState() const { return is_gather_state_; }

  // A level write tells the client and the channel service; a VIP grade write the channel service.
  using Role::SetAttr;
  void SetAttr(int slot, double value) override;

  void Update(double now_time, double elapse_time) override;

  // The frame time at which the VIP trial popup turns into the VIP window; 0 for none. Written by the VIP
  // feature; a scene change makes a new main role without one.
  double vip_experience_view_close_time = 0;

 protected:
  // The name, its colour, the guild's and the spouse's names go through the attribute store, which tells its
  // observers.
  void SetNameValue(std::string_view key, const VoValue& value) override;
  bool MoveEnd() override;
  void EnterStateRun(bool is_init) override;
  void QuitStateRun() override;
  void QuitStateMove() override;
  void EnterStateAttack(bool is_init) override;
  void QuitStateAttack() override;
  void EnterStateDead(bool is_init) override;
  void ReAlive() override;

 private:
  void UpdateCamera();
  void UpdateAutoFindPath();
  void UpdateTaskFly(double now_time);
  bool MayOfferFlyShoe() const;
  void CreateFlyShoe();
  void StartTaskFlyCountdown();
  void RemoveFlyShoe();
  bool DoMoveHelper(Vec2 world_pos);
  // Why DoMoveHelper took no step.
  enum class StepRefusal { None, Waiting, Blocked };
  // Stores the path to a tile; false when there is none and the tile is blocked.
  bool SetPath(TilePoint logic_pos, int range, std::function<void()> end_func);
  // The first target of the stored path (the target tile itself for a straight walk).
  Vec2 FirstPathTarget(TilePoint logic_pos) const;
  void StartWaitingWalk();
  // Drops every other intent of a player's walk.
  void DropIntentsForPlayerWalk();
  bool MovePosCheck(TilePoint from);
  void SendRunMsg() const;
  void PlayRunEffectAudio();
  bool DoContinueMove();
  void TakeUpStalledWalk();
  bool RunQueuedSkill();
  void OnQuitMove();
  void LastTimeAttackEnd();
  void ReplayCachedMove();
  bool IsCartInScene(int64_t handle) const;
  double CartDistance(int64_t handle) const;
  void ShowBadge(int effect_id);
  void ClearBadge();
  bool ConfirmTapDuringAutomation();

  struct CachedOperate {
    TilePoint logic_pos;
    int range = 0;
    std::function<void()> end_func;
  };

  MainRoleVo& main_role_vo_;
  TilePoint last_logic_pos_;
  Vec2 last_real_pos_;
  Vec2 view_cneter_pos_;
  std::optional<Vec2> click_location_;
  std::optional<Vec2> last_click_location_;
  std::optional<Vec2> before_move_pos_;
  std::vector<Vec2> path_pos_list_;
  int path_pos_index_ = 0;
  std::function<void()> move_end_func_;
  std::optional<CachedOperate> move_cache_on_atk_end_;
  std::optional<Vec2> walk_start_target_;  // The first step of a walk that has not gone out yet.
  StepRefusal last_refusal_ = StepRefusal::None;
  int perform_skill_id_ = -1;
  double skill_waiting_time_ = 0;
  bool is_in_run_ = false;
  double last_run_audio_time_ = -1;
  std::optional<double> first_click_time_;
  Subscription first_click_timer_;

  AutoType auto_type_ = AutoType::None;
  std::shared_ptr<AnimateSprite> badge_;
  std::shared_ptr<XLayout> fly_shoe_;
  std::shared_ptr<XImage> fly_shoe_picture_;  // What a tap on the button must hit.
  std::shared_ptr<Node> task_fly_cdt_node_;
  std::shared_ptr<XRichText> task_fly_cdt_txt_;
  bool is_in_safe_ = false;
  bool is_gather_state_ = false;
};

}  // namespace ostrel
