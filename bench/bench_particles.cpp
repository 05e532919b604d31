#include <benchmark/benchmark.h>

#include <optional>

#include "client/config/ConfigManager.h"
#include "client/core/RenderUnit.h"
#include "client/game/effect/ParticleEffectSys.h"
#include "native/HostAdapter.h"
#include "support/TestHost.h"

namespace ostrel {
namespace {

// A screen full of swaying flowers, as many as the effect system lets live on their own, drifting so slowly
// that none leaves the screen while the benchmark runs.
Json Flowers(int count) {
  return *Json::Parse(fmt::format(R"({{"name": "Bench", "effect_path": "res/ps/flower.png",
    "emit_list": [{{"emit_offest_area": [0, "20 - screen_h", "screen_w", "screen_h - 40"],
      "emit_num_dynamic": [{}, 0, 0], "emit_rotation": 360,
      "seed_list": [{{"frame": "res/ps/flower/rose.png"}}, {{"frame": "res/ps/flower/lily.png"}}],
      "p_move_type": "sinx_line", "p_move_param": {{"param1": 2, "param2": 40}}, "p_move_speed": -0.000001}}]}})",
                                  count));
}

class FlowerScreen {
 public:
  explicit FlowerScreen(int count) {
    HostAdapter::Instance->setUpdateHandler([this](double dt) { kernel.Step(dt); });
    stage.InitAsMainStage();
    sys.emplace();
    sys->PlayEffect(Flowers(count), "bench");
    while (sys->GetFreeParticleCount() < count) host.Step();
  }
  ~FlowerScreen() {
    sys.reset();
    HostAdapter::Instance->setUpdateHandler(nullptr);
  }

  test::TestHost host;
  test::Kernel kernel;
  ConfigManager configs;
  RenderUnit stage;
  std::optional<ParticleEffectSys> sys;
};

// One whole frame of the headless host: the runner moves every particle, the scene updates and draws them.
void BM_FrameWithManyLiveParticles(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  FlowerScreen screen(count);
  for (auto _ : state) screen.host.Step();
  if (screen.sys->GetFreeParticleCount() != count) state.SkipWithError("particles ended during the run");
  state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_FrameWithManyLiveParticles)
    ->Arg(ParticleEffectSys::MAX_EXIST_FREE_PARTICLE_COUNT)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostrel
