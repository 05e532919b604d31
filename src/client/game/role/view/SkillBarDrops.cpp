/*
 * Turns drag sources into bar entries and writes placements straight to SettingPort, keeping no
 * state of its own.
 */
#include "client/game/role/view/SkillBarDrops.h"

#include "client/game/skill/SkillData.h"
#include "client/game/skill/SkillTables.h"
#include "protocolcommon/records/ItemRecord.h"

namespace ostrel {

std::optional<SkillBarEntry> EntryOfSource(const AnyValue& source) {
  if (const auto* skill = source.As<SkillRecord>()) {
    return SkillBarEntry{static_cast<int>(SKILL_BAR_TYPE::SKILL), skill->skill_id};
  }
  if (const auto* item = source.As<ItemRecord>()) {
    return SkillBarEntry{static_cast<int>(SKILL_BAR_TYPE::ITEM), item->item_id};
  }
  if (const auto* entry = source.As<SkillBarEntry>()) return *entry;
  return std::nullopt;
}

void DropOnSlot(int slot, const SkillBarEntry& entry) {
  SettingPort::Get().SetOneShowSkill(entry, slot, true);
}

void SlotDragEnded(int from, const SkillBarEntry& dragged, bool hit_something, bool is_weak,
                   std::optional<SkillBarEntry> hit, std::optional<int> hit_slot) {
  SettingPort& settings = SettingPort::Get();
  if (!hit_something) {
    // A weak release leaves the entry where it was.
    if (!is_weak) settings.SetOneShowSkill(std::nullopt, from, false);
    return;
  }
  // With A in slot 2 dropped on B in slot 5, slot 2 takes B, then slot 5 takes A. An empty target
  // slot gives no `hit`, which empties slot 2, so A simply moves.
  settings.SetOneShowSkill(hit, from, false);
  if (hit_slot) settings.SetOneShowSkill(dragged, *hit_slot, true);
}

void ClearSkillBar() {
  for (int slot = 1; slot <= SKILL_BAR_COUNT; ++slot) SettingPort::Get().SetOneShowSkill(std::nullopt, slot, true);
}

}  // namespace ostrel
