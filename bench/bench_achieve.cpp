#include <benchmark/benchmark.h>

#include "client/config/ConfigManager.h"
#include "client/config/ModuleRegistry.h"
#include "client/game/achieve/AchieveData.h"
#include "protocolcommon/protocol/AchieveMessages.h"
#include "native/FileUtils.h"
#include "support/FakeRole.h"
#include "support/Kernel.h"

namespace ostrel {
namespace {

// Budget: 5 ms to build the achievement data from the 109 achievement tables, the event table and the
// medal table, as the controllers' start-up does.
void BuildAchieveData(benchmark::State& state) {
  test::Kernel kernel;
  FileUtils files;
  ModuleRegistry registry;
  ConfigManager configs;
  test::FakeRole role;
  for (auto _ : state) {
    AchieveData data{AchieveTables::Load(configs)};
    benchmark::DoNotOptimize(data.GetAchieveListData(0).size());
  }
}
BENCHMARK(BuildAchieveData)->Unit(benchmark::kMillisecond);

// Budget: 100 µs to apply a whole status, every flag set and a count for every event, which re-sorts every
// group list.
void ApplyAchieveInfo(benchmark::State& state) {
  test::Kernel kernel;
  FileUtils files;
  ModuleRegistry registry;
  ConfigManager configs;
  test::FakeRole role;
  AchieveData data{AchieveTables::Load(configs)};
  SCAchieveInfo info;
  for (size_t k = 0; k < info.reward_flag_t.size(); ++k) info.reward_flag_t[k] = static_cast<int8_t>(k * 37);
  for (int event = 0; event <= data.MaxAcheve(); ++event)
    info.type_flag_t.push_back({static_cast<uint16_t>(event), event * 13});
  for (auto _ : state) {
    data.SetAchieveInfo(info);
    benchmark::DoNotOptimize(data.GetAchievementData());
  }
}
BENCHMARK(ApplyAchieveInfo)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostrel
