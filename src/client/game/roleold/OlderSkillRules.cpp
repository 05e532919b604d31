/*
 * Computes figures and positions for the older skill pages and applies slot drops to the bar. The
 * calculations keep no state, and the proficiency is built on the condition lookup. The two drop
 * functions are the ones that act: one hands over to SlotDragEnded, the other writes through
 * SettingPort.
 */
#include "client/game/roleold/OlderSkillRules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "client/game/role/view/SkillBarDrops.h"
#include "client/game/skill/SkillData.h"
#include "client/game/skill/SkillTables.h"

namespace ostrel {
namespace {

constexpr int FULL = 100;
constexpr double FIRST_SLOT_DEGREES = 90;
constexpr double SLOT_STEP_DEGREES = 45;

// A missing level row counts as a need of 0, which OlderProficiency shows as full.
int NeedAt(const SkillData& data, int skill_id, int level) {
  const SkillLevelCfg* row = data.GetSkillLevelCfg(skill_id, level);
  return row != nullptr ? OlderCondValue(*row, SKILL_CONDITION::SLD, true) : 0;
}

}  // namespace

int OlderCondValue(const SkillLevelCfg& level, int cond, bool train) {
  const auto& conds = train ? level.trainConds : level.spellConds;
  int value = 0;
  for (const SkillCond& entry : conds) {
    if (entry.cond == cond) value = entry.value;
  }
  return value;
}

std::pair<int, int> OlderProficiency(const SkillData& data, int skill_id) {
  const SkillRecord* record = data.GetSkill(skill_id);
  if (record == nullptr) return {0, FULL};
  const int level = record->skill_level;
  // Level 2 looks up the need of level 3, so 120 exp against 500 gives (120, 500). Level 3 looks
  // up its own need and shows it as full.
  if (level + 1 <= OLDER_PROFICIENCY_BOUND) {
    const int need = NeedAt(data, skill_id, level + 1);
    if (need == 0) return {FULL, FULL};
    return {record->skill_exp, need};
  }
  const int need = NeedAt(data, skill_id, level);
  if (need == 0) return {FULL, FULL};
  return {need, need};
}

OlderSkillListHeights OlderSkillListHeightsFor(double normal_laid, double special_laid, double row_step,
                                               int special_count) {
  const int count = std::clamp(special_count, 0, OLDER_SPECIAL_LIST_MAX_COUNT);
  // Laid heights of 400 and 80 with a step of 80 give 240 and 160 for two special skills, and 400
  // and 0 for none.
  return {.normal = std::max(0.0, normal_laid - count * row_step),
          .special = std::max(0.0, special_laid + (count - 1) * row_step)};
}

Vec2 OlderRingSlotAt(int slot, Vec2 center) {
  // Slot 1 lies at 90 degrees and slot 3 at 180, left of the centre.
  const double angle = (FIRST_SLOT_DEGREES + (slot - 1) * SLOT_STEP_DEGREES) * std::numbers::pi / 180;
  return {center.x + OLDER_RING_RADIUS * std::cos(angle), center.y + OLDER_RING_RADIUS * std::sin(angle)};
}

void OlderSlotDragComplete(int from, bool hit_something, bool is_weak, std::optional<SkillBarEntry> hit) {
  // The live page's first step is the same rule: the dragged slot takes what it was released over. Its
  // second step, the target taking the dragged entry, belongs here to the target's own hit.
  SlotDragEnded(from, SkillBarEntry{}, hit_something, is_weak, hit, std::nullopt);
}

void OlderSlotHit(int slot, std::string_view area, std::optional<SkillBarEntry> entry) {
  if (!entry) return;
  if (area != AREA_SELECT_SKILL && area != AREA_SKILL_BAG && area != AREA_SHOW_SKILL) return;
  SettingPort::Get().SetOneShowSkill(entry, slot, false);
}

}  // namespace ostrel
