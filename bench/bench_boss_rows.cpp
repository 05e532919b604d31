#include <benchmark/benchmark.h>

#include <string>

#include "client/events/SceneEventType.h"
#include "client/game/boss/BossCtrl.h"
#include "client/systool/EventSystem.h"
#include "engine/base/Json.h"
#include "native/WallClock.h"
#include "support/FakeGameServer.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

constexpr int ROWS = 30;
constexpr int SCENE = 6;
constexpr double FRAME = 1.0 / 60;

// ROWS wild bosses in one scene, each with a monster row.
BossTables Tables() {
  std::string bosses, points, monsters;
  for (int id = 1; id <= ROWS; ++id) {
    const std::string sep = id > 1 ? "," : "";
    bosses += sep + R"({"bossId": )" + std::to_string(id) + R"(, "sortIndex": )" + std::to_string(id) + "}";
    points += sep + "\"" + std::to_string(id) + R"(": {"sceneId": 6, "pos": [1, 1]})";
    monsters +=
        sep + "\"" + std::to_string(id) + R"(": {"name": "boss", "level": )" + std::to_string(id) + "}";
  }
  return BossTables::FromJson(*Json::Parse(R"({"BossChallengeConfig": [{"bossType": 1, "bosses": [)" +
                                           bosses + R"(]}], "BossMapPoint": {"1": {)" + points + "}}}"),
                              *Json::Parse("{" + monsters + "}"));
}

// The panel open in a boss scene with `counting` of its rows waiting hours apart; the rest alive.
struct Hall {
  explicit Hall(int counting) {
    WallClock::Instance->SetTime(1'700'000'000);
    BossKind kind{.boss_type = 1};
    for (int id = 1; id <= ROWS; ++id) {
      kind.bosses.push_back(
          {.bossId = static_cast<uint16_t>(id), .refresh_time = id <= counting ? 3600u * id : 0u});
    }
    server.Push(SCBossInfoNew{.kinds = {kind}});
    GlobalEventSystem->Fire(SceneEventType::SCENE_LOADING_STATE_ENTER, SCENE, 0, 0);
    ui.FinishLoading(ctrl.RefreshView());
    for (int frame = 0; frame < 10; ++frame) ui.Step(FRAME);
  }
  int Relabels() {
    int count = 0;
    for (RefreshBossItem* row : ctrl.RefreshView().List()->GetAllItems()) count += row->RelabelCount();
    return count;
  }

  test::TestUi ui;
  test::ConnectedGameServer server;
  BossCtrl ctrl{Tables()};
};

// Budget: 0.05 ms a frame for the 30 rows over the frame of a panel whose rows are all alive.
void Frame(benchmark::State& state) {
  const int counting = static_cast<int>(state.range(0));
  Hall hall(counting);
  const int before = hall.Relabels();
  for (auto _ : state) hall.ui.Step(FRAME);
  const double seconds = static_cast<double>(state.iterations()) * FRAME;
  const int relabels = hall.Relabels() - before;
  state.counters["relabels"] = relabels;
  // A row relabels only when its whole second changes: at most once a second, plus the turn it started on.
  if (relabels > counting * (static_cast<int>(seconds) + 1))
    state.SkipWithError("a row relabelled within a second");
  if (counting > 0 && seconds >= 2 && relabels == 0) state.SkipWithError("the countdowns stood still");
}
BENCHMARK(Frame)->Arg(0)->Arg(ROWS)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostrel
