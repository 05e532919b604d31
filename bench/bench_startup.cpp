#include <benchmark/benchmark.h>

#include "client/preload/AssetUpdateTask.h"
#include "client/preload/FileList.h"
#include "support/Publication.h"
#include "support/StartupRig.h"

namespace ostrel {
namespace {

constexpr int FILE_COUNT = 20000;
constexpr int FILE_SIZE = 4096;
// Few enough frames that the update is still fetching in the last one.
constexpr int FETCH_FRAMES = 2000;

// One file in ten has the given version.
std::string ListText(int version) {
  std::string text = "{\n";
  for (int i = 0; i < FILE_COUNT; ++i) {
    text += fmt::format("[\"data/res/scene/{}/front/pic{}.jpg\"]={{t=1,v={},s={}}},\n", i / 100, i,
                        i % 10 == 0 ? version : 1, FILE_SIZE);
  }
  return text + "}";
}

// An update that has the list and is fetching its first files.
AssetUpdateTask& StartFetching(test::StartupRig& rig) {
  test::ScriptPublication(*rig.http, 1, ListText(1));
  AssetUpdateTask& task = rig.Run<AssetUpdateTask>();
  while (task.progress().state != AssetUpdateTask::STATE_FETCH_FILE) rig.Step();
  return task;
}

// Budget: 100 ms to parse a published and an installed list of 20,000 files each and find what changed.
void ParseAndDiffFileLists(benchmark::State& state) {
  const std::string published = ListText(2);
  const std::string installed = ListText(1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(FileList::Parse(published).ChangedSince(FileList::Parse(installed)).size());
  }
}
BENCHMARK(ParseAndDiffFileLists)->Unit(benchmark::kMillisecond);

// Budget: 1 ms for a frame of a 20,000-file update in which five files are stored and five more requested.
void FetchStep(benchmark::State& state) {
  test::StartupRig rig;
  AssetUpdateTask& task = StartFetching(rig);
  rig.http->Reply("/data/", std::string(FILE_SIZE, 'x'), ScriptedHttpService::FOR_GOOD);
  for (auto _ : state) {
    rig.http->Poll();
    task.Update(test::FRAME);
  }
}
BENCHMARK(FetchStep)->Iterations(FETCH_FRAMES)->Unit(benchmark::kMillisecond);

// Budget: 1 ms for the loading screen's share of a frame while its download row keeps changing.
void LoadingScreenFrame(benchmark::State& state) {
  test::StartupRig rig;
  AssetUpdateTask& task = StartFetching(rig);
  rig.http->Reply("/data/", std::string(FILE_SIZE, 'x'), ScriptedHttpService::FOR_GOOD);
  for (auto _ : state) {
    state.PauseTiming();
    NOW_TIME += test::FRAME;
    rig.http->Poll();
    task.Update(test::FRAME);
    state.ResumeTiming();
    Director::Instance->Tick(test::FRAME);
    rig.Screen().Update();
  }
}
BENCHMARK(LoadingScreenFrame)->Iterations(FETCH_FRAMES)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostrel
