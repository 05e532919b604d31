/*
 * Drives an acting scene object through its stand, move, run, attack, dead and idle states, with
 * walking, dashing and a timed fight state on top. The Do methods store the target or the skill,
 * set the animation's start time and ask the state machine for a state; that state's enter hook
 * then stores an animation request through PlayAnimation. Update runs once a frame: due delayed
 * calls first, then the end of the fight state, then the current state's hook, which advances a
 * step or a dash. Steps and dashes share one set of move fields, so starting one replaces the
 * other. An attack ends when its animation stops, or by a delayed call when the body has no sheet.
 */
#include "client/game/scene/sceneobj/Character.h"

#include <cmath>
#include <utility>

#include "client/audio/AudioIds.h"
#include "client/audio/AudioManager.h"
#include "client/config/Config.h"
#include "client/core/RenderUnit.h"
#include "client/events/ObjectEventType.h"
#include "client/game/common/FrameTime.h"
#include "client/game/common/GameEnum.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/SceneObjState.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/sceneobj/SceneObjConsts.h"
#include "client/game/scene/sceneobj/SceneObjHost.h"
#include "client/manager/ViewManager.h"
#include "client/ports/SkillPort.h"
#include "client/ports/StoryPort.h"
#include "client/systool/EventSystem.h"
#include "client/systool/FrameClock.h"
#include "engine/AnimateSprite.h"
#include "mapfile/MapZones.h"

namespace ostrel {

namespace {

// The delayed call that ends the attack pose of a character without a body sheet.
constexpr int ATTACK_END_KEY = -2;

// The length of one tile step in a facing.
double DirDistance(int dir) {
  switch (dir) {
    case GameMath::DirUp:
    case GameMath::DirDown:
      return Config::SCENE_TILE_HEIGHT;
    case GameMath::DirLeft:
    case GameMath::DirRight:
      return Config::SCENE_TILE_WIDTH;
    case GameMath::DirUpRight:
    case GameMath::DirDownRight:
    case GameMath::DirDownLeft:
    case GameMath::DirUpLeft:
      return Config::SCENE_TILE_DIAGONAL;
    default:
      // A facing outside the eight directions gets a length of 1, so the speed becomes one pixel
      // per tile step instead of zero.
      return 1;
  }
}

// Tiles per second from milliseconds per tile step; 0 for a value that is not positive.
double TilesPerSecond(double server_move_speed) {
  // A step of 400 ms gives 1 / 0.4 = 2.5 tiles per second. The test keeps a zero from dividing.
  return server_move_speed > 0 ? 1 / (server_move_speed / 1000) : 0;
}

}  // namespace

Character::Character(std::unique_ptr<BaseVo> vo, GameScene* scene)
    : SceneObj(std::move(vo), scene), anim_start_time_(Status.NowTime) {
  RegisterStates();
}

Character::Character(BaseVo& shared_vo, GameScene* scene)
    : SceneObj(shared_vo, scene), anim_start_time_(Status.NowTime) {
  RegisterStates();
}

// Each state's functions call the hooks as methods, so that the subclasses override them.
void Character::RegisterStates() {
  RegisterState(
      SceneObjState::Stand, [this](bool is_init) { EnterStateStand(is_init); },
      [this](double elapse) { UpdateStateStand(elapse); }, [this] { QuitStateStand(); });
  RegisterState(
      SceneObjState::Move, [this](bool is_init) { EnterStateMove(is_init); },
      [this](double elapse) { UpdateStateMove(elapse); }, [this] { QuitStateMove(); });
  RegisterState(
      SceneObjState::Run, [this](bool is_init) { EnterStateRun(is_init); },
      [this](double elapse) { UpdateStateRun(elapse); }, [this] { QuitStateRun(); });
  RegisterState(
      SceneObjState::Atk, [this](bool is_init) { EnterStateAttack(is_init); },
      [this](double elapse) { UpdateStateAttack(elapse); }, [this] { QuitStateAttack(); });
  RegisterState(
      SceneObjState::Dead, [this](bool is_init) { EnterStateDead(is_init); },
      [this](double elapse) { UpdateStateDead(elapse); }, [this] { QuitStateDead(); });
  RegisterState(
      SceneObjState::Idle, [this](bool is_init) { EnterStateIdle(is_init); },
      [this](double elapse) { UpdateStateIdle(elapse); }, [this] { QuitStateIdle(); });
}

Character::~Character() {
  // The handle and the lifetime are ended before the effects and the board are taken down.
  ExpireHandle();
  lifetime_.Revoke();
  effect_list_.clear();
  if (hpmp_board_) hpmp_board_->GetRootNode()->removeFromParent();
}

void Character::RegisterState(StateName state_name, StateMachine<StateName>::EnterFunc enter,
                              StateMachine<StateName>::UpdateFunc update,
                              StateMachine<StateName>::QuitFunc quit) {
  state_machine_.SetStateFunc(state_name, std::move(enter), std::move(update), std::move(quit));
}

// Actions.

void Character::DoStand() {
  // Set before the state changes, because the enter hook's animation request carries this time to
  // the layers through AnimOptions.
  anim_start_time_ = Status.NowTime;
  SetState(SceneObjState::Stand);
}

void Character::DoMove(Vec2 end_real_pos) {
  if (IsDead()) return;
  move_speed_mul_ = 1;
  // Cancels the wait that follows a finished step, which would otherwise put the character back to
  // standing in the middle of the new one.
  delay_end_move_time_ = 0;
  // Read before CalcMoveInfo, which may turn the character; EnterMoveState compares the two
  // facings.
  const int old_dir = GetDirNumber();
  CalcMoveInfo(end_real_pos.x, end_real_pos.y);
  EnterMoveState(SceneObjState::Move, FrameTime::Move, old_dir);
}

void Character::DoRun(Vec2 end_real_pos) {
  if (IsDead()) return;
  // GetMoveSpeed multiplies by this, so a run covers twice the distance of a walk in the same
  // time.
  move_speed_mul_ = 2;
  delay_end_move_time_ = 0;
  const int old_dir = GetDirNumber();
  CalcMoveInfo(end_real_pos.x, end_real_pos.y);
  EnterMoveState(SceneObjState::Run, FrameTime::Run, old_dir);
  // A main role that runs off leaves the quest book's NPC dialog behind.
  if (IsMainRole() && ViewManager::Instance != nullptr &&
      ViewManager::Instance->IsOpen(ViewName::BookTaskNpcDialog)) {
    ViewManager::Instance->Close(ViewName::BookTaskNpcDialog);
  }
}

void Character::EnterMoveState(StateName state, double frame_time, int old_dir) {
  // A step that follows another in the same state keeps its start time, so the walk cycle flows on
  // across tiles instead of starting over at each one.
  if (!IsState(state)) {
    anim_start_time_ = Status.NowTime;
    SetState(state);
  } else if (GetDirNumber() != old_dir) {
    PlayAnimation(state, frame_time);  // The cycle goes on at the same phase in the new facing.
  }
}

void Character::CalcMoveInfo(double end_x, double end_y) {
  // Stored before FightPosChanged, so that GetMoveEndPos already returns the new target during
  // that call.
  state_move_end_pos_ = {end_x, end_y};
  FightPosChanged();
  const Vec2 pos = GetRealPos();
  const double dx = end_x - pos.x;
  const double dy = end_y - pos.y;
  state_move_total_distance_ = std::hypot(dx, dy);
  state_move_pass_distance_ = 0;
  delay_end_move_time_ = 0;
  // The direction is a unit vector: from (0, 0) to (30, 40) the distance is 50 and the direction
  // (0.6, 0.8). A target at the present position gives a zero vector instead of a division by
  // zero, and the next move update ends the step at once.
  state_move_dir_ = state_move_total_distance_ > 0
                        ? Vec2{dx / state_move_total_distance_, dy / state_move_total_distance_}
                        : Vec2{};
  // The main role keeps the facing it has; other characters turn towards the target, and a
  // knock-back turns them too, since it also comes through here.
  if (!IsMainRole()) SetDirNumber(GameMath::GetDirectionNumber(dx, dy));
}

bool Character::DoAttack(int skill_id, int skill_level, int sound_id) {
  if (IsStoring()) return false;
  const bool is_shield_effect = GetScene() != nullptr && GetScene()->GetIsShieldSkillEffect();
  cur_attack_skill_id_ = skill_id;
  cur_attack_skill_level_ = skill_level;
  // Cleared first, so that a plain attack, or a skill without a first action, does not reuse the
  // previous skill's action and effect.
  cur_attack_action_id_ = 0;
  cur_attack_effect_id_ = 0;
  cur_attack_sound_id_ = sound_id;
  if (skill_id > 0 && skill_level > 0) {
    if (const std::optional<SkillAction> action =
            SkillPort::Get().GetSkillFirstAction(skill_id, skill_level)) {
      // With skill effects shielded the effect id stays 0, while the action and the sound are
      // still taken from the skill.
      if (!is_shield_effect) cur_attack_effect_id_ = action->effect;
      cur_attack_action_id_ = action->act;
      cur_attack_effect_delay_ = action->delay;
      is_full_dir_path_ = action->full_dir;
      const int sex = static_cast<int>(GetAttr(OBJ_ATTR::ACTOR_SEX));
      // The skill's own sound wins, then the one for the character's sex, and the caller's
      // sound_id stays when neither is given. The sex is checked against the list's size before it
      // is used as an index.
      if (action->sound) {
        cur_attack_sound_id_ = *action->sound;
      } else if (sex >= 0 && sex < static_cast<int>(action->sex_sound.size()) && action->sex_sound[sex]) {
        cur_attack_sound_id_ = *action->sex_sound[sex];
      }
    }
  }
  EnterFight();
  // An attack that cuts a step short ends that step where it was going: the step went out to the server as
  // taken, and a step left half walked would keep the character moving as it stands, so that no walk after
  // the attack could start.
  // (A leap or a knock-back goes on through the attack.)
  if (!is_special_move_ && GetMoveRemainDistance() > 0) FinishStep();
  anim_start_time_ = Status.NowTime;
  SetState(SceneObjState::Atk);
  // Professions other than ROLE_PROF_1 are held in place for the attack's duration; for
  // ROLE_PROF_1 the time is left as it was.
  if (IsMainRole() && RoleData::Instance != nullptr &&
      RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_PROF) != GameEnum::ROLE_PROF_1) {
    next_move_time_ = Status.NowTime + RoleData::Instance->GetAtkSpeed();
  }
  return true;
}

void Character::DoDead(bool is_init) {
  if (IsDead()) return;
  // With is_init the start lies 1 in the past. EnterStateDead asks for 0.001 per frame, so that is
  // time enough for 1000 frames, and the fall counts as already played.
  anim_start_time_ = is_init ? Status.NowTime - 1 : Status.NowTime;
  SetState(SceneObjState::Dead, is_init);
  UpdateHpBoardVisible();
}

void Character::DoIdle() {
  anim_start_time_ = Status.NowTime;
  SetState(SceneObjState::Idle);
}

void Character::ChangeToCommonState(bool is_init) {
  // The real health starts at 0, so a character whose attributes have not been filled in would
  // count as dead. The maximum tells the two cases apart.
  if (IsRealDead() && GetMaxHp() > 0) {
    DoDead(is_init);
  } else {
    DoStand();
  }
}

void Character::DoSpecialMove(int pos_x, int pos_y, int speed) {
  // The state is left alone: the stand, attack and dead hooks carry the dash on through
  // SpecialMoveUpdate, and the move and run hooks through MoveUpdate. The idle hook does not
  // advance it.
  is_special_move_ = true;
  // This speed is added to the normal one in GetMoveSpeed, not put in its place.
  SetSpecialMoveSpeed(speed);
  const Vec2 end = RenderUnit::LogicToWorldXY(pos_x, pos_y);
  CalcMoveInfo(end.x, end.y);
}

void Character::FinishStep() {
  // The target is cleared before the position changes, so code called from SetRealPos or
  // FightPosChanged no longer sees the finished step's end.
  const Vec2 end = std::exchange(state_move_end_pos_, Vec2{});
  SetRealPos(end.x, end.y);
  FightPosChanged();
  state_move_pass_distance_ = 0;
  state_move_total_distance_ = 0;
}

void Character::ClearMoveInfo() {
  // Stops the character where it is, unlike FinishStep, which places it at the end of the step.
  state_move_pass_distance_ = 0;
  state_move_total_distance_ = 0;
  DoStand();
}

void Character::PlayAnimation(std::string_view action_name, double delay_per_unit, std::optional<int> loops,
                              std::optional<bool> is_pause_last_frame) {
  // The request is kept in fields so that a later redraw of the layers can use the same action and
  // timing through AnimOptions.
  action_name_ = action_name;
  delay_per_unit_ = delay_per_unit;
  loops_ = loops;
  is_pause_last_frame_ = is_pause_last_frame;
  RefreshAnimation();
}

LayerAnimOptions Character::AnimOptions(bool is_flip_x) const {
  return {.is_flip_x = is_flip_x,
          .delay_per_unit = delay_per_unit_,
          .loops = loops_,
          .is_pause_last_frame = is_pause_last_frame_,
          .anim_start_time = anim_start_time_};
}

// Movement.

double Character::GetMoveSpeed() const {
  // The sum is in tiles per second and DirDistance turns it into pixels, so the same attribute
  // gives a different pixel speed along a row, a column and a diagonal.
  return move_speed_mul_ * (move_speed_ + special_move_speed_) * DirDistance(GetDirNumber());
}

void Character::SetMoveSpeed(double server_move_speed) {
  move_speed_ = TilesPerSecond(server_move_speed);
  // Monsters go one tile per second faster than their attribute says: 500 ms gives 2, and 3 for a
  // monster. A value of 0 stays 0, so a monster without a speed does not move.
  if (server_move_speed > 0 && GetType() == SceneObjType::Monster) move_speed_ += 1;
}

void Character::SetSpecialMoveSpeed(double server_move_speed) {
  special_move_speed_ = TilesPerSecond(server_move_speed);
}

void Character::SetDirNumberByXY(int x, int y) {
  const TilePoint tile = GetLogicPos();
  if (tile.x == x && tile.y == y) return;
  SetDirNumber(GameMath::GetDirectionNumber(x - tile.x, y - tile.y));
}

GameMath::ResDir Character::GetResDirNumAndFlipFlag() const {
  return GameMath::GetResDirNumAndFlipFlag(GetDirNumber());
}

void Character::MoveUpdate(double elapse_time) {
  const double now = Status.NowTime;
  // After a step the character waits here in its walking pose. A new DoMove or DoRun in that time
  // clears the wait and the walk goes on without a standing frame between; otherwise it returns to
  // standing, or to dead.
  if (delay_end_move_time_ > 0) {
    if (now >= delay_end_move_time_) {
      delay_end_move_time_ = 0;
      ChangeToCommonState();
    }
    return;
  }
  const double distance = elapse_time * GetMoveSpeed();
  state_move_pass_distance_ += distance;
  // The last frame is cut to the target: with 48 of 50 pixels passed and 5 more due, the character
  // is put at the end and the other 3 are dropped.
  if (state_move_pass_distance_ >= state_move_total_distance_) {
    is_special_move_ = false;
    special_move_speed_ = 0;
    // Emptied before MoveEnd, because a subclass may begin its next step there and store a new
    // target.
    const Vec2 end = std::exchange(state_move_end_pos_, Vec2{});
    SetRealPos(end.x, end.y);
    FightPosChanged();
    // On false the distances already belong to the next step, so they must not be zeroed here.
    if (MoveEnd()) {
      state_move_pass_distance_ = 0;
      state_move_total_distance_ = 0;
      delay_end_move_time_ =
          now + (IsMainRole() ? SceneObjConsts::MAIN_ROLE_MOVE_END_DELAY : SceneObjConsts::MOVE_END_DELAY);
    }
    return;
  }
  const Vec2 pos = GetRealPos();
  SetRealPos(pos.x + state_move_dir_.x * distance, pos.y + state_move_dir_.y * distance);
}

void Character::SpecialMoveUpdate(double elapse_time) {
  if (!is_special_move_) return;
  const double distance = elapse_time * GetMoveSpeed();
  state_move_pass_distance_ += distance;
  // A dash ends without MoveEnd and without the wait, as the character is not in a walking state.
  // Clearing the flag keeps later frames from moving it again.
  if (state_move_pass_distance_ >= state_move_total_distance_) {
    const Vec2 end = std::exchange(state_move_end_pos_, Vec2{});
    is_special_move_ = false;
    special_move_speed_ = 0;
    SetRealPos(end.x, end.y);
    FightPosChanged();
    return;
  }
  const Vec2 pos = GetRealPos();
  SetRealPos(pos.x + state_move_dir_.x * distance, pos.y + state_move_dir_.y * distance);
}

// Fight.

bool Character::IsFightState() const {
  return fight_state_end_time_ > Status.NowTime;
}

void Character::EnterFight() {
  const double end = Status.NowTime + SceneObjConsts::FIGHT_STATE_TIME;
  // Zero means out of the fight, so EnterFightState runs once on entry, and further hits or
  // attacks just push the end time back.
  if (fight_state_end_time_ == 0) {
    fight_state_end_time_ = end;
    EnterFightState();
  } else {
    fight_state_end_time_ = end;
  }
}

void Character::LeaveFightState() {
  // Must return to 0, or the next EnterFight would take the fight as still going on and skip its
  // entry hook.
  fight_state_end_time_ = 0;
  UpdateHpBoardVisible();
}

void Character::OnBeHit(int64_t /*atker_obj_id*/) {
  EnterFight();
}

bool Character::IsStoring() const {
  return StoryPort::Get().GetIsStoring();
}

// States.

void Character::EnterStateStand(bool /*is_init*/) {
  PlayAnimation(SceneObjState::Stand, FrameTime::Stand);
}

void Character::EnterStateMove(bool /*is_init*/) {
  PlayAnimation(SceneObjState::Move, FrameTime::Move);
}

void Character::EnterStateRun(bool /*is_init*/) {
  PlayAnimation(SceneObjState::Run, FrameTime::Run);
}

void Character::EnterStateAttack(bool /*is_init*/) {
  EnterAttackAction(SceneObjState::Atk);
}

void Character::EnterAttackAction(std::string_view action_name) {
  if (cur_attack_sound_id_ > 0 && AudioManager::Instance != nullptr) {
    AudioManager::Instance->PlayEffect(ResPath::GetAudioEffectResPath(cur_attack_sound_id_),
                                       AudioInterval::Attack);
  }
  // Played once without holding the last frame; its stop reaches OnMainAnimateStop, which leaves
  // the attack state.
  PlayAnimation(action_name, FrameTime::Atk, 1, false);
  if (!HasMainModel()) {
    // The fixed key lets a second attack replace the first one's timer, so the earlier time cannot
    // cut the new pose short. The state is checked again when it runs, since the character may
    // have died or walked off by then.
    AddDelayFunc(ATTACK_END_KEY, Status.NowTime + MODELLESS_ATTACK_FRAMES * FrameTime::Atk, [this] {
      if (IsAtk()) ChangeToCommonState();
    });
  }
}

void Character::EnterHumanoidAttack() {
  // An attack without a skill replaces the caller's sound with the armed or unarmed one, by
  // whether a weapon is worn.
  if (cur_attack_skill_id_ == 0) {
    cur_attack_sound_id_ =
        GetAttr(OBJ_ATTR::ACTOR_WEAPON_APPEARANCE) != 0 ? AudioEffect::AtkWuqi : AudioEffect::Atk;
  }
  static const std::string ATK_1 = std::string(SceneObjState::Atk) + "1";
  static const std::string ATK_2 = std::string(SceneObjState::Atk) + "2";
  // A skill that names an action of its own plays the second swing; other attacks play the first.
  EnterAttackAction(cur_attack_action_id_ > 0 ? ATK_2 : ATK_1);
}

void Character::EnterStateDead(bool /*is_init*/) {
  // The tiny frame time runs the fall through almost at once, and the body then rests on the last
  // frame.
  PlayAnimation(SceneObjState::Dead, 0.001, 1, true);
  if (GlobalEventSystem != nullptr) GlobalEventSystem->Fire(ObjectEventType::OBJ_DEAD, GetObjId());
}

void Character::EnterStateIdle(bool /*is_init*/) {
  double delay = FrameTime::Idle;
  if (cur_attack_skill_id_ > 0) {
    if (const std::optional<double> after = SkillPort::Get().GetSkillAfter(cur_attack_skill_id_)) {
      // The last skill's value is in milliseconds and becomes the time per frame: 600 gives 0.6.
      delay = *after / 1000;
    }
  }
  PlayAnimation(SceneObjState::Idle, delay, 1, false);
}

// The frame.

void Character::AddDelayFunc(int key, double time, std::function<void()> func) {
  delay_func_list_.insert_or_assign(key, DelayFunc{time, std::move(func)});
}

void Character::RunDelayFuncs(double now_time) {
  // The scan starts over after each call, because the function may add or replace entries and
  // leave the iterator invalid. Due entries run in order of key, not of time.
  bool is_found = true;
  while (is_found && !delay_func_list_.empty()) {
    is_found = false;
    for (auto it = delay_func_list_.begin(); it != delay_func_list_.end(); ++it) {
      if (it->second.time > now_time) continue;
      std::function<void()> func = std::move(it->second.func);
      // Erased before the call, so a function may add itself again under its own key. It must then
      // ask for a time after now_time, or this loop would run it again without end.
      delay_func_list_.erase(it);
      if (func) func();
      is_found = true;
      break;
    }
  }
}

void Character::Update(double now_time, double elapse_time) {
  // Delayed calls come before the state update, so a state change they ask for is made before this
  // frame's hook runs.
  if (!delay_func_list_.empty()) RunDelayFuncs(now_time);
  if (fight_state_end_time_ > 0 && fight_state_end_time_ <= now_time) LeaveFightState();
  state_machine_.UpdateState(elapse_time);
}

void Character::OnMainAnimateStart() {
  SceneObj::OnMainAnimateStart();
  // Remembers which state the animation began in, for OnMainAnimateStop to compare.
  animate_state_name_ = GetStateName();
}

void Character::OnMainAnimateStop() {
  // Both tests are needed: the stop of an animation begun in another state must not end a new
  // attack, and an attack that has already been left must not change the state again.
  if (animate_state_name_ == SceneObjState::Atk && IsAtk()) ChangeToCommonState();
}

}  // namespace ostrel
