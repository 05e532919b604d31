#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>
#include <vector>

#include "client/game/common/ViewName.h"
#include "client/game/funopen/FunOpen.h"
#include "client/game/guide/GuideCtrl.h"
#include "client/game/guide/GuideView.h"
#include "client/game/other/OtherData.h"
#include "client/gameui/XuiBaseView.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "client/systool/FrameClock.h"
#include "engine/base/Json.h"
#include "support/FakeRole.h"
#include "support/Kernel.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

constexpr int ROWS = 300, CALLS = 1000, NODES = 2000;

// 300 rows over 150 windows: a window row and a tab row each, the tab row naming a tab that exists.
std::vector<FunOpenRow> UnlockRows() {
  std::vector<FunOpenRow> rows;
  for (int i = 0; i < ROWS / 2; ++i) {
    const std::string view = fmt::format("View{}", i);
    rows.push_back({.name = view,
                    .view_name = view,
                    .trigger_type = 1,
                    .trigger_param = 10,
                    .open_day = 2,
                    .trigger_click_level = 20});
    rows.push_back({.name = view + "_tab",
                    .view_name = view,
                    .ui_type = FunOpenUiType::Tab,
                    .index = "equipment_qianghua",
                    .trigger_type = 1,
                    .trigger_param = 30,
                    .trigger_click_level = 2000});
  }
  return rows;
}

// Budget: 0.1 ms for the 1,000 calls, each a shown or an opened check of a window or one of its tabs.
void CheckFunOpenThousandCalls(benchmark::State& state) {
  test::Kernel kernel;
  test::FakeRole role;
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 90;
  role.attrs[OBJ_ATTR::ACTOR_CIRCLE] = 3;
  OtherData days;
  days.SetOpenServerDays(SCOpenServerDays{.open_server_day = 10});
  FunOpen fun_open{UnlockRows()};
  std::vector<std::string> views;
  for (int i = 0; i < ROWS / 2; ++i) views.push_back(fmt::format("View{}", i));
  for (auto _ : state) {
    for (int call = 0; call < CALLS; ++call) {
      const std::string& view = views[static_cast<size_t>(call) % views.size()];
      const std::optional<int> tab = call % 2 == 0 ? std::optional<int>(10) : std::nullopt;
      benchmark::DoNotOptimize(fun_open.CheckFunOpen(view, tab, call % 3 == 0));
    }
  }
}
BENCHMARK(CheckFunOpenThousandCalls)->Unit(benchmark::kMicrosecond);

// A window whose layout holds 2,000 named buttons.
class WideWindow : public XuiBaseView {
 public:
  WideWindow() : XuiBaseView(ViewName::Bag) { config_tab = {{"wide", "layout_wide", {0}}}; }
};

std::string WideLayout() {
  std::vector<Json> children;
  for (int i = 0; i < NODES; ++i) {
    children.push_back(
        Json::Object({{"t", "layout"}, {"n", fmt::format("node_{}", i)}, {"w", 20}, {"h", 20}}));
  }
  return Json::Array({Json::Object({{"t", "layout"},
                                    {"n", "layout_wide"},
                                    {"w", 960},
                                    {"h", 640},
                                    {"c", Json::Array(children)}})})
      .Dump();
}

// Budget: 10 µs for the frame of a highlighted step, which looks its node up again among 2,000.
void GuideFrameOnTwoThousandNodes(benchmark::State& state) {
  test::TestUi ui;
  ui.WriteLayout("wide", WideLayout());
  test::FakeRole role;
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 10;
  auto window = NewView<WideWindow>();
  const std::string guides = fmt::format(
      R"({{"1": {{"id": 1, "trigger_type": 6, "step_list": [{{"view_name": "Bag", "node_name": "node_{}"}}]}}}})",
      NODES - 1);
  GuideCtrl guide{
      {.guides = GuideData::FromJson(*Json::Parse(guides)), .funopen_rows = std::vector<FunOpenRow>{}}};
  guide.StartGuide(1);  // Which closes every window: the step's window opens after.
  window->Open();
  ui.FinishLoading(*window);
  guide.Update(Status.NowTime, 0);
  if (!guide.IsInGuideView()) state.SkipWithError("the node was not highlighted");
  for (auto _ : state) guide.Update(Status.NowTime, 0);
}
BENCHMARK(GuideFrameOnTwoThousandNodes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostrel
