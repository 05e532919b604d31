// A headless client in the world for a long stretch of frames at the real frame rate: the whole client,
// entered with a new role on the bundled server, auto-battling in a field whose bandits die, drop and come
// back every two seconds. After a warm-up that outlasts a drop's lifetime it reports the bytes its heap
// holds more each minute (counter `held_bytes_per_minute`, by a line through a look every ten seconds),
// which a player who stays an evening must keep at 0. It runs for thirteen minutes of real time: the
// world swings (drops lying and picked, bandits dying and back), and a line over fewer minutes swings with it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "HeldBytes.h"
#include "client/game/fight/GuajiCtrl.h"
#include "client/game/scene/Scene.h"
#include "engine/base/Json.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"
#include "support/WorldEntry.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel {
namespace {

constexpr int FIELD = 2;
constexpr int CAMP_X = 31;
constexpr int CAMP_Y = 44;
constexpr int BANDIT = 104;
constexpr int DROP_ITEM = 2001;
constexpr double WARM_UP_MINUTES = testserver::SceneRules::DROP_LIFETIME_MS / 60'000.0 + 1;
constexpr int LOOK_EVERY_FRAMES = 600;  // Ten seconds.
constexpr size_t LOG_LINES_KEPT = 2000;  // The captured log is the harness's, emptied past this.

bool InTheField() {
  return Scene::Instance != nullptr && !Scene::Instance->IsSceneLoading() && Scene::Instance->GetSceneId() == FIELD &&
         Scene::Instance->GetMainRole() != nullptr;
}

// range(0) minutes of frames after the warm-up.
void BM_ClientSteadyState(benchmark::State& state) {
  test::ServerProcess server;
  test::TestClient client(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  if (!test::EnterWithNewRole(client, "Bench")) return state.SkipWithError("the client did not enter the world");
  server.Control("game/scene/wander", Json::Object({{"enabled", false}}));
  server.Control("game/scene/teleport",
                 Json::Object({{"role", "Bench"}, {"scene_id", FIELD}, {"x", CAMP_X}, {"y", CAMP_Y}}));
  if (!client.RunUntil(InTheField)) return state.SkipWithError("the client never reached the field");
  for (const auto [dx, dy] : {std::pair{2, 0}, std::pair{-2, 1}, std::pair{1, -2}, std::pair{0, 3}}) {
    server.Control("game/scene/spawn", Json::Object({{"role", "Bench"},
                                                     {"dx", dx},
                                                     {"dy", dy},
                                                     {"name", "山贼"},
                                                     {"monster_id", BANDIT},
                                                     {"hp", 100},
                                                     {"drop_item_id", DROP_ITEM},
                                                     {"respawn_ms", 2000}}));
  }
  bench::HeldBytesTrace held;
  const auto frames = static_cast<int>((WARM_UP_MINUTES + static_cast<double>(state.range(0))) * 3600);
  for (auto _ : state) {
    auto next_frame = std::chrono::steady_clock::now();
    for (int frame = 1; frame <= frames; ++frame) {
      next_frame += std::chrono::microseconds(static_cast<int64_t>(test::FRAME * 1e6));
      if (GuajiCtrl::Instance->GetGuajiType() != static_cast<int>(GuajiType::Auto))
        GuajiCtrl::Instance->SetGuajiType(GuajiType::Auto);
      client.Step(test::FRAME);
      if (client.log.Lines().size() > LOG_LINES_KEPT) client.log.Clear();
      if (frame % LOOK_EVERY_FRAMES == 0) {
        client.log.Clear();
        held.Look(frame / 3600.0);
      }
      std::this_thread::sleep_until(next_frame);
    }
  }
  const auto per_minute = held.BytesPerMinute(WARM_UP_MINUTES);
  if (!per_minute) return state.SkipWithError("too few looks after the warm-up");
  state.counters["held_bytes_per_minute"] = *per_minute;
  state.counters["held_MiB"] = held.LastMiB();
}
BENCHMARK(BM_ClientSteadyState)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace ostrel
