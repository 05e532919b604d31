#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "client/game/chat/ChatCtrl.h"
#include "client/game/mainui/MainuiBuffGroups.h"
#include "client/game/mainui/MainuiChatStrip.h"
#include "client/game/mainui/MainuiHeadbar.h"
#include "client/game/mainui/MainuiMultiLayout.h"
#include "client/game/mainui/MainuiSmallRules.h"
#include "client/game/mainui/MainuiTracker.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/mainui/TaskSort.h"
#include "client/game/role/RoleData.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gameui/StepPool.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "engine/widgets/XLayout.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

// Builds the parts again on a window whose atlases are loaded.
class RebuiltView : public MainuiView {
 public:
  void Rebuild() {
    ReleaseCallBack();
    LoadCallBack(0, 1);
  }
};

// Budget: 8 ms, the whole screen in one frame.
void BuildTheMainScreen(benchmark::State& state) {
  test::TestUi ui;
  GameVoManager records;
  RoleData role{records};
  auto view = NewView<RebuiltView>();
  view->Load(0);
  ui.FinishLoading(*view);
  for (auto _ : state) {
    view->Rebuild();
    benchmark::DoNotOptimize(view->GetRootLayout());
  }
  if (view->GetPartList().size() != 6 || !ui.log.Errors().empty())
    state.SkipWithError("the screen was not built");
}
BENCHMARK(BuildTheMainScreen)->Unit(benchmark::kMillisecond);

// Fifty areas of twenty vertices each, none of which holds the tile.
SceneAreaInfo FiftyAreas() {
  SceneAreaInfo info;
  for (int area = 0; area < 50; ++area) {
    SceneArea& added = info.area_list.emplace_back();
    added.area_name = "area";
    const Vec2 centre{20.0 + 30 * (area % 10), 20.0 + 30 * (area / 10)};
    for (int vertex = 0; vertex < 20; ++vertex) {
      const double angle = 2 * std::numbers::pi * vertex / 20;
      added.point_list.push_back({centre.x + 10 * std::cos(angle), centre.y + 10 * std::sin(angle)});
    }
  }
  return info;
}

// Budget: 20 µs, the area computation's one test per frame.
void FindAreaAmongFiftyPolygons(benchmark::State& state) {
  const SceneAreaInfo info = FiftyAreas();
  for (auto _ : state) benchmark::DoNotOptimize(&MainuiSmallRules::FindArea(info, {1000, 1000}));
}
BENCHMARK(FindAreaAmongFiftyPolygons)->Unit(benchmark::kMicrosecond);

// Budget: 1 ms, a new chat line on a full strip of 100 lines, which draws one row only.
void AddAChatLineToAFullStrip(benchmark::State& state) {
  test::TestUi ui;
  ChatCtrl chat;
  NodePtr holder = Node::create();
  auto root = MainuiMultiLayout::CreateByParent(*holder);
  root->SetContentSize({1136, 640});
  MainuiChatStrip strip;
  strip.Init(*root);
  const auto say = [&] {
    ChatLine line{
        .channel_type = CHANNEL_TYPE::WORLD, .name = "Ann", .content = "a line of the world channel"};
    chat.Data().AddChannelMsg(line, "");
    strip.UpdateWorldChatContent({});
  };
  for (size_t i = 0; i < ChatData::MAX_CHANNEL_MSG_NUM; ++i) say();
  const int drawn = strip.GetList().GetGivenRows();
  for (auto _ : state) say();
  if (strip.GetList().GetGivenRows() - drawn != static_cast<int>(state.iterations()))
    state.SkipWithError("redrew old rows");
}
BENCHMARK(AddAChatLineToAFullStrip)->Unit(benchmark::kMicrosecond);

// Fifty quests of every kind and state, among them the ranked ones, each with a monster counter.
class FiftyQuests : public TaskPort {
 public:
  FiftyQuests() {
    const int ranked[] = {8500, 8201, 8001, 8501, 8504, 8503, 8202, 8505};
    for (int i = 0; i < 50; ++i) {
      auto task = std::make_shared<TaskRecord>();
      task->task_id = static_cast<uint16_t>(i < 8 ? ranked[i] : 100 + i);
      task->task_type = static_cast<uint8_t>(i % 6);
      task->task_state = static_cast<TaskState>(i % 3);
      task->title = "quest";
      task->target =
          TaskTarget{.target_type = 0, .id = 7, .cur_value = 0, .target_value = 1000, .name = "狼"};
      (i % 4 == 0 ? acceptable : accepted).push_back(task);
    }
  }
  std::vector<TaskRecordPtr> GetTaskList() const override { return accepted; }
  std::vector<TaskRecordPtr> GetAcceptTaskList() const override { return acceptable; }

  std::vector<TaskRecordPtr> accepted, acceptable;

 private:
  Binding binding_{*this};
};

// Budget: 50 µs for the sort that every quest change runs.
void SortFiftyQuests(benchmark::State& state) {
  test::TestUi ui;
  FiftyQuests quests;
  for (auto _ : state) benchmark::DoNotOptimize(TaskSort::GetSortTaskDataList(quests));
}
BENCHMARK(SortFiftyQuests)->Unit(benchmark::kMicrosecond);

// Budget: 50 µs for a counter change: the re-sort, the hand-over to the list and the rows' redraw, of which
// at most one draws anything.
void ResortFiftyQuestsOnACounterChange(benchmark::State& state) {
  test::TestUi ui;
  FiftyQuests quests;
  NodePtr holder = Node::create();
  auto root = MainuiMultiLayout::CreateByParent(*holder);
  root->SetContentSize({960, 640});
  MainuiTask tracker;
  tracker.Init(*root);
  ui.RunFor(1);
  const auto draws = [&] {
    int sum = 0;
    for (MainuiTaskItemReander* row : tracker.GetTaskListView().GetAllItems()) sum += row->GetDrawCount();
    return sum;
  };
  TaskTarget& counter = *quests.accepted[3]->target;
  int worst = 0;
  for (auto _ : state) {
    const int before = draws();
    ++counter.cur_value;
    tracker.OnTaskChange("set_value", quests.accepted[3]->task_id);
    StepPool::Instance->Update(0, 0);
    state.PauseTiming();
    worst = std::max(worst, draws() - before);
    state.ResumeTiming();
  }
  state.counters["rows_redrawn"] = worst;
  if (worst > 1 || tracker.GetTaskListView().GetCount() != 50)
    state.SkipWithError("more than one row was redrawn");
}
BENCHMARK(ResortFiftyQuestsOnACounterChange)->Unit(benchmark::kMicrosecond);

// Fifty buffs in twenty groups, as the main role's record holds them.
std::vector<BuffEntry> FiftyBuffs() {
  std::vector<BuffEntry> list;
  for (int i = 0; i < 50; ++i) {
    list.push_back({.buff_type = static_cast<uint8_t>(i % 7),
                    .buff_group = static_cast<uint8_t>((i * 7) % 20),
                    .buff_icon = static_cast<uint8_t>(i % 20)});
  }
  return list;
}

// Budget: 50 µs for the hundred changes. The own head bar recounts the groups on every attribute change.
void RecountFiftyBuffsOverAHundredAttributeChanges(benchmark::State& state) {
  test::TestUi ui;
  GameVoManager records;
  RoleData role{records};
  role.role_vo.buff_list = FiftyBuffs();
  auto holder = XLayout::create();
  auto root = MainuiMultiLayout::CreateByParent(*holder);
  root->SetContentSize({960, 640});
  MainuiHeadbar headbar;
  headbar.Init(*root);
  for (auto _ : state) {
    for (int change = 0; change < 100; ++change) headbar.OnMainRoleChange(OBJ_ATTR::CREATURE_HP, change);
    benchmark::DoNotOptimize(headbar.GetBuffCount());
  }
  state.counters["changes"] = 100;
}
BENCHMARK(RecountFiftyBuffsOverAHundredAttributeChanges)->Unit(benchmark::kMicrosecond);

// Budget: 50 µs for the hundred regroupings that an open buff panel makes.
void RegroupFiftyBuffsAHundredTimes(benchmark::State& state) {
  const std::vector<BuffEntry> list = FiftyBuffs();
  MainuiBuffGroups groups;
  for (auto _ : state) {
    for (int change = 0; change < 100; ++change) groups.Regroup(list);
    benchmark::DoNotOptimize(groups.GetGroupCount());
  }
  if (groups.GetGroupCount() != 20) state.SkipWithError("the buffs were not grouped");
}
BENCHMARK(RegroupFiftyBuffsAHundredTimes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostrel
