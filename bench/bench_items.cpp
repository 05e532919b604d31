/*
 * Times the item model's configuration cache and a whole-bag refresh, and reports an error when a
 * pass gives the wrong result. Every benchmark builds Tables first, so the kernel and the
 * configuration objects outlive the models made after them. The first looks up configurations
 * added beforehand, the second asks a new model for ids it does not hold and counts the batched
 * requests, and the third pushes an encoded bag message through a connected fake server and steps
 * the kernel once.
 */
#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "client/config/ConfigManager.h"
#include "client/config/ModuleRegistry.h"
#include "client/game/bag/BagCtrl.h"
#include "native/FileUtils.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/ServerTableMessages.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/Kernel.h"

namespace ostrel {
namespace {

constexpr int KNOWN_IDS = 500;
constexpr int BAG_CELLS = 250;

// The packaged tables, which the model and the configurations read, with the runner, events and timers.
struct Tables {
  Tables() { files.setSearchPaths({files.getPackageRoot()}); }

  test::Kernel kernel;
  FileUtils files;
  ModuleRegistry registry;
  ConfigManager configs;
};

// Budget: 2 ms for 100,000 lookups of known configurations.
void ConfigHits100000(benchmark::State& state) {
  Tables tables;
  ItemData items;
  for (int id = 1; id <= KNOWN_IDS; ++id) {
    items.AddItemConfig({ItemConfigRecord{.item_id = static_cast<uint16_t>(id), .name = "item"}});
  }
  for (auto _ : state) {
    int found = 0;
    // Ids cycle from 1 to KNOWN_IDS, so each configuration is hit 200 times and found must reach
    // 100,000.
    for (int i = 0; i < 100000; ++i) found += items.GetItemConfig(1 + i % KNOWN_IDS) != nullptr;
    benchmark::DoNotOptimize(found);
    if (found != 100000) state.SkipWithError("a known configuration was missed");
  }
}
BENCHMARK(ConfigHits100000)->Unit(benchmark::kMillisecond);

// 1,000 different unknown ids asked for in one frame go out as exactly 40 requests of 25 ids.
void ConfigMisses1000InOneFrame(benchmark::State& state) {
  Tables tables;
  test::Kernel& kernel = tables.kernel;
  int next_id = 1;
  int64_t requests = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Wraps before a pass could reach ID_COUNT, so the 1,000 ids of one pass are consecutive and
    // distinct.
    if (next_id + 1000 >= ItemConfigCache::ID_COUNT) next_id = 1;
    // A new model for each pass forgets the ids asked for earlier, so ids that repeat after the
    // wrap are misses again.
    auto items = std::make_unique<ItemData>(ItemData::Requests{
        .item_configs = [&](const std::vector<uint16_t>& ids) {
          ++requests;
          if (ids.size() != ItemConfigCache::BATCH_SIZE) state.SkipWithError("a request of other than 25 ids");
        }});
    requests = 0;
    state.ResumeTiming();
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(items->GetItemConfig(next_id++));
    kernel.Step();
    state.PauseTiming();
    if (requests != 40) state.SkipWithError("1,000 misses did not make 40 requests");
    state.counters["requests"] = static_cast<double>(requests);
    // Destroyed while the timer is paused; left to the end of the scope, the destruction would be
    // timed.
    items.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(ConfigMisses1000InOneFrame)->Unit(benchmark::kMicrosecond);

// Budget: 1 ms. A whole bag of 250 cells arrives: it is decoded, stored, sorted and announced, and a
// listener reads every cell with its configuration, as the bag window's refresh does.
void FullRefreshOf250Cells(benchmark::State& state) {
  Tables tables;
  test::Kernel& kernel = tables.kernel;
  test::FakeRole role;
  role.attrs[OBJ_ATTR::ACTOR_BAG_GRID_COUNT] = BAG_CELLS;
  test::ConnectedGameServer server;
  BagCtrl bag;
  SCItemConfig configs;
  SCRoleBagItemList list;
  for (int cell = 0; cell < BAG_CELLS; ++cell) {
    // Cell 0 gets id 1, cell 1 id 8 and cell 249 id 1744, so the modulo never wraps and the 250
    // ids are distinct.
    const auto item_id = static_cast<uint16_t>(1 + cell * 7 % 2200);
    list.item_list.push_back({.series = {uint64_t(cell) + 1}, .item_id = item_id, .num = 1});
    if (configs.item_list.size() < 250) configs.item_list.push_back({.item_id = item_id, .name = "item"});
  }
  ItemData::Instance->AddItemConfig(configs.item_list);
  std::string body;
  // Encoded once, outside the loop, so that a pass pays for decoding only.
  list.Encode(body);
  int64_t cells_read = 0;
  const Subscription window = ItemData::Instance->NotifyDataChangeCallBack([&](const ItemChange& change) {
    if (change.change_type != ITEM_CHANGE_TYPE::LIST) return;
    for (int cell = 0; cell < BAG_CELLS; ++cell) {
      const ItemData::Record record = ItemData::Instance->GetGridData(cell);
      // Adds 1 only when the cell has a record and its configuration is known.
      cells_read += record && ItemData::Instance->GetItemConfig(record->item_id) != nullptr;
    }
  });
  int64_t allocations = 0;
  for (auto _ : state) {
    cells_read = 0;
    const int64_t before = allocation_count;
    server.PushBytes(SCRoleBagItemList::MSG_TYPE, body);
    kernel.Step();
    // Overwritten in each pass, so the counter shows the last refresh and not a sum.
    allocations = allocation_count - before;
    if (cells_read != BAG_CELLS) state.SkipWithError("the refresh did not read every cell");
  }
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(FullRefreshOf250Cells)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostrel
