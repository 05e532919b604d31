/*
 * Checks how a stock of shop goods is dealt from a table's rows and how purchases are held to each
 * row's limit. A deal replaces the goods, clears their bought counts and moves the draw on, which
 * decides where the next deal starts.
 */
#include "testserver/game/GoodsStock.h"

#include <gmock/gmock.h>

#include "support/LogCapture.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAreArray;

// Indexes go up in tens, so a row's index can't be mistaken for its position.
std::vector<Json> Rows(int count) {
  std::vector<Json> rows;
  for (int index = 1; index <= count; ++index) rows.push_back(Json::Object({{"index", index * 10}}));
  return rows;
}

// Each deal takes the rows after the last deal's, round the table; never more than the table holds.
TEST(GoodsStockTest, DealsTakeTheTablesRowsInTurn) {
  // With 5 rows and 2 wanted, deal 2 starts after four rows and wraps: 50, then 10. With 3 rows
  // and 4 wanted, a deal takes and moves on by 3, so deal 1 starts at 10 again.
  const struct {
    int rows;
    int64_t wanted, draws;
    std::vector<int64_t> goods;
  } cases[] = {
      {5, 2, 0, {10, 20}},     {5, 2, 1, {30, 40}}, {5, 2, 2, {50, 10}}, {3, 4, 0, {10, 20, 30}},
      {3, 4, 1, {10, 20, 30}}, {4, 0, 3, {}},       {0, 4, 0, {}},
  };
  for (const auto& c : cases) {
    // Starts with old goods and a count, which even an empty deal must clear.
    GoodsStock stock{.draws = c.draws, .goods = {99}, .bought = {1}};
    stock.DealInTurn(Rows(c.rows), c.wanted, 1000, 60);
    EXPECT_THAT(stock.goods, ElementsAreArray(c.goods)) << c.rows << " rows, deal " << c.draws;
    EXPECT_EQ(stock.bought, std::vector<int64_t>(c.goods.size(), 0));
    if (c.rows > 0) {
      EXPECT_EQ(stock.draws, c.draws + 1);
      EXPECT_EQ(stock.fresh_time, 1060);
    }
  }
}

TEST(GoodsStockTest, GoodsAreSoldUpToTheirRowsLimitOrWithoutEndWhenTheRowHasNone) {
  test::LogCapture log;
  const std::vector<Json> rows{Json::Object({{"index", 10}, {"limitCount", 2}}),
                               Json::Object({{"index", 20}})};
  // Goods 30 has no row in the table, so place 3 sells nothing.
  const GoodsStock stock{.goods = {10, 20, 30}, .bought = {2, 100, 0}};
  const struct {
    uint8_t place;
    int64_t bought_first;
    bool sells;
  } cases[] = {{1, 1, true}, {1, 2, false}, {2, 100, true}, {3, 0, false}, {4, 0, false}, {0, 0, false}};
  // Places count from 1, so 0 and 4 lie outside the three goods; bought_first matters only for
  // place 1.
  for (const auto& c : cases) {
    GoodsStock shown = stock;
    if (c.place == 1) shown.bought[0] = c.bought_first;
    EXPECT_EQ(shown.RowToBuy(rows, c.place, 7, "test").has_value(), c.sells) << int{c.place};
  }
  GoodsStock bought = stock;
  bought.CountPurchase(3);
  bought.CountPurchase(4);  // No goods there: nothing counted.
  EXPECT_EQ(bought.bought, (std::vector<int64_t>{2, 100, 1}));
  EXPECT_EQ(stock.Told().data_list.at(2).shopIndex, 3);
  EXPECT_EQ(stock.Told().data_list.at(1).count, 100);
}

}  // namespace
}  // namespace ostrel::testserver
