// The bag and the storage of the whole client against the real server.

#include <gmock/gmock.h>

#include "client/game/common/MoneyType.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "protocolcommon/protocol/ServerTableMessages.h"
#include "e2e/BagRoadFixture.h"
#include "support/GameControl.h"

namespace ostrel {
namespace {

using testing::IsEmpty;
using testing::Not;
using BagRoadTest = test::BagRoadFixture;

TEST_F(BagRoadTest, TheBagFillsAfterEnteringAndConfigurationsArriveOnDemand) {
  constexpr int JADE = 1320;    // A new role's own.
  constexpr int HELMET = 1101;  // In no bag.
  EnterWithNewRole();
  Await([] { return items().GetBagItemDataList().size() == STARTING_ITEMS; });
  EXPECT_EQ(items().GetItemNumInBagById(561), 20);
  EXPECT_EQ(items().GetBagStoneList().at(1).at(1), 3);

  // The full-jade check asks for the jade's configuration at once; its arrival has the bag's reminders ask
  // for the equipment in the bag.
  Await([] { return items().GetConfigCache().Find(JADE) != nullptr; });
  Await([] { return items().GetConfigCache().Find(SWORD) != nullptr; });
  EXPECT_EQ(items().GetItemConfig(SWORD)->name, "新手剑");

  // Nothing else is known until somebody asks.
  EXPECT_EQ(items().GetConfigCache().Find(HELMET), nullptr);
  EXPECT_EQ(items().GetItemConfig(HELMET), nullptr);
  Await([] { return items().GetItemConfig(HELMET) != nullptr; });
  EXPECT_EQ(items().GetItemConfig(HELMET)->name, "精钢头盔");
  EXPECT_TRUE(items().GetIsEquip(HELMET));
  const auto requests = test::RequestsSeen<CSItemConfigReq>(server);
  ASSERT_THAT(requests, Not(IsEmpty()));
  for (const CSItemConfigReq& request : requests) EXPECT_LE(request.item_list.size(), 25u);

  // The server answers at most 25 ids of one request; the answers come in order.
  std::vector<uint16_t> too_many(25, 9999);
  too_many.push_back(1082);  // Known, in no bag, so asked for by nothing else.
  BagCtrl::SendItemConfigReq(too_many);
  BagCtrl::SendItemConfigReq({1318});
  Await([] { return items().GetConfigCache().Find(1318) != nullptr; });
  EXPECT_EQ(items().GetConfigCache().Find(1082), nullptr);

  // A configuration the server pushes unasked is kept all the same.
  server.Control("game/push_item_configs", Json::Object({{"item_ids", Json::Array({1002})}}));
  Await([] { return items().GetConfigCache().Find(1002) != nullptr; });

  // A gift from the server takes the next cell.
  server.Control("game/give_item",
                 Json::Object({{"role_id", static_cast<double>(main_role().RoleId())}, {"item_id", 602}}));
  Await([] { return items().GetBagItemDataList().size() == STARTING_ITEMS + 1; });
  EXPECT_EQ(items().GetItemIndex(602), static_cast<int>(STARTING_ITEMS));
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

TEST_F(BagRoadTest, AnItemGoesIntoTheStorageAndBack) {
  EnterWithNewRole();
  Await([] { return items().GetBagItemDataList().size() == STARTING_ITEMS; });
  const Identity sword = items().GetItem(SWORD)->series;
  BagCtrl::SendMoveItemToStorageFromBag(1, sword);
  Await([] { return BagData::Instance->GetStorageItem(1, 1) != nullptr; });
  EXPECT_EQ(BagData::Instance->GetStorageItem(1, 1)->series, sword);
  EXPECT_EQ(items().GetItemInBagBySeries(sword), nullptr);

  BagCtrl::SendMoveItemToBagFromStorage(1, sword);
  Await([&] { return items().GetItemInBagBySeries(sword) != nullptr; });
  EXPECT_EQ(BagData::Instance->GetStorageItem(1, 1), nullptr);

  // With a password set and the storage locked again, a move is refused.
  BagCtrl::SendStorageSetLockReq("1234");
  Await([] { return BagData::Instance->GetStorageLockType() == LOCKSTATEID::UNLOCKED; });
  BagCtrl::SendStorageRecoveryLockReq();
  Await([] { return BagData::Instance->GetStorageLockType() == LOCKSTATEID::LOCKED; });
  BagCtrl::SendMoveItemToStorageFromBag(1, sword);
  BagCtrl::SendStorageTempUnlockReq("wrong");
  BagCtrl::SendStorageTempUnlockReq("1234");
  // The answers come in order, so once the right password has opened it the others have been answered.
  Await([] { return BagData::Instance->GetStorageLockType() == LOCKSTATEID::UNLOCKED; });
  EXPECT_NE(items().GetItemInBagBySeries(sword), nullptr);
  EXPECT_EQ(BagData::Instance->GetStorageItem(1, 1), nullptr);
}

TEST_F(BagRoadTest, StoredMoneyStaysWithinWhatTheRoleCarriesAndTheStorageHolds) {
  EnterWithNewRole();
  constexpr int64_t COIN_MAX = 100'000'000;  // nDepotCoinMax of the table item/BagConfig.
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::ACTOR_COIN, 150'000'000.0}});
  BagCtrl::SendStorageMoneyReq(1, MoneyType::Coin, 200'000'000);  // More than the role carries.
  BagCtrl::SendStorageMoneyReq(1, MoneyType::Coin, 60'000'000);
  Await([] { return BagData::Instance->GetStorageCoinNum() == 60'000'000; });
  BagCtrl::SendStorageMoneyReq(1, MoneyType::Coin, 60'000'000);  // More than the storage has room for.
  BagCtrl::SendStorageMoneyReq(2, MoneyType::Coin, 10'000'000);
  Await([] { return BagData::Instance->GetStorageCoinNum() == 50'000'000; });
  EXPECT_EQ(BagData::Instance->GetStorageCanSaveMoney(MoneyType::Coin), COIN_MAX - 50'000'000);
}

// The equipment rules pay with the bag's own items, and the bag hears of it: a stack shrinks, then goes.
TEST_F(BagRoadTest, AStrengthenTakesItsMaterialOutOfTheBag) {
  constexpr int STONE = 1073;  // One for the first level of position 0, two for the second.
  EnterWithNewRole();
  Await([] { return items().GetBagItemDataList().size() == STARTING_ITEMS; });
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::ACTOR_BIND_COIN, 100'000.0}});
  server.Control("game/equip/give", Json::Object({{"role", "Hero"}, {"item_id", STONE}, {"count", 3}}));
  Await([] { return items().GetItemNumInBagById(STONE) == 3; });

  const auto strengthen = [] {
    CSEquipStrengthen{.type = EQUIP_POS_STRENG_OPTYPE::STRENG, .slot = 0}.EncodeAndSend();
  };
  strengthen();
  Await([] { return items().GetItemNumInBagById(STONE) == 2; });
  EXPECT_EQ(items().GetBagItemDataList().size(), STARTING_ITEMS + 1);
  strengthen();
  Await([] { return items().GetItem(STONE) == nullptr; });
  EXPECT_EQ(items().GetBagItemDataList().size(), STARTING_ITEMS);
  const Json left = server.Control("game/equip/items", Json::Object({{"role", "Hero"}}));
  EXPECT_THAT(left.Dump(), Not(testing::HasSubstr("1073")));
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
