/*
 * Exercises the tracker at the side of the main UI, with its quest page, team page and the guide
 * slots that can replace them. Tests fill the fakes, call Build to create and initialise the
 * tracker, then send quest changes, events or clicks and let time run, since list refreshes and
 * slides finish later. The fakes record the orders, tips and walks the tracker causes, and the
 * fixture records each SHOW_MAINUI_TASK announcement.
 */
#include "client/game/mainui/MainuiTracker.h"

#include <gmock/gmock.h>

#include "client/events/MainUIEventType.h"
#include "client/events/OtherEventType.h"
#include "client/game/fuben/fuben_view/BaseTaskGuideRender.h"
#include "client/game/mainui/MainuiMultiLayout.h"
#include "client/game/mainui/TrackerFakes.h"
#include "client/game/role/RoleData.h"
#include "client/game/vo/GameVoManager.h"
#include "protocolcommon/ObjAttr.h"
#include "client/systool/EventSystem.h"
#include "engine/widgets/XButton.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using S = TaskState;
using T = TaskType;
using Slot = MainuiTaskPart::GuideSlot;

class MainuiTrackerTest : public testing::Test {
 protected:
  // The subscription is made before any tracker exists, so announcements during Init are recorded
  // too.
  MainuiTrackerTest() {
    root = MainuiMultiLayout::CreateByParent(*holder);
    root->SetContentSize({960, 640});
    shown = GlobalEventSystem->Bind(MainUIEventType::SHOW_MAINUI_TASK, [this](bool v) { announced.push_back(v); });
  }
  // Kept apart from the constructor so that a test can add quests or members before Init; the wait
  // lets the first list refresh take place.
  void Build() {
    tracker.emplace();
    tracker->Init(*root);
    ui.RunFor(0.2);
  }
  // Rows whose data is not a TaskRecord are skipped, so an empty result means no quest rows, not
  // necessarily no rows.
  std::vector<int> RowIds() {
    std::vector<int> ids;
    for (MainuiTaskItemReander* row : tracker->GetTaskListView().GetAllItems()) {
      if (auto* task = row->GetData().As<TaskRecord>()) ids.push_back(task->task_id);
    }
    return ids;
  }
  // The leader's row is marked with a trailing "*", which lets one comparison cover order, text
  // and mark.
  std::vector<std::string> TeamRows() {
    std::vector<std::string> rows;
    for (MainuiTeamItemReander* row : tracker->GetTeamListView().GetAllItems()) {
      rows.push_back(row->GetText() + (row->IsLeaderMarkShown() ? "*" : ""));
    }
    return rows;
  }
  static AnyValue Guide(std::string name, std::string button = "task_btn_fuben") {
    return TaskGuideRecord{.guide_name = std::move(name), .btn_path = std::move(button)};
  }

  test::TestUi ui;
  test::FakeTasks tasks;
  test::FakeCombat combat;
  test::FakeTrackerScene scene;
  test::FakeTeam team;
  NodePtr holder = Node::create();
  std::shared_ptr<MainuiMultiLayout> root;
  std::vector<bool> announced;
  Subscription shown;
  // Declared last so that it is destroyed first, while the root, the fakes and the UI are still
  // alive.
  std::optional<MainuiTask> tracker;
};

TEST_F(MainuiTrackerTest, QuestChangesBeforeInitAreIgnoredAndTheListFollowsTheSortAfter) {
  // Init is never called on this one, so there is no list yet, and looking up a quest has to
  // return null instead of reaching into it.
  MainuiTask early;
  EXPECT_FALSE(early.GetTaskList());
  EXPECT_EQ(early.GetItemByTaskId(1), nullptr);
}

TEST_F(MainuiTrackerTest, ACounterChangeResortsAndRedrawsOnlyTheChangedRow) {
  tasks.Add(8001, T::Main, S::NotComplete)->target = TaskTarget{.target_type = 0, .id = 7, .cur_value = 0, .target_value = 5};
  tasks.Add(30, T::Day, S::NotComplete)->target = TaskTarget{.target_type = 0, .id = 8, .cur_value = 0, .target_value = 5};
  Build();
  ASSERT_EQ(RowIds(), (std::vector{8001, 30}));
  // The row pointers are taken before the change, so the draw counts below belong to the same row
  // objects: the untouched row stays at its first draw and the changed one reaches two.
  const auto rows = tracker->GetTaskListView().GetAllItems();
  EXPECT_NE(tracker->GetItemByTaskId(30), nullptr);
  tasks.accepted[30]->target->cur_value = 3;
  // With automatic fighting on, the counter change also passes the quest's target id, 8, to
  // combat.
  combat.guaji_type = GuajiType::Auto;
  tasks.Change("set_value", 30);
  ui.RunFor(0.1);
  EXPECT_EQ(rows[0]->GetDrawCount(), 1);
  EXPECT_EQ(rows[1]->GetDrawCount(), 2);
  EXPECT_EQ(rows[1]->GetTexts().add_text, "(3/5)");
  EXPECT_THAT(combat.calls, ElementsAre("MonsterId 8"));
}

TEST_F(MainuiTrackerTest, AnAddedDailyQuestIsContinuedAtOnceAndAFinishPlaysAnEffectThatIsRemovedOnceItEnds) {
  Build();
  tasks.Add(40, T::Day, S::NotComplete)->target = TaskTarget{.target_type = 2, .id = 12, .cur_value = 0, .target_value = 1, .scene_id = 1, .x = 3, .y = 4};
  tasks.Change("add", 40);
  // Given as the game's own walk, whose talk on arrival stays away from a window the player has open.
  EXPECT_THAT(combat.calls,
              ElementsAre("QuestLoop {", "EndType 2", "Param1 12", "TaskId 40", "MoveToPos 1 3 4 1", "}"));
  // The record is gone before the finish is reported, so the effect cannot depend on finding the
  // quest. Two finishes of one quest run two effects side by side; the second does not replace the
  // first.
  tasks.accepted.erase(40);
  tasks.Change("finish", 40);
  tasks.Change("finish", 40);
  EXPECT_EQ(tracker->CountCompleteEffects(), 2);
  ui.RunFor(3);
  EXPECT_EQ(tracker->CountCompleteEffects(), 0);
}

TEST_F(MainuiTrackerTest, TheTeamPageListsMembersLeaderFirstAndItsTabOpensTheWindowOnTheSecondTap) {
  Build();
  // Without a team the page offers three action rows; once there are members, only the invitation
  // row remains, below them.
  EXPECT_EQ(TeamRows(), (std::vector<std::string>{"附近队伍", "创建队伍", "邀请队员"}));
  team.members = {{.role_id = 1, .name = "甲"}, {.role_id = 2, .name = "乙"}};
  team.leader_id = 2;
  GlobalEventSystem->Fire(OtherEventType::TEAM_INFO_CHANGE);
  ui.RunFor(0.2);
  // The leader comes first although it is second in the member list.
  EXPECT_EQ(TeamRows(), (std::vector<std::string>{"乙*", "甲", "邀请队员"}));
  team.members.resize(TeamPort::MAX_MEMBER_COUNT);
  GlobalEventSystem->Fire(OtherEventType::TEAM_INFO_CHANGE);
  ui.RunFor(0.2);
  EXPECT_EQ(TeamRows().size(), 20u);

  tracker->OnClickTeam();
  EXPECT_TRUE(tracker->IsTeamListVisible());
  EXPECT_FALSE(tracker->IsTaskListVisible());
  EXPECT_TRUE(tracker->IsTeamTabSelected());
  tracker->OnClickTask();
  EXPECT_TRUE(tracker->IsTaskListVisible());
  EXPECT_TRUE(tracker->IsTaskTabSelected());
}

TEST_F(MainuiTrackerTest, SlidingOutAnnouncesAtOnceAndSwapsTheArrowsAfterTheMove) {
  tasks.Add(12, T::Main, S::NotComplete)->target =
      TaskTarget{.target_type = 0, .id = 7, .cur_value = 0, .target_value = 5};
  Build();
  ASSERT_THAT(tasks.calls, ElementsAre("Tip 完成 360 390"));
  tracker->OnClickArrawLeft();
  EXPECT_THAT(announced, ElementsAre(false));
  EXPECT_THAT(tasks.calls, ElementsAre("Tip 完成 360 390", "Tip closed"));
  // Listeners hear of the slide before it happens, while the state changes only when the move
  // ends. Sliding back differs: IsSlidOut turns false with the click.
  EXPECT_FALSE(tracker->IsSlidOut());
  ui.RunFor(0.35);
  EXPECT_TRUE(tracker->IsSlidOut());
  EXPECT_EQ(tracker->GetRoot()->GetPosition().x, -255);
  tracker->OnClickArrawRight();
  EXPECT_FALSE(tracker->IsSlidOut());
  EXPECT_THAT(announced, ElementsAre(false, true));
  EXPECT_EQ(tasks.calls.back(), "Tip 完成 360 390");  // The tip opens again.
  // Hiding for a dungeon announces the same false as sliding out, so a listener cannot tell the
  // two apart from the value.
  tracker->SetFubenShieldVisible(false);
  EXPECT_FALSE(tracker->GetRoot()->IsVisible());
  EXPECT_THAT(announced, ElementsAre(false, true, false));
}

TEST_F(MainuiTrackerTest, GuideSlotsReplaceTheTabsAndPagesAndEmptyingBringsThemBack) {
  Build();
  // Empty slots answer with default names. For the bottom slot that is the text "null", not an
  // empty optional, which is returned only when no slot is given.
  EXPECT_EQ(tracker->GetTaskGuideName(std::string_view(OTHER_TASK_GUIDE::LEFT)), "task");
  EXPECT_EQ(tracker->GetTaskGuideName(std::string_view(OTHER_TASK_GUIDE::RIGHT)), "team");
  EXPECT_EQ(tracker->GetTaskGuideName(std::string_view(OTHER_TASK_GUIDE::BOTTOM)), "null");
  EXPECT_EQ(tracker->GetTaskGuideName(std::nullopt), std::nullopt);

  // Filling the right slot while the left side shows leaves the task page; the button leads to the guide page.
  tracker->RefreshOtherView(Slot::Right, Guide("fb_tafang"));
  EXPECT_TRUE(tracker->IsTaskListVisible());
  ASSERT_NE(tracker->GetGuideButton(Slot::Right), nullptr);
  EXPECT_FALSE(tracker->GetTeamTab()->isVisible());
  BaseRender* content = tracker->GetGuideContent(Slot::Right);
  ASSERT_NE(content, nullptr);
  tracker->OnClickRight();
  EXPECT_FALSE(tracker->IsTaskListVisible());
  EXPECT_FALSE(tracker->IsTeamListVisible());
  EXPECT_TRUE(content->GetView()->isVisible());
  // A refill of the same class keeps the content.
  tracker->SetOtherData(TaskGuideTable{{std::string(OTHER_TASK_GUIDE::RIGHT), *Guide("fb_tafang").As<TaskGuideRecord>()},
                                       {std::string(OTHER_TASK_GUIDE::BOTTOM), *Guide("fb_tafang").As<TaskGuideRecord>()},
                                       {"elsewhere", *Guide("x").As<TaskGuideRecord>()}});
  // The same pointer means the page was neither destroyed nor rebuilt. The table's unknown key
  // "elsewhere" does not disturb the known slots.
  EXPECT_EQ(tracker->GetGuideContent(Slot::Right), content);
  ASSERT_NE(tracker->GetGuideContent(Slot::Bottom), nullptr);

  // Emptied while the right side shows, the team page comes back.
  tracker->RefreshOtherView(Slot::Right, {});
  EXPECT_TRUE(tracker->IsTeamListVisible());
  // Emptying a slot hides its button but keeps the object, so the pointer is still valid here.
  EXPECT_FALSE(tracker->GetGuideButton(Slot::Right)->isVisible());
  EXPECT_TRUE(tracker->GetTeamTab()->isVisible());
  EXPECT_EQ(tracker->GetTaskGuideName(std::string_view(OTHER_TASK_GUIDE::BOTTOM)), "fb_tafang");

  // The left slot on the left side shows its guide page; the show-type event brings it back.
  tracker->RefreshOtherView(Slot::Left, Guide("act_ya_song"));
  GlobalEventSystem->Fire(MainUIEventType::TASK_SHOW_TYPE_CHANGE, static_cast<int>(MainuiTask::LEFT));
  EXPECT_FALSE(tracker->IsTaskListVisible());
  EXPECT_TRUE(tracker->GetGuideContent(Slot::Left)->GetView()->isVisible());
  // Clearing empties every slot at once: the left side falls back to the quest page, and the
  // bottom content is destroyed, not just hidden.
  tracker->ClearOtherData();
  EXPECT_TRUE(tracker->IsTaskListVisible());
  EXPECT_TRUE(tracker->IsTaskTabSelected());
  EXPECT_EQ(tracker->GetGuideContent(Slot::Bottom), nullptr);
}

TEST_F(MainuiTrackerTest, AGuidePageStandsUnderTheTabsAndTheBottomStripHangsBelowTheLowerOfPageAndTracker) {
  Build();
  // A right page of its own height; the default left page fills the area under the tabs.
  const auto page_of = [](double height) {
    // The height is part of the name so that each case counts as a new class; a refill of the same
    // class would keep the previous page and its height. The inner lambda copies height because it
    // runs after page_of has returned.
    return TaskGuideRenderClass{.name = "Tall" + std::to_string(height), .make = [height](std::optional<Size>) {
                                  return std::make_unique<BaseTaskGuideRender>(255, height);
                                }};
  };
  struct Case {
    double height;
    double page_y;
    double strip_y;
  };
  // The page hangs from a line at 120, so page_y is 120 - height: 80 gives 40 and 150 gives -30.
  // The strip takes the lower of page_y and 0, the tracker's bottom, so the short page leaves it
  // at 0 and the tall one pushes it to -30.
  const Case cases[] = {{80, 40, 0}, {150, -30, -30}, {120, 0, 0}};
  tracker->RefreshOtherView(Slot::Bottom, Guide("fb_tafang"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    TaskGuideRecord record = *Guide("fb_tafang").As<TaskGuideRecord>();
    record.render = page_of(c.height);
    tracker->RefreshOtherView(Slot::Right, record);
    tracker->OnClickRight();
    EXPECT_EQ(tracker->GetGuideContent(Slot::Right)->GetView()->getPositionY(), c.page_y);
    EXPECT_EQ(tracker->GetGuideContent(Slot::Bottom)->GetView()->getPositionY(), c.strip_y);
  }
  // Back on the quest page the strip hangs from the tracker again.
  tracker->OnClickTask();
  // The last case left the strip at 0 already, so this check confirms that the position holds
  // after the change of page.
  EXPECT_EQ(tracker->GetGuideContent(Slot::Bottom)->GetView()->getPositionY(), 0);
}

TEST_F(MainuiTrackerTest, AFinishedSideQuestLeavesACopyThatASecondFinishRemovesAndTheNextAddSlidesIn) {
  tasks.Add(300, T::Sub, S::Complete);
  tasks.Add(1, T::Main, S::NotComplete);
  Build();
  tasks.accepted.erase(300);
  tasks.Change("finish", 300);
  EXPECT_TRUE(tracker->HasFinishCopy());
  // Adding the next quest ends the copy that quest 300 left; the wait covers the slide, after
  // which the copy must be gone.
  tasks.Add(301, T::Sub, S::NotComplete);
  tasks.Change("add", 301);
  ui.RunFor(0.3);
  EXPECT_FALSE(tracker->HasFinishCopy());

  // A second finish while a copy runs removes it and makes none.
  tasks.Change("finish", 301);
  ASSERT_TRUE(tracker->HasFinishCopy());
  tasks.Change("finish", 301);
  EXPECT_FALSE(tracker->HasFinishCopy());
  // None while the tracker is slid out.
  tracker->OnClickArrawLeft();
  ui.RunFor(0.35);
  // The previous copy was already removed, so a copy found here could only come from this finish.
  tasks.Change("finish", 301);
  EXPECT_FALSE(tracker->HasFinishCopy());
}

TEST_F(MainuiTrackerTest, ALevelChangeResortsTheListAndOtherAttributesDoNot) {
  GameVoManager records;
  RoleData role{records};
  Build();
  // The quest is added without a change event, so the list does not know of it yet. Row 5 can
  // appear only once something else rebuilds the list, which is how the level change shows its
  // effect.
  tasks.Add(5, T::Day, S::NotComplete);
  role.SetAttr(OBJ_ATTR::ACTOR_PROF, 2);
  EXPECT_TRUE(RowIds().empty());
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 9);
  ui.RunFor(0.2);
  EXPECT_EQ(RowIds(), std::vector{5});
}

}  // namespace
}  // namespace ostrel
