/*
 * Answers each query from the EquipData singleton and keeps no state of its own. The per-slot
 * results are maps from slot to 1 or 0, which GetALLGemNum simply adds up, while the two suit
 * counts share one summing helper. Without an EquipData instance the answers are empty maps, 0 or
 * null.
 */
#include "client/game/role/RoleRuleData.h"

#include <map>

#include "client/game/role/EquipData.h"

namespace ostrel {
namespace {

// Adds the counts of the ids at or above the level: {1: 2, 3: 4} with level 2 gives 4.
int CountFrom(const std::map<int, int>& counts, int level) {
  int sum = 0;
  for (const auto& [suit_id, count] : counts) {
    if (suit_id >= level) sum += count;
  }
  return sum;
}

}  // namespace

int RoleRuleData::GetALLGemNum(int tier) {
  int count = 0;
  for (const auto& [slot, flag] : GetData(tier)) count += flag;
  return count;
}

std::map<int, int> RoleRuleData::GetData(int tier) {
  std::map<int, int> flags;
  if (EquipData::Instance == nullptr) return flags;
  for (const auto& [slot, best] : EquipData::Instance->GetGemData()) flags[slot] = best >= tier ? 1 : 0;
  return flags;
}

std::map<int, int> RoleRuleData::GetSuitData(int tier) {
  std::map<int, int> flags;
  if (EquipData::Instance == nullptr) return flags;
  const std::map<int, int>& suits = EquipData::Instance->GetSuitIndexLevel();
  for (const auto& [slot, record] : EquipData::Instance->GetGridTable()) {
    const auto suit = suits.find(slot);
    // A grid slot without a suit entry is still written, as 0, so the result covers the whole
    // grid.
    flags[slot] = suit != suits.end() && suit->second >= tier ? 1 : 0;
  }
  return flags;
}

const SuitRow* RoleRuleData::GetConfigData(int kind, int level) {
  if (EquipData::Instance == nullptr) return nullptr;
  int suit_type = 0;
  int id = level;
  if (kind == KIND_EQUIP_SUIT) {
    suit_type = SUIT_TYPE_EQUIP;
    if (level == 0) id = 1;
  } else if (kind == KIND_LINK_PAL) {
    suit_type = SUIT_TYPE_LINK_PAL;
    // Level 1 becomes id 9; other levels are used as the suit id unchanged.
    if (level == 1) id = FIRST_LINK_PAL_ID;
  } else {
    return nullptr;
  }
  for (const SuitRow& row : EquipData::Instance->Tables().Suits()) {
    if (row.suitId == id && row.suitType == suit_type) return &row;
  }
  return nullptr;
}

int RoleRuleData::GetSuitNum(int level) {
  return EquipData::Instance != nullptr ? CountFrom(EquipData::Instance->GetSuitLevelList(), level) : 0;
}

int RoleRuleData::GetSuitLinkPalNum(int level) {
  return EquipData::Instance != nullptr ? CountFrom(EquipData::Instance->GetSuitLinkPalList(), level) : 0;
}

}  // namespace ostrel
