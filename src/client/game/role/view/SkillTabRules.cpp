/*
 * Works out the numbers of the skill tab from the data passed in, keeping no state. CondValue
 * looks a condition up in a level's training or casting list, and the proficiency rests on it.
 */
#include "client/game/role/view/SkillTabRules.h"

#include <algorithm>

#include "client/game/skill/SkillData.h"
#include "client/game/skill/SkillTables.h"

namespace ostrel {
namespace {

constexpr int FULL = 100;

int NeededAt(const SkillData& data, int skill_id, int level) {
  const SkillLevelCfg* cfg = data.GetSkillLevelCfg(skill_id, level);
  // A missing level and a missing condition both count as 0, which the caller shows as full.
  return cfg != nullptr ? CondValue(*cfg, SKILL_CONDITION::SLD, true).value_or(0) : 0;
}

}  // namespace

std::optional<int> CondValue(const SkillLevelCfg& level, int cond, bool train) {
  const auto& conds = train ? level.trainConds : level.spellConds;
  const auto found = std::ranges::find(conds, cond, &SkillCond::cond);
  if (found == conds.end()) return std::nullopt;
  return found->value;
}

SkillProficiency GetSkillProficiency(const SkillData& data, int skill_id) {
  const SkillRecord* record = data.GetSkill(skill_id);
  if (record == nullptr) return {.have = 0, .need = FULL, .percent = 0};
  // There is no further level to work towards, so the current level's own need is shown, as met.
  if (record->skill_level >= SKILL_MAX_LEVEL) {
    const int need = NeededAt(data, skill_id, record->skill_level);
    if (need == 0) return {.have = FULL, .need = FULL, .percent = FULL};
    return {.have = need, .need = need, .percent = FULL};
  }
  const int need = NeededAt(data, skill_id, record->skill_level + 1);
  // A next level that asks for nothing reads as full, and never divides by zero.
  if (need <= 0) return {.have = FULL, .need = FULL, .percent = FULL};
  // 150 of 600 fills 25 percent; 700 of 600 stops the bar at 100, while `have` stays 700.
  const double percent = std::clamp(static_cast<double>(record->skill_exp) / need * FULL, 0.0, 100.0);
  return {.have = record->skill_exp, .need = need, .percent = percent};
}

int GetSkillLearnLevel(const SkillData& data, int skill_id) {
  const SkillLevelCfg* first = data.GetSkillLevelCfg(skill_id, 1);
  if (first == nullptr) return 0;
  const auto found = std::ranges::find(first->trainConds, SKILL_CONDITION::LEVEL, &SkillCond::cond);
  if (found == first->trainConds.end()) return 0;
  return found->value == 0 ? 1 : found->value;
}

}  // namespace ostrel
