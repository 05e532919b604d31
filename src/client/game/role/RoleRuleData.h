#pragma once

#include <map>

#include "client/game/role/EquipPlusTables.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// The suit lookups of the whole-body bonus tips, on the worn equipment's tables.
class RoleRuleData : public Singleton<RoleRuleData> {
 public:
  static constexpr int KIND_EQUIP_SUIT = 3;
  static constexpr int KIND_LINK_PAL = 5;
  static constexpr int FIRST_LINK_PAL_ID = 9;

  RoleRuleData()
      : Singleton(this, "RoleRuleData", OnDuplicate::KEEP_FIRST, " Attemp to create a singleton twice !") {}

  // Kind 3: the equipment suit of that id (level 0: the first suit); kind 5: the link-pal suit of that id
  // (level 1: the first link-pal suit). Null when no row matches.
  static const SuitRow* GetConfigData(int kind, int level);
  // How many worn pieces belong to suits of that id or higher.
  static int GetSuitNum(int level);
  static int GetSuitLinkPalNum(int level);

  // The worn slots whose best gem is at least the tier: their number, and 1 or 0 by slot.
  static int GetALLGemNum(int tier);
  static std::map<int, int> GetData(int tier);
  // 1 or 0 by worn slot: its piece belongs to a suit of that tier or higher.
  static std::map<int, int> GetSuitData(int tier);
};

}  // namespace ostrel
