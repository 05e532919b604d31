#pragma once

#include <optional>

#include "client/gameui/AnyValue.h"
#include "client/ports/SettingPort.h"

namespace ostrel {

// The drag areas of the skill-bar page.
inline constexpr std::string_view AREA_SELECT_SKILL = "select_skill";
inline constexpr std::string_view AREA_SKILL_BAG = "skill_bag";
inline constexpr std::string_view AREA_SHOW_SKILL = "show_skill";

// The bar entry a drag source stands for: a skill record, an item record or a slot's entry; none for
// anything else or no source.
std::optional<SkillBarEntry> EntryOfSource(const AnyValue& source);

// A skill or item of the page dropped on slot `slot` (1 to 8): the player's own placement.
void DropOnSlot(int slot, const SkillBarEntry& entry);

// Slot `from`'s entry released: over nothing (`is_weak` when it moved less than the weak distance), or over
// another widget, whose source `hit` and whether that widget is slot `hit_slot`. First the dragged slot takes
// the hit widget's source as an automatic placement, then the hit slot takes the dragged entry as the
// player's own.
void SlotDragEnded(int from, const SkillBarEntry& dragged, bool hit_something, bool is_weak,
                   std::optional<SkillBarEntry> hit, std::optional<int> hit_slot);

// Empties all eight slots, slot 1 first, each saved at once.
void ClearSkillBar();

}  // namespace ostrel
