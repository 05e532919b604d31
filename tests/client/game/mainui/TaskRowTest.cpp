/*
 * Covers a quest row in three stages: TaskRowTexts::Describe() turns a record into texts,
 * MainuiTaskItemReander draws them and decides when to draw again, and OnClickTask() or
 * ContinueTask() turns a quest into orders. Rows are fed through SetData() and checked after
 * ui.Step(). The fixture's fakes stand behind the ports, so a click is judged by what FakeCombat
 * and FakeTasks wrote down, in order. Item data may arrive late, which is played by filling
 * FakeItems after the row was first drawn.
 */
#include "client/game/mainui/TaskRow.h"

#include <gmock/gmock.h>

#include "client/game/mainui/TrackerFakes.h"
#include "client/gameui/richtext/Markup.h"
#include "client/ports/ItemPort.h"
#include "client/ports/StoryPort.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/AwardType.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "support/Notices.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using test::FakeTasks;
using testing::ElementsAre;
using testing::IsEmpty;
using S = TaskState;
using T = TaskType;
using TT = TaskTargetType;

// The target lies in scene 1 at 10 20 unless a test changes it; the walk orders below show these
// numbers as MoveToPos 1 10 20 1.
TaskTarget Target(TT type, int id, int cur, int target, std::string name = "狼") {
  return {.target_type = static_cast<uint8_t>(type), .id = id, .cur_value = cur, .target_value = target,
          .scene_id = 1, .x = 10, .y = 20, .name = std::move(name)};
}

class FakeItems : public ItemPort {
 public:
  // Null means that the item is not known yet. The pointer leads into configs and stays valid
  // while other items are added, because map nodes do not move.
  const ItemConfigRecord* GetItemConfig(int item_id) override {
    const auto found = configs.find(item_id);
    return found != configs.end() ? &found->second : nullptr;
  }
  // Separate from configs: a test plays an arrival by filling configs first and emitting
  // afterwards, since a listener that looks the item up during the emission would otherwise still
  // get null.
  Subscription NotifyItemConfigCallBack(ConfigObserver observer) override { return arrivals.Connect(observer); }
  std::map<int, ItemConfigRecord> configs;
  Signal<std::vector<ItemConfigRecord>> arrivals;
  Binding binding_{*this};
};

class FakeStory : public StoryPort {
 public:
  bool GetIsStoring() const override { return storing; }
  bool storing = false;
  Binding binding_{*this};
};

// The fakes are made afresh for each test, so recorded calls do not carry over from one test to
// the next; within a test they add up until they are cleared.
class TaskRowTest : public testing::Test {
 protected:
  // Returns the record by value, so a test can alter its copy freely or wrap it in a shared_ptr
  // for a row.
  TaskRecord Quest(int id, T type, S state, std::optional<TaskTarget> target = {}) {
    TaskRecord task;
    task.task_id = static_cast<uint16_t>(id);
    task.task_type = static_cast<uint8_t>(type);
    task.task_state = state;
    task.title = "标题";
    task.target = std::move(target);
    return task;
  }
  test::TestUi ui;
  FakeTasks tasks;
  FakeItems items;
  FakeStory story;
  test::FakeCombat combat;
  test::FakeTrackerScene scene;
};

TEST_F(TaskRowTest, TheDescriptionFollowsTheTargetTypeWithItsCounter) {
  struct Case {
    TaskRecord task;
    std::string text, add_text;
    bool add_green, state_visible;
  };
  // A count above the goal is capped: 7 of 5 shows (5/5) and turns green. KillBoss with id 0
  // stands for any boss, with id 9 for the named one. A level target shows neither counter nor
  // state. The name {x} has to be escaped because braces carry markup in these texts. An EveryDay
  // quest has a sentence of its own and ignores its monster target.
  const std::vector<Case> cases = {
      {Quest(1, T::Main, S::NotComplete, Target(TT::Monster, 7, 2, 5)), "击杀{wordcolor;00ff00;狼}", "(2/5)", false, true},
      {Quest(1, T::Main, S::NotComplete, Target(TT::Monster, 7, 7, 5)), "击杀{wordcolor;00ff00;狼}", "(5/5)", true, true},
      {Quest(1, T::Main, S::NotComplete, Target(TT::KillBoss, 0, 0, 1)), "击杀任意首领", "(0/1)", false, true},
      {Quest(1, T::Main, S::NotComplete, Target(TT::KillBoss, 9, 0, 1)), "击杀{wordcolor;00ff00;狼}", "(0/1)", false, true},
      {Quest(1, T::Main, S::NotComplete, Target(TT::ActorLevel, 0, 3, 30)), "等级达到30级", "", false, false},
      {Quest(1, T::Main, S::NotComplete, Target(TT::Dialog, 3, 0, 1, "{x}")), "与{wordcolor;00ff00;" + RichTextUtil::Escape("{x}") + "}对话", "", false, true},
      {Quest(1, T::Main, S::NotComplete, Target(TT::EnterGuild, 0, 0, 1)), "", "", false, true},
      {Quest(1, T::Main, S::NotComplete), "", "", false, true},
      {Quest(1, T::EveryDay, S::NotComplete, Target(TT::Monster, 7, 2, 5)), "完成每日活跃获得奖励", "", false, true},
  };
  for (const Case& c : cases) {
    const TaskRowTexts::Texts texts = TaskRowTexts::Describe(c.task);
    EXPECT_EQ(texts.text, c.text) << c.text;
    EXPECT_EQ(texts.add_text, c.add_text) << c.text;
    EXPECT_EQ(texts.add_green, c.add_green) << c.text;
    EXPECT_EQ(texts.state_visible, c.state_visible) << c.text;
  }
}

TEST_F(TaskRowTest, TitleAndStateNameTheKindAndQuests8001And8202AlwaysShowStateZero) {
  TaskRowTexts::Texts texts = TaskRowTexts::Describe(Quest(5, T::Main, S::Complete));
  EXPECT_EQ(texts.title, "[主线]标题");
  EXPECT_EQ(texts.state, "(完成)");
  EXPECT_TRUE(texts.state_green);
  // Quest 8001 is complete here, yet it shows the text of an acceptable quest: the id outweighs
  // the state.
  texts = TaskRowTexts::Describe(Quest(8001, T::Day, S::Complete));
  EXPECT_EQ(texts.title, "[悬赏]标题");
  EXPECT_EQ(texts.state, "(可接)");
}

TEST_F(TaskRowTest, ASideQuestListsItsRewardsAndLeavesOutAnItemNotYetKnown) {
  const TaskRecordPtr own = tasks.Add(300, T::Sub, S::NotComplete);
  // Three kinds of reward: item 77, whose name has to be looked up, experience of 15000, shown as
  // 1.5万 because 万 is 10000, and type 9, which adds no text.
  own->reward_list = {{.reward_type = 0, .id = 77, .count = 2},
                      {.reward_type = tagAwardType::qatExp, .id = 0, .count = 15000},
                      {.reward_type = 9, .id = 0, .count = 1}};
  TaskRowTexts::Texts texts = TaskRowTexts::Describe(*own);
  EXPECT_EQ(texts.text, "奖励：经验1.5万 ");
  // Tells the caller which item to wait for; meanwhile the line is shown without it.
  EXPECT_EQ(texts.missing_item, 77);
  items.configs[77] = ItemConfigRecord{.item_id = 77, .name = "剑"};
  // Completion changes the beginning of the line to 领取奖励, and the item, known by now, joins it
  // with its count as 剑x2.
  own->task_state = S::Complete;
  texts = TaskRowTexts::Describe(*own);
  EXPECT_EQ(texts.text, "领取奖励：剑x2 经验1.5万 ");
  EXPECT_FALSE(texts.missing_item);
}

TEST_F(TaskRowTest, ASideQuestRowNamesItsItemRewardOnceTheItemIsKnownThoughTheTrackerRedrewItMeanwhile) {
  const TaskRecordPtr own = tasks.Add(300, T::Sub, S::NotComplete);
  own->reward_list = {{.reward_type = 0, .id = 77, .count = 2}};
  MainuiTaskItemReander row;
  row.SetData(own);
  row.Flush();
  ui.Step();
  EXPECT_EQ(row.GetDescLabel()->getString(), "奖励：");
  // The tracker hands the row the same quest again (another quest changed) before the item is known.
  row.SetData(own);
  ui.Step();
  items.configs[77] = ItemConfigRecord{.item_id = 77, .name = "剑"};
  items.arrivals.Emit({items.configs[77]});
  // No step comes before this check, so the row has to rewrite its label while the arrival is
  // being emitted.
  EXPECT_EQ(row.GetDescLabel()->getString(), "奖励：剑x2 ");
  EXPECT_EQ(items.arrivals.Count(), 0) << "no longer waits once named";
}

TEST_F(TaskRowTest, ARowRedrawsOnlyWhenIdStateOrCounterChanged) {
  MainuiTaskItemReander row;
  // One shared record is changed in place throughout, so comparing pointers would find no
  // difference; the row has to remember the id, state and counter that it drew last.
  auto task = std::make_shared<TaskRecord>(Quest(1, T::Main, S::NotComplete, Target(TT::Monster, 7, 1, 5)));
  row.SetData(task);
  row.Flush();
  ui.Step();
  EXPECT_EQ(row.GetDrawCount(), 1);
  // The title is not among the compared values, so the draw count stays at 1. The counter going
  // from 1 to 2 below raises it to 2.
  task->title = "新标题";
  row.SetData(task);
  ui.Step();
  EXPECT_EQ(row.GetDrawCount(), 1);
  task->target->cur_value = 2;
  row.SetData(task);
  ui.Step();
  EXPECT_EQ(row.GetDrawCount(), 2);
  EXPECT_EQ(row.GetTexts().add_text, "(2/5)");
}

TEST_F(TaskRowTest, ATitleTooLongForItsLineEndsInAnEllipsis) {
  // The four-character title fits behind the prefix, while the six-character one keeps three
  // characters and the ellipsis.
  for (const auto& [title, shown] : {std::pair{"初入江湖", "[主线]初入江湖"},
                                     std::pair{"青石城的来信", "[主线]青石城…"}}) {
    MainuiTaskItemReander row;
    auto task = std::make_shared<TaskRecord>(Quest(1, T::Main, S::NotComplete, Target(TT::Monster, 7, 1, 5)));
    task->title = title;
    row.SetData(task);
    row.Flush();
    ui.Step();
    EXPECT_EQ(row.GetTitleLabel()->getString(), shown);
    // A text wrapped onto a further line would be taller than the box, even if its string were
    // right.
    EXPECT_LE(row.GetTitleLabel()->getTextSize().height, row.GetTitleLabel()->getBoxSize().height);
  }
}

TEST_F(TaskRowTest, APinnedAcceptableQuestShowsTheHighlightOnceAndAMainQuestTipFollowsTheTracker) {
  MainuiTaskItemReander row;
  row.SetIndex(2);
  auto pinned = std::make_shared<TaskRecord>(Quest(12, T::Main, S::Accept));
  pinned->is_show_accept_effect = true;
  row.SetData(pinned);
  ui.Step();
  EXPECT_TRUE(row.IsAcceptHighlightShown());
  // Showing the highlight uses up the flag in the record, so a later drawing of the same record
  // does not find it again.
  EXPECT_FALSE(pinned->is_show_accept_effect);
  EXPECT_THAT(tasks.calls, ElementsAre("Tip 完成 360 330"));
  // The same row now takes another quest: a Day quest in progress has to remove both the highlight
  // and the tip that the first one left.
  row.SetData(std::make_shared<TaskRecord>(Quest(9, T::Day, S::NotComplete, Target(TT::Monster, 7, 1, 5))));
  ui.Step();
  EXPECT_FALSE(row.IsAcceptHighlightShown());
  EXPECT_FALSE(row.IsTipShown());
}

TEST_F(TaskRowTest, ClickToGoHandsTheExecutorItsOrders) {
  // Gives scene 3 a table with monster 7 at 20 30. Scene 999 gets none, which is what its case
  // relies on.
  ui.WriteModule("config/scenes/scene_3",
                 R"({"id": 3, "name": "s", "width": 50, "height": 50, "monsters": [{"id": 7, "name": "狼", "x": 20, "y": 30}]})");
  // SelectTaskNpc() succeeds for NPC 5 alone. Selecting it ends the orders, while NPC 6 cannot be
  // selected and a walk with EndType 3 follows.
  combat.npcs_in_scene = {5};
  TaskRecord dialog_here = Quest(2, T::Main, S::NotComplete, Target(TT::Dialog, 4, 0, 1));
  dialog_here.npc = TaskNpc{.id = 5, .name = "n", .scene_id = 1, .x = 3, .y = 4};
  TaskRecord finished_away = Quest(4, T::Main, S::Complete);
  finished_away.npc = TaskNpc{.id = 6, .name = "m", .scene_id = 2, .x = 8, .y = 9};
  TaskRecord monster_at_zero = Quest(5, T::Main, S::NotComplete, Target(TT::Monster, 7, 0, 3));
  monster_at_zero.target->scene_id = 3;
  // An x of 0 is enough to send the click to the scene table, although y stays 20. The point used,
  // 23 26, is off the monster's 20 30 by 3 and 4, so five cells away, and serves as both hunt
  // field and goal of the walk.
  monster_at_zero.target->x = 0;
  TaskRecord unknown_scene = Quest(6, T::Main, S::NotComplete, Target(TT::Monster, 7, 0, 3));
  unknown_scene.target->scene_id = 999;
  struct Case {
    std::string name;
    TaskRecord task;
    std::vector<std::string> orders;
  };
  // The sequence matters as well as the content: end type, parameter and task id come before
  // MoveToPos, so the executor already knows what to do on arrival when the walk begins.
  const std::vector<Case> cases = {
      {"a collect target walks there", Quest(1, T::Main, S::NotComplete, Target(TT::Collect, 12, 0, 1)),
       {"EndType 2", "Param1 12", "TaskId 1", "MoveToPos 1 10 20 1"}},
      {"a dialog with its NPC in the scene selects it", dialog_here, {"Param1 5", "TaskId 2", "SelectNpc 5"}},
      {"a finished quest walks to its NPC elsewhere", finished_away,
       {"Param1 6", "TaskId 4", "SelectNpc 6", "EndType 3", "MoveToPos 2 8 9 1"}},
      {"a monster at (0, 0) is looked up in the scene table", monster_at_zero,
       {"GuajiType 3", "MonsterId 7", "TaskId 5", "Param1 7", "HuntField 3 23 26", "EndType 1",
        "MoveToPos 3 23 26 1"}},
      {"a monster target in a scene without a table does nothing", unknown_scene, {}},
      {"consume does nothing", Quest(7, T::Main, S::NotComplete, Target(TT::Consume, 1, 0, 1)), {}},
      {"an unfinished quest without target does nothing", Quest(8, T::Main, S::NotComplete), {}},
  };
  for (const Case& c : cases) {
    combat.calls.clear();
    MainuiTaskItemReander::OnClickTask(c.task);
    EXPECT_EQ(combat.calls, c.orders) << c.name;
  }
  // A total over the whole table, since stops is not reset between the cases.
  EXPECT_EQ(scene.stops, 2);

  // Has to stay empty through the three clicks below: a finished side quest is committed through
  // the task port, a finished Day quest without an NPC is logged as an error, and a running story
  // holds the click back.
  combat.calls.clear();
  MainuiTaskItemReander::OnClickTask(Quest(9, T::Sub, S::Complete));
  EXPECT_THAT(tasks.calls, ElementsAre("Commit 9"));
  ui.log.Clear();
  MainuiTaskItemReander::OnClickTask(Quest(10, T::Day, S::Complete));
  EXPECT_TRUE(ui.log.Contains("Error:task commit npc nil"));
  story.storing = true;
  MainuiTaskItemReander::OnClickTask(Quest(1, T::Main, S::NotComplete, Target(TT::Collect, 12, 0, 1)));
  EXPECT_THAT(combat.calls, IsEmpty());
}

// A window that the quest loop opens for a quest, rather than the player's tap, comes with a tip that says so.
TEST_F(TaskRowTest, AWindowTheQuestLoopOpensSaysWhy) {
  test::Notices notices;
  const TaskRecord guild = Quest(1, T::Main, S::NotComplete, Target(TT::EnterGuild, 0, 0, 1));
  // The configuration is found by quest id, which is why quest 2 leads to the quick panel although
  // its target is of type Collect.
  tasks.open_configs[2] = TaskOpenConfig{.op_type = TaskOpenConfig::OpType::OpenQuickPanel, .param = "2"};
  const TaskRecord quick = Quest(2, T::Main, S::NotComplete, Target(TT::Collect, 12, 0, 1));
  MainuiTaskItemReander::OnClickTask(guild);  // The player's tap.
  MainuiTaskItemReander::OnClickTask(quick);
  // Checked between the two pairs of calls, so the silence belongs to the taps and the tips below
  // to ContinueTask() with the same quests.
  EXPECT_THAT(notices.Shown(), IsEmpty());
  MainuiTaskItemReander::ContinueTask(guild);
  MainuiTaskItemReander::ContinueTask(quick);
  EXPECT_THAT(notices.Shown(), ElementsAre("继续任务，为你打开行会", "继续任务，为你打开任务快捷入口"));
}

}  // namespace
}  // namespace ostrel
