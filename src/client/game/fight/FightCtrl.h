#pragma once

// The combat message controller: applies the server's skill performances, melee swings, facing changes,
// buffs and damage reports to the scene objects, sends the main role's skill and melee requests, and turns
// every attack decision into the one pending attack intent, paced by the role's attack speed.

#include <cstdint>
#include <memory>
#include <optional>

#include "client/game/common/BaseController.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct SCPerformSkill;
struct SCNearAtk;
struct SCChangeDir;
struct SCAttackOutput;
struct SCAddBuff;
struct SCDelBuff;
struct SCDelBuffByType;
struct SCUpdateBuffValue;

// Combat keeps no data of its own; the object exists for the controller pattern.
class FightData : public Singleton<FightData> {
 public:
  FightData()
      : Singleton(this, "FightData", OnDuplicate::KEEP_FIRST, ":Attempt to create singleton twice!") {}
};

class FightCtrl : public Singleton<FightCtrl>, public BaseController {
 public:
  // Profession 1's buff skill, whose switching on is no attack.
  static constexpr int PROF_WITH_BUFF_SKILL = 1;
  static constexpr double PERFORM_WAIT_TIME = 1;
  static constexpr double ATTACK_PACE_EXTRA = 0.2;

  FightCtrl();
  ~FightCtrl() override;

  // Records the attack intent (skill 0: melee), or refuses it silently. A pending move order is dropped
  // either way.
  void DoAtkOperate(int skill_id, int x, int y, std::optional<int64_t> target, int dir,
                    std::optional<int> range = std::nullopt, std::optional<int> range_type = std::nullopt);
  void ClearOperateCache();
  static double NextAttackTime();
  static void SendPerformSkillReq(int skill_id, int64_t obj_id, int x, int y, int dir);
  static void SendNearAttackReq(int64_t obj_id);

 private:
  void OnPerformSkill(const SCPerformSkill& message);
  void OnNearAtk(const SCNearAtk& message);
  void OnChangeDir(const SCChangeDir& message);
  void OnAttackOutput(const SCAttackOutput& message);
  void OnAddBuff(const SCAddBuff& message);
  void OnDelBuff(const SCDelBuff& message);
  void OnDelBuffByType(const SCDelBuffByType& message);
  void OnUpdateBuffValue(const SCUpdateBuffValue& message);

  std::unique_ptr<FightData> fight_data_;
};

}  // namespace ostrel
