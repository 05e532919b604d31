// The map window against the real server: a tap on the scene's picture walks the main role there.

#include <gmock/gmock.h>

#include <optional>
#include <source_location>
#include <string>

#include "client/game/common/ViewName.h"
#include "client/game/login/LoginController.h"
#include "client/game/map/MapCtrl.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/vo/GameVoManager.h"
#include "client/manager/ViewManager.h"
#include "client/ports/CombatPort.h"
#include "engine/widgets/XLayout.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr int VILLAGE = 1;
constexpr TilePoint TARGET{64, 50};  // A few tiles from a new role's tile.

// Stands in for the walk-then-act executor of auto-battle: a walk within the scene is the role's own path
// order.
class WalkingCombat : public CombatPort {
 public:
  void MoveToPos(int scene_id, int x, int y, int range, int) override {
    orders.push_back({scene_id, x, y, range});
    if (Scene::Instance->GetSceneId() == scene_id) Scene::Instance->GetMainRole()->DoMoveOperate({x, y});
  }
  struct Order {
    int scene_id, x, y, range;
  };
  std::vector<Order> orders;
};

class MapWindowRoadTest : public testing::Test {
 protected:
  static Scene& scene() { return *Scene::Instance; }
  static MainRole& role() { return *scene().GetMainRole(); }

  void Await(const std::function<bool()>& done, std::source_location where = std::source_location::current()) {
    if (!client->RunUntil(done)) throw std::runtime_error("the map road got stuck at line " + std::to_string(where.line()));
  }
  void EnterWithNewRole() {
    client.emplace(test::TestOptions{
        .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
    ASSERT_TRUE(test::EnterWithNewRole(*client, "Hero"));
    Await([] {
      return scene().GetSceneId() == VILLAGE && !scene().IsSceneLoading() && scene().GetMainRole() != nullptr &&
             scene().GetObjectByObjId(GameVoManager::Instance->GetMainRoleVo().obj_id) == scene().GetMainRole();
    });
    Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
    client->RunFor(0.2);
  }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(MapWindowRoadTest, ATapOnTheMapWalksTheRoleThere) {
  EnterWithNewRole();
  WalkingCombat combat;
  CombatPort::Binding binding{combat};
  ViewManager::Instance->Open(ViewName::Map);
  MapView& view = MapCtrl::Instance->View();
  Await([&view] { return view.IsLoaded() && view.MapArea() != nullptr && view.Geometry().picture_w > 0; });
  client->RunFor(0.1);
  // The village's NPCs and doors are on the map.
  EXPECT_GT(view.VisibleMarkers("npc"), 0u);
  EXPECT_GT(view.VisibleMarkers("door"), 0u);

  const Vec2 at = view.Geometry().ToLittle(TARGET.x, TARGET.y);
  test::Tap(view.MapArea()->convertToWorldSpace(at));
  ASSERT_THAT(combat.orders, testing::SizeIs(1));
  EXPECT_EQ(combat.orders[0].scene_id, VILLAGE);
  EXPECT_EQ((TilePoint{combat.orders[0].x, combat.orders[0].y}), TARGET);
  EXPECT_EQ(combat.orders[0].range, 1);
  Await([] { return role().GetLogicPos() == TARGET && role().IsStand() && !role().IsMoveIng(); });
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel
