#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "client/game/skill/SkillData.h"
#include "client/game/skill/dial/MainuiSkillItem.h"
#include "client/game/skill/dial/SkillDialHost.h"
#include "client/manager/CountDownManager.h"
#include "client/systool/FrameClock.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

constexpr int CELLS = 8;
// A frame a little longer than the masks' interval, so that each frame moves them all.
constexpr double FRAME = MainuiSkillItem::MASK_INTERVAL * 1.01;

class IdleHost : public SkillDialHost {
 public:
  void OpenSkillSelect() override {}
  std::optional<double> GetBarItemCount(int) override { return std::nullopt; }
  std::string GetBarItemIcon(int) override { return {}; }
  void UseBarItem(int) override {}
  std::vector<SwipeCandidate> GetEnemies(bool) override { return {}; }
  void SelectObj(int64_t) override {}
  double NextAttackTime() const override { return 0; }
  void StopMainRole() override {}
};

// Budget: 20 µs for a frame in which the masks of all eight cells move.
void EightMasksOneFrame(benchmark::State& state) {
  test::TestUi ui;
  IdleHost host;
  Status.NowTime = 1;
  std::vector<std::unique_ptr<MainuiSkillItem>> cells;
  for (int index = 1; index <= CELLS; ++index) {
    cells.push_back(std::make_unique<MainuiSkillItem>(index, host));
    cells.back()->SetData(SkillBarEntry{2, index});
    cells.back()->SetCDTime(1e12);  // Runs for the whole benchmark.
  }
  int64_t frames_without_move = 0;
  for (auto _ : state) {
    const double before = cells.back()->GetMask()->getPercentage();
    Status.NowTime += FRAME;
    CountDownManager::Instance->Update(Status.NowTime, FRAME);
    frames_without_move += cells.back()->GetMask()->getPercentage() == before;
  }
  if (frames_without_move > 0) state.SkipWithError("a frame left the masks alone");
  Status.NowTime = 0;
}
BENCHMARK(EightMasksOneFrame)->Unit(benchmark::kMicrosecond);

// Budget: 1 µs for the cast check of a skill whose tables have been read once.
void CanUseSkillAfterFirstLookup(benchmark::State& state) {
  test::TestUi ui;
  test::FakeRole role;
  role.attrs[OBJ_ATTR::ACTOR_PROF] = 2;
  role.attrs[OBJ_ATTR::CREATURE_MP] = 100;
  SkillData data;
  data.SetSkillList({{.skill_id = 7, .skill_level = 1}, {.skill_id = 8, .skill_level = 1}});
  Status.NowTime = 10;
  if (!data.CanUseSkill(7).first) state.SkipWithError("the skill cannot be cast");
  for (auto _ : state) benchmark::DoNotOptimize(data.CanUseSkill(7));
  Status.NowTime = 0;
}
BENCHMARK(CanUseSkillAfterFirstLookup)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace ostrel
