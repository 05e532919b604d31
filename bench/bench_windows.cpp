#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/equipment/EquipmentCtrl.h"
#include "client/game/equipment/view/EquipmentView.h"
#include "client/game/equipment/view/WashChangePage.h"
#include "client/game/equipment/view/WashPage.h"
#include "client/game/role/RoleData.h"
#include "client/game/rune/RuneView.h"
#include "client/game/vo/GameVoManager.h"
#include "client/game/welfare/WelfareCtrl.h"
#include "client/game/welfare/WelfareData.h"
#include "client/game/welfare/WelfareView.h"
#include "client/manager/ViewManager.h"
#include "support/FakeEquipment.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

// A root over groups of ten nodes of the common types.
UiConfig MixedLayout(int node_count) {
  const std::string frame = ResPath::GetCommon("btn_106");
  std::vector<Json> groups;
  for (int group = 0; group < node_count / 10; ++group) {
    std::vector<Json> children;
    for (const char* type : {"img", "img", "img9", "text", "text", "btn", "rich", "prog9", "list"}) {
      children.push_back(Json::Object({{"t", type},
                                       {"n", fmt::format("node_{}_{}", group, children.size())},
                                       {"w", 120},
                                       {"h", 30},
                                       {"p", frame},
                                       {"pn", frame},
                                       {"progress", frame},
                                       {"txt", "领取奖励"}}));
    }
    groups.push_back(Json::Object({{"t", "layout"}, {"c", Json::Array(children)}}));
  }
  return ParseLayout(Json::Object({{"t", "layout"}, {"c", Json::Array(groups)}}));
}

// Budget: 0.15 ms a node, so 45 ms.
void GenerateThreeHundredNodes(benchmark::State& state) {
  test::TestUi ui;
  const UiConfig layout = MixedLayout(300);
  for (auto _ : state) {
    UiNodes nodes;
    benchmark::DoNotOptimize(XUI::GeneratorUI(layout, nullptr, 0, nodes));
  }
  if (!ui.log.Errors().empty()) state.SkipWithError("a node was not built");
}
BENCHMARK(GenerateThreeHundredNodes)->Unit(benchmark::kMillisecond);

// Budget: 1 ms.
void FlattenThousandNodes(benchmark::State& state) {
  const UiConfig layout = MixedLayout(1000);
  for (auto _ : state) benchmark::DoNotOptimize(FlattenLayout(layout));
}
BENCHMARK(FlattenThousandNodes)->Unit(benchmark::kMillisecond);

struct CountingView : XuiBaseView {
  void OnFlush(const FlushParams&, int) override { ++flushes; }
  benchmark::IterationCount flushes = 0;
};

// Budget: 0.5 ms for the calls and the frame that delivers them as one OnFlush.
void ThousandFlushesInAFrame(benchmark::State& state) {
  test::TestUi ui;
  OwnedView<CountingView> view;
  view.Open();
  static constexpr FlushField<int> SLOT{"slot"};
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) view.Flush(0, i % 2 == 0 ? "item" : "money", {SLOT(i)});
    ui.Step();
  }
  if (view.flushes != state.iterations()) state.SkipWithError("not exactly one OnFlush a frame");
}
BENCHMARK(ThousandFlushesInAFrame)->Unit(benchmark::kMillisecond);

// Budget: 0.2 ms a frame.
void TwoHundredCountDowns(benchmark::State& state) {
  test::Kernel kernel;
  CountDownManager manager;
  for (int i = 0; i < 200; ++i) {
    const auto tick = [](double elapsed, double) { benchmark::DoNotOptimize(elapsed); };
    manager.AddCountDown(fmt::format("cell_cd_{}", i), tick, {}, {}, 1e9, 0.05);
  }
  for (auto _ : state) kernel.Step();
}
BENCHMARK(TwoHundredCountDowns)->Unit(benchmark::kMillisecond);

// Budget: 1 ms for a pass in which every reminder, and so every group, changes.
void RemindPass(benchmark::State& state) {
  test::TestUi ui;
  std::set<std::string> names;
  for (const auto& [group, members] : LoadRemindTables().groups) names.insert(members.begin(), members.end());
  int count = 0;
  std::vector<Subscription> registrations;
  for (const std::string& name : names) {
    registrations.push_back(
        RemindManager::Instance->RegisterCheckRemind([&count](auto) { return count; }, name));
  }
  for (auto _ : state) {
    count = 1 - count;
    for (const std::string& name : names) RemindManager::Instance->DoRemind(name);
  }
}
BENCHMARK(RemindPass)->Unit(benchmark::kMillisecond);

// Budget: 4 ms for the worst frame of building a wash-transfer grid of 300 cells, its first batch included.
void WashTransferGridWorstFrame(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  test::TestUi ui;
  for (auto _ : state) {
    GridOf<WashPutInCell> grid;
    Clock::duration worst{};
    Clock::time_point start = Clock::now();
    const auto view = grid.CreateCells({.cell_count = 300, .col = 3, .row = 3, .w = 260, .h = 260});
    worst = Clock::now() - start;
    while (static_cast<int>(grid.GetAllCell().size()) < grid.GetMaxCellCount()) {
      start = Clock::now();
      ui.Step();
      worst = std::max(worst, Clock::now() - start);
    }
    state.SetIterationTime(std::chrono::duration<double>(worst).count());
  }
}
BENCHMARK(WashTransferGridWorstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// Budget: 4 ms for the worst frame of building the rune window's bag grid of 160 cells over frames, the first
// batch included, each cell showing a rune.
void RuneBagGridWorstFrame(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  test::TestUi ui;
  BaseGrid::Records runes;
  for (int cell = 0; cell < RuneView::BAG_CELLS; ++cell) {
    runes.emplace(cell, AnyValue(ItemRecord{.series = {1000U + cell}, .item_id = 2201, .num = 1}));
  }
  for (auto _ : state) {
    GridOf<RunePutInCell> grid;
    Clock::time_point start = Clock::now();
    const auto view = grid.CreateCells({.cell_count = RuneView::BAG_CELLS,
                                        .col = RuneView::BAG_COLS,
                                        .row = RuneView::BAG_ROWS,
                                        .w = 320,
                                        .h = 400});
    grid.BaseGrid::SetDataList(runes);
    Clock::duration worst = Clock::now() - start;
    while (static_cast<int>(grid.GetAllCell().size()) < grid.GetMaxCellCount()) {
      start = Clock::now();
      ui.Step();
      worst = std::max(worst, Clock::now() - start);
    }
    state.SetIterationTime(std::chrono::duration<double>(worst).count());
  }
}
BENCHMARK(RuneBagGridWorstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// Budget: 4 ms for the worst frame of building the welfare window at its sign-in page, a calendar of 31 day
// cells, from opening until every cell is drawn.
void WelfareSignInWorstFrame(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr int64_t DEC_15_2026_NOON = 1797307200;  // A 31-day month on the server's calendar.
  test::TestUi ui;
  GameVoManager records;
  RoleData role{records};
  WelfareCtrl ctrl;
  ctrl.Data().UpdateSignInData(DEC_15_2026_NOON);
  WelfareView& view = ctrl.View();
  const auto drawn = [&] {
    const GridOf<SignInRender>* grid = view.GetSignInPage().GetGrid();
    return grid != nullptr && static_cast<int>(grid->GetAllCell().size()) == 31;
  };
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    ViewManager::Instance->Open(ViewName::Welfare, TabIndex::welfare_daily_sign_in);
    Clock::duration worst = Clock::now() - start;
    int frames = 0;
    for (; frames < 600 && !drawn(); ++frames) {
      start = Clock::now();
      ui.Step();
      worst = std::max(worst, Clock::now() - start);
    }
    if (!drawn()) state.SkipWithError("the calendar was not drawn");
    state.counters["frames"] = frames;
    state.SetIterationTime(std::chrono::duration<double>(worst).count());
    state.PauseTiming();
    view.Close();
    ui.RunFor(XuiBaseView::RELEASE_DELAY + 1);  // Released, so that the next opening builds it again.
    if (view.GetSignInPage().GetGrid() != nullptr) {
      state.SkipWithError("the window was not released");
      break;
    }
    state.ResumeTiming();
  }
}
BENCHMARK(WelfareSignInWorstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The equipment window open on its wash page, listing forty washable pieces of the bag and eleven worn ones.
struct OpenEquipmentWindow {
  OpenEquipmentWindow() {
    role.attrs[OBJ_ATTR::ACTOR_BAG_GRID_COUNT] = 60;
    test::WithConds(items.Deliver(1101, 3, "头盔"), 3, 80, 1);  // A washable helmet.
    for (int cell = 0; cell < 40; ++cell) bag.items[cell] = {.series = {100U + cell}, .item_id = 1101};
    for (int slot = 0; slot <= 10; ++slot) worn.worn[slot] = {.series = {200U + slot}, .item_id = 1101};
    ViewManager::Instance->Open(ViewName::Equipment, TabIndex::equipment_washstone);
    auto& view = static_cast<EquipmentView&>(*ViewManager::Instance->GetView(ViewName::Equipment));
    ui.FinishLoading(view);
    static_cast<WashPage*>(view.GetPage(TabIndex::equipment_washstone))
        ->OnSelectInnerTab(TabIndex::washstone_bag);
    ui.Step();
  }
  // `count` notices, the first of the worn equipment and the others alternately of another bag cell or worn
  // slot, and the frame that delivers them.
  void Notices(int count) {
    for (int i = 0; i < count; ++i) {
      i % 2 == 0 ? worn.changes.Emit(i % 11) : bag.Changed({.index = i % 40, .series = {100U + i % 40}});
    }
    ui.Step();
  }

  test::TestUi ui;
  test::FakeRole role;
  test::FakeItems items;
  test::FakeBag bag;
  test::FakeWorn worn;
  EquipmentCtrl ctrl{EquipTables{}, MakeEquipmentView};
};

// Budget: the hundred cost at most 1.2 times the one, since the page's refreshes coalesce in the frame.
void EquipmentNoticesInAFrame(benchmark::State& state) {
  OpenEquipmentWindow window;
  for (auto _ : state) window.Notices(static_cast<int>(state.range(0)));
}
BENCHMARK(EquipmentNoticesInAFrame)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostrel
