#include <benchmark/benchmark.h>

#include <vector>

#include "client/game/bag/ItemData.h"
#include "client/game/common/RemindName.h"
#include "client/game/operatetwo/OperateActTwoCtrl.h"
#include "client/game/operatetwo/OperateActTwoData.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

constexpr int BAG_SLOTS = 500;
constexpr int ROWS = 20;
constexpr int NEEDS_PER_ROW = 3;
constexpr int FIRST_ITEM = 900;
constexpr int ITEM_IDS = 12;  // The rows share these ids.

// ROWS exchange rows of NEEDS_PER_ROW needed items each, drawn from ITEM_IDS ids.
OperateActConfig Table() {
  Json rows = Json::Array();
  for (int row = 0; row < ROWS; ++row) {
    Json needs = Json::Array();
    for (int need = 0; need < NEEDS_PER_ROW; ++need) {
      needs.Push(Json::Object({{"id", FIRST_ITEM + (row + need * 5) % ITEM_IDS}, {"count", 2 + need}}));
    }
    rows.Push(Json::Object({{"index", row + 1}, {"awardItem", Json::Array()}, {"needItems", needs}}));
  }
  return OperateActConfig::FromJson(Json::Object({{"bossJizi", rows}}));
}

// A bag of BAG_SLOTS stacks, a few of them of the needed items.
void FillBag(ItemData& bag) {
  std::vector<ItemRecord> records;
  for (int slot = 0; slot < BAG_SLOTS; ++slot) {
    const int id = slot % 25 == 0 ? FIRST_ITEM + slot / 25 % ITEM_IDS : 2000 + slot;
    records.push_back({.series = Identity{.bits = static_cast<uint64_t>(slot) + 1},
                       .item_id = static_cast<uint16_t>(id),
                       .num = 3});
  }
  bag.SetDataList(records);
}

// Budget: 20 µs for the boss-collect red dot over every exchange row against a 500-slot bag.
void CollectBossCountOverAFullBag(benchmark::State& state) {
  test::TestUi ui;
  ItemData bag{ItemData::Requests{}};
  FillBag(bag);
  OperateActTwoCtrl ctrl{Table()};
  int covered = 0;
  for (auto _ : state) {
    covered = ctrl.GetRemindNum(RemindName::OperateTwoCollectBoss);
    benchmark::DoNotOptimize(covered);
  }
  state.counters["rows_covered"] = covered;
}
BENCHMARK(CollectBossCountOverAFullBag)->Unit(benchmark::kMicrosecond);

// 100 changes of needed items in one frame reach the boss-collect refresh once.
void HundredBagChangesInAFrame(benchmark::State& state) {
  test::TestUi ui;
  ItemData bag{ItemData::Requests{}};
  FillBag(bag);
  OperateActTwoCtrl ctrl{Table()};
  ui.Step();
  const int64_t before = ctrl.GetCollectBossFlushes();
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      bag.NoticeItemChange(
          {.change_type = ITEM_CHANGE_TYPE::CHANGE, .item_id = FIRST_ITEM + i % ITEM_IDS, .index = i});
    }
    ui.Step();
  }
  if (ctrl.GetCollectBossFlushes() - before != state.iterations())
    state.SkipWithError("not exactly one boss-collect refresh a frame");
}
BENCHMARK(HundredBagChangesInAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostrel
