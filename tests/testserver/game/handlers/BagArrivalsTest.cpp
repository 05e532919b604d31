// A piece that comes into the bag from somewhere else the role keeps it (the treasure warehouse, the storage,
// the market) goes onto the bag's stack of it, as every award does: the player sees one cell with the summed
// count, told as that stack's new count, and a piece that does not stack keeps its own cell.

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/ConsignMessages.h"
#include "protocolcommon/protocol/ExploreMessages.h"
#include "protocolcommon/protocol/StorageMessages.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/ConsignHandlers.h"
#include "testserver/game/handlers/ExploreHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/StorageHandlers.h"

namespace ostrel::testserver {
namespace {

constexpr uint16_t GEM = 601;      // Stacks up to 99.
constexpr uint16_t CUFF = 701;     // A piece of equipment: one a cell.
constexpr int WAREHOUSE = -3;      // The treasure warehouse's page, where drawn prizes wait.
constexpr uint8_t PRIZE_BIND = 1;  // Drawn prizes are bound.
constexpr uint8_t STORAGE = 1;     // The storage's first page.

class BagArrivalsTest : public testing::Test {
 protected:
  BagArrivalsTest() {
    EXPECT_TRUE(game.world.Load(folder.Write(
        "world.json", R"({"items": [{"item_id": 601, "dup": 99}, {"item_id": 701, "type": 3}]})")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    game.world.HoldClock();
    AddExploreHandlers(game, control);
    AddConsignHandlers(game, control, nullptr);
    AddStorageHandlers(game);
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
    EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 5}}));
    line.emplace(game, *role);
    line->Enter();
  }

  uint64_t Keep(uint16_t item_id, int64_t num, uint8_t bind, int page) {
    const std::optional<int> cell = Store(game).FreeCell(role->id, page, 0, 5);
    const std::optional<StoredItem> item = Store(game).Add(
        role->id, {.item_id = item_id, .num = num, .is_bind = bind, .page = page, .cell = cell.value_or(0)});
    EXPECT_TRUE(item.has_value());
    return item ? item->series : 0;
  }
  // The counts of the bag's cells of the item, in cell order.
  std::vector<int64_t> Cells(uint16_t item_id) {
    std::vector<int64_t> cells;
    for (const StoredItem& item : Store(game).Items(role->id, ItemStore::BAG))
      if (item.item_id == item_id) cells.push_back(item.num);
    return cells;
  }
  uint32_t Handle() {
    const Json listings = test::RunControl(control, "game/consign/listings", Json::Object());
    return listings.Size() == 0 ? 0 : static_cast<uint32_t>(listings.At(0)["handle"].AsInt64());
  }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(BagArrivalsTest, APieceBroughtIntoTheBagFillsItsStackFirst) {
  // Each road brings 2 gems into a bag that holds a stack of 3 of them (of the same binding).
  const struct {
    const char* road;
    std::function<void()> bring;
  } roads[] = {
      {"a prize moved from the treasure warehouse",
       [&] {
         Keep(GEM, 3, PRIZE_BIND, ItemStore::BAG);
         const uint64_t prize = Keep(GEM, 2, PRIZE_BIND, WAREHOUSE);
         line->Take();
         line->Send(CSMovetoBagReq{.series = Identity{prize}});
       }},
      {"an item taken out of the storage",
       [&] {
         Keep(GEM, 3, 0, ItemStore::BAG);
         const uint64_t stored = Keep(GEM, 2, 0, STORAGE);
         line->Take();
         line->Send(CSMoveItemToBagFromStorage{.storage_id = STORAGE, .item_series = Identity{stored}});
       }},
      {"a listing taken back from the market",
       [&] {
         // Listed from a cell of its own, before the stack it comes back to is there.
         const uint64_t listed = Keep(GEM, 2, 0, ItemStore::BAG);
         line->Send(CSConsignItemReq{.item_guid = Identity{listed}, .item_price = 100});
         line->Take();
         ASSERT_EQ(line->Last<SCConsignItem>().result, 1);
         Keep(GEM, 3, 0, ItemStore::BAG);
         line->Send(
             CSCancelConsignItemReq{.item_guid = Identity{listed}, .item_handle = Handle(), .operation = 0});
       }},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    for (const StoredItem& item : Store(game).Items(role->id, ItemStore::BAG))
      ASSERT_TRUE(Store(game).Remove(item.series));
    road.bring();
    line->Take();
    EXPECT_THAT(Cells(GEM), testing::ElementsAre(5));
    EXPECT_EQ(line->Last<SCItemChangeNum>().num, 5);
    EXPECT_FALSE(line->Received<SCAddOneItemToBag>());
  }
}

TEST_F(BagArrivalsTest, APieceThatDoesNotStackKeepsItsOwnCellAndSeries) {
  Keep(CUFF, 1, PRIZE_BIND, ItemStore::BAG);
  const uint64_t prize = Keep(CUFF, 1, PRIZE_BIND, WAREHOUSE);
  line->Take();
  line->Send(CSMovetoBagReq{.series = Identity{prize}});
  line->Take();
  EXPECT_THAT(Cells(CUFF), testing::ElementsAre(1, 1));
  EXPECT_EQ(line->Last<SCAddOneItemToBag>().equip.series.bits, prize);
  EXPECT_THAT(line->Last<SCMoveToBag>().series_list, testing::ElementsAre(Identity{prize}));
}

}  // namespace
}  // namespace ostrel::testserver
