#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/game/common/ResPath.h"
#include "client/game/common/SceneObjState.h"
#include "client/game/scene/sceneobj/SceneObj.h"
#include "client/gameui/board/HpMpBoard.h"
#include "client/systool/GameMath.h"
#include "client/systool/StateMachine.h"
#include "engine/base/Lifetime.h"

namespace ostrel {

class AnimateSprite;
struct SCAddBuff;

// A scene object that acts: other players, the main role, monsters, pets and heroes. Its state machine's
// states are the model's actions; it walks and runs between world points at a speed from the server's speed
// attribute, dashes and is knocked back, attacks with a skill's effect and sound, keeps a fight state that
// keeps health bars up, and carries health, inner power, buffs and attached effects (CharacterVitals.cpp).
// Only its subclasses are constructed.
class Character : public SceneObj {
 public:
  using StateName = std::string_view;  // A SceneObjState member.

  // How long, in attack frames, the attack pose of a character without a body sheet lasts.
  static constexpr int MODELLESS_ATTACK_FRAMES = 8;

  // Actions.
  void DoStand();
  void DoMove(Vec2 end_real_pos);
  void DoRun(Vec2 end_real_pos);
  // False, and nothing done, while a cutscene plays.
  virtual bool DoAttack(int skill_id, int skill_level, int sound_id);
  void DoDead(bool is_init = false);
  void DoIdle();
  // Dead without health, else standing; the main role keeps a change that is pending.
  virtual void ChangeToCommonState(bool is_init = false);
  // A dash or knock-back to a tile.
  void DoSpecialMove(int pos_x, int pos_y, int speed);
  void ClearMoveInfo();
  // Stores the animation request and redraws the layers. Without `loops` the model loops without end;
  // without `is_pause_last_frame` each layer keeps its setting.
  void PlayAnimation(std::string_view action_name, double delay_per_unit, std::optional<int> loops = {},
                     std::optional<bool> is_pause_last_frame = {});

  // States.
  bool IsCharacter() const override { return true; }
  bool IsStand() const override { return IsState(SceneObjState::Stand); }
  bool IsMove() const { return IsState(SceneObjState::Move); }
  bool IsRun() const { return IsState(SceneObjState::Run); }
  bool IsAtk() const { return IsState(SceneObjState::Atk); }
  bool IsDead() const override { return IsState(SceneObjState::Dead); }
  bool IsIdle() const { return IsState(SceneObjState::Idle); }
  std::optional<StateName> GetStateName() const { return state_machine_.GetStateName(); }

  // Movement.
  // Pixels per second in the current facing.
  double GetMoveSpeed() const;
  double GetMoveRemainDistance() const { return state_move_total_distance_ - state_move_pass_distance_; }
  // From the server's milliseconds per tile step.
  void SetMoveSpeed(double server_move_speed);
  void SetSpecialMoveSpeed(double server_move_speed);
  bool IsSpecialMove() const { return is_special_move_; }
  // Faces the tile (x, y) unless it is the character's own.
  void SetDirNumberByXY(int x, int y);
  virtual GameMath::ResDir GetResDirNumAndFlipFlag() const;

  // Fight and attack.
  bool IsFightState() const;
  virtual bool IsAtkMainRole() const { return false; }
  virtual bool IsFightStateByRole() const { return false; }
  int GetCurAttackSkillId() const { return cur_attack_skill_id_; }
  virtual void OnBeHit(int64_t atker_obj_id);
  virtual void ReAlive() {}

  // Vitals.
  double GetHp() const { return GetAttr(OBJ_ATTR::CREATURE_HP); }
  double GetMaxHp() const { return GetAttr(OBJ_ATTR::CREATURE_MAX_HP); }
  double GetMp() const { return GetAttr(OBJ_ATTR::CREATURE_MP); }
  double GetMaxMp() const { return GetAttr(OBJ_ATTR::CREATURE_MAX_MP); }
  double GetInner() const { return GetAttr(OBJ_ATTR::ACTOR_INNER_VALUE); }
  double GetMaxInner() const { return GetAttr(OBJ_ATTR::ACTOR_MAX_INNER); }
  void SetHp(double hp);
  void SetMaxHp(double max_hp);
  void SetInner(double inner);
  void SetMaxInner(double max_inner);
  // A predicted change of health, for the bar only; the attribute message that follows sets the truth.
  void ChangeHp(double value);
  using SceneObj::SetAttr;
  void SetAttr(int slot, double value) override;
  bool IsRealDead() const override { return real_hp_ <= 0; }
  // Takes the record's hit points as the real ones: for a record written in full after the object was drawn.
  void ResetRealHp() { real_hp_ = GetHp(); }
  bool IsPoisoning() const { return is_poisoning_; }
  // Tints the model as the record's colour says.
  void UpdateModelColor();
  bool IsSelect() const { return is_select_; }
  HpMpBoard* GetHpMpBoard() const { return hpmp_board_.get(); }
  virtual void UpdateHpBoardVisible() { SetHpBoardVisible(true); }
  void SetHpBoardVisible(bool is_visible);
  bool IsHpBoardVisible() const;
  void UpdateHpBoardPercent(std::optional<double> hp = {});
  virtual void UpdateInnerBoardPercent();
  void SetHeight(double height) override;
  void OnClick() override;
  void CancelSelect() override;

  // Buffs, kept in the record's buff list.
  void AddBuff(const SCAddBuff& protocol);
  void UpdateBuffValue(int buff_id, int buff_value);
  void DelBuff(int buff_type, int buff_group);
  void DelBuffByType(int buff_type);
  bool HasBuffById(int buff_id) const;
  bool HasBuffByGroup(int buff_group) const;
  bool IsNeedCheckShadow() const override { return !GetIsFlying(); }
  virtual bool GetIsFlying() const { return false; }
  void CheckShadow() override;

  // Effects attached for a while; one per id and kind. `remain_time` in milliseconds.
  virtual void AddEffect(int effect_id, EffectType effect_type, int remain_time);
  virtual void RemoveEffect(int effect_id, EffectType effect_type);
  bool HasEffect(int effect_id, EffectType effect_type) const;

  void Update(double now_time, double elapse_time) override;
  void OnMainAnimateStart() override;
  void OnMainAnimateStop() override;

 protected:
  Character(std::unique_ptr<BaseVo> vo, GameScene* scene);
  Character(BaseVo& shared_vo, GameScene* scene);
  ~Character() override;

  // The record's buffs; null for a record that has no list.
  virtual std::vector<BuffEntry>* GetBuffList() const;
  virtual const std::vector<EffectEntry>* GetEffectList() const;

  void InitAnimation() override;
  Vec2 GetMoveEndPos() const override { return state_move_end_pos_; }

  // State hooks. Subclasses override the ones they change.
  // Whether the body has a picture sheet whose end of play can end an attack; without one the attack pose
  // ends by time (MODELLESS_ATTACK_FRAMES), or the character could never leave it.
  virtual bool HasMainModel() const { return true; }

  virtual void EnterStateStand(bool is_init);
  virtual void UpdateStateStand(double elapse_time) { SpecialMoveUpdate(elapse_time); }
  virtual void QuitStateStand() {}
  virtual void EnterStateMove(bool is_init);
  virtual void UpdateStateMove(double elapse_time) { MoveUpdate(elapse_time); }
  virtual void QuitStateMove() {}
  virtual void EnterStateRun(bool is_init);
  virtual void UpdateStateRun(double elapse_time) { MoveUpdate(elapse_time); }
  virtual void QuitStateRun() {}
  virtual void EnterStateAttack(bool is_init);
  virtual void UpdateStateAttack(double elapse_time) { SpecialMoveUpdate(elapse_time); }
  virtual void QuitStateAttack() {}
  virtual void EnterStateDead(bool is_init);
  virtual void UpdateStateDead(double elapse_time) { SpecialMoveUpdate(elapse_time); }
  virtual void QuitStateDead() {}
  virtual void EnterStateIdle(bool is_init);
  virtual void UpdateStateIdle(double /*elapse_time*/) {}
  virtual void QuitStateIdle() {}

  // Plays the attack sound and the attack action once.
  void EnterAttackAction(std::string_view action_name);
  // A player's swing: the default melee sound, then action "atk1" or "atk2".
  void EnterHumanoidAttack();

  // Called when a step reaches its end; false when the subclass has already begun the next one.
  virtual bool MoveEnd() { return true; }
  virtual void EnterFightState() { UpdateHpBoardVisible(); }
  virtual void LeaveFightState();
  void EnterFight();

  void SetState(StateName state_name, bool is_init = false) {
    state_machine_.ChangeState(state_name, is_init);
  }
  bool IsState(StateName state_name) const { return state_machine_.IsInState(state_name); }
  bool IsNextState(StateName state_name) const { return state_machine_.NextIsState(state_name); }
  bool HasNextState() const { return state_machine_.HasNextState(); }
  void RegisterState(StateName state_name, StateMachine<StateName>::EnterFunc enter,
                     StateMachine<StateName>::UpdateFunc update, StateMachine<StateName>::QuitFunc quit);

  // Runs `func` on the first frame whose time is not before `time`; a later one under the key replaces it.
  void AddDelayFunc(int key, double time, std::function<void()> func);

  // Draws the current attack's effect sheet on the attack-effect layer, with the body's timing, starting the
  // skill's delay late; then forgets the effect, so that each attack shows it once. Nothing in a cutscene.
  void DrawAttackEffect(int sheet_id, bool is_flip);
  // The options of the stored animation request, for every look layer.
  LayerAnimOptions AnimOptions(bool is_flip_x) const;

  // The stored animation request.
  std::string action_name_;
  double delay_per_unit_ = 0.1;
  std::optional<int> loops_;
  std::optional<bool> is_pause_last_frame_;
  double anim_start_time_;
  std::optional<StateName> animate_state_name_;

  int cur_attack_skill_id_ = 0;
  int cur_attack_skill_level_ = 0;
  int cur_attack_action_id_ = 0;
  int cur_attack_effect_id_ = 0;
  int cur_attack_effect_delay_ = 0;  // Milliseconds.
  int cur_attack_sound_id_ = 0;
  int is_full_dir_path_ = 0;
  double next_move_time_ = 0;  // The main role's: until when an attack holds it in place.
  bool is_select_ = false;

  // The layers on which a humanoid's weapon, wings and hat were last drawn; 0 for none.
  int last_wuqi_layer_ = 0;
  int last_chibang_layer_ = 0;
  int last_douli_layer_ = 0;
  // Where the look layers' sheets are written as the animation changes; its storage is reused.
  ResPath::AnimPath sheet_scratch_;

 private:
  void RegisterStates();
  void CalcMoveInfo(double end_x, double end_y);
  // Puts the character at the end of the step it is taking, with no move left.
  void FinishStep();
  void MoveUpdate(double elapse_time);
  void SpecialMoveUpdate(double elapse_time);
  void EnterMoveState(StateName state, double frame_time, int old_dir);
  void RunDelayFuncs(double now_time);
  bool IsStoring() const;

  StateMachine<StateName> state_machine_;
  Vec2 state_move_end_pos_;
  Vec2 state_move_dir_;
  double state_move_total_distance_ = 0;
  double state_move_pass_distance_ = 0;
  double move_speed_ = 4;
  double special_move_speed_ = 0;
  bool is_special_move_ = false;
  double move_speed_mul_ = 1;
  double delay_end_move_time_ = 0;
  double fight_state_end_time_ = 0;

  struct DelayFunc {
    double time = 0;
    std::function<void()> func;
  };
  std::map<int, DelayFunc> delay_func_list_;

  double real_hp_ = 0;
  bool is_poisoning_ = false;
  std::unique_ptr<HpMpBoard> hpmp_board_;
  std::map<int64_t, std::shared_ptr<AnimateSprite>> effect_list_;
  Lifetime lifetime_;
};

}  // namespace ostrel
