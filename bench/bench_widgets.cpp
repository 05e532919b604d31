#include <benchmark/benchmark.h>

#include <deque>

#include "client/gameui/widgets/BaseGrid.h"
#include "client/gameui/widgets/ListView.h"
#include "support/FakeItems.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

constexpr int ITEM_ID = 100;

CellItem DecoratedItem(int64_t num) {
  return {.item_id = ITEM_ID, .num = num, .effect = 920, .superscript = "1"};
}

// Budget: 3 ms. The time includes tearing the batch down.
void CreateGridBatchOf40(benchmark::State& state) {
  const test::TestUi ui;
  test::FakeItems items;
  items.Deliver(ITEM_ID);
  const std::vector<CellItem> records(BaseGrid::CELLS_PER_BATCH, DecoratedItem(5));
  for (auto _ : state) {
    GridOf<> grid;
    grid.SetDataList(records);
    benchmark::DoNotOptimize(grid.CreateCells({.cell_count = 75, .col = 5, .row = 5, .w = 400, .h = 400}));
  }
}
BENCHMARK(CreateGridBatchOf40)->Unit(benchmark::kMillisecond);

// Budget: 3 ms. The time includes tearing the batch down.
void CreateListBatchOf20(benchmark::State& state) {
  const test::TestUi ui;
  const std::vector<CellItem> records(45, DecoratedItem(5));
  for (auto _ : state) {
    ListOf<GridCell> list;
    list.Create(0, 0, 100, 400);
    list.SetDataList(records);
    benchmark::DoNotOptimize(list.GetCount());
  }
}
BENCHMARK(CreateListBatchOf20)->Unit(benchmark::kMillisecond);

// Budget: 0.2 ms a cell, so 100 ms. Every cell is new, so each refresh makes all of its decorations.
void Flush500DecoratedCells(benchmark::State& state) {
  constexpr int CELL_COUNT = 500;
  test::TestUi ui;
  test::FakeItems items;
  ItemConfigRecord& config = items.Deliver(ITEM_ID);
  config.type = 1;
  config.conds = {{UseCondition::ucJob, 1}};
  items.better = items.with_gems = {ITEM_ID};

  std::deque<BaseCell> cells;
  for (auto _ : state) {
    state.PauseTiming();
    cells.clear();
    ui.Step();
    for (int i = 0; i < CELL_COUNT; ++i) {
      BaseCell& cell = cells.emplace_back();
      cell.SetName(GRID_TYPE_BAG);
      cell.SetIsUseStepCalc(true);
      cell.SetData(DecoratedItem(i * CELL_COUNT));
    }
    state.ResumeTiming();
    while (!cells.back().IsUiCreated()) StepPool::Instance->Update(0, 0);
  }
  state.SetItemsProcessed(state.iterations() * CELL_COUNT);  // The rate of cells, for the budget of one.
}
BENCHMARK(Flush500DecoratedCells)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostrel
