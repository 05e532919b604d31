#pragma once

#include <optional>

#include "client/ports/CombatPort.h"
#include "engine/base/Json.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// The little state that the main screen shares with combat and skills: the armed area skill, a mirror of the
// auto-battle mode, and the boss table that the target head bar reads.
class MainuiData : public Singleton<MainuiData> {
 public:
  // The summoning token of the experience dungeon.
  static constexpr int SUMMON_MAGE_ITEMID = 1076;

  MainuiData();

  int GetAreaSkillId() const { return area_skill_id_; }
  // Fires AREA_SKILL_ID_CHANGE on every write, also of the same id.
  void SetAreaSkillId(int skill_id);
  int GetAreaSkillRange() const { return area_skill_range_; }
  void SetAreaSkillRange(int range) { area_skill_range_ = range; }

  // Unset until the skill dial is built.
  std::optional<GuajiType> GetAutoFightType() const { return auto_fight_; }
  void SetAutoFightType(GuajiType type) { auto_fight_ = type; }

  // The boss table's row of the monster, and its rewards for the main role's profession; none without a row.
  static std::optional<Json> GetMonsterHeadCfg(int monster_id);
  static std::optional<Json> GetMonsterRewardCfg(int monster_id);

 private:
  int area_skill_id_ = 0;
  int area_skill_range_ = 0;
  std::optional<GuajiType> auto_fight_;
};

}  // namespace ostrel
