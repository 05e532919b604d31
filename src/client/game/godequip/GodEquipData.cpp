/*
 * Keeps the strengthen and advance levels last received and answers questions about cost,
 * attributes, set bonuses and worn pieces by joining them with the config, the bag, the worn
 * equipment and the role's coins. The two level lists have different keys: strengthen_list_ uses
 * the worn position, advanced_list_ the slot, and the static index functions convert between them.
 * The config does not change after construction, so the row pointers handed out stay valid as long
 * as this object.
 */
#include "client/game/godequip/GodEquipData.h"

#include <algorithm>

#include "client/events/OtherEventType.h"
#include "client/game/common/EquipIndex.h"
#include "client/game/common/ItemConfig.h"
#include "client/game/equipment/EquipmentBag.h"
#include "client/ports/EquipPort.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/records/ItemRecord.h"
#include "client/systool/EventSystem.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

constexpr int FIRST_GOD_ITEM_TYPE = 20;  // The item type of slot 1.

// Guards the slot arithmetic below; 0 and 9 are both refused.
bool IsSlot(int slot) {
  return slot >= 1 && slot <= GodEquipData::StrengthCount;
}

// Adds up all stacks of the item, so stacks of 40 and 25 count as 65. It walks the whole bag on
// each call.
int64_t BagCount(int item_id) {
  int64_t count = 0;
  for (const auto& [index, item] : EquipmentBag::Get().GetBagItemDataList()) {
    if (item.item_id == item_id) count += item.num;
  }
  return count;
}

// An empty position, a value of another type and a record with item id 0 all count as not worn.
bool IsWorn(int position) {
  const AnyValue worn = EquipPort::Get().GetGridData(position);  // Holds the record while it is read.
  const auto* record = worn.As<ItemRecord>();
  return record != nullptr && record->item_id != 0;
}

}  // namespace

// suit_port_ is declared last, so it is bound after the config and the lists exist and released
// before they go.
GodEquipData::GodEquipData(GodEquipConfig config)
    : Singleton(this, "GodEquipData", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !"),
      config_(std::move(config)),
      suit_port_(*this) {}

GodEquipData::~GodEquipData() = default;

void GodEquipData::SetStrengthList(const std::vector<StrengthenEntry>& records) {
  // Positions absent from the new list lose their old level. If a position comes twice, the later
  // record wins.
  strengthen_list_.clear();
  for (const StrengthenEntry& record : records) {
    // The record's `slot` is a worn position, not a god slot 1..8, hence the check by position.
    if (GetGodEquipStrengthIndexByEquipPos(record.slot) < 0) {
      Log("[GodEquipData] strengthen record for position", static_cast<int>(record.slot),
          "is not a god position; dropped");
      continue;
    }
    strengthen_list_[record.slot] = record;
  }
  if (GlobalEventSystem != nullptr)
    GlobalEventSystem->Fire(OtherEventType::STRENGTH_INFO_CHANGE, std::nullopt);
}

// Takes a worn position. Nothing means no record has come for it, which differs from a level of 0.
std::optional<int> GodEquipData::GetOneStrengthLvByGodEquipIndex(int position) const {
  const auto found = strengthen_list_.find(position);
  if (found == strengthen_list_.end()) return std::nullopt;
  return found->second.strengthen_level;
}

const std::vector<AttrEntry>* GodEquipData::GetStrengthenAttrCfg(int slot, int level) const {
  if (!IsSlot(slot)) return nullptr;
  const auto by_slot = config_.GodEquipPosStrongAttrCfg.find(slot);
  if (by_slot == config_.GodEquipPosStrongAttrCfg.end()) return nullptr;
  const auto row = by_slot->second.find(level);
  return row == by_slot->second.end() ? nullptr : &row->second;
}

// Levels are the table's own keys, and no value is returned past the last one.
std::optional<GodEquipData::Cost> GodEquipData::GetStrengthenConsume(int slot, int level) const {
  const auto by_slot = config_.GodEquipPosStrongConsumes.find(slot);
  if (by_slot == config_.GodEquipPosStrongConsumes.end()) return std::nullopt;
  const auto row = by_slot->second.find(level);
  if (row == by_slot->second.end()) return std::nullopt;
  return GodEquipConfig::ReadCost(row->second);
}

// An unknown slot and one at level 0 look the same, so the next level for both is 1.
int GodEquipData::AdvancedLevel(int slot) const {
  const auto found = advanced_list_.find(slot);
  return found == advanced_list_.end() ? 0 : found->second;
}

const GodEquipConfig::AdvanceRow* GodEquipData::AdvanceRow(int slot, int level) const {
  const auto by_slot = config_.GodEquipPosAdvancedConsumeAndAward.find(slot);
  if (by_slot == config_.GodEquipPosAdvancedConsumeAndAward.end()) return nullptr;
  const auto row = by_slot->second.find(level);
  return row == by_slot->second.end() ? nullptr : &row->second;
}

// A row without a readable award has no item, and gives nothing just like a missing row.
std::optional<int> GodEquipData::GetGodEquipItemIDByLevel(int slot, int level) const {
  const GodEquipConfig::AdvanceRow* row = AdvanceRow(slot, level);
  if (row == nullptr || !row->awards) return std::nullopt;
  return row->awards->id;
}

// Goes from slot and level to the award's item id, then to that item's configuration, and gives
// nothing as soon as one link is missing.
std::optional<std::vector<AttrEntry>> GodEquipData::GetAdvancedAttrCfg(int slot, int level) const {
  if (!IsSlot(slot)) return std::nullopt;
  const std::optional<int> item_id = GetGodEquipItemIDByLevel(slot, level);
  if (!item_id) return std::nullopt;
  const ItemConfigRecord* record = ItemPort::Get().GetItemConfig(*item_id);
  if (record == nullptr) return std::nullopt;
  std::vector<AttrEntry> attrs;
  for (const auto& [position, entry] : ItemConfig::FromRecord(*record).staitcAttrs) attrs.push_back(entry);
  return attrs;
}

std::optional<GodEquipData::Cost> GodEquipData::GetGodEquipAdvancedConsume(int slot, int level) const {
  const GodEquipConfig::AdvanceRow* row = AdvanceRow(slot, level);
  // An empty consume list must not become a cost: ReadCost would return all zeros, which CanPay
  // accepts even with an empty bag.
  if (row == nullptr || row->consumes.empty()) return std::nullopt;
  return GodEquipConfig::ReadCost(row->consumes);
}

// Both limits are inclusive: 400 coins plus 600 bound coins pay a cost of 1000.
bool GodEquipData::CanPay(const Cost& cost) {
  const double coins =
      RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_COIN) + RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_BIND_COIN);
  return BagCount(cost.item_id) >= cost.item_count && coins >= cost.coins;
}

bool GodEquipData::IsCanAdvancedByIndexLevel(int slot, int level) const {
  const std::optional<Cost> cost = GetGodEquipAdvancedConsume(slot, level);
  return cost && CanPay(*cost);
}

// The set level is that of the weakest slot. With levels of 3 or more in all slots, at least one
// at exactly 3, and set rows at 1, 3 and 5, the result is 3 with the row for 3. A slot missing
// from a non-empty list counts as 0; an empty list skips the loop and leaves -1.
GodEquipData::SuitStep GodEquipData::GetCurGodEquipSuitAdvancedLvConfig() const {
  int lowest = -1;
  for (int slot = 1; slot <= StrengthCount && !advanced_list_.empty(); ++slot) {
    const int level = AdvancedLevel(slot);
    lowest = lowest < 0 ? level : std::min(lowest, level);
  }
  if (!config_.has_advanced_config) return {lowest, nullptr};
  const GodEquipConfig::AdvanceSuitRow* current = nullptr;
  for (const auto& row : config_.GodEquiPosAdvancedSuitAttrCfg) {
    // Stopping here relies on ascending suitLv; the last row passed is the highest one reached.
    if (row.suitLv > lowest) break;
    current = &row;
  }
  return {lowest, current};
}

// With rows at 1, 3 and 5, level 3 gives 5 and its row, while level 5 gives 0 and the row for 5.
// Callers tell the top by the 0, since the row is null only when the table has none.
GodEquipData::SuitStep GodEquipData::GetNextGodEquipSuitAdvancedLvConfig(std::optional<int> level) const {
  const int from = level.value_or(GetCurGodEquipSuitAdvancedLvConfig().first);
  const auto& rows = config_.GodEquiPosAdvancedSuitAttrCfg;
  for (const auto& row : rows) {
    if (row.suitLv > from) return {row.suitLv, &row};
  }
  return {0, rows.empty() ? nullptr : &rows.back()};
}

// True only when all eight god positions hold an item; the first empty one ends the search.
bool GodEquipData::IsTakeOffAllGodEquip() const {
  for (int slot = 1; slot <= StrengthCount; ++slot) {
    if (!IsWorn(GetGodEquipIndex(slot))) return false;
  }
  return true;
}

std::map<int, bool> GodEquipData::GetTakeOffGodEquipFlag() const {
  std::map<int, bool> flags;
  for (int slot = 1; slot <= StrengthCount; ++slot) flags[slot] = IsWorn(GetGodEquipIndex(slot));
  return flags;
}

// Slot 1 maps to GodEquipPosBegin and each further slot to the next position; other slots give -1.
int GodEquipData::GetGodEquipIndex(int slot) {
  return IsSlot(slot) ? EquipIndex::GodEquipPosBegin + slot - 1 : -1;
}

// The inverse of GetGodEquipIndex, with -1 for positions outside the god range.
int GodEquipData::GetGodEquipStrengthIndexByEquipPos(int position) {
  return position >= EquipIndex::GodEquipPosBegin && position <= EquipIndex::GodEquipPosEnd
             ? position - EquipIndex::GodEquipPosBegin + 1
             : -1;
}

// Type 23 gives 23 - 20 + 1 = slot 4; types 19 and 28 give 0 and 9, which become -1.
int GodEquipData::GetGodEquipStrengthIndexByEquipType(int item_type) {
  const int slot = item_type - FIRST_GOD_ITEM_TYPE + 1;
  return IsSlot(slot) ? slot : -1;
}

int GodEquipData::RemindCount() const {
  // Before any levels arrive every slot would read as 0, and an affordable level 1 would light the
  // dot too early.
  if (advanced_list_.empty()) return 0;
  for (int slot = 1; slot <= StrengthCount; ++slot) {
    if (IsCanAdvancedByIndexLevel(slot, AdvancedLevel(slot) + 1)) return 1;
  }
  return 0;
}

// A slot without a name gets an empty string, so that entry i always belongs to slot i + 1.
std::vector<std::string> GodEquipData::GetGodEquipNames() const {
  std::vector<std::string> names;
  for (int slot = 1; slot <= StrengthCount; ++slot) {
    const auto found = config_.GodEquiPosName.find(slot);
    names.push_back(found == config_.GodEquiPosName.end() ? std::string() : found->second);
  }
  return names;
}

std::vector<SuitTierRow> GodEquipData::GetGodSuitRows() const {
  std::vector<SuitTierRow> rows;
  for (const auto& row : config_.GodEquiPosAdvancedSuitAttrCfg)
    rows.push_back({.level = row.suitLv, .attr = row.attr});
  return rows;
}

}  // namespace ostrel
