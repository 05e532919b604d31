/*
 * Tests the stored state of the treasure hunt without a window: the sorted warehouse and its stale
 * mark, and the rows that the shop and recycling tables release. The configuration is read from
 * JSON text that holds broken rows on purpose, so the reader's tolerance is tested along with the
 * lookups.
 */
#include "client/game/explore/ExploreData.h"

#include <gmock/gmock.h>

#include "client/game/bag/BagFixture.h"
#include "support/FakeItems.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

DmkjCfg Cfg() {
  return DmkjCfg::Read(*Json::Parse(R"({
    "shop": [{"id": 1, "point": 5}, {"id": 2, "point": 5, "tabIndex": 2}, {"id": 3, "point": 5, "job": 2},
             {"id": 4, "point": 5, "sex": 1}, {"id": 5, "point": 5, "openServerDay": 4}, {"bad": true},
             {"id": 7, "point": 5, "tabIndex": 1}],
    "recycle": [{"id": 1, "name": "a", "value": [40, 0]}, {"id": 2, "name": "b", "value": [60, 1], "recycleOpenSerLimit": 3},
                {"id": 3, "name": "c", "value": [80, 2], "recycleOpenSerLimit": 4}, {"id": 4, "name": "broken"}],
    "clientShow": [[[1, 2], [10, 20], [3, 4], [30, 40]]]
  })"));
}

class ExploreDataTest : public testing::Test {
 protected:
  FakeItems items;
  ExploreData data{Cfg()};
};

TEST_F(ExploreDataTest, TheWarehouseIsOrderedByItemCountAndBindingAndLosesOnlyWhatMoved) {
  // The arguments are serial, item id, count and binding. Item 3 sorts before item 9; among the
  // nines the count 2 precedes 5, and at equal counts unbound precedes bound. That gives the
  // serials 4, 3, 2, 1.
  data.SetWarehouse({Item(1, 9, 5, 0), Item(2, 9, 2, 1), Item(3, 9, 2, 0), Item(4, 3, 7, 0)});
  EXPECT_FALSE(data.GetChangeData());
  EXPECT_THAT(data.GetWearHouseAllData(),
              ElementsAre(Field(&ItemRecord::series, Identity{4}), Field(&ItemRecord::series, Identity{3}),
                          Field(&ItemRecord::series, Identity{2}), Field(&ItemRecord::series, Identity{1})));
  // Serial 99 is not in the warehouse and is passed over without disturbing the rest.
  data.RemoveFromWarehouse({Identity{3}, Identity{99}});
  EXPECT_THAT(data.GetWearHouseAllData(),
              ElementsAre(Field(&ItemRecord::series, Identity{4}), Field(&ItemRecord::series, Identity{2}),
                          Field(&ItemRecord::series, Identity{1})));
  data.SetWarehouse({});
  EXPECT_THAT(data.GetWearHouseAllData(), IsEmpty());
}

TEST_F(ExploreDataTest, ArrivingConfigurationsMakeTheWarehouseStale) {
  EXPECT_TRUE(data.GetChangeData());
  EXPECT_EQ(data.GetXunBaoData().current_treasure_jifen, 0);
  data.SetWarehouse({});
  // The order depends on item data, so a configuration that arrives late marks even a freshly set
  // warehouse as stale.
  items.Deliver(12);
  EXPECT_TRUE(data.GetChangeData());
}

TEST_F(ExploreDataTest, RecyclingRowsWaitForTheirOpenServerDay) {
  std::vector<int> ids;
  // On day 3 the row without a limit and the one with limit 3 are open, while limit 4 still waits.
  for (const auto& row : data.GetCanRecycleList(3)) ids.push_back(row.id);
  EXPECT_THAT(ids, ElementsAre(1, 2));  // The row without numbers is skipped.
}

TEST_F(ExploreDataTest, ShopPagesListTheirRowsWithTheirTablePositions) {
  std::vector<std::pair<int, int>> goods;  // (item, position)
  for (const auto& g : data.GetShopGoods(2, 2, 0, 4)) goods.emplace_back(g.row.id, g.index);
  // A row without a field fits every value of it. Row 4 drops out by its sex and row 7 by its
  // page. Positions count from 1 over the whole table, and the unreadable sixth row keeps its
  // place, so row 7 is at position 7 in the second query.
  EXPECT_THAT(goods, ElementsAre(std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 3}, std::pair{5, 5}));
  goods.clear();
  for (const auto& g : data.GetShopGoods(1, 1, 1, 1)) goods.emplace_back(g.row.id, g.index);
  EXPECT_THAT(goods, ElementsAre(std::pair{1, 1}, std::pair{4, 4}, std::pair{7, 7}));
}

TEST_F(ExploreDataTest, ShowListsAreLookedUpWithChecks) {
  const DmkjCfg& cfg = data.Cfg();
  ASSERT_NE(cfg.ShowList(1, 3), nullptr);
  EXPECT_THAT(*cfg.ShowList(1, 3), ElementsAre(3, 4));
  // Both numbers start at 1. The pairs step just outside the single library and its four lists on
  // either side, then far beyond them.
  for (const auto& [library, list] :
       std::vector<std::pair<int, int>>{{0, 1}, {2, 1}, {1, 0}, {1, 5}, {255, 9}}) {
    EXPECT_EQ(cfg.ShowList(library, list), nullptr) << library << " " << list;
  }
}

}  // namespace
}  // namespace ostrel::test
