// The guild depot of the test server: put-in for contribution, take-out for contribution, destruction by the
// guild's officers.

#include <gmock/gmock.h>

#include <array>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/GuildAffairsMessages.h"
#include "protocolcommon/protocol/GuildMessages.h"
#include "testserver/game/handlers/GuildHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/handlers/SocialFixture.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

// Level 35, circle 0, type 1: the packaged depot rows give 10 for putting it in and ask 15 to take it out.
constexpr std::string_view WORLD = R"({"items": [{"item_id": 1001, "type": 1, "level": 35},
                                                 {"item_id": 561, "type": 103}]})";
constexpr uint16_t SWORD = 1001;
constexpr uint16_t POTION = 561;  // Worth nothing to the depot.

class GuildDepotHandlersTest : public SocialFixture {
 protected:
  GuildDepotHandlersTest() : SocialFixture(WORLD) {
    AddGuildHandlers(game, control, bots, AddSceneHandlers(game, control));
    for (Player* player : {&ann, &bob}) {
      // Enough VIP level and ingots to found a guild, and a bag.
      EXPECT_TRUE(game.world.SetAttrs(*player->role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 10},
                                                      {OBJ_ATTR::ACTOR_VIP_GRADE, 2},
                                                      {OBJ_ATTR::ACTOR_GOLD, 10000}}));
      Enter(*player);
    }
    Request(ann, CSCreateGuildReq{.guild_name = "龙门"});
    const int32_t guild_id = ann.Received<SCCreateGuildResult>().at(0).guild_id;
    Request(bob, CSSubmitJoinGuildReq{.guild_id = guild_id});
    Request(ann, CSGuildAuditingResult{.result = 1, .role_id = static_cast<int32_t>(bob.role->id)});
  }

  uint64_t Give(Player& player, uint16_t item_id, uint8_t is_bind = 0) {
    ItemStore store = Store(game);
    const auto cell = store.FreeCell(player.role->id, ItemStore::BAG, 0, BagCells(game, *player.session));
    const auto added = store.Add(
        player.role->id,
        {.item_id = item_id, .num = 1, .is_bind = is_bind, .page = ItemStore::BAG, .cell = cell.value_or(0)});
    EXPECT_TRUE(added);
    return added ? added->series : 0;
  }
  size_t BagCount(Player& player) { return Store(game).Items(player.role->id, ItemStore::BAG).size(); }
  double Contribution(Player& player) { return player.role->attr.Get(OBJ_ATTR::ACTOR_GUILD_CON); }
  std::vector<ItemRecord> Depot(Player& player) {
    player.Received<SCGuildStorageItem>();
    Request(player, CSGetGuildStorageList{});
    const auto lists = player.Received<SCGuildStorageItem>();
    return lists.empty() ? std::vector<ItemRecord>{} : lists.back().item_list;
  }

  Player& ann = AddPlayer("ann");
  Player& bob = AddPlayer("bob", 2);
};

TEST_F(GuildDepotHandlersTest, AnItemPutInEarnsContributionAndTakingItOutCostsIt) {
  const uint64_t sword = Give(bob, SWORD);
  Request(bob, CSMoveToGuildStorageFromBag{.item_guid = {sword}});
  EXPECT_THAT(bob.Received<SCMoveToGuildStorageFromBag>(), SizeIs(1));
  EXPECT_EQ(BagCount(bob), 0U);
  EXPECT_EQ(Contribution(bob), 10);
  const auto depot = Depot(ann);  // The whole guild sees it.
  ASSERT_THAT(depot, ElementsAre(Field(&ItemRecord::item_id, SWORD)));

  Request(bob, CSMoveToBagFromGuildStorage{.item_guid = depot[0].series, .operator_type = 0});  // 10 < 15.
  EXPECT_EQ(BagCount(bob), 0U);
  EXPECT_THAT(Depot(bob), SizeIs(1));

  Request(ann, CSMoveToGuildStorageFromBag{.item_guid = {Give(ann, SWORD)}});
  Request(ann, CSMoveToGuildStorageFromBag{.item_guid = {Give(ann, SWORD)}});
  EXPECT_EQ(Contribution(ann), 20);
  const auto three = Depot(ann);
  ASSERT_THAT(three, SizeIs(3));
  ann.Received<SCGuildStorageItem>();
  Request(ann, CSMoveToBagFromGuildStorage{.item_guid = three[0].series, .operator_type = 0});
  EXPECT_EQ(BagCount(ann), 1U);
  EXPECT_EQ(Contribution(ann), 5);
  EXPECT_THAT(bob.Received<SCGuildStorageItem>().back().item_list, SizeIs(2));  // Told to the guild.
}

TEST_F(GuildDepotHandlersTest, AnItemTakenOutKeepsItsWashLines) {
  const std::array<int32_t, 5> lines{0x01020304, 0x05060708, 7, 0, 9};
  ItemStore store = Store(game);
  const auto added = store.Add(
      ann.role->id, {.item_id = SWORD, .num = 1, .page = ItemStore::BAG, .cell = 0, .smith = lines});
  ASSERT_TRUE(added);
  Request(ann, CSMoveToGuildStorageFromBag{.item_guid = {added->series}});
  Request(ann, CSMoveToGuildStorageFromBag{.item_guid = {Give(ann, SWORD)}});  // Contribution to take it out.
  const auto depot = Depot(ann);
  ASSERT_THAT(depot, SizeIs(2));
  Request(ann, CSMoveToBagFromGuildStorage{.item_guid = depot[0].series, .operator_type = 0});
  const auto bag = store.Items(ann.role->id, ItemStore::BAG);
  ASSERT_THAT(bag, SizeIs(1));
  EXPECT_EQ(bag[0].smith, lines);
}

TEST_F(GuildDepotHandlersTest, BoundWorthlessAndForeignItemsStayInTheBag) {
  Request(bob, CSMoveToGuildStorageFromBag{.item_guid = {Give(bob, SWORD, 1)}});
  Request(bob, CSMoveToGuildStorageFromBag{.item_guid = {Give(bob, POTION)}});
  Request(bob, CSMoveToGuildStorageFromBag{.item_guid = {Give(ann, SWORD)}});  // Ann's.
  Request(bob, CSMoveToGuildStorageFromBag{.item_guid = {987654}});
  EXPECT_THAT(bob.Received<SCMoveToGuildStorageFromBag>(), IsEmpty());
  EXPECT_EQ(BagCount(bob), 2U);
  EXPECT_EQ(BagCount(ann), 1U);
  EXPECT_THAT(Depot(bob), IsEmpty());
}

TEST_F(GuildDepotHandlersTest, OnlyTheLeaderOrTheAssistantDestroys) {
  Request(bob, CSMoveToGuildStorageFromBag{.item_guid = {Give(bob, SWORD)}});
  const auto depot = Depot(bob);
  ASSERT_THAT(depot, SizeIs(1));
  Request(bob, CSMoveToBagFromGuildStorage{.item_guid = depot[0].series, .operator_type = 2});
  EXPECT_THAT(Depot(bob), SizeIs(1));
  Request(ann,
          CSMoveToBagFromGuildStorage{.item_guid = depot[0].series, .operator_type = 7});  // No such move.
  EXPECT_THAT(Depot(ann), SizeIs(1));
  Request(ann, CSMoveToBagFromGuildStorage{.item_guid = depot[0].series, .operator_type = 2});
  EXPECT_THAT(Depot(bob), IsEmpty());
  EXPECT_EQ(BagCount(ann), 0U);
  EXPECT_EQ(Contribution(ann), 0);
}

TEST_F(GuildDepotHandlersTest, APlayerWithoutAGuildHasAnEmptyDepot) {
  Player& cat = AddPlayer("cat");
  Enter(cat);
  Request(cat, CSMoveToGuildStorageFromBag{.item_guid = {Give(cat, SWORD)}});
  EXPECT_THAT(Depot(cat), IsEmpty());
}

}  // namespace
}  // namespace ostrel::testserver
