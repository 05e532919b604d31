// The services that the server tables shape, against the real server: the player talks to the main city's
// teleporter, opens its destinations, which the server builds from the same table the client carries, and
// travels to one of them, or leaves them by their close button or Esc; the transport charm, used from the
// bag, shows the same destinations without an NPC and is spent by the travel, a refused one spending nothing.

#include <gmock/gmock.h>

#include "client/config/ModuleRegistry.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleCtrl.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/scene/sceneobj/Npc.h"
#include "client/game/task/TaskCtrl.h"
#include "client/game/task/view/NpcDialogView.h"
#include "client/game/task/view/TransmitNpcDialogView.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gameui/Alert.h"
#include "client/ports/RolePort.h"
#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/widgets/XButton.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Drawn.h"
#include "support/GameControl.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

constexpr int CITY = 2, VILLAGE = 1, TELEPORTER = 21, CHARM = 994, FORTUNE_TELLER = 32, DARK_HALL = 35;

class NpcTablesRoadTest : public test::WorldRoadFixture {
 protected:
  static Scene& scene() { return *Scene::Instance; }
  void AwaitScene(int scene_id) {
    Await(
        [scene_id] {
          return scene().GetSceneId() == scene_id && !scene().IsSceneLoading() &&
                 scene().GetMainRole() != nullptr && scene().GetMainRole()->IsStand();
        },
        "scene " + std::to_string(scene_id));
    client->RunFor(0.2);
  }
};

TEST_F(NpcTablesRoadTest, ThePlayerTalksToTheTeleporterSeesTheTablesDestinationsAndTravels) {
  EnterWithNewRole();
  server.Control("game/scene/wander", Json::Object({{"enabled", false}}));
  server.Control("game/scene/teleport",
                 Json::Object({{"role", "Hero"}, {"scene_id", CITY}, {"x", 66}, {"y", 136}}));
  AwaitScene(CITY);
  Await([] { return scene().GetNpcByNpcId(TELEPORTER) != nullptr; }, "the teleporter");

  NpcDialogView& talk = test::TalkToNpc(*client, TELEPORTER);
  ASSERT_EQ(talk.GetButtons()[0].label, "传送");
  test::Tap(*talk.GetButtons()[0].node);
  TransmitNpcDialogView& destinations = *TaskCtrl::Instance->GetTransmitNpcDialogView();
  Await(
      [&] {
        return destinations.IsOpen() && destinations.IsLoaded() && !destinations.GetDestinations().empty();
      },
      "the teleporter's destinations");

  // The areas and destinations of the table the client carries, as the server composed them.
  const Json table = ModuleRegistry::Global("ChuanSongYuanCfg");
  ASSERT_FALSE(table.IsNull()) << "the table is loaded at start-up";
  EXPECT_THAT(destinations.GetTitles(), testing::ElementsAre("城市区域", "危险区域", "特殊区域"));
  size_t rows = 0;
  for (const Json& area : table["mapdata"].Items()) rows += area.Size();
  EXPECT_EQ(destinations.GetDestinations().size(), rows);
  const TransmitNpcDialogView::Destination& village = destinations.GetDestinations()[0];
  EXPECT_EQ(village.name, "新手村");
  EXPECT_EQ(village.shade, TransmitNpcDialogView::Shade::Reachable);

  TapWhenReachable(*village.node, "the village's destination");
  AwaitScene(VILLAGE);
}

// The teleporter's list of destinations closes by its own button, back to the teleporter's talk, and Esc
// closes what lies on top as its close button would: first the list, then the talk, never asking to quit.
TEST_F(NpcTablesRoadTest, TheTeleportersDestinationsCloseByTheirButtonAndByEscTopmostFirst) {
  EnterWithNewRole();
  server.Control("game/scene/wander", Json::Object({{"enabled", false}}));
  server.Control("game/scene/teleport",
                 Json::Object({{"role", "Hero"}, {"scene_id", CITY}, {"x", 66}, {"y", 136}}));
  AwaitScene(CITY);
  Await([] { return scene().GetNpcByNpcId(TELEPORTER) != nullptr; }, "the teleporter");
  TransmitNpcDialogView& destinations = *TaskCtrl::Instance->GetTransmitNpcDialogView();
  NpcDialogView& talk = test::TalkToNpc(*client, TELEPORTER);
  const auto open_destinations = [&] {
    TapWhenReachable(*talk.GetButtons()[0].node, "the teleporter's 传送");
    Await([&] { return destinations.IsOpen() && destinations.IsLoaded(); }, "the teleporter's destinations");
  };
  open_destinations();
  const Node* close = destinations.ui.Find("btn_close_window");
  ASSERT_NE(close, nullptr) << "the destinations have a close button";
  TapWhenReachable(*close, "the destinations' close button");
  Await([&] { return !destinations.IsOpen(); }, "the destinations closed by their button");
  ASSERT_TRUE(talk.IsOpen());

  open_destinations();
  Director::Instance->getInput().KeyReleased(KeyCode::BACK);
  client->RunFor(0.2);
  EXPECT_FALSE(destinations.IsOpen());
  EXPECT_TRUE(talk.IsOpen());
  Director::Instance->getInput().KeyReleased(KeyCode::BACK);
  client->RunFor(0.2);
  EXPECT_FALSE(talk.IsOpen());
  EXPECT_FALSE(test::ShowsText("是否退出游戏"));
}

TEST_F(NpcTablesRoadTest, TheTransportCharmShowsTheDestinationsAndIsSpentByTheTravel) {
  EnterWithNewRole();
  server.Control("game/scene/wander", Json::Object({{"enabled", false}}));
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, 10}});
  server.Control(
      "game/give_item",
      Json::Object({{"role_id", static_cast<double>(GameVoManager::Instance->GetMainRoleVo().RoleId())},
                    {"item_id", CHARM},
                    {"num", 2}}));
  Await([] { return ItemData::Instance->GetItemNumInBagById(CHARM) == 2; }, "two charms in the bag");
  TransmitNpcDialogView& destinations = *TaskCtrl::Instance->GetTransmitNpcDialogView();
  const auto use_charm = [&] {
    test::OpenByUsingItem(*client, CHARM, ViewName::TransmitNpcDialog);
    Await([&] { return destinations.IsLoaded() && test::ShowsOnTop("Dravmor城(10级)"); },
          "the charm's destinations");
  };
  const auto destination = [&](const std::string& name) -> const TransmitNpcDialogView::Destination& {
    for (const auto& shown : destinations.GetDestinations())
      if (shown.name == name) return shown;
    ADD_FAILURE() << "no destination " << name;
    return destinations.GetDestinations().front();
  };

  use_charm();
  EXPECT_TRUE(test::ShowsOnTop("城市区域"));
  // 漠城 wants level 50: the server says so, and the charms stay.
  TapWhenReachable(*destination("漠城").node, "漠城");
  Await([] { return test::ShowsOnTop("不满足该地点的传送条件"); }, "the refusal");
  client->RunFor(0.5);
  EXPECT_EQ(scene().GetSceneId(), VILLAGE);
  EXPECT_EQ(ItemData::Instance->GetItemNumInBagById(CHARM), 2);

  use_charm();
  TapWhenReachable(*destination("Dravmor城").node, "Dravmor城");
  AwaitScene(CITY);
  Await([] { return ItemData::Instance->GetItemNumInBagById(CHARM) == 1; }, "one charm spent");
  EXPECT_FALSE(destinations.IsOpen());
}

// The dark hall's first three entries of the day are free; the fourth costs bound ingots, and the server asks
// first with its alert, whose button enters and pays.
TEST_F(NpcTablesRoadTest, ThePaidEntryOfTheDarkHallIsAskedByTheServersAlertAndPaidOnItsButton) {
  EnterWithNewRole();
  server.Control("game/scene/wander", Json::Object({{"enabled", false}}));
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, 50}, {OBJ_ATTR::ACTOR_BIND_GOLD, 250}});
  Await([] { return RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_BIND_GOLD) == 250; }, "the bound ingots");
  const auto talk = [&]() -> NpcDialogView& {
    server.Control("game/scene/teleport",
                   Json::Object({{"role", "Hero"}, {"scene_id", CITY}, {"x", 92}, {"y", 86}}));
    AwaitScene(CITY);
    Await([] { return scene().GetNpcByNpcId(FORTUNE_TELLER) != nullptr; }, "the fortune teller");
    NpcDialogView& dialog = test::TalkToNpc(*client, FORTUNE_TELLER);
    EXPECT_EQ(dialog.GetButtons()[0].label, "进入地图");
    return dialog;
  };
  for (int entry = 1; entry <= 3; ++entry) {
    SCOPED_TRACE(entry);
    TapWhenReachable(*talk().GetButtons()[0].node, "进入地图");
    AwaitScene(DARK_HALL);
  }
  EXPECT_EQ(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_BIND_GOLD), 250);

  TapWhenReachable(*talk().GetButtons()[0].node, "进入地图");
  Await(
      [] {
        const Alert* alert = RoleCtrl::Instance->GetServerAlert();
        return alert != nullptr && alert->IsOpen() && alert->IsLoaded() &&
               test::drawn::FirstShowsOnTop(
                   [](const RecordingCanvas::Record& record) {
                     return record.kind == RecordingCanvas::Kind::TEXT &&
                            record.content.find("200绑定元宝") != std::string::npos;
                   },
                   test::drawn::Touch);
      },
      "the server's alert");
  Alert& alert = *RoleCtrl::Instance->GetServerAlert();
  // Its OK button, drawn on top and named by the content's button.
  EXPECT_EQ(alert.ui.Button("btn_OK").getTitleText(), "进入地图");
  EXPECT_TRUE(test::DrawsOnTop(alert.ui.Button("btn_OK")));
  EXPECT_EQ(scene().GetSceneId(), CITY);
  TapWhenReachable(alert.ui.Get("btn_OK"), "the alert's OK");
  AwaitScene(DARK_HALL);
  Await([] { return RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_BIND_GOLD) == 50; }, "200 bound ingots paid");
}

}  // namespace
}  // namespace ostrel
