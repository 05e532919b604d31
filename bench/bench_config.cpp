#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "client/config/ChatFilter.h"
#include "client/config/ConfigManager.h"
#include "client/config/ModuleRegistry.h"
#include "client/config/SceneRoute.h"
#include "client/preload/RequireList.h"
#include "engine/base/Utf8.h"
#include "native/FileUtils.h"
#include "support/Kernel.h"

namespace ostrel {
namespace {

// Words of two to five of the 2,000 first Chinese characters.
std::vector<std::string> MakeWords(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::string> words(count);
  for (std::string& word : words) {
    for (auto length = 2 + random() % 4; length > 0; --length) AppendCodePoint(word, U'一' + random() % 2000);
  }
  return words;
}

// Budget: 20 us for a 200-byte line and 5,000 words.
void FilterLine(benchmark::State& state) {
  const auto words = MakeWords(5000, 1);
  const ChatFilter filter(words, {});
  std::string line = words[7] + "{face;01} hello " + words[4000];
  for (const std::string& word : MakeWords(40, 2)) line += word;
  line.resize(200);
  for (auto _ : state) benchmark::DoNotOptimize(filter.Filter(line));
}
BENCHMARK(FilterLine)->Unit(benchmark::kMicrosecond);

// Budget: 10 ms for 5,000 words.
void BuildFilter(benchmark::State& state) {
  const auto words = MakeWords(5000, 1);
  for (auto _ : state) {
    ChatFilter filter(words, {});
    benchmark::DoNotOptimize(filter);
  }
}
BENCHMARK(BuildFilter)->Unit(benchmark::kMillisecond);

// The interface-text groups, which are read on first use and then kept like the start-up tables.
std::vector<std::string> LanguageGroups(const FileUtils& files) {
  std::vector<std::string> groups;
  const std::filesystem::path root = files.getPackageRoot() + "data";
  for (const auto& file : std::filesystem::directory_iterator(root / "config/language")) {
    if (file.path().extension() == ".json") {
      groups.push_back(file.path().lexically_relative(root).replace_extension().string());
    }
  }
  return groups;
}

// Budget: 30 ms for all the tables of start-up, the interface texts included.
void LoadStartupTables(benchmark::State& state) {
  const FileUtils files;
  const std::vector<std::string> groups = LanguageGroups(files);
  for (auto _ : state) {
    const ModuleRegistry registry;
    const auto steps = RequireList();
    for (const auto& step : steps.value()) step();
    for (const std::string& group : groups) ModuleRegistry::Load(group);
  }
}
BENCHMARK(LoadStartupTables)->Unit(benchmark::kMillisecond);

// Budget: 8 ms for the slowest step of start-up, which loads three modules of the list in one frame. The
// slowest step is found once, then loaded into a fresh registry that already holds the sheets before it.
void SlowestStartupStep(benchmark::State& state) {
  const FileUtils files;
  const auto steps = RequireList().value();
  size_t slowest = 0;
  double slowest_time = 0;
  for (size_t first = 0; first < steps.size(); first += 3) {
    const ModuleRegistry registry;
    for (size_t step = 0; step < first; ++step) steps[step]();
    const auto start = std::chrono::steady_clock::now();
    for (size_t step = first; step < std::min(first + 3, steps.size()); ++step) steps[step]();
    const double time = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (time > slowest_time) std::tie(slowest, slowest_time) = std::pair(first, time);
  }
  state.SetLabel(fmt::format("modules {} to {}", slowest + 1, std::min(slowest + 3, steps.size())));
  for (auto _ : state) {
    state.PauseTiming();
    {
      const ModuleRegistry registry;
      for (size_t step = 0; step < slowest; ++step) steps[step]();
      state.ResumeTiming();
      for (size_t step = slowest; step < std::min(slowest + 3, steps.size()); ++step) steps[step]();
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(SlowestStartupStep)->Unit(benchmark::kMillisecond);

// Budget: 1 ms to run a return-form module again after its drop, its texts copied from the sheets again.
void ReloadDroppedReturnModule(benchmark::State& state) {
  const FileUtils files;
  const test::Kernel kernel;
  const ModuleRegistry registry;
  const auto steps = RequireList();
  for (const auto& step : steps.value()) step();
  for (auto _ : state) benchmark::DoNotOptimize(ConfigManager().GetServerConfig("fuben/FubenAwardCfg"));
}
BENCHMARK(ReloadDroppedReturnModule)->Unit(benchmark::kMicrosecond);

// Budget: 10 ms to run the 65 activity schedules once each, their texts copied from the sheets, as a reader
// that takes every schedule by its path would.
void RunEverySchedule(benchmark::State& state) {
  const FileUtils files;
  const ModuleRegistry registry;
  const auto steps = RequireList();
  for (const auto& step : steps.value()) step();
  std::vector<std::string> schedules;
  const std::filesystem::path root = files.getPackageRoot() + "data";
  for (const auto& file :
       std::filesystem::directory_iterator(root / "config/server/config/activity/activity"))
    schedules.push_back(file.path().lexically_relative(root).replace_extension().string());
  for (auto _ : state) {
    for (const std::string& schedule : schedules) benchmark::DoNotOptimize(ModuleRegistry::Run(schedule));
  }
  state.SetLabel(fmt::format("{} schedules", schedules.size()));
}
BENCHMARK(RunEverySchedule)->Unit(benchmark::kMillisecond);

// Budget: 2 ms for the fullest scene, here with the scene list.
void LoadScene(benchmark::State& state) {
  const FileUtils files;
  const test::Kernel kernel;
  for (auto _ : state) benchmark::DoNotOptimize(ConfigManager().GetSceneConfig(3));
}
BENCHMARK(LoadScene)->Unit(benchmark::kMicrosecond);

// Budget: 2 ms.
void LoadExport(benchmark::State& state) {
  const FileUtils files;
  const test::Kernel kernel;
  for (auto _ : state) benchmark::DoNotOptimize(ConfigManager().GetAutoConfig("funopen_auto"));
}
BENCHMARK(LoadExport)->Unit(benchmark::kMicrosecond);

// Budget: 0.2 ms for a search that finds nothing and so visits every scene within reach.
void SearchAllScenes(benchmark::State& state) {
  const FileUtils files;
  const test::Kernel kernel;
  ConfigManager manager;
  const SceneLookup lookup = [&](int id) { return manager.GetSceneConfig(id); };
  FindSceneRoute(171, 174, lookup);
  for (auto _ : state) benchmark::DoNotOptimize(FindSceneRoute(171, 174, lookup));
}
BENCHMARK(SearchAllScenes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostrel
