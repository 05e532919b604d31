/*
 * Holds the server's list of inlaid stones and works out levels, suit tier and attribute total
 * from it. Nothing derived is cached, so a reply takes effect at the next call. WraithstonList has
 * to fill the list before WraithstonPick can do anything, because the latter only overwrites
 * existing records and never adds one. Stone levels and attributes come from the config tables,
 * looked up by the item ids in the holes.
 */
#include "client/game/wraithstone/WraithstoneData.h"

#include "client/game/common/AttributeMath.h"
#include "client/game/common/GameEnum.h"
#include "client/game/common/RemindName.h"
#include "client/manager/RemindManager.h"
#include "client/ports/ItemPort.h"
#include "protocolcommon/GameAttributeType.h"
#include "protocolcommon/records/ItemConfigRecord.h"

namespace ostrel {

WraithstoneData::WraithstoneData(WraithstoneConfig config)
    : Singleton(this, "WraithstoneData"), config_(std::move(config)) {}

void WraithstoneData::WraithstonList(const SCGetWraithstonList& message) {
  // Every record is checked before the assignment, so a bad one leaves the old list whole.
  for (const WraithstoneSlot& record : message.wraithston_list) {
    if (record.location > MAX_LOCATION) {
      ErrorLog("[WraithstoneData] the stone list names location", static_cast<int>(record.location));
      return;
    }
  }
  wraithst_liset_ = message.wraithston_list;
  if (RemindManager::Instance != nullptr) RemindManager::Instance->DoRemind(RemindName::WraithstoneView);
}

bool WraithstoneData::WraithstonPick(const WraithstoneSlotChange& message) {
  if (message.posIndex > MAX_LOCATION) {
    ErrorLog("[WraithstoneData] a stone reply names location", static_cast<int>(message.posIndex));
    return false;
  }
  for (WraithstoneSlot& record : wraithst_liset_) {
    // Matched by the record's own location, whatever its position in the list.
    if (record.location != message.posIndex) continue;
    record.smith = message.stone_solt;
    return true;
  }
  return false;
}

const WraithstoneSlot* WraithstoneData::RecordAt(int location_index) const {
  // Goes by position, so index 3 means wire location 2 only if the list runs in order from
  // location 0. The pointer must not be kept across a new list.
  if (location_index < 1 || location_index > static_cast<int>(wraithst_liset_.size())) return nullptr;
  return &wraithst_liset_[static_cast<size_t>(location_index - 1)];
}

std::optional<int> WraithstoneData::IsOpenNowTower(int location_index) const {
  const auto found = config_.open_floor.find(location_index);
  if (found == config_.open_floor.end()) return std::nullopt;
  return found->second;
}

bool WraithstoneData::IsLocationOpen(int location_index, int max_tower_floor) const {
  // A missing row counts as floor 0, which any floor from 0 up reaches.
  return max_tower_floor >= IsOpenNowTower(location_index).value_or(0);
}

int WraithstoneData::HoleOfAttribute(int attribute_type) {
  switch (attribute_type) {
    case GAME_ATTRIBUTE_TYPE::STONE_FANGYU:
      return GameEnum::STONE_FANGYU;
    case GAME_ATTRIBUTE_TYPE::STONE_WUFANG:
      return GameEnum::STONE_WUFANG;
    case GAME_ATTRIBUTE_TYPE::STONE_MAFANG:
      return GameEnum::STONE_MAFANG;
    case GAME_ATTRIBUTE_TYPE::STONE_BAOJI:
      return GameEnum::STONE_BAOJI;
    case GAME_ATTRIBUTE_TYPE::STONE_RENXING:
      return GameEnum::STONE_RENXING;
    case GAME_ATTRIBUTE_TYPE::STONE_SHENGMIN:
      return GameEnum::STONE_SHENGMIN;
    default:
      return 0;
  }
}

int WraithstoneData::WraithstoneIDChangeTrench(int item_id) {
  const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(item_id);
  if (config == nullptr) return 0;
  // The first static attribute is the first one above 0, as the item configuration lists them.
  for (const ItemAttrEntry& attr : config->attr_list) {
    // The first positive attribute decides alone: if it is no stone attribute the answer is 0,
    // even when a later one would match.
    if (attr.value > 0) return HoleOfAttribute(attr.type);
  }
  return 0;
}

int WraithstoneData::StoneLevel(int item_id) const {
  // Item id 0 marks an empty hole.
  const WraithstoneStone* stone = item_id != 0 ? config_.Stone(item_id) : nullptr;
  return stone != nullptr ? stone->level : 0;
}

std::map<int, int> WraithstoneData::GetStoneLevelList() const {
  std::map<int, int> levels;
  for (const WraithstoneSlot& record : wraithst_liset_) {
    for (const uint16_t id : record.smith) {
      if (const WraithstoneStone* stone = id != 0 ? config_.Stone(id) : nullptr) ++levels[stone->level];
    }
  }
  return levels;
}

int WraithstoneData::GetStoneCountByLevel(int tier) const {
  if (tier < 1 || tier > static_cast<int>(config_.derive.size())) return 0;
  const int lowest = config_.derive[static_cast<size_t>(tier - 1)].level;
  int count = 0;
  for (const auto& [level, stones] : GetStoneLevelList()) {
    // Higher stones count for lower tiers too. For a tier of level 3, four stones of level 2, two
    // of level 3 and one of level 5 give 3.
    if (level >= lowest && level <= StoneMaxLevel) count += stones;
  }
  return count;
}

int WraithstoneData::GetWraithstonCurSuitLevel() const {
  // Searched from the top, so the first tier met is the highest. If tier 2 needs six stones of
  // level 3 and tier 1 six of level 1, five stones of level 3 and two of level 1 miss tier 2 with
  // 5 but meet tier 1 with 7.
  for (int tier = static_cast<int>(config_.derive.size()); tier >= 1; --tier) {
    if (config_.derive[static_cast<size_t>(tier - 1)].count <= GetStoneCountByLevel(tier)) return tier;
  }
  return 0;
}

std::vector<AttrEntry> WraithstoneData::WraithstonePropertyTotan() const {
  CommonDataManager::AttrList total;
  // The base rows count even when no stone is inlaid.
  for (const std::vector<AttrEntry>& row : config_.base_att) total = CommonDataManager::AddAttr(total, row);
  for (const WraithstoneSlot& record : wraithst_liset_) {
    // Added once per hole, so the same stone in two holes counts twice; ids missing from the stone
    // table add nothing.
    for (const uint16_t id : record.smith) {
      if (const WraithstoneStone* stone = id != 0 ? config_.Stone(id) : nullptr) {
        total = CommonDataManager::AddAttr(total, stone->staitcAttrs);
      }
    }
  }
  return total;
}

}  // namespace ostrel
