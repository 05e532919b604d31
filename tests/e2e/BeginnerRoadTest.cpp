// The beginner road against the real server: a new role, welcomed by the tutorial, follows the main quest
// line by itself. The auto-quest loop walks it to the village chief, whose single-button dialog takes the
// quest on its own; the tutorial then highlights the quest's tracker row, and after the tap the loop fights
// the scarecrows, hands the quest in and carries on with the next ones in the city, without another tap.

#include <gmock/gmock.h>

#include "client/game/bag/ItemData.h"
#include "client/game/guide/GuideCtrl.h"
#include "client/game/guide/GuideView.h"
#include "client/game/guide/WelcomeView.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiTracker.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/task/TaskCtrl.h"
#include "client/game/task/view/NpcDialogView.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gameui/XuiBaseView.h"
#include "client/manager/ViewManager.h"
#include "client/systool/GameMath.h"
#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/XButton.h"
#include "support/LoginPlayer.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

constexpr int VILLAGE = 1;
constexpr int SCARECROW = 101;
constexpr int FIRST_QUEST = 1;  // Taken from the village chief; three scarecrows.
constexpr int NEXT_QUEST = 3;
constexpr int THIRD_QUEST = 4;
constexpr int TRACKER_GUIDE = 1;  // Highlights the first quest's tracker row once it is held.
constexpr int CITY = 2;
constexpr TilePoint BANDIT_FIELD{30, 40};  // The next quest's target place.
constexpr double BANDIT_FIELD_REACH = 8;
constexpr TilePoint CHIEF{57, 48};            // The village chief, who gives the first quest.
constexpr double CHIEF_REACH = 2;             // A talk's reach.
constexpr TilePoint AWAY_FROM_CHIEF{60, 56};  // South of the village gate, a walk from the chief.
constexpr int POTION = 561;                   // A new role carries a stack of them.

class BeginnerRoadTest : public test::WorldRoadFixture {
 protected:
  static TaskRecordPtr Quest(int task_id) { return TaskCtrl::Instance->Data().GetTaskInfo(task_id); }
  static int PotionStacks() {
    int stacks = 0;
    for (const auto& [cell, record] : ItemData::Instance->GetBagItemDataList())
      stacks += record->item_id == POTION;
    return stacks;
  }
  static bool Holds(int task_id, TaskState state) {
    const TaskRecordPtr quest = Quest(task_id);
    return quest != nullptr && quest->task_state == state;
  }
};

TEST_F(BeginnerRoadTest, ANewRoleFollowsTheMainQuestLineByItselfGuidedByTheTutorial) {
  EnterWithNewRole("Hero", /*with_tutorial=*/true);
  FightWithPlainAttacks();
  server.Control("game/scene/wander", Json::Object({{"enabled", false}}));
  // A third scarecrow beside the two of the village field, as many as the first quest asks for.
  server.Control("game/scene/spawn", Json::Object({{"scene_id", VILLAGE},
                                                   {"x", 59},
                                                   {"y", 57},
                                                   {"monster_id", SCARECROW},
                                                   {"name", "稻草人"},
                                                   {"hp", 60}}));
  Await([] { return MainuiCtrl::Instance->GetView()->IsOpen() && MainuiCtrl::Instance->IsViewLoaded(); });

  // The welcome of a level-1 role; its button starts the loop at once.
  WelcomeView& welcome = GuideCtrl::Instance->Welcome();
  Await([&welcome] { return welcome.IsOpen() && welcome.IsLoaded(); });
  client->RunFor(0.1);
  test::Tap(welcome.ui.Button("btn_startgame"));
  Await([&welcome] { return !welcome.IsOpen(); });
  ASSERT_TRUE(GuideCtrl::Instance->AutoTask().IsOn());

  // The loop takes the first quest from the chief without a tap.
  RunByItselfUntil([] { return Holds(FIRST_QUEST, TaskState::NotComplete); });
  EXPECT_FALSE(TaskCtrl::Instance->GetNpcDialogView()->IsOpen());

  // Holding it starts the tutorial's guide on its tracker row, which stops the loop meanwhile.
  RunByItselfUntil([] {
    return GuideCtrl::Instance->GetGuideId() == TRACKER_GUIDE && GuideCtrl::Instance->IsInGuideView();
  });
  EXPECT_FALSE(GuideCtrl::Instance->AutoTask().IsOn());
  const Node* row = MainuiCtrl::Instance->GetView()->GetTask()->GetItemByTaskId(FIRST_QUEST);
  ASSERT_NE(row, nullptr);
  const Rect highlight = GuideCtrl::Instance->View().GetCenterRect();
  const Vec2 origin = row->convertToWorldSpace({0, 0});
  EXPECT_DOUBLE_EQ(highlight.x, origin.x);
  EXPECT_DOUBLE_EQ(highlight.y, origin.y);
  test::Tap(GuideCtrl::Instance->View().GetCenterLayer());
  Await([] { return !GuideCtrl::Instance->IsGuideing(); });
  EXPECT_TRUE(GuideCtrl::Instance->AutoTask().IsOn());

  // The tapped row and the loop do the rest: the scarecrows, the hand-in and the next quest.
  RunByItselfUntil([] { return Holds(FIRST_QUEST, TaskState::Complete) || Quest(FIRST_QUEST) == nullptr; });
  RunByItselfUntil([] { return Quest(FIRST_QUEST) == nullptr && Quest(NEXT_QUEST) != nullptr; });
  // Without a further tap the loop leaves the chief for the next quest's bandits in the city.
  RunByItselfUntil([] {
    const MainRole* role = Scene::Instance->GetMainRole();
    return Scene::Instance->GetSceneId() == CITY && role != nullptr &&
           GameMath::GetDistance(role->GetLogicPos().x, role->GetLogicPos().y, BANDIT_FIELD.x, BANDIT_FIELD.y,
                                 true) <= BANDIT_FIELD_REACH;
  }, 90);
  // The bandits, kept to their field between kills, and the hand-in at the city's lord, whose page also
  // offers a quest of another line; then, again without a tap, the quest after it.
  RunByItselfUntil([] { return Quest(NEXT_QUEST) == nullptr && Quest(THIRD_QUEST) != nullptr; }, 150);
  RunByItselfUntil([] {
    const TaskRecordPtr third = Quest(THIRD_QUEST);
    return third != nullptr && third->target && third->target->cur_value > 0;
  }, 90);
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

// The loop walks the role to the village chief; the player opens the bag by its icon on the way to sort it,
// and the chief's dialog does not come over it. Once the bag is closed the loop takes the quest up again and
// the dialog shows, taking the quest.
TEST_F(BeginnerRoadTest, TheLoopsTalkStaysAwayFromTheBagThePlayerOpensOnTheWayUntilItIsClosed) {
  EnterWithNewRole("Hero");
  server.Control("game/scene/wander", Json::Object({{"enabled", false}}));
  server.Control(
      "game/give_item",
      Json::Object({{"role_id", static_cast<double>(GameVoManager::Instance->GetMainRoleVo().RoleId())},
                    {"item_id", POTION},
                    {"num", 1}}));
  server.Control(
      "game/scene/teleport",
      Json::Object(
          {{"role", "Hero"}, {"scene_id", VILLAGE}, {"x", AWAY_FROM_CHIEF.x}, {"y", AWAY_FROM_CHIEF.y}}));
  const auto stands_at = [](TilePoint tile, double reach) {
    const MainRole* role = Scene::Instance->GetMainRole();
    return !Scene::Instance->IsSceneLoading() && role != nullptr && role->IsStand() &&
           GameMath::GetDistance(role->GetLogicPos().x, role->GetLogicPos().y, tile.x, tile.y, true) <= reach;
  };
  Await([&] { return stands_at(AWAY_FROM_CHIEF, 0) && PotionStacks() == 2; }, "the role away from the chief");
  Await([] { return MainuiCtrl::Instance->GetView()->IsOpen() && MainuiCtrl::Instance->IsViewLoaded(); });
  Await([] { return Quest(FIRST_QUEST) != nullptr; }, "the first quest offered");

  // The loop's tick sets off towards the chief; the bag opens on the way.
  GuideCtrl::Instance->AutoTask().SetOn(true);
  GuideCtrl::Instance->AutoTask().AutoTaskNow();
  Await([&] { return !stands_at(AWAY_FROM_CHIEF, 0); }, "the loop's walk to the chief");
  test::OpenBagByItsIcon(*client);
  XuiBaseView& bag = *ViewManager::Instance->GetView(ViewName::Bag);
  NpcDialogView& dialog = *TaskCtrl::Instance->GetNpcDialogView();
  bool dialog_over_the_bag = false;
  Await(
      [&] {
        dialog_over_the_bag |= dialog.IsOpen();
        return stands_at(CHIEF, CHIEF_REACH) && bag.IsLoaded();
      },
      "the role beside the chief");
  // Beside the chief the bag is sorted; its answer comes after whatever the server said to a talk on arrival.
  test::LoginPlayer(*client).Taps("btn_cleanup");
  Await(
      [&] {
        dialog_over_the_bag |= dialog.IsOpen();
        return PotionStacks() == 1;
      },
      "the sorted bag");
  EXPECT_FALSE(dialog_over_the_bag);
  EXPECT_TRUE(bag.IsOpen());
  EXPECT_TRUE(Holds(FIRST_QUEST, TaskState::Accept));

  // The bag's close button; the loop's next tick talks, and the dialog shows the chief's page.
  TapWhenReachable(bag.ui.Get("btn_close_window"), "the bag's close button");
  bool dialog_shown = false;
  Await(
      [&] {
        dialog_shown |= dialog.IsOpen() && dialog.IsLoaded() && !dialog.GetButtons().empty();
        return Holds(FIRST_QUEST, TaskState::NotComplete);
      },
      "the quest taken at the chief");
  EXPECT_TRUE(dialog_shown);
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
