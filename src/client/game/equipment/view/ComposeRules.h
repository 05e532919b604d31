#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/game/equipment/EquipTables.h"
#include "client/game/equipment/EquipmentData.h"

namespace ostrel {

// What the compose page counts and decides for its suits and rows, apart from the widgets. A page is the
// 1-based position of its toggle in the sub-tab strip (TabIndex::compose_view_*).
namespace ComposeRules {

// The suits a page lists; empty for the reincarnation page (its suits are of another form) and for a page
// whose table is missing.
const SuitList& SuitListOf(const EquipmentData& data, int page);

// The row's input as (have, need): page 1 counts bag pieces inside the row's level range, the other pages
// the bag quantity of the last consumed entry.
EquipmentData::HaveNeed RowCount(const EquipmentData& data, int page, const ComposeRow& row);

// The wraith-stone rows that can be composed now first, each group by ascending position.
std::vector<ComposeRow> OrderWraithstoneRows(const EquipmentData& data, std::vector<ComposeRow> rows);

// How many products the bag holds the input for.
int64_t LargestCount(EquipmentData::HaveNeed counts);

// Pages whose button asks for a count instead of composing one.
bool ComposesMany(int page);

// The images of a suit: the higher advance shows those of the advance.
std::string SuitIconName(int page, int suit_index, bool selected);

// Whether a suit shows its red dot; `position` is its 1-based place in the list.
bool SuitRemind(const EquipmentData& data, int page, int position, const ComposeSuit& suit);

// The item id an advance row consumes (pages 2 and 3), or 0: the first consumed entry of the row at
// `pos_index` of the first suit numbered `suit_index`.
int AdvanceConsumedId(const EquipmentData& data, int page, int suit_index, int pos_index);

// The bag pieces a reincarnation composition row may pick, in bag order: of the row's item type and first
// minimum circle, never one of the ids that cannot be composed, and no more than the picker's cells. Nothing
// when the type or the circle is 0.
inline constexpr size_t REINCARN_PICKER_CELLS = 16;
std::vector<ItemRecord> ReincarnCandidates(const EquipmentData& data, int equip_type, int equip_circle);

// Whether some bag item of that id carries a wash attribute.
bool BagHoldsWashedCopy(int item_id);

}  // namespace ComposeRules
}  // namespace ostrel
