/*
 * Keeps the worn pieces in a map from slot to record and tells listeners what changed. A record
 * can be placed only when its item configuration is known, since the configuration's type and the
 * record's hand decide the slot; until then it waits in one of two lists, which OnItemConfig works
 * off. Every placement also copies the slot's strengthen level into slot_strength_. Listeners are
 * told once the map is up to date, and the tiers are rebuilt after that.
 */
#include "client/game/role/EquipData.h"

#include <algorithm>
#include <array>
#include <utility>

#include "client/config/Language.h"
#include "client/events/OtherEventType.h"
#include "client/game/bag/ItemEnums.h"
#include "client/game/equipment/EquipmentData.h"
#include "client/game/godequip/GodEquipData.h"
#include "client/ports/ItemPort.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "client/systool/EventSystem.h"

namespace ostrel {
namespace {

// The item type worn in each slot; the two slots of a pair share their type, and slot 27 holds nothing.
constexpr std::array<int, EquipIndex::EquipMaxIndex> TYPE_OF_SLOT{
    itWeapon,      itDress,       itHelmet,      itNecklace,     itDecoration, itBracelet,       itBracelet,
    itRing,        itRing,        itGirdle,      itShoes,        itLingyu,     itLingdun,        itLingzhu,
    itLingfu,      itSpecialRing, itDizzyRing,   itExtraWeapon,  itExtraDress, itGodWeapon,      itGodDress,
    itGodShoulder, itGodKneelet,  itGodHats,     itGodElbowPads, itGodEarring, itGodHeartMirror, -1,
    itMarryRing,   itMindAtack,   itMindDefense,
};

}  // namespace

bool EquipData::HasTwoHands(int item_type) {
  return item_type == itBracelet || item_type == itRing;
}

EquipData::EquipData(EquipPlusTables tables)
    : Singleton(this, "EquipData", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !"),
      tables_(std::move(tables)) {
  ListenForConfigs();
  if (GlobalEventSystem != nullptr) {
    strength_changes_ =
        GlobalEventSystem->Bind(OtherEventType::STRENGTH_INFO_CHANGE,
                                [this](const std::optional<int>& slot) { OnStrengthChange(slot); });
  }
}

EquipData::~EquipData() = default;

const ItemConfigRecord* EquipData::ConfigOf(int item_id) {
  return ItemPort::Get().GetItemConfig(item_id);
}

// The item store may come after this store: the registration is made again whenever a record has to wait.
void EquipData::ListenForConfigs() {
  // A registration that is still active covers every waiting record, so a second one would only
  // deliver each arrival twice.
  if (config_arrivals_.IsActive()) return;
  config_arrivals_ = ItemPort::Get().NotifyItemConfigCallBack(
      [this](const std::vector<ItemConfigRecord>& configs) { OnItemConfig(configs); });
}

// Feed.

void EquipData::SetDataList(const std::vector<ItemRecord>& equip_list) {
  // The new list replaces whatever was still pending from an earlier one; parked single changes
  // stay.
  equip_list_ = equip_list;
  bool all_known = true;
  for (const ItemRecord& record : equip_list_) {
    if (ConfigOf(record.item_id) == nullptr) all_known = false;
  }
  // One unknown kind holds back the whole list for now. The first arrival that matches a pending
  // record then sorts it, placing what is known and leaving the rest pending.
  if (all_known) {
    SortDataList();
  } else {
    ListenForConfigs();
  }
  RecomputeTiers();
}

void EquipData::SortDataList() {
  std::vector<ItemRecord> still_pending;
  for (ItemRecord& record : equip_list_) {
    const ItemConfigRecord* config = ConfigOf(record.item_id);
    const int slot = config != nullptr ? GetEquipIndexByType(config->type, record.hand_pos) : -1;
    // Reached by an unknown configuration and also by a type that has no slot; both stay in the
    // pending list.
    if (slot < 0) {
      still_pending.push_back(record);
      continue;
    }
    record.index = slot;
    record.frombody = true;
    // The slot gets a new object, so a Record fetched earlier keeps showing the piece as it was.
    grid_data_list_[slot] = std::make_shared<ItemRecord>(record);
    ReadSlotStrength(slot);
  }
  // Replaced only after the loop, which walks equip_list_ itself.
  equip_list_ = std::move(still_pending);
  Notify({});
}

void EquipData::ChangeDataInGrid(const ItemRecord& record) {
  if (ConfigOf(record.item_id) == nullptr) {
    // A removal of an unknown kind has nothing to wait for.
    if (record.num > 0) {
      equip_change_list_.push_back(record);
      ListenForConfigs();
    }
    return;
  }
  ApplyChange(record);
}

void EquipData::ApplyChange(const ItemRecord& given) {
  const ItemConfigRecord* config = ConfigOf(given.item_id);
  if (config == nullptr) return;
  const int slot = GetEquipIndexByType(config->type, given.hand_pos);
  if (slot < 0) return;
  ItemRecord record = given;
  record.index = slot;
  // The reason starts as REPLACED, and the branches below override it only for a removal or an
  // empty slot. A ring with num 1 and hand 0 is ADDED if the left slot was empty and REPLACED if
  // it held one; with num 0 it is REMOVED.
  EquipChange change{.is_all = false, .item_id = record.item_id, .slot = slot};
  const auto held = grid_data_list_.find(slot);
  // Taking off what is not worn changes nothing.
  if (held == grid_data_list_.end() && record.num == 0) return;
  if (held != grid_data_list_.end() && record.num == 0) {
    change.reason = EquipChangeReason::REMOVED;
    // The id comes from the piece that was worn, not from the message, and must be read before the
    // erase invalidates held.
    change.item_id = held->second->item_id;
    grid_data_list_.erase(held);
    slot_strength_.erase(slot);
  } else {
    if (held == grid_data_list_.end()) change.reason = EquipChangeReason::ADDED;
    record.frombody = true;
    ReadSlotStrength(slot);
    grid_data_list_[slot] = std::make_shared<ItemRecord>(record);
  }
  Notify(change);
  RecomputeTiers();
}

// Every change parked for an arriving kind is applied, in the order it came: two pieces of one kind (a pair
// of rings) that changed before their kind was known both change.
void EquipData::OnItemConfig(const std::vector<ItemConfigRecord>& configs) {
  for (const ItemConfigRecord& config : configs) {
    const int item_id = config.item_id;
    // The full list goes in before the parked changes of the same kind, so a single change lands
    // on top of the list and is not overwritten by it.
    if (std::ranges::any_of(equip_list_, [item_id](const ItemRecord& r) { return r.item_id == item_id; })) {
      SortDataList();
      RecomputeTiers();
    }
    std::vector<ItemRecord> arrived;
    // The matching changes leave the parked list before any is applied: ApplyChange calls
    // listeners, and one that feeds a new change could grow the list during the walk.
    std::erase_if(equip_change_list_, [&](const ItemRecord& record) {
      if (record.item_id != item_id) return false;
      arrived.push_back(record);
      return true;
    });
    for (const ItemRecord& record : arrived) ApplyChange(record);
  }
}

void EquipData::OnStrengthChange(std::optional<int> slot) {
  if (slot) {
    const auto held = grid_data_list_.find(*slot);
    // The level of an empty slot is not kept; it is read when a piece is put on.
    if (held == grid_data_list_.end()) return;
    ReadSlotStrength(*slot);
    return Notify({.is_all = false, .item_id = held->second->item_id, .slot = *slot});
  }
  // Without a slot any level may have changed, so all are dropped and read again for the worn
  // slots.
  slot_strength_.clear();
  for (const auto& [position, record] : grid_data_list_) ReadSlotStrength(position);
  Notify({});
}

void EquipData::ReadSlotStrength(int slot) {
  if (const std::optional<int> level = GetEquipStrengthLvBySlot(slot)) {
    slot_strength_[slot] = *level;
  } else {
    // Erasing makes GetSlotStrength answer none instead of an outdated level.
    slot_strength_.erase(slot);
  }
}

void EquipData::SetEquipSmithValByParam(Identity series, int clause, int32_t value) {
  if (clause < 0 || clause > 4) return;
  for (const auto& [slot, record] : grid_data_list_) {
    if (record->series != series) continue;
    // The value is written into the shared record itself, so everyone holding that Record sees it.
    // Clause 2, for example, sets smith_3.
    const std::array<int32_t*, 5> fields{&record->smith_1, &record->smith_2, &record->smith_3,
                                         &record->smith_4, &record->smith_5};
    *fields[static_cast<size_t>(clause)] = value;
  }
}

// Queries.

WornItems EquipData::GetDataList() const {
  WornItems list;
  for (const auto& [slot, record] : grid_data_list_) list.emplace(slot, AnyValue(record));
  return list;
}

AnyValue EquipData::GetGridData(int slot) const {
  const Record record = GetEquip(slot);
  // An empty slot gives an empty AnyValue, not one that wraps a null pointer.
  return record ? AnyValue(record) : AnyValue();
}

EquipData::Record EquipData::GetEquip(int slot) const {
  const auto found = grid_data_list_.find(slot);
  return found != grid_data_list_.end() ? found->second : nullptr;
}

EquipData::Record EquipData::GetEquipBySeries(Identity series) const {
  for (const auto& [slot, record] : grid_data_list_) {
    if (record->series == series) return record;
  }
  return nullptr;
}

EquipData::Record EquipData::GetEquipByType(int item_type) const {
  return GetEquip(GetEquipIndexByType(item_type, 1));
}

EquipData::Record EquipData::GetEquipInfoFromRole(int item_id) const {
  // The map is ordered by slot, so of two worn pieces of one kind the one in the lower slot is
  // returned.
  for (const auto& [slot, record] : grid_data_list_) {
    if (record->item_id == item_id) return record;
  }
  return nullptr;
}

int EquipData::GetEquipIndexByType(int item_type, int hand) const {
  using namespace EquipIndex;
  // Without this test a type of -1 would match slot 27, whose table entry is -1.
  if (item_type <= 0) return -1;
  if (HasTwoHands(item_type)) {
    // Paired types are settled here because the search below stops at the first match and would
    // never reach the second slot of a pair.
    const bool left = hand == 0;
    if (item_type == itBracelet) return left ? Bracelet : BraceletR;
    return left ? Ring : RingR;
  }
  for (int slot = 0; slot < EquipMaxIndex; ++slot) {
    if (TYPE_OF_SLOT[static_cast<size_t>(slot)] == item_type) return slot;
  }
  return -1;
}

int EquipData::GetEquipTypeByIndex(int slot) {
  if (slot < 0 || slot >= EquipIndex::EquipMaxIndex) return -1;
  return TYPE_OF_SLOT[static_cast<size_t>(slot)];
}

// God-equipment slots take their levels from the god-equipment data, which files them under the worn slot;
// the other slots from the strengthening data.
std::optional<int> EquipData::GetEquipStrengthLvBySlot(int slot) {
  if (GodEquipData::GetGodEquipStrengthIndexByEquipPos(slot) != -1) {
    if (GodEquipData::Instance == nullptr) return std::nullopt;
    return GodEquipData::Instance->GetOneStrengthLvByGodEquipIndex(slot);
  }
  if (EquipmentData::Instance == nullptr) return std::nullopt;
  return EquipmentData::Instance->GetOneStrengthLvByEquipIndex(slot);
}

std::optional<int> EquipData::GetSlotStrength(int slot) const {
  const auto found = slot_strength_.find(slot);
  return found != slot_strength_.end() ? std::optional(found->second) : std::nullopt;
}

bool EquipData::CannotTakeOffEquip(int item_type) {
  switch (item_type) {
    case itDecoration:
    case itEquipDiamond:
    case itLingyu:
    case itLingdun:
    case itLingzhu:
    case itLingfu:
    case itSpecialRing:
    case itDizzyRing:
    case itMarryRing:
    case itMindAtack:
    case itMindDefense:
      return true;
    default:
      // The god pieces are tested as a range, which relies on their types staying contiguous from
      // itGodWeapon to itGodHeartMirror.
      return item_type >= itGodWeapon && item_type <= itGodHeartMirror;
  }
}

std::string EquipData::GetEquipPartNameByType(int item_type) {
  return Language::Find("Common", "EquipName", item_type).value_or("");
}

std::string EquipData::GetEquipCellNameByType(int item_type) {
  return Language::Find("Common", "EquipCellName", item_type).value_or("");
}

// Listeners.

Subscription EquipData::NotifyDataChangeCallBack(Listener listener, const void* key) {
  // Dropping the key's old entry first keeps one owner from hearing each change twice.
  listeners_.Disconnect(key);
  return listeners_.Connect(std::move(listener), key);
}

Subscription EquipData::NotifyDataChangeCallBack(ChangeObserver observer) {
  if (!observer) return {};
  return listeners_.Connect([observer = std::move(observer)](const EquipChange& change) {
    // The port's observer gets the slot alone; item id and reason are left out. A change in slot 7
    // arrives as 7, a change of the whole table as none.
    observer(change.is_all ? std::nullopt : std::optional(change.slot));
  });
}

}  // namespace ostrel
