#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "client/game/mainui/MainuiChatStrip.h"
#include "client/game/mainui/MainuiMultiLayout.h"
#include "client/game/mainui/MainuiSmallRules.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/role/RoleData.h"
#include "client/game/standin/StandInChat.h"
#include "client/game/vo/GameVoManager.h"
#include "client/protocolcommon/protocol/ChatMessages.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

// Builds the parts again on a window whose atlases are loaded.
class RebuiltView : public MainuiView {
 public:
  void Rebuild() {
    ReleaseCallBack();
    LoadCallBack(0, 1);
  }
};

// Budget: 8 ms, the whole screen in one frame.
void BuildTheMainScreen(benchmark::State& state) {
  test::TestUi ui;
  GameVoManager records;
  RoleData role{records};
  auto view = NewView<RebuiltView>();
  view->Load(0);
  ui.FinishLoading(*view);
  for (auto _ : state) {
    view->Rebuild();
    benchmark::DoNotOptimize(view->GetRootLayout());
  }
  if (view->GetPartList().size() != 6 || !ui.log.Errors().empty()) state.SkipWithError("the screen was not built");
}
BENCHMARK(BuildTheMainScreen)->Unit(benchmark::kMillisecond);

// Fifty areas of twenty vertices each, none of which holds the tile.
SceneAreaInfo FiftyAreas() {
  SceneAreaInfo info;
  for (int area = 0; area < 50; ++area) {
    SceneArea& added = info.area_list.emplace_back();
    added.area_name = "area";
    const Vec2 centre{20.0 + 30 * (area % 10), 20.0 + 30 * (area / 10)};
    for (int vertex = 0; vertex < 20; ++vertex) {
      const double angle = 2 * std::numbers::pi * vertex / 20;
      added.point_list.push_back({centre.x + 10 * std::cos(angle), centre.y + 10 * std::sin(angle)});
    }
  }
  return info;
}

// Budget: 20 µs, the area computation's one test per frame.
void FindAreaAmongFiftyPolygons(benchmark::State& state) {
  const SceneAreaInfo info = FiftyAreas();
  for (auto _ : state) benchmark::DoNotOptimize(&MainuiSmallRules::FindArea(info, {1000, 1000}));
}
BENCHMARK(FindAreaAmongFiftyPolygons)->Unit(benchmark::kMicrosecond);

// Budget: 1 ms, a new chat line on a full strip of 100 lines, which draws one row only.
void AddAChatLineToAFullStrip(benchmark::State& state) {
  test::TestUi ui;
  StandInChat chat;
  NodePtr holder = Node::create();
  auto root = MainuiMultiLayout::CreateByParent(*holder);
  root->SetContentSize({1136, 640});
  MainuiChatStrip strip;
  strip.Init(*root);
  const auto say = [&] {
    chat.AddChannelLine({.channel_type = CHANNEL_TYPE::WORLD, .name = "Ann", .content = "a line of the world channel"});
    strip.UpdateWorldChatContent({});
  };
  for (size_t i = 0; i < StandInChat::MAX_CHANNEL_MSG_NUM; ++i) say();
  const int drawn = strip.GetDrawnRows();
  for (auto _ : state) say();
  if (strip.GetDrawnRows() - drawn != static_cast<int>(state.iterations())) state.SkipWithError("redrew old rows");
}
BENCHMARK(AddAChatLineToAFullStrip)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostrel
