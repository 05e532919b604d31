#include <benchmark/benchmark.h>

#include <map>

#include "client/game/consign/ConsignData.h"
#include "client/game/explore/ExploreRenders.h"
#include "client/game/explore/ExploreView.h"
#include "client/gameui/widgets/BaseGrid.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "engine/base/Json.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

constexpr int ROWS = 2000;
constexpr int KINDS = 200;
constexpr double NOW = 1'700'000'000;

constexpr std::string_view TABLE = R"({
  "typeList": [{"name": "all", "value": 0}, {"name": "weapon", "value": 1}, {"name": "stuff", "value": 11}],
  "levels": [{"name": "any", "value": 0}, {"name": "40", "value": 40}],
  "circles": [{"name": "c1", "value": 1}],
  "jobs": [{"name": "any", "value": 0}, {"name": "warrior", "value": 1}]
})";

// Budget: 0.5 ms for the clean-up and the three filters over a market of 2,000 rows, every row examined.
void MarketFilter2000(benchmark::State& state) {
  test::FakeRole role;
  std::map<int, ItemConfigRecord> configs;
  for (int id = 1; id <= KINDS; ++id) {
    configs[id] =
        ItemConfigRecord{.item_id = static_cast<uint16_t>(id),
                         .type = static_cast<uint8_t>(id % 2 == 0 ? 1 : 105),
                         .conds = {{UseCondition::ucLevel, id % 80}, {UseCondition::ucJob, 1 + id % 3}}};
  }
  ConsignData data(
      Json::Parse(TABLE), [] { return NOW; },
      [&configs](int id) { return configs.contains(id) ? &configs.at(id) : nullptr; });
  SCSearchConsignItems market;
  for (int row = 0; row < ROWS; ++row) {
    MarketListing listing;
    listing.item_data.series = {static_cast<uint64_t>(row + 1)};
    listing.item_data.item_id = static_cast<uint16_t>(1 + row % KINDS);
    listing.remain_time = 3600 + static_cast<uint32_t>(row);
    listing.item_handle = static_cast<uint32_t>(row);
    listing.seller_name = "seller";
    market.item_list.push_back(listing);
  }
  data.SetSearchConsignItemsData(market);
  data.SetNowChoiceData("type", 2);
  data.SetNowChoiceData("level", 2);
  data.SetNowChoiceData("profession", 2);
  for (auto _ : state) {
    const auto rows = data.GetSearchChoiceItemDataList();
    benchmark::DoNotOptimize(rows->size());
  }
}
BENCHMARK(MarketFilter2000)->Unit(benchmark::kMicrosecond);

// A warehouse of 520 records, told apart by their counts so that each refill changes every cell.
std::vector<ItemRecord> Warehouse(int64_t first_num) {
  std::vector<ItemRecord> records;
  for (int i = 0; i < ExploreView::STORE_CELLS; ++i) {
    records.push_back(
        ItemRecord{.series = {static_cast<uint64_t>(i + 1)}, .item_id = 561, .num = first_num + i});
  }
  return records;
}

// The warehouse grid of the window, every cell made; `step_calc` as the window has it (cells redraw over the
// next frames) or off (every cell redraws within the call).
void RefillWarehouse(benchmark::State& state, bool step_calc) {
  test::TestUi ui;
  test::FakeItems items;
  items.Deliver(561);
  GridOf<ExploreBagCellRender> grid;
  grid.SetGridName(GRID_TYPE_BAG);
  grid.SetIsUseStepCalc(step_calc);
  const auto view = grid.CreateCells({.cell_count = ExploreView::STORE_CELLS,
                                      .col = ExploreView::STORE_COLUMNS,
                                      .row = ExploreView::STORE_ROWS,
                                      .w = 720,
                                      .h = 300,
                                      .is_show_tips = false});
  ui.RunFor(1);  // Every batch of cells is made.
  const std::vector<ItemRecord> lists[2] = {Warehouse(1), Warehouse(2)};
  int turn = 0;
  for (auto _ : state) {
    grid.SetDataList(lists[turn ^= 1]);
    benchmark::DoNotOptimize(grid.GetDataList().size());
  }
  benchmark::DoNotOptimize(view.get());
}

// Budget: 1 ms for a refill of the 520 cells as the window does it.
void WarehouseRefill520(benchmark::State& state) {
  RefillWarehouse(state, true);
}
BENCHMARK(WarehouseRefill520)->Unit(benchmark::kMicrosecond);

// For comparison: the same refill with every cell redrawn at once.
void WarehouseRefill520Drawn(benchmark::State& state) {
  RefillWarehouse(state, false);
}
BENCHMARK(WarehouseRefill520Drawn)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostrel
