#pragma once

#include <vector>

#include "client/game/common/ItemTipFrom.h"
#include "client/game/common/ItemTipParam.h"
#include "client/game/tips/TipHandle.h"

namespace ostrel {

struct ItemConfigRecord;
struct ItemRecord;

// What the button lists of the detail windows depend on besides the origin.
struct TipFacts {
  bool deny_destroy = false;     // The configuration's flags hold denyDestroy.
  bool is_bind = false;          // The record is bound.
  bool skill_bar_item = false;   // The item id may be placed on the skill bar.
  bool can_use_type = false;     // ItemData::CanUseItemType accepts the configuration's type.
  bool cannot_take_off = false;  // The worn type is one the player cannot take off.
  bool god_equip = false;        // One of the god-equipment types.
  bool strengthen_slot = false;  // The slot of the type is one that is strengthened.
  bool guild_leader = false;     // The role leads or co-leads its guild.
  bool seller_is_me = false;     // The market row is the player's own.
  bool has_count = false;        // The record's count is above 0.
  bool wear_fashion = false;     // The wardrobe opener asks to wear (nType 1).
};

// The facts as the role, the worn equipment and the item stand now. Hand is the one the equipment window's
// strengthen rule picks for the origin.
TipFacts GatherTipFacts(const ItemConfigRecord& config, const ItemRecord& record, const ItemTipParam& param,
                        ItemTipFrom from);

// The buttons of the equipment window for an origin, in order; a window shows the first two.
std::vector<TipHandle> EquipTipButtons(ItemTipFrom from, const TipFacts& facts);
// The same for the item window.
std::vector<TipHandle> ItemTipButtons(ItemTipFrom from, const TipFacts& facts);

// The item ids that may be placed on the skill bar.
bool IsSkillBarItem(int item_id);

}  // namespace ostrel
