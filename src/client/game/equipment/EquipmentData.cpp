/*
 * Holds the strengthen levels the server reports and answers questions about them by combining
 * them with the equipment tables: suit rows, attributes, costs and the better hand. Gem questions
 * are answered from the inlay table, where row and position give a gem's slot, profession and
 * level. The gem page's lists are snapshots: InitStoneEquipList fills them from the bag and the
 * worn equipment, and GetBagStoneList only reads what the last call left. The bag index is instead
 * rebuilt on demand when it is out of date. Pointers to table rows point into tables_ and must not
 * outlive this object.
 */
#include "client/game/equipment/EquipmentData.h"

#include <algorithm>
#include <tuple>

#include "client/events/OtherEventType.h"
#include "client/game/equipment/EquipmentBag.h"
#include "client/ports/EquipPort.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/AwardType.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "client/systool/EventSystem.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

// The starting value of a minimum search, above any real level. If it is still there at the end,
// no slot was counted.
constexpr int NO_RECORD_MINIMUM = 100000;
// The first inlay row holds a run of fifteen gems for each profession: positions 1 to 15 for
// profession 1, 16 to 30 for profession 2, and so on.
constexpr int GEMS_PER_PROF = 15;

// Lets the decoration through as well; GetStrengthIndex is the stricter test that turns it away.
bool IsSlotNumber(int slot) {
  return slot >= 0 && slot <= MAX_STRENGTHEN_SLOT;
}

// Positions count from 1, so 0, negative numbers and anything past the end give null. Callers with
// a 0-based slot must pass slot + 1.
template <class T>
const T* AtPosition(const std::vector<T>& list, int position) {
  return position >= 1 && position <= static_cast<int>(list.size()) ? &list[position - 1] : nullptr;
}

}  // namespace

// The subscription marks the bag index stale when item configurations arrive. The bag's revision
// need not move then, so comparing revisions alone would miss it.
EquipmentData::EquipmentData(EquipTables tables)
    : Singleton(this, "EquipmentData", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !"),
      tables_(std::move(tables)),
      config_arrivals_(ItemPort::Get().NotifyItemConfigCallBack(
          [this](const std::vector<ItemConfigRecord>&) { bag_index_stale_ = true; })) {}

EquipmentData::~EquipmentData() = default;

// Returns whether the record was kept, so that the caller can withhold its event for a dropped
// one. A kept record replaces the slot's former one entirely.
bool EquipmentData::StoreRecord(const StrengthenEntry& record) {
  if (!IsSlotNumber(record.slot)) {
    Log("[EquipmentData] dropped a strengthen record of slot", static_cast<int>(record.slot));
    return false;
  }
  const auto slot = static_cast<STRENGTH_INDEX>(record.slot);
  strengthen_list_[slot] = {.slot = slot, .strengthen_level = record.strengthen_level};
  return true;
}

void EquipmentData::SetStrengthList(const std::vector<StrengthenEntry>& records) {
  // Slots missing from the new list lose their old level instead of keeping it.
  strengthen_list_.clear();
  for (const StrengthenEntry& record : records) StoreRecord(record);
  // Fired once, after all records are in, and without a slot, since any of them may have changed.
  GlobalEventSystem->Fire(OtherEventType::STRENGTH_INFO_CHANGE, std::nullopt);
}

void EquipmentData::StrengthenChange(const StrengthenEntry& record) {
  if (!StoreRecord(record)) return;
  GlobalEventSystem->Fire(OtherEventType::STRENGTH_INFO_CHANGE, std::optional<int>(record.slot));
}

// A slot without a record reads as level 0. Use GetOneStrengthLvByEquipIndex where "not reported"
// must differ from 0.
StrengthenRecord EquipmentData::GetOneStrengthList(STRENGTH_INDEX slot) const {
  const auto found = strengthen_list_.find(slot);
  return found != strengthen_list_.end() ? found->second : StrengthenRecord{.slot = slot};
}

std::optional<int> EquipmentData::GetOneStrengthLvByEquipIndex(int position) const {
  if (!IsSlotNumber(position)) return std::nullopt;
  const auto found = strengthen_list_.find(static_cast<STRENGTH_INDEX>(position));
  if (found == strengthen_list_.end()) return std::nullopt;
  return found->second.strengthen_level;
}

// Counts the slots of CancelEquipIndex too, which the suit level leaves out.
int EquipmentData::GetAllStrengthLevel() const {
  int sum = 0;
  for (const auto& [slot, record] : strengthen_list_) sum += record.strengthen_level;
  return sum;
}

bool EquipmentData::IsCancelled(STRENGTH_INDEX slot) {
  return std::ranges::find(CancelEquipIndex, slot) != CancelEquipIndex.end();
}

// The suit level is the lowest level among the reported slots outside CancelEquipIndex: levels 12,
// 9 and 15 give 9. A slot without a record does not pull it down.
EquipmentData::SuitState EquipmentData::GetCurCoordinatesStrengthLvConfig() const {
  int minimum = NO_RECORD_MINIMUM;
  for (const auto& [slot, record] : strengthen_list_) {
    if (!IsCancelled(slot)) minimum = std::min(minimum, record.strengthen_level);
  }
  SuitState state{.lowest_level = minimum == NO_RECORD_MINIMUM ? 0 : minimum};
  // Relies on the rows ascending by strengLv: the last row not above the lowest level wins. With
  // rows at 5, 10 and 15, a lowest level of 12 picks the row at 10, and 4 picks none.
  for (const StrengthSuitRow& row : tables_.Strong().suits) {
    if (row.strengLv > state.lowest_level) break;
    state.row = &row;
  }
  return state;
}

// Finds the first row above the level. With rows at 5, 10 and 15, level 10 gives the row at 15;
// from 15 on, the last row comes back with a level of 0, which tells the caller that no higher
// suit exists.
EquipmentData::NextSuit EquipmentData::GetNextCoordinatesStrengthConfigByCurLevel(
    std::optional<int> level) const {
  const int current = level.value_or(GetCurCoordinatesStrengthLvConfig().lowest_level);
  const std::vector<StrengthSuitRow>& suits = tables_.Strong().suits;
  for (const StrengthSuitRow& row : suits) {
    if (row.strengLv > current) return {row.strengLv, &row};
  }
  return {0, suits.empty() ? nullptr : &suits.back()};
}

// Picks the hand whose slot has the higher level: 8 against 11 gives hand 1. Ties, and item types
// that are not worn in pairs, give hand 0.
int EquipmentData::GetBetterStrengthHandPos(int item_type) const {
  if (item_type != EquipItemType::itBracelet && item_type != EquipItemType::itRing) return 0;
  const auto level_of_hand = [&](int hand) {
    const auto slot = GetStrengthIndex(EquipPort::Get().GetEquipIndexByType(item_type, hand));
    return slot ? GetOneStrengthList(*slot).strengthen_level : 0;
  };
  return level_of_hand(0) < level_of_hand(1) ? 1 : 0;
}

std::optional<STRENGTH_INDEX> EquipmentData::GetStrengthIndex(int position) {
  if (!IsSlotNumber(position) || position == static_cast<int>(STRENGTH_INDEX::Decoration))
    return std::nullopt;
  return static_cast<STRENGTH_INDEX>(position);
}

std::optional<int> EquipmentData::GetEquipIndex(STRENGTH_INDEX slot) {
  return GetEquipIndex(static_cast<int>(slot));
}

// Slot and position share one number, so this only checks it; the decoration and numbers outside
// 0..10 give nothing.
std::optional<int> EquipmentData::GetEquipIndex(int slot) {
  return GetStrengthIndex(slot) ? std::optional(slot) : std::nullopt;
}

// Slots count from 0 and levels from 1, so slot 3 at level 12 reads attrs[3][11]. Level 0 has no
// row and gives null.
const std::vector<AttrBonus>* EquipmentData::GetStrengthenAttrCfg(int slot, int level) const {
  if (!IsSlotNumber(slot)) return nullptr;
  const auto* levels = AtPosition(tables_.Strong().attrs, slot + 1);
  return levels != nullptr ? AtPosition(*levels, level) : nullptr;
}

// A slot or level outside the table gives the default cost.
EquipmentData::StrengthenCost EquipmentData::GetStrengthenConsume(int slot, int level) const {
  StrengthenCost cost;
  const auto* levels = AtPosition(tables_.Strong().consumes, slot + 1);
  const ItemEntries* row = levels != nullptr ? AtPosition(*levels, level) : nullptr;
  if (row == nullptr) return cost;
  // Bound money sets the coin cost and every other entry is taken as the material. There is room
  // for one of each, so a later entry of the same sort overwrites the earlier.
  for (const ItemEntry& entry : *row) {
    if (entry.type == tagAwardType::qatBindMoney) {
      cost.coin = entry.count;
    } else {
      cost.item_id = entry.id;
      cost.item_count = entry.count;
      cost.item_price = entry.needYb.value_or(0);
    }
  }
  return cost;
}

// A full grade is shown as ten stars of the grade below: level 10 is grade 0 with 10 stars, 13 is
// grade 1 with 3, and 20 is grade 1 with 10. Level 0 stays 0 and 0.
EquipmentData::GradeStar EquipmentData::FormatStrengthStar(int level) {
  GradeStar form{level / STRENGTHEN_UP_GRADE, level % STRENGTHEN_UP_GRADE};
  if (form.grade > 0 && form.star == 0) form = {form.grade - 1, STRENGTHEN_UP_GRADE};
  return form;
}

// Row and position both count from 1, and the first match wins. An item that is no gem gets the
// default slot, whose negative row GetIsProfStone tests for.
EquipmentData::GemSlot EquipmentData::GetStoneSlot(int item_id) const {
  const EquipInlayCfg& rows = tables_.Inlay();
  for (size_t row = 0; row < rows.size(); ++row) {
    const auto found = std::ranges::find(rows[row], item_id);
    if (found != rows[row].end()) {
      return {static_cast<int>(row) + 1, static_cast<int>(found - rows[row].begin()) + 1};
    }
  }
  return {};
}

// The inverse of GetStoneSlot, with the same 1-based numbers.
std::optional<int> EquipmentData::GetStoneSlotitem(int row, int position) const {
  const auto* gems = AtPosition(tables_.Inlay(), row);
  const int* gem = gems != nullptr ? AtPosition(*gems, position) : nullptr;
  return gem != nullptr ? std::optional(*gem) : std::nullopt;
}

// Only the first row is divided by profession; gems of other rows suit everyone. Profession 2 owns
// positions 16 to 30 of the first row.
bool EquipmentData::GetIsProfStone(int prof, int item_id) const {
  const GemSlot slot = GetStoneSlot(item_id);
  if (slot.row < 0) return false;
  if (slot.row != 1) return true;
  return slot.position > (prof - 1) * GEMS_PER_PROF && slot.position <= prof * GEMS_PER_PROF;
}

bool EquipmentData::IsProfStone(int item_id) const {
  return GetIsProfStone(static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_PROF)), item_id);
}

bool EquipmentData::IsStoneEquip(int item_type) {
  using namespace EquipItemType;
  return item_type == itWeapon || item_type == itDress || item_type == itHelmet || item_type == itNecklace ||
         item_type == itBracelet || item_type == itRing || item_type == itGirdle || item_type == itShoes;
}

// Levels start again after every fifteen positions: 15 is level 15, 16 is level 1 and 30 is level
// 15, where the remainder alone would give 0.
int EquipmentData::GemLevelOf(int position) {
  const int level = position % GEMS_PER_PROF;
  return level == 0 ? GEMS_PER_PROF : level;
}

// Rebuilds all three lists from nothing, so it must run again after the bag or the worn equipment
// changes.
void EquipmentData::InitStoneEquipList() {
  constexpr size_t GEM_CELLS = 8, EQUIP_CELLS = 6;
  stone_bag_equip_.clear();
  stone_role_equip_.clear();
  bag_stone_list_.clear();
  const auto level_limit = [](const ItemConfigRecord& config) {
    return LastCondition(config, static_cast<int>(UseCondition::ucLevel));
  };
  for (const auto& [index, record] : EquipmentBag::Get().GetBagItemDataList()) {
    const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(record.item_id);
    // An item whose configuration is not there is left out until a later call finds it.
    if (config == nullptr) continue;
    if (IsStoneEquip(config->type) && level_limit(*config) >= STONE_LEVEL_LIMIT)
      stone_bag_equip_.push_back(record);
    if (IsStone(record.item_id)) bag_stone_list_.push_back(record);
  }
  for (const auto& [position, worn] : EquipPort::Get().GetDataList()) {
    const auto* record = worn.As<ItemRecord>();
    const ItemConfigRecord* config =
        record != nullptr ? ItemPort::Get().GetItemConfig(record->item_id) : nullptr;
    if (config != nullptr && IsStoneEquip(config->type) && level_limit(*config) >= STONE_LEVEL_LIMIT) {
      stone_role_equip_.push_back(*record);
    }
  }
  // Higher levels first, then by row; the bag's order otherwise.
  std::vector<std::tuple<int, int, size_t>> order;
  // Every cell still holds a record at this point; the empty cells are added after the sort, so
  // the dereference below is valid.
  for (size_t at = 0; at < bag_stone_list_.size(); ++at) {
    const GemSlot slot = GetStoneSlot(bag_stone_list_[at]->item_id);
    // The negated level puts high levels first in an ascending sort. The index comes last and is
    // unique, so gems equal in level and row keep the bag's order.
    order.emplace_back(-GemLevelOf(slot.position), slot.row, at);
  }
  std::ranges::sort(order);
  GemPageList sorted;
  for (const auto& [level, row, at] : order) sorted.push_back(bag_stone_list_[at]);
  bag_stone_list_ = std::move(sorted);
  // Short lists are filled up with empty cells so that the page has a full grid; longer lists are
  // not cut.
  if (bag_stone_list_.size() < GEM_CELLS) bag_stone_list_.resize(GEM_CELLS);
  if (stone_bag_equip_.size() < EQUIP_CELLS) stone_bag_equip_.resize(EQUIP_CELLS);
  if (stone_role_equip_.size() < EQUIP_CELLS) stone_role_equip_.resize(EQUIP_CELLS);
}

// Gives the gems usable by the profession that the item requires. Without an item, its
// configuration or a job condition, the whole list comes back, empty cells included.
EquipmentData::GemPageList EquipmentData::GetBagStoneList(std::optional<int> item_id) const {
  constexpr size_t GEM_CELLS = 8;
  const ItemConfigRecord* config = item_id ? ItemPort::Get().GetItemConfig(*item_id) : nullptr;
  const int prof = config != nullptr ? LastCondition(*config, static_cast<int>(UseCondition::ucJob)) : 0;
  if (prof == 0) return bag_stone_list_;
  GemPageList gems;
  for (const auto& gem : bag_stone_list_) {
    // Skips the empty cells as well, so the grid is filled up again below.
    if (gem && GetIsProfStone(prof, gem->item_id)) gems.push_back(gem);
  }
  if (gems.size() < GEM_CELLS) gems.resize(GEM_CELLS);
  return gems;
}

// Rebuilds the index only if the bag's revision differs or configurations have arrived since the
// last build. The returned reference stays the same object, but a later call may change its
// contents, so don't keep what was read from it across bag changes.
const BagIndex& EquipmentData::Bag() const {
  const uint64_t revision = EquipmentBag::Get().GetRevision();
  if (bag_index_stale_ || bag_index_.Revision() != revision) {
    bag_index_.Rebuild(revision);
    bag_index_stale_ = false;
  }
  return bag_index_;
}

}  // namespace ostrel
