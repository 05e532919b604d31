// The achievements against the real server: achievements finished by play (a first kill, a strengthening, a
// store purchase) turn claimable with their red dots and are claimed from the window that the main screen's
// icon opens, the medal is activated and raised a
// star, the office page shows the rank, and a liveness chest reached by the day's tasks is claimed from the
// liveness window; the daily training's tracker row opens the experience shortcuts, whose "每日活跃" opens
// the daily vitality window, where a grade is claimed and a task's button opens its window or takes the
// role to its NPC.

#include <gmock/gmock.h>

#include "client/game/achieve/AchieveCtrl.h"
#include "client/game/achieve/AchieveView.h"
#include "client/game/achieve/LivenessView.h"
#include "client/game/activedegree/ActiveDegreeCtrl.h"
#include "client/game/activedegree/ActiveDegreeView.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/fight/FightCtrl.h"
#include "client/game/fight/FightRecords.h"
#include "client/game/login/LoginController.h"
#include "client/game/mainui/MainUiIcon.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiTracker.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/mainui/TaskRow.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/task/TaskCtrl.h"
#include "client/game/task/view/TakeonEquipsTaskView.h"
#include "client/game/vo/GameVoManager.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "client/ports/DailyActivityPort.h"
#include "client/ports/RolePort.h"
#include "e2e/PaymentNotice.h"
#include "e2e/PlayerControls.h"
#include "e2e/TrackerRows.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "protocolcommon/protocol/StoreMessages.h"
#include "support/Drawn.h"
#include "support/GameControl.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

using test::TrackerRowOf;

constexpr int FIRST_CHEST = 79;  // Opens at 20 liveness: 1320 × 1 among its items.
constexpr int CHEST_ITEM = 1320;
constexpr int WILD_BOSS_TASK = 87;  // Goes to the boss hall's wild bosses.
constexpr int STONE = 1073;     // One strengthens position 0 to its first level, two to its second.
constexpr int STORE_ROW = 104;  // Sold for coins.
// A daily quest reached at level 70, continued by the experience shortcuts.
constexpr int DAILY_TRAINING = 4001;

class AchieveRoadTest : public testing::Test {
 protected:
  static AchieveData& data() { return AchieveCtrl::Instance->Data(); }
  static double Attr(int slot) { return RolePort::Get().GetAttr(slot); }

  static void Require(bool holds, int line) {
    if (!holds) throw std::runtime_error("the achievement road got stuck at line " + std::to_string(line));
  }
  void Await(const std::function<bool()>& done, int line = __builtin_LINE()) {
    Require(client->RunUntil(done), line);
  }
  // An event of what this server does not play, which only a test command does.
  void Event(int event_id) {
    server.Control("game/achieve/event", Json::Object({{"role", "Hero"}, {"event_id", event_id}}));
  }
  // A monster of `level` called up beside the role, out in the village's field, which the role strikes
  // until it falls.
  void Kill(int level) {
    constexpr int VILLAGE = 1;
    constexpr TilePoint FIELD{60, 56};  // Outside the village's peaceful area.
    server.Control("game/scene/teleport",
                   Json::Object({{"role", "Hero"}, {"scene_id", VILLAGE}, {"x", FIELD.x}, {"y", FIELD.y}}));
    Await([&] {
      const Scene* scene = Scene::Instance;
      return scene != nullptr && scene->GetSceneId() == VILLAGE && !scene->IsSceneLoading() &&
             scene->GetMainRole() != nullptr && scene->GetMainRole()->GetLogicPos() == FIELD;
    });
    const int64_t monster = server
                                .Control("game/scene/spawn", Json::Object({{"role", "Hero"},
                                                                           {"dx", 1},
                                                                           {"dy", 0},
                                                                           {"monster_id", 101},
                                                                           {"name", "稻草人"},
                                                                           {"hp", 20},
                                                                           {"level", level}}))["obj_id"]
                                .AsInt64();
    Await([&] { return Scene::Instance->GetObjectByObjId(monster) != nullptr; });
    Await([&] {
      const SceneObj* alive = Scene::Instance->GetObjectByObjId(monster);
      if (alive == nullptr) return true;
      if (!AtkCache.is_valid && !alive->IsRealDead()) FightCtrl::Instance->DoAtkOperate(0, 0, 0, monster, 0);
      return false;
    });
  }
  // Strengthens position 0 `times` times with the stones and bound coins it costs.
  void Strengthen(int times) {
    test::SetAttrs(server, "Hero", {{OBJ_ATTR::ACTOR_BIND_COIN, 1'000'000}});
    server.Control("game/equip/give", Json::Object({{"role", "Hero"}, {"item_id", STONE}, {"count", 3}}));
    Await([] { return ItemData::Instance->GetItemNumInBagById(STONE) == 3; });
    for (int k = 0; k < times; ++k)
      CSEquipStrengthen{.type = EQUIP_POS_STRENG_OPTYPE::STRENG, .slot = 0}.EncodeAndSend();
  }
  // The row of the current group's list that shows an achievement.
  BaseRender* RowOf(AchieveView& view, int achieve_id) {
    ListView* list = view.AchieveList();
    for (int k = 1; list != nullptr && k <= list->GetCount(); ++k) {
      const auto* entry = list->GetItemAt(k)->GetData<AchieveEntry>();
      if (entry != nullptr && entry->index_id == achieve_id) return list->GetItemAt(k);
    }
    return nullptr;
  }

  // Scrolls the current group's list until the achievement's row lies whole within it.
  void ShowRow(AchieveView& view, int achieve_id) {
    test::ScrollIntoView(*client, *view.AchieveList()->GetView(), [&]() -> const Node* {
      BaseRender* row = RowOf(view, achieve_id);
      return row != nullptr ? row->GetView().get() : nullptr;
    });
  }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(AchieveRoadTest, AnAchievementIsClaimedTheMedalRaisedAndALivenessChestOpened) {
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"), __LINE__);
  Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
  // A level-10 monster's kill lifts the new role to level 2: the first group's first kill (初战告捷) is
  // finished, and no row of levels (成长之路 starts at level 5).
  server.Control("game/scene/wander", Json::Object({{"enabled", false}}));
  Kill(10);
  Await([] { return Attr(OBJ_ATTR::CREATURE_LEVEL) == 2; });
  Await([] { return data().GetSignNum().contains(0) && data().GetSignNum().at(0) == 1; });
  EXPECT_FALSE(data().GetSignNum().contains(2) && data().GetSignNum().at(2) > 0);
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, 60}, {OBJ_ATTR::ACTOR_COIN, 100000}});
  Await([] { return Attr(OBJ_ATTR::CREATURE_LEVEL) == 60 && Attr(OBJ_ATTR::ACTOR_COIN) == 100000; });

  // A strengthening and a store purchase finish two more.
  Strengthen(1);
  CSBuyItemFromStore{.buy_id = STORE_ROW, .buy_count = 1}.EncodeAndSend();
  Await([] { return data().GetSignNum().contains(0) && data().GetSignNum().at(0) == 3; });
  Await([] { return RemindManager::Instance->GetRemind(RemindName::AchieveAchievement) == 1; });

  test::OpenByMainScreenIcon(*client, "09", ViewName::Achieve);
  AchieveView& view = AchieveCtrl::Instance->View();
  Await([&] { return view.IsLoaded() && RowOf(view, 0) != nullptr; });
  EXPECT_EQ(view.CurrentGroup(), 1);
  // The first row as a player reads it, below the three claimable ones: its name, its progress, its claim
  // button and its two rewards.
  ShowRow(view, 0);
  const auto first = [&]() -> AchieveRender& { return *static_cast<AchieveRender*>(RowOf(view, 0)); };
  Await([&] {
    return test::TextOf(first().ui.Text("lbl_name")) == "初次组队" &&
           test::TextOf(first().ui.Text("lbl_cond")) == "进度：0/1" &&
           test::LabelShowsOnTop(first().ui.Text("lbl_name")) &&
           test::LabelShowsOnTop(first().ui.Text("lbl_cond")) && first().GetCell(0) != nullptr &&
           test::CellShowsOnTop(*first().GetCell(0)->GetView()) && first().GetCell(1) != nullptr &&
           test::CellShowsOnTop(*first().GetCell(1)->GetView());
  });
  EXPECT_EQ(first().ui.Button("btn_get").getTitleText(), "领取");
  EXPECT_TRUE(test::LabelShowsOnTop(first().ui.Button("btn_get")));
  // The bought potion's icon may still be flying to the bag across the row.
  Await([&] { return test::LabelShowsOnTop(first().ui.Text("lbl_reward_1")); });
  for (int id : {2, 3, 4}) {
    Await([&] { return RowOf(view, id) != nullptr && RowOf(view, id)->ui.Button("btn_get").isEnabled(); });
    ShowRow(view, id);
    client->RunFor(0.1);
    test::Tap(RowOf(view, id)->ui.Button("btn_get"));
    Await([id] { return data().GetAwardType(id).reward == 1; });
  }
  // 16666 + 20000 + 23333 points and as many bound coins.
  Await([] { return Attr(OBJ_ATTR::ACTOR_ACHIEVE_VALUE) == 59999; });
  EXPECT_EQ(data().GetSignNum().at(0), 0);
  EXPECT_EQ(data().GetAwardType(5).finish, 0) << "初探副本 waits for a dungeon";
  Await([&] { return test::TextOf(view.ui.Text("lbl_achieve_points")) == "59999"; });

  test::OpenTab(*client, view, *view.PageTabs(), TabIndex::achieve_medal);
  Await([&] { return view.ui.Has("btn_activate") && view.ui.Button("btn_activate").isVisible(); });
  client->RunFor(0.1);
  // What the activation costs is drawn before its button is tapped: no coins and no points.
  EXPECT_EQ(test::TextOf(view.ui.Text("lbl_need_coin")), "0");
  EXPECT_EQ(test::TextOf(view.ui.Text("lbl_need_exp")), "0");
  EXPECT_TRUE(view.ui.Text("lbl_need_coin").isVisible() && view.ui.Text("lbl_need_exp").isVisible());
  const double coins_before = Attr(OBJ_ATTR::ACTOR_BIND_COIN) + Attr(OBJ_ATTR::ACTOR_COIN);
  test::Tap(view.ui.Button("btn_activate"));
  Await([] { return Attr(OBJ_ATTR::ACTOR_MEDAL_LEVEL) == (1 << 16 | 1); });
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_BIND_COIN) + Attr(OBJ_ATTR::ACTOR_COIN), coins_before);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_ACHIEVE_VALUE), 59999);
  Await(
      [&] { return view.ui.Button("btn_upgrade").isVisible() && view.ui.Button("btn_upgrade").isEnabled(); });
  client->RunFor(0.1);
  // The upgrade's price, from the first row, is drawn before its tap.
  EXPECT_EQ(test::TextOf(view.ui.Text("lbl_need_coin")), "20000");
  EXPECT_EQ(test::TextOf(view.ui.Text("lbl_need_exp")), "40000");
  test::Tap(view.ui.Button("btn_upgrade"));
  Await([] { return Attr(OBJ_ATTR::ACTOR_MEDAL_LEVEL) == (1 << 16 | 2); });
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_ACHIEVE_VALUE), 59999 - 40000);
  EXPECT_GE(view.MedalEffects(), 1);

  test::OpenTab(*client, view, *view.PageTabs(), TabIndex::achieve_office);
  Await(
      [&] { return view.ui.Has("lbl_curOffice1") && test::TextOf(view.ui.Text("lbl_curOffice1")) == "无"; });
  EXPECT_FALSE(view.ui.Text("lbl_achieve_points").isVisible());
  view.Close();

  Await([&] { return !view.IsOpen(); });

  // The login, the strengthening and the store purchase did their tasks of five liveness; the temple's
  // task (which only a test command does), done while the liveness window is open, reaches the
  // first chest.
  Await([] { return Attr(OBJ_ATTR::ACTOR_ACTIVITY_EXP) == 15; });
  test::OpenByMainScreenIcon(*client, "23", ViewName::Liveness);
  Await([] { return ViewManager::Instance->IsOpen(ViewName::Liveness); });
  LivenessView& liveness = AchieveCtrl::Instance->Liveness();
  Await([&] { return liveness.IsLoaded() && liveness.TaskList() != nullptr; });
  Event(108);
  Await([] { return Attr(OBJ_ATTR::ACTOR_ACTIVITY_EXP) == 20 && data().GetLivenessNum() == 1; });
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::Liveness), 1);
  Await([&] { return liveness.IsLoaded() && liveness.PrizeGlows(1); });
  client->RunFor(0.1);
  test::Tap(liveness.ui.Button("btn_prize_1"));
  Await([] { return data().GetAwardType(FIRST_CHEST).reward == 1; });
  Await([] { return ItemData::Instance->GetItemNumInBagById(CHEST_ITEM) >= 1; });
  Await([&] { return !liveness.PrizeGlows(1) && !liveness.ui.Button("btn_prize_1").isEnabled(); });

  // The first task's row reads its name and progress on top of the window's pictures; a chest not yet
  // reached shows its rewards in its preview.
  Await([&] {
    const BaseRender* row = liveness.TaskList()->GetItemAt(1);
    return row != nullptr && !test::TextOf(row->ui.Text("lbl_name")).empty() &&
           test::LabelShowsOnTop(row->ui.Text("lbl_name")) &&
           test::LabelShowsOnTop(row->ui.Text("lbl_progress"));
  });
  client->RunFor(0.1);
  test::Tap(liveness.ui.Button("btn_prize_2"));
  LivenessPrizeView& preview = AchieveCtrl::Instance->liveness_prize_view();
  Await([&] { return preview.IsOpen() && preview.IsLoaded() && !preview.Awards().empty(); });
  for (size_t k = 0; k < preview.Awards().size(); ++k) {
    Await([&] {
      const BaseCell* cell = preview.GetCell(k);
      return cell != nullptr && cell->GetItem() && cell->GetItem()->item_id == preview.Awards()[k].id &&
             test::CellShowsOnTop(*cell->GetView());
    });
  }
  preview.Close();
  Await([&] { return !preview.IsOpen(); });

  // A task's go button takes the player to its window, at the page of what it asks.
  ListView* tasks = liveness.TaskList();
  BaseRender* boss_row = nullptr;
  for (int k = 1; tasks != nullptr && k <= tasks->GetCount(); ++k) {
    const auto* task = tasks->GetItemAt(k)->GetData<AchieveRecord>();
    if (task != nullptr && task->id == WILD_BOSS_TASK) boss_row = tasks->GetItemAt(k);
  }
  ASSERT_NE(boss_row, nullptr);
  client->RunFor(0.1);
  test::Tap(boss_row->ui.Button("btn_go"));
  Await([&] {
    const XuiBaseView* bosses = ViewManager::Instance->GetView(ViewName::Boss);
    return !liveness.IsOpen() && bosses != nullptr && bosses->IsOpen() &&
           bosses->GetShowIndex() == TabIndex::boss_wild;
  });
}

// The vitality window has no icon of its own on the main screen: a player reaches it from the daily
// training's tracker row, whose shortcuts list it.
TEST_F(AchieveRoadTest, TheDailyTrainingOpensTheVitalityWhereAGradeIsClaimedAndATaskOpensItsWindow) {
  constexpr int GRADE_ITEM = 521;
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"), __LINE__);
  Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, 60}});
  Await([] { return Attr(OBJ_ATTR::CREATURE_LEVEL) == 60; });
  ActiveDegreeData& vitality = ActiveDegreeCtrl::Instance->Data();
  Await([&] { return vitality.GetVitalityAcitivityInfromation().has_value(); });

  // The daily letter leads to the daily training (given here). A daily quest goes on by itself when it
  // arrives, so its shortcuts open at once; a tap beside them closes them, and its row, tapped, opens them.
  server.Control("game/quest/add", Json::Object({{"role", "Hero"}, {"task_id", DAILY_TRAINING}}));
  TakeonEquipsTaskView& shortcuts = *TaskCtrl::Instance->GetQuickPanelHandle();
  Await([&] { return shortcuts.IsOpen() && shortcuts.IsLoaded() && test::ShowsOnTop("每日活跃"); });
  EXPECT_EQ(shortcuts.GetDataType(), 2);
  client->RunFor(0.1);
  const Vec2 beside = test::ScreenCenterOf(*shortcuts.GetRootNode()) + Vec2{400, 0};
  test::Tap(beside);
  Await([&] { return !shortcuts.IsOpen(); });
  Await([] { return TrackerRowOf(DAILY_TRAINING) != nullptr; });
  // Below the main and the entrust quest, it may lie under the tracker's edge.
  auto* tracker = dynamic_cast<MainuiTask*>(MainuiCtrl::Instance->GetView()->GetTask());
  test::ScrollIntoView(*client, *tracker->GetTaskListView().GetView(),
                       [] { return TrackerRowOf(DAILY_TRAINING)->GetView().get(); });
  Await([] { return test::IsReachable(*TrackerRowOf(DAILY_TRAINING)->GetView()); });
  EXPECT_TRUE(test::ShowsOnTop("[日常]每日历练"));
  test::Tap(TrackerRowOf(DAILY_TRAINING)->GetView());
  Await([&] { return shortcuts.IsOpen() && shortcuts.IsLoaded() && test::ShowsOnTop("每日活跃"); });
  EXPECT_TRUE(test::ShowsOnTop("经验炼制"));
  const NodePtr vitality_row = test::FindByText("每日活跃", shortcuts.GetRootNode());
  ASSERT_NE(vitality_row, nullptr);
  test::Tap(vitality_row);
  ActiveDegreeView& view = ActiveDegreeCtrl::Instance->View();
  Await(
      [&] { return view.IsLoaded() && view.RewardList() != nullptr && view.RewardList()->GetCount() == 5; });
  EXPECT_FALSE(shortcuts.IsOpen());
  EXPECT_FALSE(ViewManager::Instance->IsOpen(ViewName::RefiningExp));
  // Its task rows as a player reads them: each title and count drawn, nothing over them. Only the labels' own
  // lines count: the main screen beneath draws lines of its own, as an activity icon's "已开启" while that
  // activity runs, which may lie within a row's box under the window.
  Await([&] { return view.TaskList() != nullptr && view.TaskList()->GetCount() >= 3; });
  Await([&] {
    for (int k = 1; k <= 3; ++k) {
      BaseRender* row = view.TaskList()->GetItemAt(k);
      for (const char* name : {"lbl_title", "lbl_count"}) {
        const XText& label = row->ui.Text(name);
        if (!test::LabelShowsOnTop(label, test::TextOf(label))) return false;
      }
    }
    return true;
  });
  // Two strengthenings (40 points) and the day's recharge (30) reach two grades.
  Strengthen(2);
  Await([&] { return vitality.GetNowVitality() == 40; });
  test::PayOrder(server, GameVoManager::Instance->GetMainRoleVo().RoleId(), "vitality-order", 600);
  Await([&] { return vitality.GetNowVitality() == 70; });
  EXPECT_EQ(DailyActivityPort::Get().GetLivenessTaskLimit("guildjx"), 5);
  Await([] { return RemindManager::Instance->GetRemind(RemindName::ActiveDegree) == 2; });
  BaseRender* first = view.RewardList()->GetItemAt(1);
  Await([&] { return first->ui.Button("btn_receive").isVisible(); });
  client->RunFor(0.1);
  test::Tap(first->ui.Button("btn_receive"));
  Await([&] { return (vitality.GetVitalityAcitivityInfromation()->state_get & 1) == 1; });
  Await([] { return ItemData::Instance->GetItemNumInBagById(GRADE_ITEM) >= 1; });
  Await([&] { return first->ui.Image("img_claimed").isVisible(); });
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::ActiveDegree), 1);

  // The guild task without a guild says so and leaves the window open; the wild bosses' task opens theirs.
  ListView* tasks = view.TaskList();
  ASSERT_GE(tasks->GetCount(), 10);
  EXPECT_EQ(test::TextOf(tasks->GetItemAt(11)->ui.Text("lbl_count")), "2/2");
  static_cast<ActiveDegreeActivityRender*>(tasks->GetItemAt(10))->OnClickOpenBtn();
  client->RunFor(0.1);
  EXPECT_TRUE(view.IsOpen());
  BaseRender* bosses = tasks->GetItemAt(8);
  client->RunFor(0.1);
  test::Tap(bosses->ui.Button("btn_open"));
  Await([&] { return !view.IsOpen() && ViewManager::Instance->IsOpen(ViewName::Boss); });
}

// A vitality task served by an NPC takes the role beside it: the daily quest's goes to 青石城主 in the city.
TEST_F(AchieveRoadTest, AVitalityTaskOfAnNpcTakesTheRoleToIt) {
  constexpr int CITY = 2;
  constexpr size_t DAILY_QUEST_ROW = 4;  // Its id in the vitality table.
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"), __LINE__);
  Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, 60}});
  Await([] { return Attr(OBJ_ATTR::CREATURE_LEVEL) == 60; });
  server.Control("game/quest/add", Json::Object({{"role", "Hero"}, {"task_id", DAILY_TRAINING}}));
  TakeonEquipsTaskView& shortcuts = *TaskCtrl::Instance->GetQuickPanelHandle();
  Await([&] { return shortcuts.IsOpen() && shortcuts.IsLoaded() && test::ShowsOnTop("每日活跃"); });
  client->RunFor(0.1);
  test::Tap(test::FindByText("每日活跃", shortcuts.GetRootNode()));
  ActiveDegreeView& view = ActiveDegreeCtrl::Instance->View();
  Await([&] {
    return view.IsLoaded() && view.TaskList() != nullptr &&
           view.TaskList()->GetCount() >= static_cast<int>(DAILY_QUEST_ROW);
  });
  BaseRender* row = view.TaskList()->GetItemAt(static_cast<int>(DAILY_QUEST_ROW));
  EXPECT_EQ(test::TextOf(row->ui.Text("lbl_title")), "降妖除魔");
  ASSERT_NE(Scene::Instance->GetSceneId(), CITY);
  client->RunFor(0.1);
  test::Tap(row->ui.Button("btn_open"));
  Await([&] {
    const Scene* scene = Scene::Instance;
    return !view.IsOpen() && scene->GetSceneId() == CITY && !scene->IsSceneLoading() &&
           scene->GetMainRole() != nullptr;
  });
  const TilePoint at = Scene::Instance->GetMainRole()->GetLogicPos();
  EXPECT_LE(std::abs(at.x - 104), 1);  // 青石城主 stands at (104, 112).
  EXPECT_LE(std::abs(at.y - 112), 1);
}

}  // namespace
}  // namespace ostrel
