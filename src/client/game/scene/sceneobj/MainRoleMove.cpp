// The main role's walking: the held finger and the joystick step it a tile at a time, a tap and path orders
// walk it along the map's path, every step is told to the server, and moves asked for during an attack wait.

#include <cmath>
#include <utility>

#include "client/audio/AudioIds.h"
#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/events/ObjectEventType.h"
#include "client/game/common/CommonConsts.h"
#include "client/game/common/GlobalData.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/SceneObjState.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/scene/sceneobj/SceneObjConsts.h"
#include "client/game/scene/sceneobj/SceneObjHost.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/ports/CombatPort.h"
#include "client/ports/QueuedSkillPort.h"
#include "client/ports/GuidePort.h"
#include "client/ports/VipPort.h"
#include "protocolcommon/protocol/MoveMessages.h"
#include "client/systool/EventSystem.h"
#include "client/systool/FrameClock.h"
#include "client/systool/GameMath.h"
#include "client/systool/TimerQuest.h"
#include "native/GameMap.h"

namespace ostrel {
namespace {

// A finger held on the scene longer than this walks the role after it.
constexpr double HOLD_TO_MOVE = 0.5;
// A tap this soon after an attack request waits for the attack.
constexpr double AFTER_ATTACK = 0.3;
// The running sound plays at most this often.
constexpr double RUN_AUDIO_INTERVAL = 0.25;
// The camera stays put while the role is this close to its centre.
constexpr double CAMERA_SLACK = 5;
// How long a second tap may come to cancel the automation.
constexpr double CONFIRM_SECONDS = 5;
// The buffs that forbid stepping.
constexpr int DIZZY_BUFF = 207;

}  // namespace

// Queries.

bool MainRole::CanDoMove() const {
  return !IsRealDead() && !IsDead() && !IsAtk() && !HasBuffByGroup(BUFF_GROUP::PARALYSIS) &&
         !IsInLastTimeAttack();
}

bool MainRole::IsInLastTimeAttack() const {
  return next_move_time_ > 0 && next_move_time_ > Status.NowTime;
}

bool MainRole::NextIsRun() const {
  return GetStateName() != SceneObjState::Run && IsNextState(SceneObjState::Run);
}

void MainRole::SetPerformSkill(int skill_id, double waiting_until) {
  perform_skill_id_ = skill_id;
  skill_waiting_time_ = waiting_until;
}

void MainRole::OnPerformSkillAnswered() {
  if (perform_skill_id_ < 0) return;
  perform_skill_id_ = -1;
  skill_waiting_time_ = 0;
}

// The frame.

void MainRole::Update(double now_time, double elapse_time) {
  Role::Update(now_time, elapse_time);
  if (perform_skill_id_ != -1 && skill_waiting_time_ > 0 && now_time >= skill_waiting_time_) {
    perform_skill_id_ = -1;
    skill_waiting_time_ = 0;
  }
  UpdateCamera();
  if (const TilePoint tile = GetLogicPos(); tile != last_logic_pos_) {
    last_logic_pos_ = tile;
    CheckSafeArea();
    if (GlobalEventSystem != nullptr) GlobalEventSystem->Fire(ObjectEventType::MAIN_ROLE_POS_CHANGE, tile.x, tile.y);
  }
  if (IsStand()) {
    const auto [touch_point, began_time] =
        Scene::Instance != nullptr ? Scene::Instance->GetTouchInfo() : std::pair<std::optional<Vec2>, double>{};
    if (touch_point && now_time - began_time > HOLD_TO_MOVE) {
      DoMoveByClick(*touch_point);
    } else if (click_location_ && now_time - GlobalData.last_atk_time > AFTER_ATTACK) {
      DoMoveByClick(*click_location_);
    }
  }
  if (!walk_start_target_) TakeUpStalledWalk();
  if (walk_start_target_ && IsStand() && !IsMoveIng() && CanDoMove() &&
      now_time - GlobalData.last_atk_time > AFTER_ATTACK) {
    StartWaitingWalk();
  }
  UpdateAutoFindPath();
  UpdateTaskFly(now_time);
  if (next_move_time_ > 0 && now_time >= next_move_time_) LastTimeAttackEnd();
  if (vip_experience_view_close_time > 0 && now_time >= vip_experience_view_close_time) {
    vip_experience_view_close_time = 0;
    VipPort::Get().OnCloseVipExperieneceView();
  }
}

void MainRole::UpdateCamera() {
  const Vec2 pos = GetRealPos();
  if (pos == last_real_pos_) return;
  if (std::abs(pos.x - view_cneter_pos_.x) > CAMERA_SLACK || std::abs(pos.y - view_cneter_pos_.y) > CAMERA_SLACK) {
    view_cneter_pos_.x += pos.x - last_real_pos_.x;
    view_cneter_pos_.y += pos.y - last_real_pos_.y;
    if (GameMap* map = GetGameMap()) {
      map->setViewCenterPoint(view_cneter_pos_.x, view_cneter_pos_.y + COMMON_CONSTS::SCENE_CAMERA_OFFSET_Y);
    }
  }
  last_real_pos_ = pos;
}

// Orders.

bool MainRole::ConfirmTapDuringAutomation() {
  if (!first_click_time_) {
    SysMsgCtrl::ErrorRemind(Language::Text("Common", "CancelAutoFindWay"));
    first_click_time_ = Status.NowTime;
    if (GlobalTimerQuest != nullptr) {
      first_click_timer_ = GlobalTimerQuest->AddDelayTimer([this] { first_click_time_.reset(); }, CONFIRM_SECONDS);
    }
    return false;
  }
  first_click_time_.reset();
  first_click_timer_.Reset();
  GuidePort::Get().OnPlayerOrder();
  return true;
}

void MainRole::DropIntentsForPlayerWalk() {
  CombatPort& combat = CombatPort::Get();
  combat.SetMoveTaskId(0);
  combat.ClearAllOperate();
  click_location_.reset();
  ClearPathInfo();
  move_end_func_ = {};
  move_cache_on_atk_end_.reset();
}

void MainRole::DoMoveByTap(Vec2 location) {
  if (auto_type_ != AutoType::None && !ConfirmTapDuringAutomation()) return;
  if (HandleRenderUnit == nullptr) return;
  GuidePort::Get().OnPlayerOrder();
  const Vec2 world = HandleRenderUnit->ScreenToWorld(location);
  const TilePoint tile = RenderUnit::WorldToLogic(world);
  DropIntentsForPlayerWalk();
  StopEscort();
  if (!CanDoMove()) {
    if (IsAtk() || IsInLastTimeAttack()) move_cache_on_atk_end_ = CachedOperate{tile, 0, {}};
    return;
  }
  if (tile == GetLogicPos()) return;
  // Just after an attack request the walk waits out the request's pause, then starts by itself.
  if (GlobalData.last_atk_time + AFTER_ATTACK > Status.NowTime && !IsMove() && !IsRun()) {
    if (SetPath(tile, 0, {})) walk_start_target_ = FirstPathTarget(tile);
    return;
  }
  if (DoMoveOperate(tile, 0, {}) || walk_start_target_) return;
  // Towards a wall the figure only turns.
  const Vec2 pos = GetRealPos();
  if (const int dir = GameMath::GetDirectionNumber(world.x - pos.x, world.y - pos.y); dir != GetDirNumber()) {
    SetDirNumber(dir);
    RefreshAnimation();
  }
}

void MainRole::DoMoveByJoystick(Vec2 location) {
  GuidePort::Get().OnPlayerOrder();
  first_click_time_.reset();
  first_click_timer_.Reset();
  // The stick takes the role from the automation at once; the step below drops the automation's orders.
  StopAutoFindPathEffect();
  StopAutoGuajiEffect();
  DoMoveByClick(location);
}

void MainRole::DoMoveByClick(Vec2 location) {
  if (anim_start_time_ == Status.NowTime) return;
  if (auto_type_ != AutoType::None && !ConfirmTapDuringAutomation()) return;
  if (last_click_location_ == location && before_move_pos_ == GetRealPos()) {
    last_click_location_.reset();
    return;
  }
  DropIntentsForPlayerWalk();
  if (!CanDoMove()) {
    if (IsAtk() || IsInLastTimeAttack()) click_location_ = location;
    return;
  }
  if (GlobalData.last_atk_time + AFTER_ATTACK > Status.NowTime) {
    click_location_ = location;
    return;
  }
  if (HandleRenderUnit == nullptr) return;
  const Vec2 world = HandleRenderUnit->ScreenToWorld(location);
  if (IsMove() || IsRun()) {
    click_location_ = location;
    return;
  }
  const Vec2 before = GetRealPos();
  if (DoMoveHelper(world)) {
    last_click_location_ = location;
    before_move_pos_ = before;
  }
  StopEscort();
}

bool MainRole::DoMoveHelper(Vec2 world_pos) {
  if (HasBuffById(DIZZY_BUFF) || perform_skill_id_ >= 0) {
    last_refusal_ = StepRefusal::Waiting;
    return false;
  }
  const Vec2 pos = GetRealPos();
  const int dir = GameMath::GetDirectionNumber(world_pos.x - pos.x, world_pos.y - pos.y);
  const bool is_turn = dir != GetDirNumber();
  SetDirNumber(dir);
  const TilePoint tile = GetLogicPos();
  const GameMath::DirStep step = GameMath::DirOffset[dir];
  const TilePoint target{tile.x + step.x, tile.y + step.y};
  const GameMap* map = GetGameMap();
  const auto is_block = [map](TilePoint at) { return map == nullptr || IsBlockZone(map->getZoneInfo(at.x, at.y)); };
  const bool can_step = map != nullptr && (is_block(tile) || !is_block(target));
  if (can_step || is_turn) RefreshAnimation();
  if (!can_step) {
    last_refusal_ = StepRefusal::Blocked;
    return false;
  }
  if (!MovePosCheck(tile)) {
    last_refusal_ = StepRefusal::Waiting;
    return false;
  }

  last_refusal_ = StepRefusal::None;
  walk_start_target_.reset();
  SetSpecialMoveSpeed(0);
  if (IsRun()) SendRunMsg();
  PlayRunEffectAudio();
  DoRun(RenderUnit::LogicToWorldXY(target.x, target.y));
  if (GlobalEventSystem != nullptr) GlobalEventSystem->Fire(ObjectEventType::MAIN_ROLE_MOVE_START);
  const CombatPort& combat = CombatPort::Get();
  if (combat.IsMoveCacheValid() && combat.GetMoveCacheTaskId() != 0) PlayAutoFindPathEffect(false);
  if (main_role_vo_.start_escort) CheckEscortRange();
  return true;
}

// Two step starts in a row from one tile are never both sent: the second is refused, the third allowed.
bool MainRole::MovePosCheck(TilePoint from) {
  MainRoleVo& vo = main_role_vo_;
  if (from.x == vo.step_guard_x && from.y == vo.step_guard_y) {
    vo.step_guard_x = vo.step_guard_y = -1;
    return false;
  }
  vo.step_guard_x = from.x;
  vo.step_guard_y = from.y;
  return true;
}

void MainRole::SendRunMsg() const {
  const TilePoint tile = GetLogicPos();
  CSMoveReq step;
  step.pos_x = static_cast<uint16_t>(tile.x);
  step.pos_y = static_cast<uint16_t>(tile.y);
  step.dir = static_cast<uint16_t>(GetDirNumber());
  step.SetClientTime(Status.NowTime);
  step.EncodeAndSend();
}

void MainRole::PlayRunEffectAudio() {
  if (last_run_audio_time_ >= 0 && Status.NowTime - last_run_audio_time_ < RUN_AUDIO_INTERVAL) return;
  last_run_audio_time_ = Status.NowTime;
  if (AudioManager::Instance != nullptr) {
    AudioManager::Instance->PlayEffect(ResPath::GetAudioEffectResPath(AudioEffect::Run), RUN_AUDIO_INTERVAL);
  }
}

bool MainRole::DoMoveOperate(TilePoint logic_pos, int range, std::function<void()> end_func) {
  if (!CanDoMove()) {
    if (!IsAtk() && !IsInLastTimeAttack()) return false;
    click_location_.reset();
    move_cache_on_atk_end_ = CachedOperate{logic_pos, range, std::move(end_func)};
    return true;
  }
  click_location_.reset();
  if (!SetPath(logic_pos, range, std::move(end_func))) return false;
  // A step under way carries the new path on at its end. In the pause after a walk's last step the role still
  // runs but no step is left to end: the new walk starts now, or its end would be told where it never walked.
  if ((IsMove() || IsRun()) && IsMoveIng()) return true;
  const Vec2 first = FirstPathTarget(logic_pos);
  if (DoMoveHelper(first)) return true;
  // A first step that may not go out yet (the step guard, a pending attack request) is not lost: the frame
  // starts it as soon as it may, and the walk's end comes as for any other.
  if (last_refusal_ == StepRefusal::Waiting) walk_start_target_ = first;
  return false;
}

bool MainRole::SetPath(TilePoint logic_pos, int range, std::function<void()> end_func) {
  GameMap* map = GetGameMap();
  if (map == nullptr) return false;
  const int count = map->findPath(GetLogicPos(), logic_pos, range);
  if (count <= 1 && IsBlockZone(map->getZoneInfo(logic_pos.x, logic_pos.y))) return false;
  ClearPathInfo();
  // The map gives the tiles where the path turns; the walk keeps every tile between them, so that it never
  // cuts a corner and ends on the last one.
  TilePoint from = GetLogicPos();
  for (int index = 1; index < count; ++index) {
    const TilePoint point = map->getFindPathPoint(index);
    while (from != point) {
      from.x += (point.x > from.x) - (point.x < from.x);
      from.y += (point.y > from.y) - (point.y < from.y);
      path_pos_list_.push_back(RenderUnit::LogicToWorldXY(from.x, from.y));
    }
  }
  move_end_func_ = std::move(end_func);
  move_cache_on_atk_end_.reset();
  path_pos_index_ = 1;
  return true;
}

Vec2 MainRole::FirstPathTarget(TilePoint logic_pos) const {
  return path_pos_list_.empty() ? RenderUnit::LogicToWorldXY(logic_pos.x, logic_pos.y)
                                : path_pos_list_.front();
}

void MainRole::TakeUpStalledWalk() {
  // A walk whose end is not yet told, standing with the rest of its path before it and no step under way: its
  // next run was asked for, then dropped by a later change of state (the server's reset of the role's place in
  // the same frame), so no step's end will carry it on. It waits to start again from where the role stands.
  if (!IsStand() || HasNextState() || IsMoveIng() || !move_end_func_) return;
  if (path_pos_index_ < 1 || path_pos_index_ > static_cast<int>(path_pos_list_.size())) return;
  walk_start_target_ = path_pos_list_[static_cast<size_t>(path_pos_index_ - 1)];
}

void MainRole::StartWaitingWalk() {
  if (DoMoveHelper(*walk_start_target_) || last_refusal_ != StepRefusal::Blocked) return;
  // The way is shut after all: the walk ends, and whoever gave it decides anew.
  ClearPathInfo();
  OnQuitMove();
}

void MainRole::ClearPathInfo() {
  path_pos_list_.clear();
  path_pos_index_ = 0;
  walk_start_target_.reset();
}

void MainRole::StopMove(bool is_change_scene, bool is_not_stop_auto_fight) {
  CombatPort& combat = CombatPort::Get();
  if (!is_change_scene) combat.SetMoveTaskId(0);
  click_location_.reset();
  StopAutoFindPathEffect();
  if (!is_not_stop_auto_fight) {
    // On a scene change the scene drops the executor's intents once the new scene is in, unless the order
    // leads on through it.
    if (!is_change_scene) combat.ClearAllOperate();
    StopAutoGuajiEffect();
  }
  ClearPathInfo();
  move_end_func_ = {};
  move_cache_on_atk_end_.reset();
}

void MainRole::ResetPos(int x, int y) {
  SetLogicPos(x, y);
  ClearMoveInfo();
  ChangeToCommonState();
}

// The end of a step.

bool MainRole::MoveEnd() {
  if (RunQueuedSkill()) {
    is_in_run_ = false;
    return true;
  }
  is_in_run_ = DoContinueMove();
  return !is_in_run_;
}

// A skill queued while running is cast at the step's end when its target is still there.
bool MainRole::RunQueuedSkill() {
  QueuedSkillPort& skills = QueuedSkillPort::Get();
  const int skill_id = skills.GetCurUseSkillId();
  if (skill_id < 0) return false;
  const bool has_target = skill_id > 0 ? skills.SelectAtkTargetBySkillId(skill_id) : skills.SelectAtkTarget(true, 1);
  if (has_target) {
    skills.RealUseSkill(skill_id, true);
    return true;
  }
  skills.SetCurUseSkillId(-1);
  return false;
}

bool MainRole::DoContinueMove() {
  std::optional<Vec2> target;
  if (click_location_ && HandleRenderUnit != nullptr) {
    target = HandleRenderUnit->ScreenToWorld(*click_location_);
    ClearPathInfo();
  } else if (const auto [point, began] = Scene::Instance != nullptr ? Scene::Instance->GetTouchInfo()
                                                                   : std::pair<std::optional<Vec2>, double>{};
             point && Status.NowTime - began > HOLD_TO_MOVE && HandleRenderUnit != nullptr) {
    target = HandleRenderUnit->ScreenToWorld(*point);
    ClearPathInfo();
  } else if (path_pos_index_ >= 1 && path_pos_index_ <= static_cast<int>(path_pos_list_.size())) {
    const TilePoint tile = GetLogicPos();
    const TilePoint point = RenderUnit::WorldToLogic(path_pos_list_[path_pos_index_ - 1]);
    if (std::abs(point.x - tile.x) <= 1 && std::abs(point.y - tile.y) <= 1) ++path_pos_index_;
    if (path_pos_index_ <= static_cast<int>(path_pos_list_.size())) target = path_pos_list_[path_pos_index_ - 1];
  }
  click_location_.reset();
  return target && CanDoMove() && DoMoveHelper(*target);
}

// The end of a walk.

void MainRole::EnterStateRun(bool is_init) {
  SendRunMsg();
  Role::EnterStateRun(is_init);
  is_in_run_ = true;
}

void MainRole::QuitStateRun() {
  is_in_run_ = false;
  if (GetStateName() != SceneObjState::Move) OnQuitMove();
}

void MainRole::QuitStateMove() {
  if (GetStateName() != SceneObjState::Run) OnQuitMove();
}

void MainRole::OnQuitMove() {
  if (move_end_func_) std::exchange(move_end_func_, {})();
  if (GlobalEventSystem != nullptr) GlobalEventSystem->Fire(ObjectEventType::MAIN_ROLE_MOVE_END);
}

// Moves during attacks.

void MainRole::QuitStateAttack() {
  Role::QuitStateAttack();
  if (!IsInLastTimeAttack()) ReplayCachedMove();
}

void MainRole::LastTimeAttackEnd() {
  next_move_time_ = 0;
  ReplayCachedMove();
}

void MainRole::ReplayCachedMove() {
  if (click_location_) {
    const Vec2 location = *std::exchange(click_location_, std::nullopt);
    move_cache_on_atk_end_.reset();
    DoMoveByClick(location);
  } else if (move_cache_on_atk_end_) {
    CachedOperate order = std::move(*std::exchange(move_cache_on_atk_end_, std::nullopt));
    DoMoveOperate(order.logic_pos, order.range, std::move(order.end_func));
  }
}

}  // namespace ostrel
