// The god slots, served in the process with the packaged god-equipment table: an advance puts the next piece
// at slot + 18 for its material and coins, and a slot outside 1..8 or a cost the role cannot pay changes
// nothing.

#include <gmock/gmock.h>

#include <memory>
#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "protocolcommon/protocol/EquipMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/game/Game.h"
#include "testserver/game/Looks.h"
#include "testserver/game/handlers/GodEquipHandlers.h"
#include "testserver/game/handlers/Items.h"

namespace ostrel::testserver {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

constexpr int FRAGMENT = 1317;

class GodEquipHandlersTest : public testing::Test {
 protected:
  GodEquipHandlersTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", R"({"items": []})")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    AddGodEquipHandlers(game);
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .sex = 0, .prof = 1});
    line.emplace(game, *role);
  }

  void Give(int64_t num) {
    EXPECT_TRUE(
        Store(game).Add(role->id, {.item_id = FRAGMENT, .num = num, .page = ItemStore::BAG, .cell = 0}));
  }
  std::vector<std::pair<int, int>> Worn() {
    std::vector<std::pair<int, int>> items;
    for (const StoredItem& item : Store(game).Items(role->id, ItemStore::WORN))
      items.emplace_back(item.item_id, item.cell);
    return items;
  }
  void Advance(GOD_EQUIP_POS_STRENG_OPTYPE type, uint8_t slot) {
    line->Send(CSGodEquipAdvanced{.type = type, .index = slot});
  }
  // The levels of the last advance message, none when there was none.
  std::optional<std::array<uint8_t, GOD_EQUIP_NUMBER>> Levels() {
    line->Take();
    if (!line->Received<SCGodEquipsAdvancedInfo>()) return std::nullopt;
    return line->Last<SCGodEquipsAdvancedInfo>().advanced_list;
  }
  int64_t Fragments() {
    int64_t num = 0;
    for (const StoredItem& item : Store(game).Items(role->id, ItemStore::BAG))
      if (item.item_id == FRAGMENT) num += item.num;
    return num;
  }

  test::TempDir folder;
  Game game;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(GodEquipHandlersTest, TheLevelsAreAnsweredAndAnAdvanceWearsTheNextPieceForItsCost) {
  Advance(GOD_EQUIP_POS_STRENG_OPTYPE::GET_INFO, 0);
  EXPECT_EQ(Levels(), (std::array<uint8_t, GOD_EQUIP_NUMBER>{}));

  Give(7);
  ASSERT_TRUE(
      game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BIND_COIN, 25000}, {OBJ_ATTR::ACTOR_COIN, 10000}}));
  Advance(GOD_EQUIP_POS_STRENG_OPTYPE::STRENG, 3);  // activation: 2 fragments, 10000 coins
  EXPECT_THAT(Worn(), ElementsAre(Pair(1311, 21)));
  EXPECT_EQ(Levels(), (std::array<uint8_t, GOD_EQUIP_NUMBER>{0, 0, 1, 0, 0, 0, 0, 0}));
  Advance(GOD_EQUIP_POS_STRENG_OPTYPE::STRENG, 3);  // level 2: 4 fragments, 20000 coins, bound ones first
  EXPECT_THAT(Worn(), ElementsAre(Pair(1422, 21)));
  EXPECT_EQ(Fragments(), 1);
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_BIND_COIN), 0);
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_COIN), 5000);
  EXPECT_THAT(Levels().value().at(2), 2);
}

// The god-equipment glow shines once every slot holds a piece, and a role entering carries it.
TEST_F(GodEquipHandlersTest, TheEighthPieceLightsTheGlow) {
  Give(1000);
  ASSERT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_COIN, 1e9}}));
  for (uint8_t slot = 1; slot < GOD_EQUIP_NUMBER; ++slot) Advance(GOD_EQUIP_POS_STRENG_OPTYPE::STRENG, slot);
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOD_EQUIP_EFFECT_ID), 0);
  line->Take();
  Advance(GOD_EQUIP_POS_STRENG_OPTYPE::STRENG, GOD_EQUIP_NUMBER);
  line->Take();
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOD_EQUIP_EFFECT_ID), GOD_EQUIP_SET_EFFECT);
  bool told = false;
  for (const SCMainRoleAttrChange& change : line->All<SCMainRoleAttrChange>())
    for (const AttrChange& attr : change.attr_list)
      told =
          told || (attr.index == OBJ_ATTR::ACTOR_GOD_EQUIP_EFFECT_ID && attr.value == GOD_EQUIP_SET_EFFECT);
  EXPECT_TRUE(told);

  ASSERT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOD_EQUIP_EFFECT_ID, 0}}));
  line->Enter();
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOD_EQUIP_EFFECT_ID), GOD_EQUIP_SET_EFFECT);
}

// The waist guard's position is also the bamboo hat's: activating the slot puts the hat back in the bag
// rather than losing it, and a bag without room for it refuses the activation.
TEST_F(GodEquipHandlersTest, AnActivationPutsAPieceOfAnotherChainWornThereBackInTheBag) {
  constexpr int HAT = 5301;
  ASSERT_TRUE(Store(game).Add(role->id, {.item_id = HAT, .num = 1, .page = ItemStore::WORN, .cell = 23}));
  Give(2);  // In the one cell of the bag.
  ASSERT_TRUE(
      game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_COIN, 10000}, {OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 1}}));
  Advance(GOD_EQUIP_POS_STRENG_OPTYPE::STRENG, 5);
  line->Take();
  EXPECT_TRUE(line->Received<SCBagIsNotEnough>());
  EXPECT_THAT(Worn(), ElementsAre(Pair(HAT, 23)));
  EXPECT_EQ(Fragments(), 2);

  ASSERT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 40}}));
  Advance(GOD_EQUIP_POS_STRENG_OPTYPE::STRENG, 5);
  EXPECT_THAT(Worn(), ElementsAre(Pair(1313, 23)));
  std::vector<int> bag;
  for (const StoredItem& item : Store(game).Items(role->id, ItemStore::BAG)) bag.push_back(item.item_id);
  EXPECT_THAT(bag, ElementsAre(HAT));
}

TEST_F(GodEquipHandlersTest, ASlotOutsideOneToEightOrAnUnpaidCostChangesNothing) {
  Give(100);
  ASSERT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_COIN, 1e9}}));
  for (const uint8_t slot : {0, 9, 255}) Advance(GOD_EQUIP_POS_STRENG_OPTYPE::STRENG, slot);
  EXPECT_THAT(Worn(), IsEmpty());
  EXPECT_EQ(Levels(), std::nullopt);

  ASSERT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_COIN, 9999}}));
  Advance(GOD_EQUIP_POS_STRENG_OPTYPE::STRENG, 1);
  EXPECT_THAT(Worn(), IsEmpty());
  EXPECT_EQ(Fragments(), 100);
}

}  // namespace
}  // namespace ostrel::testserver
