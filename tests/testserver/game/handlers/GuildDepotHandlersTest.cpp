// The guild depot of the test server: put-in for contribution, take-out for contribution, destruction by the
// guild's officers.

#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/GuildAffairsMessages.h"
#include "protocolcommon/protocol/GuildMessages.h"
#include "testserver/game/GuildStore.h"
#include "testserver/game/handlers/GuildHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/handlers/SocialFixture.h"

namespace ostrel::testserver {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

// Level 35, circle 0, type 1: the packaged depot rows give 10 for putting it in and ask 15 to take it out.
constexpr std::string_view WORLD = R"({"items": [{"item_id": 1001, "type": 1, "level": 35},
                                                 {"item_id": 561, "type": 103}]})";
constexpr uint16_t SWORD = 1001;
constexpr uint16_t POTION = 561;  // Worth nothing to the depot.

// Each test starts with one guild already made: ann leads it, bob is an ordinary member, and
// neither has contribution yet. The members ann and bob are declared last but have initialisers,
// so they exist before the constructor's body uses them.
class GuildDepotHandlersTest : public SocialFixture {
 protected:
  GuildDepotHandlersTest() : SocialFixture(WORLD) {
    AddGuildHandlers(game, control, bots, AddSceneHandlers(game, control));
    // Founding is refused without the VIP level and the ingots, so both are set before any guild
    // request. EXPECT is used because gtest's ASSERT macros return from the function, which a
    // constructor doesn't allow.
    for (Player* player : {&ann, &bob}) {
      // Enough VIP level and ingots to found a guild, and a bag.
      EXPECT_TRUE(game.world.SetAttrs(*player->role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 10},
                                                      {OBJ_ATTR::ACTOR_VIP_GRADE, 2},
                                                      {OBJ_ATTR::ACTOR_GOLD, 10000}}));
      Enter(*player);
    }
    // The order matters: bob's application names the id told to ann, and ann's approval (result 1)
    // needs that application to be waiting. If founding is refused, at(0) throws here, so no test
    // runs on with a wrong guild id.
    Request(ann, CSCreateGuildReq{.guild_name = "龙门"});
    const int32_t guild_id = ann.Received<SCCreateGuildResult>().at(0).guild_id;
    Request(bob, CSSubmitJoinGuildReq{.guild_id = guild_id});
    Request(ann, CSGuildAuditingResult{.result = 1, .role_id = static_cast<int32_t>(bob.role->id)});
  }

  // Stores one item straight into the player's bag, with no request, and returns its series, by
  // which the depot requests name it. A failed add fails the expectation and returns 0. Pass 1 as
  // is_bind for a bound item.
  uint64_t Give(Player& player, uint16_t item_id, uint8_t is_bind = 0) {
    ItemStore store = Store(game);
    const auto cell = store.FreeCell(player.role->id, ItemStore::BAG, 0, BagCells(game, *player.session));
    const auto added = store.Add(
        player.role->id,
        {.item_id = item_id, .num = 1, .is_bind = is_bind, .page = ItemStore::BAG, .cell = cell.value_or(0)});
    EXPECT_TRUE(added);
    return added ? added->series : 0;
  }
  // Counts what the store holds, not what the client was told, so a put-in that was answered but
  // not written would show.
  size_t BagCount(Player& player) { return Store(game).Items(player.role->id, ItemStore::BAG).size(); }
  double Contribution(Player& player) { return player.role->attr.Get(OBJ_ATTR::ACTOR_GUILD_CON); }
  // Asks for the depot as this player sees it. An empty result means either an empty list or no
  // list at all, so IsEmpty does not tell the two apart.
  std::vector<ItemRecord> Depot(Player& player) {
    // Drops the lists told to the guild by earlier moves; otherwise an old one could pass for the
    // answer when the request gets none.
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

  // Operator type 0 takes the item out to the bag. The refusal must leave the sword in the depot
  // and out of the bag, neither lost nor doubled.
  Request(bob, CSMoveToBagFromGuildStorage{.item_guid = depot[0].series, .operator_type = 0});  // 10 < 15.
  EXPECT_EQ(BagCount(bob), 0U);
  EXPECT_THAT(Depot(bob), SizeIs(1));

  // Two put-ins bring ann to 20, enough for the 15 asked, and the depot to three swords with
  // bob's.
  Request(ann, CSMoveToGuildStorageFromBag{.item_guid = {Give(ann, SWORD)}});
  Request(ann, CSMoveToGuildStorageFromBag{.item_guid = {Give(ann, SWORD)}});
  EXPECT_EQ(Contribution(ann), 20);
  const auto three = Depot(ann);
  ASSERT_THAT(three, SizeIs(3));
  ann.Received<SCGuildStorageItem>();
  // Paid from ann's own contribution: 20 - 15 = 5, and the depot goes from three items to two.
  Request(ann, CSMoveToBagFromGuildStorage{.item_guid = three[0].series, .operator_type = 0});
  EXPECT_EQ(BagCount(ann), 1U);
  EXPECT_EQ(Contribution(ann), 5);
  // Bob has asked for nothing since his last look, so these lists were sent unasked. Ann's put-ins
  // may have sent some as well, hence the last one is read.
  EXPECT_THAT(bob.Received<SCGuildStorageItem>().back().item_list, SizeIs(2));  // Told to the guild.
}

TEST_F(GuildDepotHandlersTest, AnItemTakenOutKeepsItsWashLines) {
  // The values all differ and a zero stands before the last one, so lines reordered, or cut off at
  // the first zero, would not compare equal.
  const std::array<int32_t, 5> lines{0x01020304, 0x05060708, 7, 0, 9};
  ItemStore store = Store(game);
  // Added directly because Give has no way to set the wash lines.
  const auto added = store.Add(
      ann.role->id, {.item_id = SWORD, .num = 1, .page = ItemStore::BAG, .cell = 0, .smith = lines});
  ASSERT_TRUE(added);
  Request(ann, CSMoveToGuildStorageFromBag{.item_guid = {added->series}});
  Request(ann, CSMoveToGuildStorageFromBag{.item_guid = {Give(ann, SWORD)}});  // Contribution to take it out.
  const auto depot = Depot(ann);
  ASSERT_THAT(depot, SizeIs(2));
  // Relies on the depot listing items in the order they were put in: the washed sword went in
  // first. The plain one would come back without these lines and fail the comparison.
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
  // None of the four put-ins is answered. Bob keeps the bound sword and the potion, which makes 2,
  // and ann keeps her sword.
  EXPECT_THAT(bob.Received<SCMoveToGuildStorageFromBag>(), IsEmpty());
  EXPECT_EQ(BagCount(bob), 2U);
  EXPECT_EQ(BagCount(ann), 1U);
  EXPECT_THAT(Depot(bob), IsEmpty());
}

TEST_F(GuildDepotHandlersTest, OnlyTheLeaderOrTheAssistantDestroys) {
  Request(bob, CSMoveToGuildStorageFromBag{.item_guid = {Give(bob, SWORD)}});
  const auto depot = Depot(bob);
  ASSERT_THAT(depot, SizeIs(1));
  // Operator type 2 destroys. Bob is an ordinary member, so the item stays.
  Request(bob, CSMoveToBagFromGuildStorage{.item_guid = depot[0].series, .operator_type = 2});
  EXPECT_THAT(Depot(bob), SizeIs(1));
  // Sent by the leader, so the refusal comes from the unknown operator type and not from a missing
  // right.
  Request(ann,
          CSMoveToBagFromGuildStorage{.item_guid = depot[0].series, .operator_type = 7});  // No such move.
  EXPECT_THAT(Depot(ann), SizeIs(1));
  // Destroying gives nothing back: the item reaches no bag, and ann's contribution stays at 0,
  // neither charged nor credited.
  Request(ann, CSMoveToBagFromGuildStorage{.item_guid = depot[0].series, .operator_type = 2});
  EXPECT_THAT(Depot(bob), IsEmpty());
  EXPECT_EQ(BagCount(ann), 0U);
  EXPECT_EQ(Contribution(ann), 0);
}

// The store failing at each write of a put-in, a take-out and a destruction in turn: the move is refused with
// the tip to try again, and the bag, the depot (as the guild sees it and as the store keeps it) and the
// contribution stay as they were. With the store whole again each goes through.
TEST_F(GuildDepotHandlersTest, AMoveTheStoreFailsAtAnyWriteIsRefusedWholeAndChangesNothing) {
  // Two put-ins give ann 20 contribution, so the take-out can be paid later. The third sword stays
  // in the bag for the put-in under test.
  for (int put = 0; put < 2; ++put)
    Request(ann, CSMoveToGuildStorageFromBag{.item_guid = {Give(ann, SWORD)}});
  const uint64_t sword = Give(ann, SWORD);
  const auto series_of = [](const std::vector<ItemRecord>& items) {
    std::vector<uint64_t> series;
    for (const ItemRecord& item : items) series.push_back(item.series.bits);
    return series;
  };
  // The bag's items, the depot the guild shows, the depot the store keeps and ann's contribution.
  using State = std::tuple<std::vector<uint64_t>, std::vector<uint64_t>, std::vector<uint64_t>, double>;
  // Must run while the store is whole, since Depot sends a guild request of its own.
  const auto state = [&] {
    std::vector<uint64_t> bag;
    for (const StoredItem& item : Store(game).Items(ann.role->id, ItemStore::BAG)) bag.push_back(item.series);
    std::vector<uint64_t> kept;
    // Each guild overwrites kept, which is right here because the fixture founds just one.
    for (const auto& [id, guild] : GuildStore(game.world).Load().value_or(std::map<int32_t, Guild>{}))
      kept = series_of(guild.depot);
    return State{bag, series_of(Depot(ann)), kept, Contribution(ann)};
  };
  const auto put_in = [&] { Request(ann, CSMoveToGuildStorageFromBag{.item_guid = {sword}}); };
  // The depot's first item, looked up before the store fails: the look-up is a guild request too.
  Identity first_in_depot;
  // The operation is copied because the parameter is gone once move_out returns. first_in_depot is
  // held by reference, so each call uses the value looked up just before it.
  const auto move_out = [&](uint8_t operation) {
    return [&, operation] {
      Request(ann, CSMoveToBagFromGuildStorage{.item_guid = first_in_depot, .operator_type = operation});
    };
  };
  // The order of the moves matters, as each ends by going through: contribution runs 20, 30, 15,
  // 15 and the depot holds 2, 3, 2, 1 items, so there is a first item for every look-up.
  const struct {
    const char* what;
    std::function<void()> request;
    std::vector<const char*> writes;  // Each a trigger's event and table.
  } moves[] = {
      {"a put-in",
       put_in,
       {"INSERT ON guilds", "INSERT ON guild_members", "DELETE ON role_items", "INSERT ON role_attrs"}},
      {"a take-out",
       move_out(0),
       {"INSERT ON role_items", "INSERT ON guilds", "INSERT ON guild_members", "INSERT ON role_attrs"}},
      {"a destruction", move_out(2), {"INSERT ON guilds", "INSERT ON guild_members"}},
  };
  for (const auto& move : moves) {
    for (const char* write : move.writes) {
      SCOPED_TRACE(std::string(move.what) + ", failing at " + write);
      const State before = state();
      first_in_depot = Depot(ann).at(0).series;
      // Clears earlier tips, so the one found below belongs to this move.
      ann.Received<SCSystemTipsMsg>();
      // RAISE(ABORT) undoes just the failing statement; SQLite keeps the earlier writes of an open
      // transaction. The move itself has to roll those back, which is what the comparison of
      // states checks.
      game.world.Store().Sql().exec(std::string("CREATE TEMP TRIGGER full BEFORE ") + write +
                                    " BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");
      move.request();
      // Dropped before state() runs, as its look at the depot needs a working store, and so that
      // the next round can reuse the trigger's name.
      game.world.Store().Sql().exec("DROP TRIGGER full");
      EXPECT_THAT(ann.Received<SCSystemTipsMsg>(), Contains(Field(&SCSystemTipsMsg::content, TIP_TRY_AGAIN)));
      EXPECT_EQ(state(), before);
    }
    SCOPED_TRACE(move.what);
    const State before = state();
    first_in_depot = Depot(ann).at(0).series;
    // The same request with no trigger in place, which shows that the refusals came from the
    // failing writes and that they left nothing behind to block a retry.
    move.request();
    EXPECT_NE(state(), before) << "the move goes through once the store takes it";
  }
}

TEST_F(GuildDepotHandlersTest, APlayerWithoutAGuildHasAnEmptyDepot) {
  // Added here and not in the fixture, whose players are both in the guild.
  Player& cat = AddPlayer("cat");
  Enter(cat);
  Request(cat, CSMoveToGuildStorageFromBag{.item_guid = {Give(cat, SWORD)}});
  EXPECT_THAT(Depot(cat), IsEmpty());
}

}  // namespace
}  // namespace ostrel::testserver
