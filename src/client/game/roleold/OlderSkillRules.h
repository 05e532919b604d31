#pragma once

// The rules of the older role window's skill and skill-bar pages that differ from the live window's: how a
// condition list is read, the proficiency bound, the heights of the two skill lists, the ring of bar slots
// and the drops, which all place without the player's flag.

#include <optional>
#include <string_view>
#include <utility>

#include "client/ports/SettingPort.h"
#include "engine/Geometry.h"

namespace ostrel {

class SkillData;
struct SkillLevelCfg;

// A condition of a level row; the last entry of a kind counts and an absent kind counts as 0.
int OlderCondValue(const SkillLevelCfg& level, int cond, bool train);

// The proficiency a skill row shows, (have, need): an unlearned skill shows (0, 100); below level 3 the next
// level's need, at level 3 or more its own level's need, shown as full; a need of 0 shows (100, 100).
inline constexpr int OLDER_PROFICIENCY_BOUND = 3;
std::pair<int, int> OlderProficiency(const SkillData& data, int skill_id);

// The two lists' heights, from their laid-out heights, the row height with its gap and the number of
// special skills: the special list grows by a row for each special skill past the first (at most two count)
// and the normal list gives way by as much; neither goes below 0.
inline constexpr int OLDER_SPECIAL_LIST_MAX_COUNT = 2;
struct OlderSkillListHeights {
  double normal = 0;
  double special = 0;
  bool operator==(const OlderSkillListHeights&) const = default;
};
OlderSkillListHeights OlderSkillListHeightsFor(double normal_laid, double special_laid, double row_step,
                                               int special_count);

// Slot 1 (of 8) at the top of a ring around `center`, the others following counter-clockwise.
inline constexpr double OLDER_RING_RADIUS = 160;
Vec2 OlderRingSlotAt(int slot, Vec2 center);

// A bar slot's drag has ended: over nothing (`is_weak` when the finger moved less than the weak distance),
// or over a widget whose source stands for `hit` (none for an empty slot or a widget without a source).
// Rules: over nothing a full drag empties the slot; over an empty target the slot empties; over a target
// with an entry that entry is placed into the dragged slot.
void OlderSlotDragComplete(int from, bool hit_something, bool is_weak, std::optional<SkillBarEntry> hit);

// Something of area `area` standing for `entry` has been dropped on bar slot `slot`: a learned skill, a bag
// item or another slot's entry is placed there. Placed without the player's flag, so an entry that already
// sits in a lower slot stays where it is.
void OlderSlotHit(int slot, std::string_view area, std::optional<SkillBarEntry> entry);

}  // namespace ostrel
