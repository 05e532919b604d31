/*
 * Answers the compose page's questions about suits, rows and counts from the equipment tables and
 * the bag, and keeps no state between calls. The page number steers most of it: it selects the
 * suit table, the way a row's input is counted, the icon name and the red-dot rule. The (have,
 * need) pair that RowCount returns is the form LargestCount turns into a number of products.
 */
#include "client/game/equipment/view/ComposeRules.h"

#include <algorithm>
#include <cstdio>

#include "client/game/common/AttributeMath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/equipment/BagIndex.h"
#include "client/game/equipment/EquipmentBag.h"

namespace ostrel::ComposeRules {
namespace {

const SuitList& Empty() {
  // Static because SuitListOf returns a reference, which must stay valid after the call.
  static const SuitList empty;
  return empty;
}

}  // namespace

const SuitList& SuitListOf(const EquipmentData& data, int page) {
  using namespace TabIndex;
  switch (page) {
    case compose_view_equip:
      return data.getEquipmentCompose_eq();
    case compose_view_Upgrade:
      return data.getEquipmentUpgrade_cfg();
    case compose_view_Upgrade2:
      return data.getEquipmentUpgrade_cfg2();
    case compose_view_god_equip:
      return data.Tables().GodComposite();
    case compose_view_wraithstone:
      return data.getDiamondCompoundCfg();
    case compose_view_materialy:
      return data.getMaterialyCfg();
    default:
      return Empty();
  }
}

EquipmentData::HaveNeed RowCount(const EquipmentData& data, int page, const ComposeRow& row) {
  if (page == TabIndex::compose_view_equip) {
    // The third entry of the level list is the number of pieces needed. A shorter list gives a
    // need of 0, which LargestCount reads as nothing to compose.
    return {data.getEQCountByLevel(row.itemLvl), row.itemLvl.size() > 2 ? row.itemLvl[2] : 0};
  }
  return data.GetGodEQCountByConsumesList(row.consume);
}

std::vector<ComposeRow> OrderWraithstoneRows(const EquipmentData& data, std::vector<ComposeRow> rows) {
  const auto ready = [&data](const ComposeRow& row) {
    // A row that consumes nothing counts as not ready, so it sorts with the rows that lack input.
    if (row.consume.empty()) return false;
    const EquipmentData::HaveNeed counts = data.GetGodEQCountByConsumesList(row.consume);
    return counts.have >= counts.need;
  };
  // Readiness is compared before position: if position 1 lacks input while 2 and 3 have it, the
  // order is 2, 3, 1.
  std::ranges::sort(rows, [&ready](const ComposeRow& a, const ComposeRow& b) {
    const bool ready_a = ready(a);
    const bool ready_b = ready(b);
    if (ready_a != ready_b) return ready_a;
    return a.posIndex < b.posIndex;
  });
  return rows;
}

// Rounds down, so 7 held with 3 needed gives 2; a need of 0 gives 0 and is never divided by.
int64_t LargestCount(EquipmentData::HaveNeed counts) {
  return counts.need > 0 ? counts.have / counts.need : 0;
}

bool ComposesMany(int page) {
  return page == TabIndex::compose_view_wraithstone || page == TabIndex::compose_view_materialy;
}

std::string SuitIconName(int page, int suit_index, bool selected) {
  const int shown = page == TabIndex::compose_view_Upgrade2 ? TabIndex::compose_view_Upgrade : page;
  std::string name = "suitIcon" + std::to_string(shown) + "_" + std::to_string(suit_index);
  if (selected) name += "_select";
  return name;
}

bool SuitRemind(const EquipmentData& data, int page, int position, const ComposeSuit& suit) {
  using namespace TabIndex;
  if (page == compose_view_equip || page == compose_view_Upgrade || page == compose_view_Upgrade2) {
    return data.GetOneSuitMind(page, suit.items) > 0;
  }
  // The reincarnation page goes by position and ignores `suit`; only a result of exactly 1 lights
  // the dot.
  if (page == compose_view_reincarnation) return data.GetReincarnSuitRemind(2, position) == 1;
  return false;
}

int AdvanceConsumedId(const EquipmentData& data, int page, int suit_index, int pos_index) {
  if (page != TabIndex::compose_view_Upgrade && page != TabIndex::compose_view_Upgrade2) return 0;
  for (const ComposeSuit& suit : SuitListOf(data, page)) {
    if (suit.suitIndex != suit_index) continue;
    // Positions count from 1, so this check must come before the subtraction and the cast to
    // size_t. A suit too short for the position does not end the search; a later suit of the same
    // number is still tried.
    if (pos_index < 1 || pos_index > static_cast<int>(suit.items.size())) continue;
    const ComposeRow& row = suit.items[static_cast<size_t>(pos_index - 1)];
    return row.consume.empty() ? 0 : row.consume.front().id;
  }
  return 0;
}

std::vector<ItemRecord> ReincarnCandidates(const EquipmentData& data, int equip_type, int equip_circle) {
  std::vector<ItemRecord> candidates;
  if (equip_type == 0 || equip_circle == 0) return candidates;
  const std::set<int>& refused = data.Tables().Reincarnation().NoCanComposeID;
  for (const BagEquip& equip : data.Bag().Equips()) {
    // Tested before each addition, so the list stops at 16 and later bag pieces are left out. The
    // records are copied, so the result does not depend on the bag staying unchanged.
    if (candidates.size() == REINCARN_PICKER_CELLS) break;
    if (refused.contains(equip.record->item_id)) continue;
    if (equip.type == equip_type && equip.first_circle == equip_circle) candidates.push_back(*equip.record);
  }
  return candidates;
}

bool BagHoldsWashedCopy(int item_id) {
  for (const auto& [index, item] : EquipmentBag::Get().GetBagItemDataList()) {
    if (item.item_id == item_id && CommonDataManager::IsWashEquip(item) > 0) return true;
  }
  return false;
}

}  // namespace ostrel::ComposeRules
