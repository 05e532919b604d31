// The map window and the teleport stone against the real server: a tap on the scene's picture walks the main
// role there, a quick teleport takes it to an NPC or, with a random stone, elsewhere in its scene, and the
// stone's window to the places its level allows.

#include <gmock/gmock.h>

#include <optional>
#include <source_location>
#include <string>

#include "client/events/ObjectEventType.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/ViewName.h"
#include "client/game/login/LoginController.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiSmallParts.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/map/MapCtrl.h"
#include "client/game/map/MapData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/scene/sceneobj/Npc.h"
#include "client/game/teleport/TeleportCtrl.h"
#include "client/game/teleport/TeleportView.h"
#include "client/game/vo/GameVoManager.h"
#include "client/manager/ViewManager.h"
#include "client/ports/CombatPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "client/systool/EventSystem.h"
#include "e2e/PlayerControls.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"
#include "support/GameControl.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

// Scene ids as the server and the client's Scene both number them: a new role starts in this one,
// and the tests tell a finished teleport by the id changing, or by it staying the same.
constexpr int VILLAGE = 1;
constexpr int CITY = 2;
constexpr int CITY_LORD = 12;        // At (104, 112) in the city; the map's second quick teleport.
constexpr int RANDOM_STONE = 990;    // The map's third quick teleport uses one.
constexpr int TELEPORT_STONE = 991;  // Used, it opens the teleport window.
constexpr int TOWN = 1;
// MapWindowRoadTest's walk target: four tiles to the right of (60, 50), where a new role stands,
// so the walk stays inside the village and ends quickly.
constexpr TilePoint TARGET{64, 50};  // A few tiles from a new role's tile.

// Stands in for the walk-then-act executor of auto-battle: a walk within the scene is the role's own path
// order.
class WalkingCombat : public CombatPort {
 public:
  // Every order is recorded before the scene check, so a test sees what the map asked for even
  // when no walk follows. An order for another scene is only recorded. The range is kept for the
  // tests but not applied: the role walks to the exact tile, which lets a test wait for equality
  // with its target.
  void MoveToPos(int scene_id, int x, int y, int range, int) override {
    orders.push_back({scene_id, x, y, range});
    if (Scene::Instance->GetSceneId() == scene_id) Scene::Instance->GetMainRole()->DoMoveOperate({x, y});
  }
  // One order exactly as it was received; the tests compare its scene, tile and range with what
  // they tapped.
  struct Order {
    int scene_id, x, y, range;
  };
  std::vector<Order> orders;
};

// Runs a whole client against a server of its own for each test. EnterWithNewRole comes first in
// every test, since it creates the client and waits until scene() and role() can be dereferenced;
// Give, OpenMap and Confirm build on that state. Each helper waits for the client to show the
// result of its step before the next one acts on it.
class MapWindowRoadTest : public testing::Test {
 protected:
  static Scene& scene() { return *Scene::Instance; }
  static MainRole& role() { return *scene().GetMainRole(); }

  // Runs client frames until the condition holds. The default argument is evaluated at the call,
  // so the message names the line of the waiting test or helper. Throwing ends the whole test even
  // from inside a helper, where a gtest assertion would only return from that helper.
  void Await(const std::function<bool()>& done,
             std::source_location where = std::source_location::current()) {
    if (!client->RunUntil(done))
      throw std::runtime_error("the map road got stuck at line " + std::to_string(where.line()));
  }
  void EnterWithNewRole() {
    client.emplace(test::TestOptions{
        .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
    ASSERT_TRUE(test::EnterWithNewRole(*client, "Hero"));
    // A loaded scene is not enough: the object found under the main role's id must be the main
    // role itself. The null check comes before the lookup so that two nulls cannot pass as a
    // match.
    Await([] {
      return scene().GetSceneId() == VILLAGE && !scene().IsSceneLoading() &&
             scene().GetMainRole() != nullptr &&
             scene().GetObjectByObjId(GameVoManager::Instance->GetMainRoleVo().obj_id) ==
                 scene().GetMainRole();
    });
    // The login view is waited for on its own, because the scene's state says nothing about
    // whether that view is still open.
    Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
    client->RunFor(0.2);
  }

  // Puts one item into the bag through the server's control interface. The role must already be in
  // the world, because its id is read from the client's own data.
  void Give(int item_id) {
    server.Control(
        "game/give_item",
        Json::Object({{"role_id", static_cast<double>(GameVoManager::Instance->GetMainRoleVo().RoleId())},
                      {"item_id", item_id},
                      {"num", 1}}));
    // Waits for a count of exactly one, so the bag must not hold the item beforehand: with one
    // already there the count would become two and the wait would fail.
    Await([item_id] { return ItemData::Instance->GetItemNumInBagById(item_id) == 1; });
  }
  // As a player does: by the main screen's map button.
  MapView& OpenMap() {
    Await([] { return MainuiCtrl::Instance->IsViewLoaded(); });
    const auto& parts =
        static_cast<const MainuiSmallParts&>(*MainuiCtrl::Instance->GetView()->GetSmallparts());
    test::OpenBy(*client, *parts.GetMapButton(), ViewName::Map, "the main screen's map button");
    MapView& view = MapCtrl::Instance->View();
    // The picture's width is part of being ready, since the tests turn tiles into points on that
    // picture through Geometry().
    Await([&view] { return view.IsLoaded() && view.MapArea() != nullptr && view.Geometry().picture_w > 0; });
    return view;
  }
  // The button is looked up only after the alert has opened and loaded.
  void Confirm(Alert& alert) {
    Await([&alert] { return alert.IsOpen() && alert.IsLoaded(); });
    test::Tap(alert.ui.Get("btn_OK"));
  }
  // Also promises a main role, so a caller may write IsSettledIn(...) && role()... and rely on the
  // short circuit to avoid a null role while a scene changes.
  static bool IsSettledIn(int scene_id) {
    return scene().GetSceneId() == scene_id && !scene().IsSceneLoading() && scene().GetMainRole() != nullptr;
  }

  // Declared before the client: members are destroyed in reverse order, so the client goes down
  // while its server is still running.
  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(MapWindowRoadTest, ATapOnTheMapWalksTheRoleThere) {
  EnterWithNewRole();
  WalkingCombat combat;
  // The binding refers to combat, so combat is declared first and outlives it.
  CombatPort::Binding binding{combat};
  MapView& view = OpenMap();
  client->RunFor(0.1);
  // The village's NPCs and doors are on the map.
  EXPECT_GT(view.VisibleMarkers("npc"), 0u);
  EXPECT_GT(view.VisibleMarkers("door"), 0u);

  // Goes from tile to screen in two steps: the geometry gives the point on the picture, and the
  // picture's node turns that into the world point that is tapped.
  const Vec2 at = view.Geometry().ToLittle(TARGET.x, TARGET.y);
  test::Tap(view.MapArea()->convertToWorldSpace(at));
  // Checked without a wait: the order must have been given by the time the tap returns. Exactly
  // one also rules out a doubled order.
  ASSERT_THAT(combat.orders, testing::SizeIs(1));
  EXPECT_EQ(combat.orders[0].scene_id, VILLAGE);
  EXPECT_EQ((TilePoint{combat.orders[0].x, combat.orders[0].y}), TARGET);
  EXPECT_EQ(combat.orders[0].range, 1);
  // The right tile alone does not show that the walk is over, so the role must also stand with no
  // move in progress before the log is read.
  Await([] { return role().GetLogicPos() == TARGET && role().IsStand() && !role().IsMoveIng(); });
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

// A tap on an NPC's name on the map orders the walk to that NPC, not to the tile under the name.
TEST_F(MapWindowRoadTest, ATapOnAnNpcsNameOrdersTheWalkToTheNpc) {
  EnterWithNewRole();
  WalkingCombat combat;
  CombatPort::Binding binding{combat};
  MapView& view = OpenMap();
  client->RunFor(0.1);
  std::optional<SceneNpc> tapped;
  for (const SceneNpc& npc : MapData::Instance->GetNpcList(VILLAGE)) {
    const auto [marker, name] = view.FindMarker("npc", std::to_string(npc.npc_id));
    // NPCs without a visible name on the map are passed over; the first visible one is enough, and
    // stopping there keeps the expected number of orders at one.
    if (name == nullptr || !name->isVisible()) continue;
    // The name's position is relative to its marker, so the marker does the conversion.
    test::Tap(marker->convertToWorldSpace(name->getPosition()));
    tapped = npc;
    break;
  }
  // Fails the test if no name was visible, instead of letting it go on with nothing tapped.
  ASSERT_TRUE(tapped.has_value());
  ASSERT_THAT(combat.orders, testing::SizeIs(1));
  EXPECT_EQ((TilePoint{combat.orders[0].x, combat.orders[0].y}), (TilePoint{tapped->x, tapped->y}));
  EXPECT_EQ(combat.orders[0].range, 1);
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

TEST_F(MapWindowRoadTest, AQuickTeleportTakesTheRoleToTheCityLordAndSelectsHim) {
  EnterWithNewRole();
  int selected_npc = 0;
  // Bound before the teleport so that a selection made during the arrival is not missed. Other
  // kinds of object fail the cast and leave the number unchanged.
  const Subscription selection =
      GlobalEventSystem->Bind(ObjectEventType::BE_SELECT, [&selected_npc](SceneObj* obj, const std::string&) {
        if (const auto* npc = dynamic_cast<const Npc*>(obj)) selected_npc = npc->GetNpcId();
      });
  MapView& view = OpenMap();
  view.OnClickTransmitBtn(2);
  Confirm(view.TransmitAlert());
  Await([] { return IsSettledIn(CITY); });
  EXPECT_EQ(scene().GetTelePort(), static_cast<uint32_t>(TelePort::enTpToNpcAtSameScene));
  const TilePoint at = role().GetLogicPos();
  // The arrival may be one tile off the NPC either way: x from 103 to 105 and y from 111 to 113.
  EXPECT_LE(std::abs(at.x - 104), 1);
  EXPECT_LE(std::abs(at.y - 112), 1);
  EXPECT_FALSE(view.IsOpen());
  // The selection is awaited separately, as it may come after the scene has settled.
  Await([&selected_npc] { return selected_npc == CITY_LORD; });
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

TEST_F(MapWindowRoadTest, ARandomStoneIsUsedUpOnceAndMovesTheRoleWithinItsScene) {
  EnterWithNewRole();
  Give(RANDOM_STONE);
  const TilePoint before = role().GetLogicPos();
  MapView& view = OpenMap();
  view.OnClickTransmitBtn(3);
  Confirm(view.TransmitAlert());
  // Give left exactly one stone, so zero means that this one was spent. The bag and the role's
  // position are waited for separately, without relying on which changes first.
  Await([] { return ItemData::Instance->GetItemNumInBagById(RANDOM_STONE) == 0; });
  Await([before] { return IsSettledIn(VILLAGE) && role().GetLogicPos() != before; });
  EXPECT_TRUE(view.IsOpen());  // An item teleport leaves the map open.
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

TEST_F(MapWindowRoadTest, ARandomTeleportWithoutAStoneSaysSoOnTopOfTheMap) {
  EnterWithNewRole();
  MapView& view = OpenMap();
  // The button under the label 随机传送.
  const auto button = [&view]() -> Node* {
    // Looked up afresh at each call, and null until the layout and its button exist, so the wait
    // below can poll it.
    return view.ui.Has("layout_local") ? view.ui.Layout("layout_local").getChildByName("btn_transmit_3").get()
                                       : nullptr;
  };
  Await([&] { return button() != nullptr && test::IsReachable(*button()); });
  Await([] { return test::ShowsOnTop("随机传送"); });
  test::Tap(*button());
  Confirm(view.TransmitAlert());
  Await([] { return test::ShowsOnTop("背包中没有传送道具"); });
  EXPECT_TRUE(view.IsOpen());
}

TEST_F(MapWindowRoadTest, TheTeleportStoneGoesOnlyWhereTheRolesLevelAllows) {
  EnterWithNewRole();
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, 10}});
  // Level 10 must have reached the client before the stone is used; it lies below the 40 that the
  // third town asks for.
  Await([] { return RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL) == 10; });
  Give(TELEPORT_STONE);
  test::OpenByUsingItem(*client, TELEPORT_STONE, ViewName::TeleportView);
  TeleportView& stone = TeleportCtrl::Instance->View();
  Await([&stone] { return stone.IsLoaded() && stone.GetList(TOWN) != nullptr; });
  client->RunFor(0.1);
  // The third town, for level 40, is refused; the role stays and the window with it.
  test::Tap(stone.GetList(TOWN)->GetItemAt(2)->GetButton(TeleportView::First));
  // A refusal leaves nothing to wait for, so half a second passes in which a wrongly allowed
  // teleport could show itself.
  client->RunFor(0.5);
  EXPECT_TRUE(IsSettledIn(VILLAGE));
  EXPECT_TRUE(stone.IsOpen());
  // Items count from zero here, so this is the second town, where the third above was item 2.
  test::Tap(stone.GetList(TOWN)->GetItemAt(1)->GetButton(TeleportView::Second));
  // The exact tile is checked as well as the scene, since a city arrival elsewhere would mean that
  // another destination was used.
  Await([] { return IsSettledIn(CITY) && role().GetLogicPos() == TilePoint{78, 105}; });
  Await([&stone] { return !stone.IsOpen(); });
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel
