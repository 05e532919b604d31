// The item families of the server (the shops, the item operations, the treasure hunt, the wraithstones, the
// runes, the minds, the special rings and slots, the god equipment and packs, the equipment forge), served
// in the process with the packaged tables and the world's catalogue: for each family a table of its
// purchase, draw, compose and upgrade requests, each row what the role holds before and after (bag,
// warehouse, worn pieces, money and the family's levels) against the table's row. A refused row reaches the
// player and changes nothing; what the rows changed is what a server started again on the store finds.

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/PackageRoots.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/BossRuneMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "protocolcommon/protocol/EquipMessages.h"
#include "protocolcommon/protocol/ExploreMessages.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/StorageMessages.h"
#include "protocolcommon/protocol/StoreMessages.h"
#include "protocolcommon/protocol/WelfareMessages.h"
#include "protocolcommon/protocol/WraithstoneMessages.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/EquipmentStore.h"
#include "testserver/game/Game.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/TowerClimbs.h"
#include "testserver/game/handlers/EquipmentHandlers.h"
#include "testserver/game/handlers/ExploreHandlers.h"
#include "testserver/game/handlers/GodEquipHandlers.h"
#include "testserver/game/handlers/GodPacketHandlers.h"
#include "testserver/game/handlers/ItemHandlers.h"
#include "testserver/game/handlers/ItemOperationHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/MindHandlers.h"
#include "testserver/game/handlers/RuneHandlers.h"
#include "testserver/game/handlers/ShopHandlers.h"
#include "testserver/game/handlers/SpecialRingHandlers.h"
#include "testserver/game/handlers/SpecialSlotHandlers.h"
#include "testserver/game/handlers/WraithstoneHandlers.h"

namespace ostrel::testserver {
namespace {

// The clock is held at this one moment in both runs of the server, so a row about a sale day or a
// recycling day gives the same answer whenever the test is run.
constexpr int64_t NOON = 1767240000;  // 2026-01-01 12:00 at UTC+8.
constexpr int WAREHOUSE = -3;         // The treasure hunt's page of the store.
// The role's level in every test. It sits above the level-40 recycling band and the level-70 mind
// task, and the treasure hunt test checks that 100000 experience does not complete it.
constexpr int LEVEL = 80;

// What a role holds, by name: "bag <id>" pieces, "warehouse" pieces, "worn <position>" item id, money and
// the families' levels.
using Holdings = std::map<std::string, double>;

// The attributes the families pay with or raise, by the name the rows use.
const std::map<std::string, uint8_t> ATTRS{
    {"ingots", OBJ_ATTR::ACTOR_GOLD},
    {"bound ingots", OBJ_ATTR::ACTOR_BIND_GOLD},
    {"coins", OBJ_ATTR::ACTOR_COIN},
    {"bound coins", OBJ_ATTR::ACTOR_BIND_COIN},
    {"points", OBJ_ATTR::ACTOR_AUTH_SCORE},
    {"essence", OBJ_ATTR::ACTOR_RUNE_ESSENCE},
    {"god soul", OBJ_ATTR::PROP_ACTOR_GOD_SOUL},
    {"dragon", OBJ_ATTR::ACTOR_CHING_DRAGON},
    {"tiger", OBJ_ATTR::ACTOR_WHITE_TIGER},
    {"honour", OBJ_ATTR::ACTOR_HONER},
    {"office", OBJ_ATTR::ACTOR_OFFICE},
    {"level", OBJ_ATTR::CREATURE_LEVEL},
    {"circle soul", OBJ_ATTR::ACTOR_CIRCLE_SOUL},
};

// One run of the server on a store file, with every item family served.
struct Server {
  // Brings the server up in a fixed order: the catalogue, the store file, the held clock and the
  // calendar come first, and then the families are registered on that world. The same constructor
  // serves the second run in Play, so it must leave alone whatever an existing store file already
  // holds.
  explicit Server(const std::string& db_file) {
    EXPECT_TRUE(game.world.Load(PackagedPath("fixtures/world.json", "src/testserver/fixtures/world.json")));
    EXPECT_TRUE(game.world.Open(db_file));
    game.world.SetNow(NOON);
    game.world.HoldClock();
    // Under this calendar the goods on sale from day 3 and the circle's recycling are still
    // closed, and two rows of the treasure hunt rely on that refusal.
    EXPECT_TRUE(game.world.SetCalendar(1, 1));
    AddItemHandlers(game, control);
    AddShopHandlers(game, control);
    AddItemOperationHandlers(game);
    AddExploreHandlers(game, control);
    // The wraithstone family is handed the tower's climbs because they decide which inlay
    // locations are open. No test climbs the tower, so location 0 accepts a stone while location 2
    // is refused.
    AddWraithstoneHandlers(game, control, std::make_shared<TowerClimbs>(game.world));
    AddRuneHandlers(game, control);
    AddMindHandlers(game);
    AddSpecialRingHandlers(game);
    AddSpecialSlotHandlers(game);
    AddGodEquipHandlers(game);
    AddGodPacketHandlers(game);
    AddEquipmentHandlers(game, control);
  }

  // Flattens everything the rows can touch into one map of numbers, so that a single comparison
  // also catches a change no row announced. The role is looked up by name and not by pointer,
  // because Play asks the same question of a second server with its own roles. An unknown name
  // gives an empty map, which cannot pass for a kept role, since a kept one holds at least its
  // level.
  Holdings Of(const std::string& name) {
    Holdings held;
    const Role* role = game.world.FindRole(name);
    if (role == nullptr) return held;
    for (const auto& [key, slot] : ATTRS) held[key] = role->attr.Get(slot);
    held["experience"] = static_cast<double>(RoleProgress::ExperienceOf(*role));
    // The count of storage cells lies in the upper 16 bits of this attribute, so the lower half is
    // shifted away. With cell 27 bought the upper half is 27, stored as 27 * 65536 = 1769472, and
    // the shift gives 27 back.
    held["storage cells"] = static_cast<double>(role->attr.GetInt(OBJ_ATTR::ACTOR_STALL_GRID_COUNT) >> 16);
    ItemStore store(game.world.Store());
    for (const StoredItem& item : store.Items(role->id, ItemStore::BAG)) {
      // Adds up over cells, so three single pieces in three cells and one stack of three both read
      // as 3.
      held["bag " + std::to_string(item.item_id)] += static_cast<double>(item.num);
      // Counts the smith lines that are not zero, whatever their values, so a row can say that a
      // wash gave four lines without knowing what was rolled. An unwashed piece adds 0, and its
      // name is dropped at the end.
      held["washed " + std::to_string(item.item_id)] +=
          static_cast<double>(std::ranges::count_if(item.smith, [](int32_t line) { return line != 0; }));
    }
    // The warehouse is one total with no item ids, so a draw's row can state how many pieces
    // arrive without naming which.
    for (const StoredItem& item : store.Items(role->id, WAREHOUSE))
      held["warehouse"] += static_cast<double>(item.num);
    // A worn position holds one piece, so its value is the item id itself. An upgrade to the next
    // id then shows as a change of 1, as from 3001 to 3002 at position 11.
    for (const StoredItem& item : store.Items(role->id, ItemStore::WORN))
      held["worn " + std::to_string(item.cell)] = item.item_id;
    for (const auto& [slot, level] : EquipmentStore(game.world).Levels(role->id))
      held["strengthen " + std::to_string(slot)] = level;
    // The vessels are read through the control call and not from the store, so the rows see what
    // the rune family itself reports. This call takes the role's id, while the wraithstone call
    // below takes its name.
    for (const Json& vessel : test::RunControl(control, "game/rune/vessels",
                                               Json::Object({{"role", static_cast<int64_t>(role->id)}}))
                                  .Items()) {
      const std::string prefix = "vessel " + std::to_string(vessel["index"].AsInt());
      held[prefix + " level"] = vessel["level"].AsDouble();
      held[prefix + " essence"] = vessel["essence"].AsDouble();
      for (const Json& hole : vessel["holes"].Items())
        held[prefix + " hole " + std::to_string(hole["hole"].AsInt())] = hole["item_id"].AsDouble();
    }
    const Json inlays = test::RunControl(control, "game/wraithstone/inlays", Json::Object({{"role", name}}));
    // The reply is an array of locations, each an array of holes, and both positions are counted
    // from 0. Stone 4101 in the first hole of the first location becomes "inlay 0 0" = 4101, and a
    // hole with id 0 is left out.
    for (size_t location = 0; location < inlays.Size(); ++location) {
      for (size_t hole = 0; hole < inlays.At(location).Size(); ++hole) {
        if (const double id = inlays.At(location).At(hole).AsDouble(); id != 0)
          held["inlay " + std::to_string(location) + " " + std::to_string(hole)] = id;
      }
    }
    // Turns a kept array of flags into one name for each flag that is set. Array positions count
    // from 0 but the requests count from 1, so element 0 of the tasks becomes "mind task 1". A
    // role with no record yet adds nothing.
    const auto flags = [&](const std::string& table, const std::string& member, const std::string& prefix) {
      const std::optional<Json> record = KeptRecords(game.world, table).Read(role->id);
      if (!record) return;
      for (size_t k = 0; k < (*record)[member].Size(); ++k)
        if ((*record)[member].At(k).AsInt() != 0) held[prefix + std::to_string(k + 1)] = 1;
    };
    flags("role_minds", "tasks", "mind task ");
    flags("role_god_packets", "flags", "god pack ");
    // Zero and absent must mean the same, or a stack used up, which leaves no item to list, would
    // differ from one counted down to 0. Play drops the zeros of its expected map for the same
    // reason.
    std::erase_if(held, [](const auto& entry) { return entry.second == 0; });
    return held;
  }

  test::TempDir folder;
  Game game;
  ControlRegistry control;
};

// A row of a family's table: what the role is given first, the request, and what it changes, each name's
// after minus before (a worn position's item id likewise); every other holding stays. A refused row
// changes nothing and is told to the player by a tip, the not-enough message or `told`.
struct Row {
  // Shown in the trace of a failing row; nothing is looked up by it.
  std::string name;
  // Runs before the holdings are measured, so what it gives is never part of `change`. It may be
  // left empty when the row lives on what earlier rows left.
  std::function<void()> setup;
  // Called only when Play reaches the row, so a series looked up inside it is found after the
  // setup and after all earlier rows. The same lookup made while the table is being built would
  // find an empty bag.
  std::function<void()> send;
  // An empty map is also the mark of a refused row, so a request that succeeds without changing
  // any holding cannot be written as a row.
  Holdings change;
  std::optional<uint16_t> told = std::nullopt;
};

// Keeps one store file and one role for a test, with the server and the role's line in optionals
// so that Play can end the first run before it starts the second. Each test gets its own folder
// and so begins with a fresh store.
class ItemTablesTest : public testing::Test {
 protected:
  // The path is made from the folder and the server from the path, so the members have to stay
  // declared in the order folder, db_file, server.
  ItemTablesTest() : db_file(folder.path() + "world.db"), server(std::in_place, db_file) {
    role = server->game.world.AddRole(server->game.world.AccountId("ann").value(),
                                      {.name = "ann", .sex = 0, .prof = 1});
    // The 60 bag cells match the limit Give searches within; a smaller bag here would let Give
    // fill cells the role does not have.
    EXPECT_TRUE(server->game.world.SetAttrs(
        *role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 60}, {OBJ_ATTR::CREATURE_LEVEL, LEVEL}}));
    line.emplace(server->game, *role);
  }

  // Writes the value outright and does not add to it, so a row that sets 500 essence starts from
  // 500 whatever was left before.
  void Set(uint8_t slot, double value) { EXPECT_TRUE(server->game.world.SetAttrs(*role, {{slot, value}})); }
  // Puts `num` pieces of an item into a free cell of a page, one cell for each when `apart`.
  void Give(int item_id, int64_t num, int page = ItemStore::BAG, bool apart = false) {
    ItemStore store(server->game.world.Store());
    // With `apart` the loop runs `num` times and adds single pieces; otherwise it runs once and
    // adds the whole stack. Give(1003, 3, BAG, true) fills three cells with 1 each, while
    // Give(1003, 3) fills one cell with 3.
    for (int64_t k = 0; k < (apart ? num : 1); ++k) {
      // Asked again on each pass, because the piece just added has taken the cell found before.
      // The search ends at 520 cells for the warehouse and 60 for the bag.
      const std::optional<int> cell = store.FreeCell(role->id, page, 0, page == WAREHOUSE ? 520 : 60);
      // A fatal assertion leaves only Give, not the test, so with a full page the failure is
      // recorded here and the row is still sent.
      ASSERT_TRUE(cell);
      ASSERT_TRUE(store.Add(
          role->id,
          {.item_id = static_cast<uint16_t>(item_id), .num = apart ? 1 : num, .page = page, .cell = *cell}));
    }
  }
  // Item id 0 stands for every item of the page; any other id removes just the cells holding that
  // item.
  void Empty(int page, int item_id = 0) {
    ItemStore store(server->game.world.Store());
    for (const StoredItem& item : store.Items(role->id, page))
      if (item_id == 0 || item.item_id == item_id) EXPECT_TRUE(store.Remove(item.series));
  }
  // Gives the series of the first bag cell holding the item, and looks in no other page. When
  // there is none, the test is marked as failed and an empty identity is returned, so the request
  // still goes out.
  Identity SeriesOf(int item_id) {
    for (const StoredItem& item : ItemStore(server->game.world.Store()).Items(role->id, ItemStore::BAG))
      if (item.item_id == item_id) return Identity{item.series};
    ADD_FAILURE() << "no " << item_id << " in the bag";
    return {};
  }

  // Plays the rows in order, on one role, and then starts the server again on its store.
  void Play(const std::vector<Row>& rows) {
    // The rows share one role, and what a row leaves is the next one's starting point, so adding,
    // removing or reordering a row can change the outcome of those after it.
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      if (row.setup) row.setup();
      // Drops what the setup and the earlier rows sent, so an old tip cannot pass for this row's
      // refusal or spoil this row's success.
      line->Take();
      // Measured after the setup and just before the request, so the difference belongs to the
      // request alone.
      const Holdings before = server->Of("ann");
      row.send();
      const std::vector<uint16_t> told = line->Take();
      Holdings expected = before;
      // A name not held before starts from 0 here, so a first purchase needs no special case: no
      // potions and a change of 20 expect 20. One piece and a change of -1 gives 0, which the next
      // line removes.
      for (const auto& [name, change] : row.change) expected[name] += change;
      std::erase_if(expected, [](const auto& entry) { return entry.second == 0; });
      EXPECT_EQ(server->Of("ann"), expected);
      // The whole map was already compared above, so a refused row has been shown to change
      // nothing; what remains is that the player hears of it in one of the three accepted ways.
      if (row.change.empty()) {
        const bool reached = line->Received<SCSystemTipsMsg>() || line->Received<SCSendNotEnough>() ||
                             (row.told && std::ranges::find(told, *row.told) != told.end());
        EXPECT_TRUE(reached) << "the refusal does not reach the player";
      } else {
        // A success must bring neither message. The tip's text is read only when this check fails,
        // which is when there is a tip to read.
        EXPECT_FALSE(line->Received<SCSystemTipsMsg>()) << line->Last<SCSystemTipsMsg>().content;
        EXPECT_FALSE(line->Received<SCSendNotEnough>());
      }
    }
    // Taken while the first server still runs, as the measure for what its store has to give back.
    const Holdings kept = server->Of("ann");
    // The line is built on the server's game, so it goes first, and the server goes before the
    // same file is opened again. Afterwards `server` and `line` are empty and `role` must not be
    // used, so Play has to be the last step of a test.
    line.reset();
    server.reset();
    Server again(db_file);
    // Compares the full holdings, so a level or flag kept only in memory by some family fails here
    // even when each of its rows passed.
    EXPECT_EQ(again.Of("ann"), kept);
  }

  test::LogCapture log;
  test::TempDir folder;
  std::string db_file;
  std::optional<Server> server;
  Role* role = nullptr;
  // Optional because it can only be made once the role exists, and declared after the server so
  // that it is destroyed before it.
  std::optional<test::RoleLine> line;
};

// The ingots run through three rows: 100 - 60 leaves 40, too few for the 90 of row 102, and the
// refusal leaves exactly the 40 that two packs at 20 cost. The packs are used at once, so the
// dragon currency rises by 200 and no pack appears in the bag. In the bag shop 5000 - 4000 leaves
// 1000 bound coins, and the next price of 2000 takes those and then 1000 coins.
TEST_F(ItemTablesTest, TheShopsSellByTheirRows) {
  Play({
      {"three of the mall's row 101 at 20 ingots",
       [&] { Set(OBJ_ATTR::ACTOR_GOLD, 100); },
       [&] { line->Send(CSBuyItemFromStore{.buy_id = 101, .buy_count = 3}); },
       {{"ingots", -60}, {"bag 6001", 3}}},
      {"row 102 at 90 ingots with 40",
       {},
       [&] { line->Send(CSBuyItemFromStore{.buy_id = 102, .buy_count = 1}); },
       {}},
      {"two dragon packs of the slot's strip bought for use at once, each its promised 100",
       {},
       [&] { line->Send(CSBuyItemFromStore{.buy_id = 201, .buy_count = 2, .auto_use = 1}); },
       {{"ingots", -40}, {"dragon", 200}}},
      {"two of the bag shop's ten potions at 2000 bound coins",
       [&] { Set(OBJ_ATTR::ACTOR_BIND_COIN, 5000); },
       [&] { line->Send(CSNpcShopBuy{.item_id = 561, .item_count = 2, .npc_stord_id = 1}); },
       {{"bound coins", -4000}, {"bag 561", 20}}},
      {"bound coins short, the coins pay the rest",
       [&] { Set(OBJ_ATTR::ACTOR_COIN, 5000); },
       [&] { line->Send(CSNpcShopBuy{.item_id = 561, .item_count = 1, .npc_stord_id = 1}); },
       {{"bound coins", -1000}, {"coins", -1000}, {"bag 561", 10}}},
      {"a store the bag shop does not have",
       {},
       [&] { line->Send(CSNpcShopBuy{.item_id = 561, .item_count = 1, .npc_stord_id = 9}); },
       {}},
  });
}

// The sword recycled is the one the second gift gave, so those rows belong together. Asking for
// cell 27 also buys cell 26: two cells at 25 take 50 of the 60 ingots, and the 10 left are what
// makes cell 28 fail.
TEST_F(ItemTablesTest, TheItemOperationsGiveAndTakeByTheirRows) {
  Play({
      {"the gift's potions",
       [&] { Give(1318, 2); },
       [&] { line->Send(CSUseItemGift{.item_id = 1318, .index = 3}); },
       {{"bag 1318", -1}, {"bag 561", 20}}},
      {"the gift's sword of profession 1",
       {},
       [&] { line->Send(CSUseItemGift{.item_id = 1318, .index = 1}); },
       {{"bag 1318", -1}, {"bag 1001", 1}}},
      {"a reward the gift has not",
       [&] { Give(1318, 1); },
       [&] { line->Send(CSUseItemGift{.item_id = 1318, .index = 9}); },
       {},
       SCUseItemResult::MSG_TYPE},
      {"a level-1 sword recycled for its band's 10000",
       {},
       [&] { line->Send(CSEquipRecycle{.equip_t = {SeriesOf(1001)}}); },
       {{"bag 1001", -1}, {"experience", 10000}}},
      {"a cultivation pill used from the bag for its soul",
       [&] { Give(6001, 2); },
       [&] { line->Send(CSUseItemReq{.series = SeriesOf(6001)}); },
       {{"bag 6001", -1}, {"circle soul", 100}}},
      {"a tiger pack used from the bag for its slot's currency",
       [&] { Give(967, 1); },
       [&] { line->Send(CSUseItemReq{.series = SeriesOf(967)}); },
       {{"bag 967", -1}, {"tiger", 10}}},
      {"storage cells 26 and 27 at 25 ingots each",
       [&] { Set(OBJ_ATTR::ACTOR_GOLD, 60); },
       [&] { line->Send(CSStorageBuyCell{.cell_id = 27}); },
       {{"ingots", -50}, {"storage cells", 27}}},
      {"cell 28 with 10 ingots", {}, [&] { line->Send(CSStorageBuyCell{.cell_id = 28}); }, {}},
  });
}

TEST_F(ItemTablesTest, TheTreasureHuntDrawsSellsAndRecyclesByItsRows) {
  ASSERT_GT(RoleProgress(server->game.world).Need(LEVEL), 100000);  // The jade's experience makes no level.
  // The points add up across the rows: 10 + 10 + 100 make 120, the potions leave 100 and the wash
  // stone leaves 20. They are then set to 1000, so the goods of profession 2 and of day 3 are not
  // refused for want of points. The ingots go 1000 - 100 - 900 = 0, which refuses the second ten
  // draws.
  Play({
      {"a draw for the draw item",
       [&] { Give(1073, 1); },
       [&] { line->Send(CSXunbaoReq{.type_index = 1}); },
       {{"bag 1073", -1}, {"warehouse", 1}, {"points", 10}}},
      {"a draw for 100 ingots",
       [&] { Set(OBJ_ATTR::ACTOR_GOLD, 1000); },
       [&] { line->Send(CSXunbaoReq{.type_index = 1}); },
       {{"ingots", -100}, {"warehouse", 1}, {"points", 10}}},
      {"ten draws for 900 ingots",
       {},
       [&] { line->Send(CSXunbaoReq{.type_index = 2}); },
       {{"ingots", -900}, {"warehouse", 10}, {"points", 100}}},
      {"ten draws with none left", {}, [&] { line->Send(CSXunbaoReq{.type_index = 2}); }, {}},
      {"two potions of the points shop",
       {},
       [&] { line->Send(CSIntegralExchangeBagReq{.index = 1, .count = 2}); },
       {{"points", -20}, {"bag 561", 2}}},
      {"a wash stone for points and a gem",
       [&] { Give(601, 1); },
       [&] { line->Send(CSIntegralExchangeBagReq{.index = 3, .count = 1}); },
       {{"points", -80}, {"bag 601", -1}, {"bag 1080", 1}}},
      {"goods of profession 2",
       [&] { Set(OBJ_ATTR::ACTOR_AUTH_SCORE, 1000); },
       [&] { line->Send(CSIntegralExchangeBagReq{.index = 5, .count = 1}); },
       {}},
      {"goods on sale from day 3",
       {},
       [&] { line->Send(CSIntegralExchangeBagReq{.index = 6, .count = 1}); },
       {}},
      {"the pieces up to level 40 recycled",
       [&] {
         // Clears out whatever the draws brought, so that the two pieces counted as recycled are
         // the two given here.
         Empty(WAREHOUSE);
         Give(1001, 1, WAREHOUSE);
         Give(1002, 1, WAREHOUSE);
         Give(1101, 1, WAREHOUSE);  // Of level 80 and circle 1: kept.
       },
       [&] { line->Send(CSDmkjRecycle{.level = 40, .circle = 0}); },
       {{"warehouse", -2}, {"points", 10}}},
      {"a recycling no row offers", {}, [&] { line->Send(CSDmkjRecycle{.level = 999, .circle = 9}); }, {}},
      {"the circle's recycling before day 3",
       {},
       [&] { line->Send(CSDmkjRecycle{.level = 80, .circle = 1}); },
       {}},
      {"a jade used at once for a full jade's 100000",
       [&] { Give(1320, 1, WAREHOUSE); },
       [&] { line->Send(CSDmkjQuickUseExpItem{}); },
       {{"warehouse", -1}, {"experience", 100000}}},
      {"a quick use with no jade", {}, [&] { line->Send(CSDmkjQuickUseExpItem{}); }, {}},
      {"the warehouse moved to the bag",
       {},
       [&] { line->Send(CSMovetoBagReq{}); },
       {{"warehouse", -1}, {"bag 1101", 1}}},
      {"an empty warehouse moved", {}, [&] { line->Send(CSMovetoBagReq{}); }, {}, SCMoveToBag::MSG_TYPE},
  });
}

// Of three stones one is inlaid and two pay for the upgrade, which turns 4101 into 4102 and so
// reads as 1. Composing takes three stones for each piece: six make two, and two are too few.
// Those two stay in the bag and serve the row on the closed location, which needs a stone to
// offer. Taking the stone out brings the hole from 4102 to 0.
TEST_F(ItemTablesTest, TheWraithstonesAreInlaidUpgradedAndComposedByTheirRows) {
  Play({
      {"a defence stone inlaid",
       [&] { Give(4101, 3); },
       [&] { line->Send(CSSetWraithstonPickReq{.location = 0, .trench = 0, .llid = SeriesOf(4101)}); },
       {{"bag 4101", -1}, {"inlay 0 0", 4101}}},
      {"upgraded for two more",
       {},
       [&] { line->Send(CSSetWraithstonUpgrade{.location = 0, .trench = 0}); },
       {{"bag 4101", -2}, {"inlay 0 0", 1}}},
      {"upgraded with none",
       {},
       [&] { line->Send(CSSetWraithstonUpgrade{.location = 0, .trench = 0}); },
       {},
       SCGetWraithstonUpgradeHint::MSG_TYPE},
      {"two composed of six",
       [&] { Give(4101, 6); },
       [&] { line->Send(CSSetWraithstonCompound{.suit = 1, .index = 1, .count = 2}); },
       {{"bag 4101", -6}, {"bag 4102", 2}}},
      {"composed of too few",
       [&] { Give(4101, 2); },
       [&] { line->Send(CSSetWraithstonCompound{.suit = 1, .index = 1, .count = 1}); },
       {}},
      {"a location the tower has not opened",
       {},
       [&] { line->Send(CSSetWraithstonPickReq{.location = 2, .trench = 0, .llid = SeriesOf(4101)}); },
       {}},
      {"a hole beyond the six",
       {},
       [&] { line->Send(CSSetWraithstonUpgrade{.location = 0, .trench = 6}); },
       {}},
      {"the stone taken out",
       {},
       [&] { line->Send(CSSetWraithstonTakeReq{.location = 0, .trench = 0}); },
       {{"bag 4102", 1}, {"inlay 0 0", -4102}}},
  });
}

// The vessel keeps a part payment: 300 essence goes in without a level. With 500 at hand only 100
// more is taken, since 300 + 100 = 400 fills the level; the vessel's own essence then returns to
// 0, which is the change of -300, and the role keeps 400.
TEST_F(ItemTablesTest, TheRunesAreWornCutAndFilledByTheirRows) {
  Play({
      {"a rune worn in its vessel",
       [&] { Give(2201, 1); },
       [&] { line->Send(CSRuneWear{.seriesNum = SeriesOf(2201)}); },
       {{"bag 2201", -1}, {"vessel 0 hole 0", 2201}}},
      {"a stack of three cut for 100 each",
       [&] { Give(2202, 3); },
       [&] { line->Send(CSRuneChangePithy{.seriesNum = SeriesOf(2202)}); },
       {{"bag 2202", -3}, {"essence", 300}}},
      {"the essence moved into the vessel",
       {},
       [&] { line->Send(CSRuneUpgrade{.opType = 2, .index = 0}); },
       {{"essence", -300}, {"vessel 0 essence", 300}}},
      {"the vessel filled to its next level",
       [&] { Set(OBJ_ATTR::ACTOR_RUNE_ESSENCE, 500); },
       [&] { line->Send(CSRuneUpgrade{.opType = 2, .index = 0}); },
       {{"essence", -100}, {"vessel 0 essence", -300}, {"vessel 0 level", 1}}},
      {"a vessel the table has not", {}, [&] { line->Send(CSRuneUpgrade{.opType = 2, .index = 99}); }, {}},
      {"a potion cut",
       [&] { Give(561, 1); },
       [&] { line->Send(CSRuneChangePithy{.seriesNum = SeriesOf(561)}); },
       {}},
  });
}

// The god soul links the rows: 60 - 50 leaves 10, too little for the next 100, and the task later
// adds 5 to it. The refused repeat of the task is given three fresh pieces, so that it fails
// because the task is done and not because pieces are missing.
TEST_F(ItemTablesTest, TheMindsRiseAndTheirTasksPayByTheirRows) {
  Play({
      {"the defence mind for five soul stones",
       [&] { Give(1326, 6); },
       [&] { line->Send(CSMindUpgradeReq{.mindType = 2}); },
       {{"bag 1326", -5}, {"worn 30", 3211}}},
      {"its next level for 50 god soul",
       [&] { Set(OBJ_ATTR::PROP_ACTOR_GOD_SOUL, 60); },
       [&] { line->Send(CSMindUpgradeReq{.mindType = 2}); },
       {{"god soul", -50}, {"worn 30", 1}}},
      {"the next for 100 with 10", {}, [&] { line->Send(CSMindUpgradeReq{.mindType = 2}); }, {}},
      {"an attack stone used from the bag activates the attack mind",
       [&] {
         // Both stones are given now, before the mind is active. The first activates it, and the
         // second is still in the bag for the next row to be refused.
         Give(1325, 1);
         Give(1463, 1);
       },
       [&] { line->Send(CSUseItemReq{.series = SeriesOf(1325)}); },
       {{"bag 1325", -1}, {"worn 29", 3201}}},
      {"another used with the attack mind active",
       {},
       [&] { line->Send(CSUseItemReq{.series = SeriesOf(1463)}); },
       {}},
      {"three level-70 pieces handed in for 5",
       [&] { Give(1003, 3, ItemStore::BAG, true); },
       [&] { line->Send(CSOPMindTask{.index = 1}); },
       {{"bag 1003", -3}, {"god soul", 5}, {"mind task 1", 1}}},
      {"the task handed in again",
       [&] { Give(1003, 3, ItemStore::BAG, true); },
       [&] { line->Send(CSOPMindTask{.index = 1}); },
       {}},
  });
}

TEST_F(ItemTablesTest, TheSpecialRingsRiseByTheirRows) {
  Play({
      {"the revive ring for 10000 bound coins and two pieces",
       [&] {
         // Ten pieces cover exactly the two upgrades, 2 + 8, so the third finds none. The first
         // price of 10000 uses up the 5000 bound coins and takes 5000 coins; the second, 20000,
         // then falls on the coins alone.
         Give(1227, 10);
         Set(OBJ_ATTR::ACTOR_BIND_COIN, 5000);
         Set(OBJ_ATTR::ACTOR_COIN, 100000);
       },
       [&] { line->Send(CSSpecialRingUpLevel{.viewType = 1}); },
       {{"bag 1227", -2}, {"bound coins", -5000}, {"coins", -5000}, {"worn 15", 1177}}},
      {"its next for 20000 and eight",
       {},
       [&] { line->Send(CSSpecialRingUpLevel{.viewType = 1}); },
       {{"bag 1227", -8}, {"coins", -20000}, {"worn 15", 1}}},
      {"the next with no pieces", {}, [&] { line->Send(CSSpecialRingUpLevel{.viewType = 1}); }, {}},
      {"a third hand", {}, [&] { line->Send(CSSpecialRingUpLevel{.viewType = 3}); }, {}},
  });
}

// The request's number is not the worn position: type 1 fills position 11 and type 9 position 23.
// The office is asked for with the same information_id each time, and the level already reached
// decides the price: the first is free, the second takes 100 of 150 honour, and the 50 left do not
// pay the 200 of the third.
TEST_F(ItemTablesTest, TheSpecialSlotsTheHatAndTheOfficeRiseByTheirRows) {
  Play({
      {"the jade activated",
       {},
       [&] { line->Send(CSForgingEquipReq{.equip_type = 1}); },
       {{"worn 11", 3001}}},
      {"its next for 50 dragon souls",
       [&] { Set(OBJ_ATTR::ACTOR_CHING_DRAGON, 60); },
       [&] { line->Send(CSForgingEquipReq{.equip_type = 1}); },
       {{"dragon", -50}, {"worn 11", 1}}},
      {"the next for 120 with 10", {}, [&] { line->Send(CSForgingEquipReq{.equip_type = 1}); }, {}},
      {"the hat worn", {}, [&] { line->Send(CSForgingEquipReq{.equip_type = 9}); }, {{"worn 23", 5301}}},
      {"its next for a hat piece",
       [&] { Give(5390, 1); },
       [&] { line->Send(CSForgingEquipReq{.equip_type = 9}); },
       {{"bag 5390", -1}, {"worn 23", 1}}},
      {"the office's first level",
       {},
       [&] { line->Send(CSGovernmentPostReq{.information_id = 1}); },
       {{"office", 1}}},
      {"its second for 100 honour",
       [&] { Set(OBJ_ATTR::ACTOR_HONER, 150); },
       [&] { line->Send(CSGovernmentPostReq{.information_id = 1}); },
       {{"honour", -100}, {"office", 1}}},
      {"its third for 200 with 50", {}, [&] { line->Send(CSGovernmentPostReq{.information_id = 1}); }, {}},
      {"no such slot", {}, [&] { line->Send(CSForgingEquipReq{.equip_type = 8}); }, {}},
  });
}

TEST_F(ItemTablesTest, TheGodSlotsAndTheGodPacksGoByTheirRows) {
  using Op = GOD_EQUIP_POS_STRENG_OPTYPE;
  // The free pack has to come after the row with too few coins, because its 20000 bound coins
  // would change what the role can pay. Pack 3 is asked for before pack 2 is taken, so its refusal
  // shows that the packs go in order.
  Play({
      {"god slot 1 for two fragments and 10000 coins",
       [&] {
         // Three fragments leave one after the upgrade, which refuses the next level for
         // fragments. The price of 10000 takes all 4000 bound coins and 6000 of the 8000 coins,
         // and the 2000 left refuse the level once fragments are given again.
         Give(1317, 3);
         Set(OBJ_ATTR::ACTOR_BIND_COIN, 4000);
         Set(OBJ_ATTR::ACTOR_COIN, 8000);
       },
       [&] { line->Send(CSGodEquipAdvanced{.type = Op::STRENG, .index = 1}); },
       {{"bag 1317", -2}, {"bound coins", -4000}, {"coins", -6000}, {"worn 19", 1309}}},
      {"its next with one fragment",
       {},
       [&] { line->Send(CSGodEquipAdvanced{.type = Op::STRENG, .index = 1}); },
       {}},
      {"its next with the fragments and too few coins",
       [&] { Give(1317, 3); },
       [&] { line->Send(CSGodEquipAdvanced{.type = Op::STRENG, .index = 1}); },
       {}},
      {"slot 9", {}, [&] { line->Send(CSGodEquipAdvanced{.type = Op::STRENG, .index = 9}); }, {}},
      {"the free pack",
       {},
       [&] { line->Send(CSGetGodPacketReward{.index = 1}); },
       {{"bag 561", 5}, {"bag 979", 1}, {"bound coins", 20000}, {"god pack 1", 1}}},
      {"the free pack again", {}, [&] { line->Send(CSGetGodPacketReward{.index = 1}); }, {}},
      {"pack 3 before pack 2", {}, [&] { line->Send(CSGetGodPacketReward{.index = 3}); }, {}},
      {"pack 2 for 10 ingots",
       [&] { Set(OBJ_ATTR::ACTOR_GOLD, 15); },
       [&] { line->Send(CSGetGodPacketReward{.index = 2}); },
       {{"ingots", -10}, {"bag 1320", 1}, {"bag 967", 1}, {"bag 561", 10}, {"god pack 2", 1}}},
  });
}

// The stones tie the middle rows together: of 25 given, two refined stones take 20, and the 5 left
// are short of the 10 for one more. A wash only spends its stone, and the piece's lines change
// when the new ones are kept by a second request, so "washed 1001" moves a row later than the wash
// stone.
TEST_F(ItemTablesTest, TheForgeStrengthensAndComposesByItsRows) {
  using Op = EQUIP_POS_STRENG_OPTYPE;
  Play({
      {"slot 0 to level 1 for a stone and 2000 coins",
       [&] {
         Give(1073, 1);
         Set(OBJ_ATTR::ACTOR_BIND_COIN, 10000);
       },
       [&] { line->Send(CSEquipStrengthen{.type = Op::STRENG, .slot = 0}); },
       {{"bag 1073", -1}, {"bound coins", -2000}, {"strengthen 0", 1}}},
      {"to level 2, the missing stone for 10 ingots",
       [&] {
         // Level 2 takes two stones; the role holds one, and is_use_gold lets the 10 ingots stand
         // in for the other. The bound coins go from 8000 to 4000.
         Give(1073, 1);
         Set(OBJ_ATTR::ACTOR_GOLD, 10);
       },
       [&] { line->Send(CSEquipStrengthen{.type = Op::STRENG, .slot = 0, .is_use_gold = 1}); },
       {{"bag 1073", -1}, {"ingots", -10}, {"bound coins", -4000}, {"strengthen 0", 1}}},
      {"to level 3 with no stone",
       {},
       [&] { line->Send(CSEquipStrengthen{.type = Op::STRENG, .slot = 0}); },
       {},
       SCEquipstrengthenResult::MSG_TYPE},
      {"two refined stones of twenty",
       [&] { Give(1073, 25); },
       [&] { line->Send(CSMaterialyCompose{.suitIndex = 1, .index = 1, .count = 2}); },
       {{"bag 1073", -20}, {"bag 1074", 2}}},
      {"one more of five",
       {},
       [&] { line->Send(CSMaterialyCompose{.suitIndex = 1, .index = 1, .count = 1}); },
       {}},
      {"a wash with no wash stone",
       [&] { Give(1001, 1); },
       [&] { line->Send(CSEquipAppraisal{.item_index = 1, .equip_series = SeriesOf(1001)}); },
       {}},
      {"a wash for a wash stone",
       [&] { Give(1080, 1); },
       [&] { line->Send(CSEquipAppraisal{.item_index = 1, .equip_series = SeriesOf(1001)}); },
       {{"bag 1080", -1}}},
      {"its four new lines kept",
       {},
       [&] { line->Send(CSEquipAppraisalAttrReplace{.equip_series = SeriesOf(1001), .opType = 2}); },
       {{"washed 1001", 4}}},
      {"the lines moved to another piece for a transfer stone",
       [&] {
         Give(1002, 1);
         Give(1082, 1);
       },
       [&] {
         // Both pieces are in the bag under different item ids, so SeriesOf can tell them apart.
         // The lines move and are not copied: 1001 falls from 4 to 0 as 1002 rises to 4.
         line->Send(
             CSEquipAppraisalAttrShift{.target_series = SeriesOf(1002), .original_series = SeriesOf(1001)});
       },
       {{"bag 1082", -1}, {"washed 1001", -4}, {"washed 1002", 4}}},
      {"a transfer onto the same piece",
       {},
       [&] {
         line->Send(
             CSEquipAppraisalAttrShift{.target_series = SeriesOf(1002), .original_series = SeriesOf(1002)});
       },
       {}},
  });
}

}  // namespace
}  // namespace ostrel::testserver
