#pragma once

#include <optional>

namespace ostrel {

class SkillData;
struct SkillLevelCfg;

// A skill's proficiency as the skill tab shows it: the gathered amount, the amount needed, the bar's fill
// in percent.
struct SkillProficiency {
  int have = 0;
  int need = 0;
  double percent = 0;
  bool operator==(const SkillProficiency&) const = default;
};

// From the skill's record and its level configurations; an unlearned skill stands at 0 of 100.
SkillProficiency GetSkillProficiency(const SkillData& data, int skill_id);

// The level a skill is learned at, from its level-1 configuration: 1 when the entry has no value, 0 when
// there is no entry.
int GetSkillLearnLevel(const SkillData& data, int skill_id);

// The value of a condition of a level configuration, or none.
std::optional<int> CondValue(const SkillLevelCfg& level, int cond, bool train);

}  // namespace ostrel
