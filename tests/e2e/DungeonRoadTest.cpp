// A material dungeon against the real server: the entries arrive with the role, the player enters, auto-battle
// kills the dungeon's monsters, which finishes the visit, the reward is taken and the dungeon left by itself, and a sweep spends the
// last entry.
// The window opens from the level its list draws, and below it the envoy's service names that level.

#include <gmock/gmock.h>

#include "client/game/fuben/FubenCtrl.h"
#include "client/game/fuben/fuben_view/BaseTaskGuideRender.h"
#include "client/game/fuben/fuben_view/FuBenLeftView.h"
#include "client/game/fuben/fuben_view/MaterialFbView.h"
#include "client/game/login/LoginController.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiTracker.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/task/view/NpcDialogView.h"
#include "client/game/vo/GameVoManager.h"
#include "client/ports/ScenePort.h"
#include "e2e/BagCellDrawn.h"
#include "e2e/PlayerControls.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XRichText.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/records/FubenType.h"
#include "support/Drawn.h"
#include "support/GameControl.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr int JADE = 19;  // Scene 140, two entries a day, 13 kills to pass.
constexpr int TICKET = 1071;
constexpr int ENVOY = 25;
constexpr int LISTED_LEVEL = 40;  // The material dungeons' minLevel, which their list shows.
constexpr double NEW_ROLE_MAX_HP = 100;  // A new role's, at level 1.
constexpr int JADE_SHARD = 531;  // 玉佩碎片, 400 of them a pass.  // 副本使者 of the city, at (57, 103).

class DungeonRoadTest : public testing::Test {
 protected:
  static void Require(bool holds, int line = 0) {
    if (!holds) throw std::runtime_error("the dungeon road got stuck at line " + std::to_string(line));
  }
  void Await(const std::function<bool()>& done, int line = __builtin_LINE()) {
    Require(client->RunUntil(done), line);
  }
  static FubenData& Data() { return FubenCtrl::Instance->Data(); }
  // The player presses the main screen's auto-fight button and lets it fight the dungeon's monsters.
  void FightOn() {
    Await([] { return MainuiCtrl::Instance->GetView()->IsOpen() && MainuiCtrl::Instance->IsViewLoaded(); });
    Await([] { return !Scene::Instance->IsSceneLoading() && Scene::Instance->GetMainRole() != nullptr; });
    test::SwitchAutoFight(*client, true);
  }
  static int Rest(int fuben_id) { return Data().GetFbSurplusCountById(fuben_id).first; }
  // The material dungeons' entry item (sold in the mall's materials), one an entry or sweep.
  void GiveTickets(int num) {
    server.Control(
        "game/give_item",
        Json::Object({{"role_id", static_cast<double>(GameVoManager::Instance->GetMainRoleVo().RoleId())},
                      {"item_id", TICKET},
                      {"num", num}}));
  }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(DungeonRoadTest, AMaterialDungeonIsEnteredFinishedRewardedLeftAndSwept) {
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"));
  Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
  Await([] { return Rest(JADE) == 2; });
  GiveTickets(2);
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, LISTED_LEVEL}});
  // The level's hit points have come before the dungeon's guards strike, as they do for a player who rose to
  // it.
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_MAX_HP) > NEW_ROLE_MAX_HP; });
  const int home = ScenePort::Get().GetSceneId();

  FubenCtrl::EnterFubenReq(JADE);
  Await([] { return Data().GetFubenType() == FubenType::Material && ScenePort::Get().GetSceneId() == 140; });
  EXPECT_EQ(Data().GetFubenName(), "玉佩副本");
  EXPECT_GT(Data().GetFubenLeftTime(), 1700);
  Await([] { return Rest(JADE) == 1; });

  FightOn();
  Await([] { return Data().IsFinish() && Data().GetOtherInfo().kill_monster_num == 13; });

  FubenCtrl::RecMaterialFubenReward(1);
  Await([home] { return ScenePort::Get().GetSceneId() == home && !Data().IsInFuben(); });

  FubenCtrl::OnFastCompleteFuBenReq(JADE, 1, 0);
  Await([] { return Rest(JADE) == 0; });
  EXPECT_EQ(Data().GetMaterialFbTotalSurplusCount(), 8);  // Two of each of the four other material dungeons.
}

// The same dungeon through its windows: chosen in the material window that the dungeon envoy opens, followed
// on the tracker's rows and the left panel, drawn once passed, which sends the player back with the reward in
// the bag, then swept and the sweep drawn in the window.
TEST_F(DungeonRoadTest, AMaterialDungeonIsFollowedOnItsRowsAndPanelDrawnAndSweptThroughItsWindow) {
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"));
  Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
  Await([] { return Rest(JADE) == 2; });
  GiveTickets(2);
  // The dungeon envoy of the city opens the material window, from its level on.
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, LISTED_LEVEL}});
  server.Control("game/scene/teleport",
                 Json::Object({{"role", "Hero"}, {"scene_id", 2}, {"x", 60}, {"y", 103}}));
  Await([] { return ScenePort::Get().GetSceneId() == 2 && !Scene::Instance->IsSceneLoading(); });
  const int home = ScenePort::Get().GetSceneId();

  MaterialFbView& window = FubenCtrl::Instance->GetMaterialFbView();
  test::OpenByNpcService(*client, ENVOY, "材料副本", ViewName::MaterialFbView);
  Await([&] { return window.GetList() != nullptr && window.GetList()->GetCount() > 0; });
  client->RunFor(0.1);
  window.setIntoFubenLayoutVisible(true);
  window.setMaterialFuBenID(JADE);
  window.OnClickInto(2);
  Await([] { return Data().GetFubenType() == FubenType::Material && ScenePort::Get().GetSceneId() == 140; });
  Await([&] { return !window.IsOpen(); });

  auto* tracker = dynamic_cast<MainuiTask*>(MainuiCtrl::Instance->GetView()->GetTask());
  ASSERT_NE(tracker, nullptr);
  Await([&] { return MainuiCtrl::Instance->GetTaskGuideName(1) == "fb_personal_boss"; });
  auto rows = [&] {
    return dynamic_cast<BaseTaskGuideRender*>(tracker->GetGuideContent(MainuiTaskPart::GuideSlot::Right));
  };
  Await([&] { return rows() != nullptr && rows()->GetLine(6) != nullptr; });
  client->RunFor(0.1);
  EXPECT_NE(rows()->GetLine(6)->getString().find("0/13"), std::string::npos);

  FuBenLeftView& panel = FubenCtrl::Instance->GetFuBenLeftView();
  Await([&] { return panel.IsOpen() && panel.GetFubenID() == JADE; });
  FightOn();
  Await([&] { return panel.IsPassed(); });
  Await([&] {
    return rows() != nullptr && rows()->GetLine(6)->getString().find("13/13") != std::string::npos;
  });

  // The player taps the panel's 普通抽奖, shown at the left edge above the joystick.
  XButton& draw = panel.ui.Button("btn_common_draw");
  Await([&] { return draw.isVisible() && test::IsReachable(draw); });
  EXPECT_EQ(test::TextOf(draw), "普通抽奖");
  EXPECT_TRUE(test::DrawsOnTop(draw));
  test::Tap(draw);
  Await([home, &panel] {
    return ScenePort::Get().GetSceneId() == home && !Data().IsInFuben() && !panel.IsOpen();
  });
  Await([] { return MainuiCtrl::Instance->GetTaskGuideName(1) == "team"; });
  // The draw's 400 玉佩碎片 are in the bag, as its window draws them.
  test::OpenBagByItsIcon(*client);
  Await([] { return test::BagDrawsItem(JADE_SHARD, "400"); });
  ViewManager::Instance->GetView(ViewName::Bag)->Close();
  Await([] { return !ViewManager::Instance->IsOpen(ViewName::Bag); });

  window.Open();
  Await([&] { return window.IsOpen() && window.GetList() != nullptr; });
  client->RunFor(0.1);
  window.setMaterialFuBenID(JADE);
  window.OnClickInto(1);
  Await([&] { return window.IsDrawState(); });
  // The window let go, its draw buttons come back when the envoy opens it again: the sweep is paid for.
  window.Close();
  client->RunFor(XuiBaseView::RELEASE_DELAY + 1);
  Await([&] { return !window.IsLoaded(); });
  test::OpenByNpcService(*client, ENVOY, "材料副本", ViewName::MaterialFbView);
  Await([&] { return window.IsOpen() && window.GetList() != nullptr; });
  client->RunFor(0.1);
  window.setMaterialFuBenID(JADE);
  EXPECT_EQ(test::TextOf(window.ui.Button("btn_into1")), "普通领取");
  EXPECT_EQ(test::TextOf(window.ui.Button("btn_into2")), "元宝领取");
  window.OnClickInto(1);
  Await([&] { return window.GetPendingSweep() == 0 && Rest(JADE) == 0; });
}

// The material window lists a dungeon at the level from which it opens: one level short the envoy's service
// names that level and opens nothing; at it the window opens, its row draws the level, and the row and the
// enter button take the player in.
TEST_F(DungeonRoadTest, TheListedLevelIsTheOneFromWhichTheWindowOpensAndTheDungeonIsEntered) {
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"));
  Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
  Await([] { return Rest(JADE) == 2; });
  GiveTickets(1);
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, LISTED_LEVEL - 1}});
  server.Control("game/scene/teleport",
                 Json::Object({{"role", "Hero"}, {"scene_id", 2}, {"x", 60}, {"y", 103}}));
  Await([] { return ScenePort::Get().GetSceneId() == 2 && !Scene::Instance->IsSceneLoading(); });

  NpcDialogView& dialog = test::TalkToNpc(*client, ENVOY);
  const auto service = [&dialog]() -> const Node* {
    for (const NpcDialogView::Button& shown : dialog.GetButtons())
      if (shown.label == "材料副本") return shown.node.get();
    return nullptr;
  };
  Await([&] { return service() != nullptr && test::IsReachable(*service()); });
  test::Tap(*service());
  const std::string refusal = "该功能" + std::to_string(LISTED_LEVEL) + "级开启";
  Await([&] { return test::FindByText(refusal) != nullptr; });
  EXPECT_TRUE(test::ShowsOnTop(refusal));
  MaterialFbView& window = FubenCtrl::Instance->GetMaterialFbView();
  EXPECT_FALSE(window.IsOpen());

  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, LISTED_LEVEL}});
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_LEVEL) == LISTED_LEVEL; });
  test::OpenByNpcService(*client, ENVOY, "材料副本", ViewName::MaterialFbView);
  Await([&] { return window.GetList() != nullptr && window.GetList()->GetCount() > 0; });
  client->RunFor(0.1);
  BaseRender* jade = nullptr;
  for (int k = 0; k < window.GetList()->GetCount(); ++k) {
    BaseRender* shown = window.GetList()->GetItemAt(k);
    const auto* entry = shown != nullptr ? shown->GetData<FubenEnterEntry>() : nullptr;
    if (entry != nullptr && entry->fuben_id == JADE) jade = shown;
  }
  ASSERT_NE(jade, nullptr);
  std::string row;
  for (const RecordingCanvas::Record& record : test::CaptureOf(*jade->GetView()))
    if (record.kind == RecordingCanvas::Kind::TEXT) row += record.content;
  EXPECT_THAT(row, testing::HasSubstr("玉佩副本"));
  EXPECT_THAT(row, testing::HasSubstr("等级" + std::to_string(LISTED_LEVEL)));

  Await([&] { return test::IsReachable(*jade->GetView()); });
  test::Tap(*jade->GetView());
  XButton& enter = window.ui.Button("btn_into2");
  Await([&] { return window.GetChosenId() == JADE && test::IsReachable(enter); });
  test::Tap(enter);
  Await([] { return Data().GetFubenType() == FubenType::Material && ScenePort::Get().GetSceneId() == 140; });
  EXPECT_EQ(Rest(JADE), 1);
}

}  // namespace
}  // namespace ostrel
