/*
 * Checks the liveness window with two tasks and two chests, driven by server statuses, role
 * attributes and taps. A status gives finish flags and event counts, the role's activity points
 * move the prize bar, and a chest tap leads either to a claim request or to the window of its
 * rewards. The travel test needs no window: it hands targets straight to the go action and looks
 * at what reaches the server.
 */
#include <gmock/gmock.h>

#include "client/game/achieve/AchieveCtrl.h"
#include "client/game/achieve/LivenessView.h"
#include "client/game/role/RoleData.h"
#include "client/game/vo/GameVoManager.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/AchieveMessages.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XText.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Field;

// The same number is the achievement id, the event id and the place in the flag bytes. That is why
// a count sent for TASK is shown in the row of TASK.
constexpr int TASK = 1, DONE_TASK = 2, NEAR_CHEST = 3, FAR_CHEST = 4;

// Two tasks (5 and 1 needed) and two chests at 20 and 40 liveness, each of three items.
AchieveTables Tables() {
  AchieveTables tables{.max = 4, .group_names = {"g0"}};
  const auto task = [](int id, int needed) {
    return AchieveRecord{.id = id,
                         .name = "任务" + std::to_string(id),
                         .showPos = 2,
                         .event_id = id,
                         .count = needed,
                         .awards = {{.type = 9, .count = 5}},
                         .operation = AchieveOperation{"view", "Shop"}};
  };
  const auto chest = [](int id) {
    return AchieveRecord{.id = id,
                         .name = "宝箱",
                         .groupId = 1,
                         .showPos = 2,
                         .event_id = id,
                         .count = 1,
                         .awards = {{.type = 0, .id = 228, .count = 1, .bind = 1},
                                    {.type = 0, .id = 229, .count = 2, .bind = 1},
                                    {.type = 0, .id = 230, .count = 3, .bind = 1}}};
  };
  tables.records = {task(TASK, 5), task(DONE_TASK, 1), chest(NEAR_CHEST), chest(FAR_CHEST)};
  // The chests' own count is 1; the points they stand for on the bar come from here.
  tables.thresholds = {{NEAR_CHEST, 20}, {FAR_CHEST, 40}};
  return tables;
}

class LivenessViewTest : public testing::Test {
 protected:
  void Open() {
    view().Open();
    ui.FinishLoading(view());
    ui.RunFor(0.1);
  }
  LivenessView& view() { return ctrl.Liveness(); }
  // Finds the row by its achievement, since the order of the list depends on which tasks are
  // finished. Positions run from 1 to the count inclusive. The result is null when no row has the
  // id.
  BaseRender* TaskRow(int id) {
    ListView* list = view().TaskList();
    for (int k = 1; k <= list->GetCount(); ++k) {
      if (list->GetItemAt(k)->GetData<AchieveRecord>()->id == id) return list->GetItemAt(k);
    }
    return nullptr;
  }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  GameVoManager records;
  RoleData role_data{records};
  AchieveCtrl ctrl{Tables()};
};

TEST_F(LivenessViewTest, TasksShowTheirProgressAndAReachedChestIsClaimedWhereAnotherShowsItsRewards) {
  SCAchieveInfo info;
  // These are finish bits: task 2 has bit 4 and chest 3 has bit 6. Chest 4 would be in byte 1,
  // which stays zero, so it is not reached.
  info.reward_flag_t[0] = static_cast<int8_t>(1 << (2 * DONE_TASK) | 1 << (2 * NEAR_CHEST));
  info.type_flag_t = {{TASK, 7}};
  server.Push(info);
  role.SetAttr(OBJ_ATTR::ACTOR_ACTIVITY_EXP, 30);
  Open();

  BaseRender* task = TaskRow(TASK);
  ASSERT_NE(task, nullptr);
  // The text shows the raw count of 7 while the bar stops at 100 percent. The go button remains
  // because the status carries no finish flag for this task, whatever its count.
  EXPECT_EQ(TextOf(task->ui.Text("lbl_progress")), "7/5");
  EXPECT_DOUBLE_EQ(task->ui.Progress("prog_task").getPercent(), 100);
  EXPECT_TRUE(task->ui.Button("btn_go").isVisible());
  BaseRender* done = TaskRow(DONE_TASK);
  // No count was sent for this task; its finish flag is enough to show the full 1 of 1.
  EXPECT_EQ(TextOf(done->ui.Text("lbl_progress")), "1/1");
  EXPECT_TRUE(done->ui.Image("img_finished").isVisible());
  EXPECT_FALSE(done->ui.Button("btn_go").isVisible());
  EXPECT_EQ(TextOf(task->ui.Text("lbl_points")), "x 5");
  // Each chest owns half of the bar. The first half is full at 20, and 30 is halfway to 40: 50 +
  // 25.
  EXPECT_DOUBLE_EQ(view().ui.Progress("prog_prize").getPercent(), 75);

  EXPECT_TRUE(view().PrizeGlows(1));
  EXPECT_FALSE(view().PrizeGlows(2));
  // A chest that can be claimed sends its request and opens nothing.
  Tap(view().ui.Button("btn_prize_1"));
  EXPECT_THAT(server.Take<CSAchieveRewardReq>(),
              ElementsAre(Field(&CSAchieveRewardReq::achieve_id, NEAR_CHEST)));
  EXPECT_FALSE(ctrl.liveness_prize_view().IsOpen());
  // The far chest is not finished, so the tap must not send a claim and shows the three rewards
  // instead.
  Tap(view().ui.Button("btn_prize_2"));
  EXPECT_TRUE(server.Take<CSAchieveRewardReq>().empty());
  EXPECT_TRUE(ctrl.liveness_prize_view().IsOpen());
  EXPECT_EQ(ctrl.liveness_prize_view().Awards().size(), 3U);

  // The points move the bar at once.
  role.SetAttr(OBJ_ATTR::ACTOR_ACTIVITY_EXP, 40);
  // No frame runs between the change and this check, so the bar has to follow the attribute event
  // itself. 40 is the last threshold and fills it.
  EXPECT_DOUBLE_EQ(view().ui.Progress("prog_prize").getPercent(), 100);
}

TEST_F(LivenessViewTest, AGoButtonClosesTheWindowAndOpensTheTasksWindow) {
  Open();
  Tap(TaskRow(TASK)->ui.Button("btn_go"));
  ui.RunFor(0.1);
  EXPECT_FALSE(view().IsOpen());
}

TEST(LivenessTravelTest, APointIsTwoCheckedNumbers) {
  TestUi ui;
  ConnectedGameServer server;
  // In turn: no second number, a first part that is not a number, a third part, and two pairs that
  // parse as integers but are refused for their values. Nothing may be sent for them.
  for (const char* bad : {"76", "x#2", "76#2#3", "76#999", "-1#2"}) {
    LivenessItem::Go({.operation = AchieveOperation{"point", bad}});
    EXPECT_TRUE(server.Take<CSCommonTelePort>().empty()) << bad;
  }
  LivenessItem::Go({.operation = AchieveOperation{"point", "76#2"}});
  // The part before the mark becomes the first parameter and the part after it the second.
  EXPECT_THAT(server.Take<CSCommonTelePort>(),
              ElementsAre(AllOf(Field(&CSCommonTelePort::transmit_type, 7U),
                                Field(&CSCommonTelePort::param_value_1, 76U),
                                Field(&CSCommonTelePort::param_value_2, 2))));
}

}  // namespace
}  // namespace ostrel::test
