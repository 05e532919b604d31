#include <benchmark/benchmark.h>

#include <set>
#include <string>
#include <vector>

#include "client/game/common/ResPath.h"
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

}  // namespace
}  // namespace ostrel
