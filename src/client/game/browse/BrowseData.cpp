/*
 * Holds the last viewed player's record and derives from it the worn pieces by slot and their
 * strengthen levels. SetRoleInfo stores the record and places the pieces whose item configuration
 * is known; OnItemConfig places the others as configurations arrive and reports through
 * on_placed_. Place reads levels from role_info_, so the record has to be stored before it runs.
 */
#include "client/game/browse/BrowseData.h"

#include <memory>

#include "client/game/common/EquipIndex.h"
#include "client/game/equipment/EquipmentData.h"
#include "client/ports/ItemPort.h"
#include "protocolcommon/records/ItemConfigRecord.h"

namespace ostrel {
namespace {

bool IsGodEquipSlot(int slot) {
  return slot >= EquipIndex::GodEquipPosBegin && slot <= EquipIndex::GodEquipPosEnd;
}

}  // namespace

BrowseData::BrowseData()
    : Singleton(this, "BrowseData", OnDuplicate::KEEP_FIRST, " Attemp to create a singleton twice !") {}

BrowseData::~BrowseData() = default;

void BrowseData::SetRoleInfo(const SCOtherRoleEquipList& record) {
  role_info_ = record;
  grid_data_list_.clear();
  slot_strength_.clear();
  // Subscribed once, at the first record, and ahead of the placing loop, whose lookups can start
  // the fetches this listener waits for.
  if (!config_arrivals_.IsActive()) {
    config_arrivals_ = ItemPort::Get().NotifyItemConfigCallBack(
        [this](const std::vector<ItemConfigRecord>& configs) { OnItemConfig(configs); });
  }
  for (const ItemRecord& equip : role_info_->equip_list) Place(equip);
  // The total comes straight from the record, so it does not wait for configurations and counts
  // slots with no placed piece too: levels 3, 0 and 5 give 8.
  all_qianghua_level_ = 0;
  for (const auto& [slot, level] : role_info_->equip_slots) all_qianghua_level_ += level;
}

RoleCard BrowseData::GetRoleCard() const {
  return role_info_ ? RoleCard::Of(*role_info_) : RoleCard{};
}

double BrowseData::GetAttr(int slot) const {
  return role_info_ ? role_info_->attr.Get(slot) : 0;
}

std::optional<int> BrowseData::GetSlotStrength(int slot) const {
  const auto found = slot_strength_.find(slot);
  return found != slot_strength_.end() ? std::optional(found->second) : std::nullopt;
}

void BrowseData::SetOutLinePlayerInfo(const SCOutlineRoleEquipList* record) {
  // Null leaves the earlier record in place.
  if (record != nullptr) out_line_player_vo_ = *record;
}

// A piece of an unknown item waits for its configuration; the item store fetches what it is asked for.
void BrowseData::Place(const ItemRecord& given) {
  const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(given.item_id);
  if (config == nullptr) return;
  const int slot = EquipPort::Get().GetEquipIndexByType(config->type, given.hand_pos);
  if (slot < 0) return;
  // The slot is written to a copy, so role_info_ stays as received and a piece can be placed again
  // from it.
  auto record = std::make_shared<ItemRecord>(given);
  record->index = slot;
  // God equipment keeps its level under its own slot; the rest under its strengthen position.
  std::optional<int> position;
  if (IsGodEquipSlot(slot)) {
    position = slot;
  } else if (const auto index = EquipmentData::GetStrengthIndex(slot)) {
    position = static_cast<int>(*index);
  }
  // Cleared first, so a slot placed again without a level does not keep the old one.
  slot_strength_.erase(slot);
  // The levels are keyed by uint8_t. Without the range check the cast would wrap, and position 256
  // would read the level of position 0.
  if (position && *position >= 0 && *position <= 255) {
    const auto level = role_info_->equip_slots.find(static_cast<uint8_t>(*position));
    if (level != role_info_->equip_slots.end()) slot_strength_[slot] = level->second;
  }
  grid_data_list_[slot] = std::move(record);
}

void BrowseData::OnItemConfig(const std::vector<ItemConfigRecord>& configs) {
  if (!role_info_) return;
  bool placed = false;
  for (const ItemConfigRecord& config : configs) {
    // No break after a match, because the same item can be worn more than once. The callback still
    // runs once for the whole batch.
    for (const ItemRecord& equip : role_info_->equip_list) {
      if (equip.item_id != config.item_id) continue;
      Place(equip);
      placed = true;
    }
  }
  if (placed && on_placed_) on_placed_();
}

}  // namespace ostrel
