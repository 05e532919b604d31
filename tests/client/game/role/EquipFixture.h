#pragma once

#include <array>
#include <utility>
#include <vector>

#include "client/game/bag/BagFixture.h"
#include "client/game/equipment/EquipmentData.h"
#include "client/game/role/EquipData.h"

namespace ostrel::test {

// A worn piece: its series, kind and hand.
inline ItemRecord Worn(uint64_t series, uint16_t item_id, int8_t hand_pos = 0) {
  ItemRecord record = Item(series, item_id);
  record.hand_pos = hand_pos;
  return record;
}

// The item store, the strengthening data and the worn equipment, with the listener calls recorded.
class EquipFixture : public BagFixture {
 protected:
  explicit EquipFixture(EquipPlusTableSet tables = {}, EquipTableSet equipment = {})
      : strengthening_(EquipTables(std::move(equipment))), equip_(EquipPlusTables(std::move(tables))) {
    listening_ = equip_.NotifyDataChangeCallBack(
        [this](const EquipChange& change) { changes_.push_back(change); }, this);
  }

  void Know(uint16_t item_id, uint8_t type, uint8_t use_type = 0) {
    ItemConfigRecord config = Config(item_id, type);
    config.useType = use_type;
    items_.AddItemConfig({config});
  }

  static EquipChange One(int item_id, int slot, EquipChangeReason reason) {
    return {.is_all = false, .item_id = item_id, .slot = slot, .reason = reason};
  }

  ItemData items_{Requests()};
  EquipmentData strengthening_;
  EquipData equip_;
  std::vector<EquipChange> changes_;
  Subscription listening_;
};

// The slots whose gems count, and the hand of each.
inline constexpr std::array<std::pair<int, int8_t>, 11> GEM_SLOTS{{{EquipIndex::Weapon, 0},
                                                                   {EquipIndex::Dress, 0},
                                                                   {EquipIndex::Helmet, 0},
                                                                   {EquipIndex::Necklace, 0},
                                                                   {EquipIndex::Bracelet, 0},
                                                                   {EquipIndex::BraceletR, 1},
                                                                   {EquipIndex::Ring, 0},
                                                                   {EquipIndex::RingR, 1},
                                                                   {EquipIndex::Girdle, 0},
                                                                   {EquipIndex::Shoes, 0},
                                                                   {EquipIndex::Lingyu, 0}}};

// Gems 3001 to 3045 in row 1: position p is level p mod 15 (15 for 0).
inline EquipTableSet GemRows() {
  std::vector<int> row;
  for (int gem = 3001; gem <= 3045; ++gem) row.push_back(gem);
  return {.inlay = {row}};
}

// Ten gem tiers of ten pieces, three equipment suits of every slot (items suit * 100 + slot) and two link-pal
// suits.
inline EquipPlusTableSet TierRows() {
  EquipPlusTableSet rows;
  for (int level = 1; level <= 10; ++level) rows.stone_plus.push_back({.level = level, .count = 10});
  for (int suit = 1; suit <= 3; ++suit) {
    SuitRow row{.suitId = suit, .suitType = SUIT_TYPE_EQUIP};
    for (int slot = 0; slot < EquipIndex::NorEquipMaxIndex; ++slot) row.items.push_back(suit * 100 + slot);
    rows.suits.push_back(row);
  }
  rows.suits.push_back({.suitId = 9, .suitType = SUIT_TYPE_LINK_PAL, .items = {913, 914}});
  rows.suits.push_back({.suitId = 10, .suitType = SUIT_TYPE_LINK_PAL, .items = {1013, 1014}});
  return rows;
}

// The worn equipment over those tier tables.
class EquipTierFixture : public EquipFixture {
 protected:
  EquipTierFixture() : EquipFixture(TierRows(), GemRows()) {}

  static constexpr int NO_SUIT = 5;

  // Wears a piece of a suit (or of NO_SUIT) in a slot, with a gem field.
  void WearIn(int slot, int suit, int32_t gem_field = 0, int8_t hand = 0) {
    const auto item_id = static_cast<uint16_t>(suit * 100 + slot);
    Know(item_id, static_cast<uint8_t>(EquipData::GetEquipTypeByIndex(slot)));
    ItemRecord record = Worn(static_cast<uint64_t>(slot) + 1, item_id, hand);
    record.slot_1 = gem_field;
    equip_.ChangeDataInGrid(record);
  }
};

}  // namespace ostrel::test
