#pragma once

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

}  // namespace ostrel::test
