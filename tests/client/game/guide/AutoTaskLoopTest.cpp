/*
 * Drives the quest loop against a faked world and checks when it carries out a quest and when it
 * holds back. The fixture's World() gives the loop lambdas that read the fixture's fields, so a
 * test sets a field and the next decision sees it, while `done` records the quests carried out.
 * Time runs on two clocks: Tick() moves the loop's own time by hand, and ui.RunFor() lets the
 * delayed continuation after a quest change fall due. Some tests take DefaultWorld() instead and
 * watch it through the faked combat port or through real windows.
 */
#include "client/game/guide/AutoTaskLoop.h"

#include <gmock/gmock.h>

#include <functional>
#include <vector>

#include "client/game/common/ViewName.h"
#include "client/gameui/XuiBaseView.h"
#include "client/ports/CombatPort.h"
#include "client/ports/ScenePort.h"
#include "client/ports/TaskPort.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct FakeCombat : CombatPort {
  int GetGuajiType() const override { return static_cast<int>(type); }
  void SetGuajiType(GuajiType mode) override { type = mode; }
  bool HasDropToPick() const override { return drop_waits; }
  // The flag is up only while `give` runs, so MoveToPos can tell a walk ordered inside the call
  // from one ordered outside it. An order put off until later would be recorded as false.
  void GiveQuestLoopOrders(const std::function<void()>& give) override {
    giving_quest_loop_orders = true;
    give();
    giving_quest_loop_orders = false;
  }
  void MoveToPos(int /*scene_id*/, int /*x*/, int /*y*/, int /*range*/, int /*offset_range*/) override {
    walks_by_quest_loop.push_back(giving_quest_loop_orders);
  }
  GuajiType type = GuajiType::None;
  bool drop_waits = false;
  bool giving_quest_loop_orders = false;
  std::vector<bool> walks_by_quest_loop;  // Whether each walk ordered was given as the quest loop's.
  // Makes this fake the port that DefaultWorld() reaches. As the last member it is built after the
  // fields it exposes and destroyed before them.
  Binding binding{*this};
};

struct FakeTasks : TaskPort {
  // An unknown id gives null, which the test with quest 404 relies on.
  TaskRecordPtr GetTaskInfo(int task_id) const override {
    for (const TaskRecordPtr& task : tasks)
      if (task->task_id == task_id) return task;
    return nullptr;
  }
  std::vector<TaskRecordPtr> tasks;
  Binding binding{*this};
};

// The id is cut to 16 bits and both types to 8, so values passed here have to fit those widths.
TaskRecordPtr Task(int id, TaskType type, TaskState state = TaskState::Accept, int target_type = 0) {
  auto task = std::make_shared<TaskRecord>();
  task->task_id = static_cast<uint16_t>(id);
  task->task_type = static_cast<uint8_t>(type);
  task->task_state = state;
  task->target = TaskTarget{.target_type = static_cast<uint8_t>(target_type)};
  return task;
}

class AutoTaskLoopTest : public testing::Test {
 public:
  // The lambdas capture the fixture and read its fields at each call, not when the world is built.
  // A row list of nullopt stands for "no list" and differs from an empty one.
  AutoTaskLoop::World World() {
    return {.task_rows = [this]() -> std::optional<std::vector<TaskRecordPtr>> { return rows; },
            .do_task = [this](const TaskRecord& task) { done.push_back(task.task_id); },
            .has_drop = [this] { return drop; },
            .is_standing = [this] { return standing; },
            .next_is_running = [this] { return running_next; },
            .scene_id = [this] { return scene_id; },
            .teleport = [](int, int) {},
            .is_npc_dialog_open = [this] { return dialog; },
            .close_book_dialog = [] {},
            .is_story_playing = [] { return false; },
            .is_window_open = [this] { return window; }};
  }

  // Ticks once the interval has passed.
  void Tick(int level = 10) {
    // Moves the clock by a full interval, so the tick is due unless a test has postponed it.
    now += AutoTaskLoop::AutoTimeInterval;
    loop.Tick(now, level);
  }

  TestUi ui;
  FakeCombat combat;
  FakeTasks tasks;
  std::optional<std::vector<TaskRecordPtr>> rows = std::vector<TaskRecordPtr>{Task(1, TaskType::Main)};
  std::vector<int> done;
  bool drop = false, standing = true, running_next = false, dialog = false, overlay = false, window = false;
  int scene_id = 1;
  double now = 0;
  // Declared last because its lambdas refer to the fields above, which must outlive it. The second
  // argument tells the loop whether an overlay is open.
  AutoTaskLoop loop{World(), [this] { return overlay; }};
};

TEST_F(AutoTaskLoopTest, ATickCarriesOutTheFirstRowOnlyWhenTheRoleIsIdle) {
  struct Case {
    std::string_view what;
    std::function<void(AutoTaskLoopTest&)> set;
    bool acts;
  };
  const Case cases[] = {
      {"idle", [](auto&) {}, true},
      {"overlay open", [](auto& t) { t.overlay = true; }, false},
      {"walking", [](auto& t) { t.standing = false; }, false},
      {"about to run", [](auto& t) { t.running_next = true; }, false},
      {"scene 110", [](auto& t) { t.scene_id = 110; }, false},
      {"npc dialog", [](auto& t) { t.dialog = true; }, false},
      {"a window of the player's", [](auto& t) { t.window = true; }, false},
      {"no list", [](auto& t) { t.rows.reset(); }, false},
      {"empty list", [](auto& t) { t.rows->clear(); }, false},
      {"drop while fighting", [](auto& t) { t.drop = true, t.combat.type = GuajiType::Auto; }, false},
      {"drop while free", [](auto& t) { t.drop = true; }, true},
      {"equipment to put on",
       [](auto& t) {
         t.rows = {{Task(1, TaskType::Main, TaskState::NotComplete, int(TaskTargetType::CountEquipTakeOn))}};
       },
       false},
  };
  // One loop and one fixture serve every case, so each field a case may change is put back first;
  // otherwise a blocking condition would leak into the next case and hide its result.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AutoTaskLoopTest& t = *this;
    t.overlay = t.drop = t.running_next = t.dialog = t.window = false;
    t.standing = true;
    t.scene_id = 1;
    t.combat.type = GuajiType::None;
    t.rows = std::vector<TaskRecordPtr>{Task(1, TaskType::Main)};
    t.done.clear();
    c.set(t);
    Tick();
    EXPECT_EQ(t.done.size(), c.acts ? 1u : 0u);
  }
}

TEST_F(AutoTaskLoopTest, TicksComeEveryIntervalAndCanBePostponedOrBroughtForward) {
  // The interval is 3 seconds and its end counts: from 0, the time 2.9 is too early and 3 is due.
  loop.MarkNow(0);
  loop.Tick(2.9, 10);
  EXPECT_THAT(done, IsEmpty());
  loop.Tick(3, 10);
  EXPECT_THAT(done, ElementsAre(1));

  // Moves the last tick to 3 + 60 = 63, so the next one is due at 63 + 3 = 66.
  loop.DelayLastTaskTime(3, 60);
  loop.Tick(65.9, 10);
  EXPECT_THAT(done, ElementsAre(1));
  loop.Tick(66, 10);
  EXPECT_THAT(done, ElementsAre(1, 1));

  // The loop has just run at 66, so without this call a second tick at the same time would do
  // nothing.
  loop.AutoTaskNow();
  loop.Tick(66, 10);
  EXPECT_THAT(done, ElementsAre(1, 1, 1));
}

TEST_F(AutoTaskLoopTest, AboveLevel69TheFirstDueTickSwitchesTheLoopOff) {
  Tick(70);
  EXPECT_FALSE(loop.IsOn());
  EXPECT_THAT(done, IsEmpty());
  EXPECT_TRUE(loop.RunsAtLevel(69));
  EXPECT_FALSE(loop.RunsAtLevel(70));
  // The tick at level 70 has switched the loop off, and lifting the level limit alone is not
  // relied on to switch it on again.
  loop.SetOn(true);
  loop.SetAnyLevel();
  EXPECT_TRUE(loop.RunsAtLevel(70));  // The NPC dialog presses its button alike.
  Tick(70);
  EXPECT_THAT(done, ElementsAre(1));
}

TEST_F(AutoTaskLoopTest, QuestChangesContinueTheirQuestASecondLater) {
  tasks.tasks = {Task(1, TaskType::Main), Task(DailyTaskType::TYPE_XYCM, TaskType::Day),
                 Task(5, TaskType::Book), Task(6, TaskType::Sub)};
  // Only this change, the daily quest's and the book quest's are continued. "finish" is not a
  // reason to go on, a main quest stops above the guide level while the daily one does not, the
  // sub quest is left alone, and 404 is not in the task list.
  loop.OnTaskChange("add", 1, 10);
  loop.OnTaskChange("finish", 1, 10);
  loop.OnTaskChange("add", 1, 70);  // Above the guide level.
  loop.OnTaskChange("complete", DailyTaskType::TYPE_XYCM, 70);
  loop.OnTaskChange("complete", 5, 10);
  loop.OnTaskChange("complete", 6, 10);
  loop.OnTaskChange("add", 404, 10);
  // Nothing may happen at 0.9 seconds; at 1.1 the three run in the order in which their changes
  // came.
  ui.RunFor(0.9);
  EXPECT_THAT(done, IsEmpty());
  ui.RunFor(0.2);
  EXPECT_THAT(done, ElementsAre(1, DailyTaskType::TYPE_XYCM, 5));
}

TEST_F(AutoTaskLoopTest, DropsAroundSwitchAutoBattleOnAndPutTheContinuationOff) {
  tasks.tasks = {Task(1, TaskType::Main)};
  drop = true;
  loop.OnTaskChange("complete", 1, 10);
  // The continuation falls due after a second, finds the drop and switches to auto battle instead
  // of doing the quest. It tries again later, so the quest follows within two seconds of the drop
  // being gone.
  ui.RunFor(1.1);
  EXPECT_EQ(combat.type, GuajiType::Auto);
  EXPECT_THAT(done, IsEmpty());
  drop = false;
  ui.RunFor(2);
  EXPECT_THAT(done, ElementsAre(1));
  EXPECT_EQ(combat.type, GuajiType::None);  // Stopped before it goes on.

  // Being switched off also stops a quest handed over directly, not just the ticks.
  loop.SetOn(false);
  loop.AutoDoTask(tasks.tasks[0]);
  EXPECT_THAT(done, ElementsAre(1));
}

TEST_F(AutoTaskLoopTest, AQuestChangeUnderAPlayersWindowIsLeftToTheTicks) {
  tasks.tasks = {Task(1, TaskType::Main)};
  window = true;
  loop.OnTaskChange("complete", 1, 60);
  // The continuation falls due while the window is open and is given up, and the tick after it
  // holds back too. Only the tick after the window closes does the quest.
  ui.RunFor(1.1);
  Tick(60);
  EXPECT_THAT(done, IsEmpty());
  window = false;
  Tick(60);
  EXPECT_THAT(done, ElementsAre(1));
}

TEST_F(AutoTaskLoopTest, HeldByThePlayerTheLoopNeitherTicksNorContinuesQuestsUntilGivenBack) {
  tasks.tasks = {Task(1, TaskType::Main)};
  loop.SetHeldByPlayer(true);
  Tick();
  Tick();
  loop.OnTaskChange("complete", 1, 10);
  ui.RunFor(1.1);
  EXPECT_THAT(done, IsEmpty());
  // Holding the loop must also keep it from starting auto battle.
  EXPECT_EQ(combat.type, GuajiType::None);
  loop.SetHeldByPlayer(false);
  Tick();
  EXPECT_THAT(done, ElementsAre(1));
}

TEST_F(AutoTaskLoopTest, TheRealWorldCountsEveryWindowButTheMainScreenAndTheDialogsOfQuests) {
  OwnedView<XuiBaseView> main_screen(ViewName::MainUi), dialog(ViewName::NpcDialog), bag(ViewName::Bag);
  main_screen.Open();
  dialog.Open();
  // Makes sure that the dialog really opened; otherwise the false below would prove nothing.
  ASSERT_TRUE(dialog.IsOpen());
  const AutoTaskLoop::World world = AutoTaskLoop::DefaultWorld();
  EXPECT_FALSE(world.is_window_open());
  bag.Open();
  EXPECT_TRUE(world.is_window_open());
}

TEST_F(AutoTaskLoopTest, TheRunningLoopAsksAutoBattleWhetherADropWaits) {
  const AutoTaskLoop::World world = AutoTaskLoop::DefaultWorld();
  EXPECT_FALSE(world.has_drop());
  // The same world object changes its answer, so it asks the port at each call and keeps no copy.
  combat.drop_waits = true;
  EXPECT_TRUE(world.has_drop());
}

// The loop's walks are given as its own, so that their talk stays away from a window the player opens on the
// way.
TEST_F(AutoTaskLoopTest, TheRealWorldGivesTheRowsWalkAsTheQuestLoops) {
  // A completed quest sends the role to its NPC, so it needs an NPC with a scene and a position to
  // give a walk at all.
  TaskRecordPtr done_quest = Task(1, TaskType::Main, TaskState::Complete);
  done_quest->npc = TaskNpc{.id = 7, .name = "村长", .scene_id = 1, .x = 30, .y = 40};
  AutoTaskLoop::DefaultWorld().do_task(*done_quest);
  // Exactly one walk, ordered inside GiveQuestLoopOrders. An empty list would mean no walk, and
  // false a walk given outside the call.
  EXPECT_THAT(combat.walks_by_quest_loop, ElementsAre(true));
}

}  // namespace
}  // namespace ostrel::test
