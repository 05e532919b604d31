/*
 * Times one kernel step under a fixed load of run objects, timers and event handlers, all
 * registered before the loop.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "support/Kernel.h"

namespace ostrel {
namespace {

constexpr EventId<int> TICKED;

struct Counter : RunObject {
  void Update(double, double) override { benchmark::DoNotOptimize(++frames); }
  int64_t frames = 0;
};

// Budget: 0.5 ms for a pass with 1,000 run objects, 2,000 live timers and an event with 50 handlers.
void RunnerPass(benchmark::State& state) {
  test::Kernel kernel;
  std::vector<Counter> objects(1000);
  // The vector has its full size already, so these addresses stay valid. The second argument runs
  // from 1 to 16.
  for (size_t i = 0; i < objects.size(); ++i) Runner::Instance->AddRunObj(&objects[i], 1 + i % 16);

  int64_t calls = 0;
  std::vector<Subscription> subscriptions;
  for (int i = 0; i < 2000; ++i) {
    // Intervals run from 0 to 0.99 in steps of 0.01, with 20 timers on each.
    subscriptions.push_back(GlobalTimerQuest->AddRunQuest([&calls] { ++calls; }, 0.01 * (i % 100)));
  }
  for (int i = 0; i < 50; ++i) {
    subscriptions.push_back(GlobalEventSystem->Bind(TICKED, [&calls](int amount) { calls += amount; }));
  }

  for (auto _ : state) {
    GlobalEventSystem->FireNextFrame(TICKED, 1);
    kernel.Step();
  }
  benchmark::DoNotOptimize(calls);
}
BENCHMARK(RunnerPass)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostrel
