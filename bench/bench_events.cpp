#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "client/events/OtherEventType.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ResPath.h"
#include "client/game/eventkit/EventCountdown.h"
#include "client/game/eventkit/EventWindow.h"
#include "client/systool/EventSystem.h"
#include "client/systool/TimerQuest.h"
#include "client/utils/TimeUtil.h"
#include "support/Kernel.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

constexpr int WINDOWS = 8;

// An event window of the kit with four open tabs, two of them showing red dots.
class BenchEventWindow : public EventWindow {
 public:
  explicit BenchEventWindow(const std::string& name)
      : EventWindow({.view_name = name,
                     .rows = {{"common_new_ui_cfg", "layout_common_frame", {0}},
                              {"operateActivity_ui_cfg", "layout_tabs_and_header", {0}}},
                     .tab_group = "OperateActivity",
                     .tab_image = ResPath::GetWelfare("001")}) {
    ShowRemindOnTab(RemindName::OperateActivityRecharge, 1);
    ShowRemindOnTab(RemindName::OperateActivityOnline, 3);
  }

 protected:
  const std::vector<uint8_t>* OpenFlags() const override { return &flags_; }

 private:
  std::vector<uint8_t> flags_{1, 1, 1, 1};
};

// Budget: 0.2 ms for a frame in which 200 reminder changes reach 8 open event windows, each of which draws
// its tab red dots once.
void TwoHundredRemindChangesInAFrame(benchmark::State& state) {
  test::TestUi ui;
  std::vector<std::string> names;
  std::vector<std::unique_ptr<BenchEventWindow>> windows;
  for (int i = 0; i < WINDOWS; ++i) {
    names.push_back("BenchEvent" + std::to_string(i));
    windows.push_back(NewView<BenchEventWindow>(names.back()));
    windows.back()->Open(1);
    ui.FinishLoading(*windows.back());
  }
  ui.RunFor(0.1);
  std::vector<int64_t> before;
  for (const auto& window : windows) before.push_back(window->GetTabRemindDraws());
  int count = 0;
  for (auto _ : state) {
    for (int i = 0; i < 200; ++i) {
      count = (count + 1) % 3;
      GlobalEventSystem->Fire(
          OtherEventType::REMIND_CAHANGE,
          i % 2 == 0 ? RemindName::OperateActivityRecharge : RemindName::OperateActivityOnline, count);
    }
    ui.Step();
  }
  for (size_t i = 0; i < windows.size(); ++i) {
    if (windows[i]->GetTabRemindDraws() - before[i] != state.iterations())
      state.SkipWithError("not exactly one red-dot redraw a frame in each window");
  }
}
BENCHMARK(TwoHundredRemindChangesInAFrame)->Unit(benchmark::kMillisecond);

// Budget: 0.05 ms for a frame in which 8 window countdowns and 30 row timers of one second all tick.
void EightCountdownsAndThirtyRowTimers(benchmark::State& state) {
  test::Kernel kernel;
  std::vector<EventCountdown> countdowns(WINDOWS);
  int64_t drawn = 0;
  for (EventCountdown& countdown : countdowns) {
    countdown.Start(86400, [&drawn](double left) { drawn += TimeUtil::Format2TableDHMS(left).s; });
  }
  std::vector<Subscription> rows;
  for (int i = 0; i < 30; ++i) rows.push_back(GlobalTimerQuest->AddRunQuest([&drawn] { ++drawn; }, 1));
  for (auto _ : state) kernel.Step(1);  // Each frame a second later, so every timer is due.
  benchmark::DoNotOptimize(drawn);
  if (countdowns.front().SecondsLeft() > 86400 - static_cast<double>(state.iterations()) + 0.5)
    state.SkipWithError("the countdowns did not tick every frame");
}
BENCHMARK(EightCountdownsAndThirtyRowTimers)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostrel
