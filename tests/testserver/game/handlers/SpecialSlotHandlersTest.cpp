// The special slots, served in the process with the packaged stove table: an empty slot is activated from its
// level on, each upgrade takes the next row's cost in the slot's currency, and a request the role cannot pay
// changes nothing.

#include <gmock/gmock.h>

#include <memory>
#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/EquipMessages.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/SpecialSlotHandlers.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

constexpr int LINGYU = 11, LINGDUN = 12;

class SpecialSlotHandlersTest : public testing::Test {
 protected:
  SpecialSlotHandlersTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", R"({"items": []})")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    AddSpecialSlotHandlers(game);
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .sex = 0, .prof = 1});
    line.emplace(game, *role);
    EXPECT_TRUE(
        game.world.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, 10}, {OBJ_ATTR::ACTOR_CHING_DRAGON, 60}}));
  }

  std::vector<std::pair<int, int>> Worn() {
    std::vector<std::pair<int, int>> items;
    for (const StoredItem& item : Store(game).Items(role->id, ItemStore::WORN))
      items.emplace_back(item.item_id, item.cell);
    return items;
  }
  void Upgrade(uint8_t code) { line->Send(CSForgingEquipReq{.equip_type = code}); }
  double Stuff() const { return role->attr.Get(OBJ_ATTR::ACTOR_CHING_DRAGON); }

  test::TempDir folder;
  Game game;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(SpecialSlotHandlersTest, ASlotIsActivatedThenUpgradedForItsCurrency) {
  Upgrade(1);
  EXPECT_THAT(Worn(), ElementsAre(Pair(3001, LINGYU)));
  EXPECT_EQ(Stuff(), 60);  // The activation costs nothing.
  EXPECT_THAT(line->Take(), ElementsAre(SCOneEquip::MSG_TYPE, SCEuipmentUpgradeResult::MSG_TYPE));

  Upgrade(1);
  EXPECT_THAT(Worn(), ElementsAre(Pair(3002, LINGYU)));
  EXPECT_EQ(Stuff(), 10);
  EXPECT_THAT(line->Take(), testing::Contains(SCEuipmentUpgradeResult::MSG_TYPE));
}

TEST_F(SpecialSlotHandlersTest, WhatTheRoleCannotHaveChangesNothing) {
  Upgrade(2);  // Lingdun opens at level 20.
  Upgrade(0);
  Upgrade(8);  // No such code.
  EXPECT_THAT(Worn(), IsEmpty());

  Upgrade(1);
  ASSERT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_CHING_DRAGON, 49}}));
  line->Take();
  Upgrade(1);  // The next step costs 50.
  EXPECT_THAT(Worn(), ElementsAre(Pair(3001, LINGYU)));
  EXPECT_EQ(Stuff(), 49);
  EXPECT_THAT(line->Take(), ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  EXPECT_THAT(Worn(), testing::Not(testing::Contains(Pair(testing::_, LINGDUN))));
}

TEST_F(SpecialSlotHandlersTest, RingCodesWearTheStoveRingsOfTheRolesProfession) {
  Upgrade(6);  // The protection ring is not profession 1's.
  EXPECT_THAT(Worn(), IsEmpty());
  Upgrade(5);
  Upgrade(5);
  Upgrade(7);
  EXPECT_THAT(Worn(), testing::UnorderedElementsAre(Pair(3102, 15), Pair(3121, 16)));
}

TEST_F(SpecialSlotHandlersTest, CodeNineWearsTheBambooHatThenRaisesItForItsMaterial) {
  constexpr int HAT = 23, HAT_STUFF = 5390;
  Upgrade(9);  // The first hat costs nothing.
  EXPECT_THAT(Worn(), ElementsAre(Pair(5301, HAT)));
  line->Take();
  Upgrade(9);  // The second level takes one piece of hat material.
  EXPECT_THAT(Worn(), ElementsAre(Pair(5301, HAT)));
  EXPECT_THAT(line->Take(), ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  EXPECT_TRUE(Store(game).Add(role->id, {.item_id = HAT_STUFF, .num = 1, .page = ItemStore::BAG, .cell = 0}));
  Upgrade(9);
  EXPECT_THAT(Worn(), ElementsAre(Pair(5302, HAT)));
  EXPECT_THAT(line->Take(), testing::Contains(SCEuipmentUpgradeResult::MSG_TYPE));
  EXPECT_THAT(Store(game).Items(role->id, ItemStore::BAG), IsEmpty());
}

TEST_F(SpecialSlotHandlersTest, TheOfficeRisesForItsHonour) {
  const auto office = [this] { return role->attr.GetInt(OBJ_ATTR::ACTOR_OFFICE); };
  const auto raise = [this] { line->Send(CSGovernmentPostReq{.information_id = 1}); };
  raise();  // The first level is free.
  EXPECT_EQ(office(), 1);
  raise();  // Level 1's step costs 100 honour.
  EXPECT_EQ(office(), 1);
  ASSERT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_HONER, 150}}));
  raise();
  EXPECT_EQ(office(), 2);
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_HONER), 50);
}

}  // namespace
}  // namespace ostrel::testserver
