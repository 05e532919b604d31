#pragma once

#include <gmock/gmock.h>

#include "client/game/bag/BagCtrl.h"
#include "client/game/role/EquipData.h"
#include "client/game/tips/TipsCtrl.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/ServerTableMessages.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel::test {

// The windows' world, a connected server, the bag and the worn equipment, and the tip controller.
class TipsFixture : public testing::Test {
 protected:
  static ItemRecord Item(uint64_t series, uint16_t item_id, int64_t num = 1, uint8_t is_bind = 0) {
    return ItemRecord{.series = {series}, .item_id = item_id, .num = num, .is_bind = is_bind};
  }

  // The server tells the client about an item kind.
  ItemConfigRecord Know(uint16_t item_id, uint8_t type = 0, const std::string& name = "物品") {
    ItemConfigRecord config{.item_id = item_id, .name = name, .type = type};
    Know(config);
    return config;
  }
  void Know(const ItemConfigRecord& config) { server_.Push(SCItemConfig{.item_list = {config}}); }
  // The bag holds these.
  void Hold(std::vector<ItemRecord> records) {
    server_.Push(SCRoleBagItemList{.item_list = std::move(records)});
  }

  TestUi ui_;
  FakeRole role_;
  ConnectedGameServer server_;
  BagCtrl bag_;
  EquipData equip_;
  TipsCtrl tips_;
};

}  // namespace ostrel::test
