#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "client/game/fight/text/FightTextMgr.h"
#include "protocolcommon/protocol/SkillMessages.h"
#include "engine/Node.h"
#include "engine/NodeCount.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

constexpr int BURST = 1000;

// A change of 1 to 6 digits and a kind, varying from number to number.
void ShowBurst() {
  for (int i = 0; i < BURST; ++i) {
    int change = 1;
    for (int digits = i % 6; digits > 0; --digits) change = change * 10 + i % 10;
    const int kind = i % 5;
    FightTextMgr::OnChangeHp(i % 300, i % 200, kind == ATK_TYPE::BUFF ? change : -change, kind, i % 7 == 0);
  }
}

// Every animation has ended and its text is back on the stack.
void PlayOut(test::TestUi& ui) {
  ui.RunFor(1);
}

// Budget: none for time; the point is the counters. After a warm-up burst has grown the pool, a burst of
// 1,000 numbers makes no FightText and creates no node ("texts_made" and "nodes_made" are 0).
void Burst1000FightTexts(benchmark::State& state) {
  // The packaged fight pictures, on the main stage's game scene.
  test::TestUi ui;
  FightTextMgr mgr;
  ShowBurst();
  PlayOut(ui);
  const int made_before = mgr.GetMadeCount();
  const int live_before = Node::getLiveCount();
  int64_t allocations = 0;
  int64_t nodes_made = 0;
  int64_t bursts = 0;
  for (auto _ : state) {
    const int64_t start = allocation_count;
    const int64_t nodes_start = NodeCreatedCount();
    ShowBurst();
    nodes_made += NodeCreatedCount() - nodes_start;
    allocations += allocation_count - start;
    ++bursts;
    state.PauseTiming();
    PlayOut(ui);
    state.ResumeTiming();
  }
  state.counters["texts_made"] = mgr.GetMadeCount() - made_before;
  state.counters["nodes_made"] = static_cast<double>(nodes_made);
  state.counters["nodes_live_change"] = Node::getLiveCount() - live_before;
  state.counters["pool"] = mgr.GetMadeCount();
  state.counters["allocs_per_burst"] = static_cast<double>(allocations) / static_cast<double>(bursts);
}
BENCHMARK(Burst1000FightTexts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostrel
