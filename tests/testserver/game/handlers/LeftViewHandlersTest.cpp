// The common left panel's records on the test server: told on coming into a listed scene, and any record
// through the test control.

#include <gmock/gmock.h>

#include <optional>

#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/LeftViewHandlers.h"
#include "testserver/game/handlers/VillageFixture.h"
#include "testserver/game/scene/SceneMap.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

// Checks the left-view handlers from the client's side: what ann's line receives is compared with
// what a scene or a control request should bring. The fixture registers the handlers with the
// game, the control registry and the scenes, then adds ann. One test teleports her between scenes;
// the other posts to the control and reads the same kind of message from her line.
class LeftViewHandlersTest : public VillageFixture {
 protected:
  LeftViewHandlersTest() {
    AddLeftViewHandlers(game, control, scenes);
    AddAnn();
  }
  // Any walkable tile of the scene.
  bool GoTo(int scene_id) {
    const Scene* scene = scenes->FindScene(scene_id);
    if (scene == nullptr) return false;
    // Scans row by row from (0, 0) and stops at the first walkable tile, so a test needs only a
    // scene id. A failed teleport is returned as it is; no other tile is tried.
    for (int y = 0; y < scene->Map().Height(); ++y)
      for (int x = 0; x < scene->Map().Width(); ++x)
        if (scene->Map().IsWalkable({x, y})) return scenes->Teleport(*role, scene_id, {x, y});
    return false;
  }
};

TEST_F(LeftViewHandlersTest, AListedSceneTellsItsPanelAndAnUnlistedOneNothing) {
  ASSERT_TRUE(GoTo(117));
  line->Take();
  const CommonLeftViewInfo info = line->Last<SCCommonLeftViewInfo>().info;
  EXPECT_EQ(info.viewType, 2);
  EXPECT_EQ(info.openState, 1);
  EXPECT_EQ(info.remainTime, 600u);
  EXPECT_EQ(info.params.size(), 3u);
  ASSERT_TRUE(GoTo(1));
  // This Take must replace what the first one gathered, or the record of scene 117 would still be
  // found.
  line->Take();
  EXPECT_FALSE(line->Received<SCCommonLeftViewInfo>());
}

TEST_F(LeftViewHandlersTest, TheControlTellsAnyRecordWithItsParametersByKind) {
  HttpRequest request;
  request.method = "POST";
  request.path = std::string(ControlRegistry::PATH_PREFIX) + "game/leftview/show";
  request.body = R"({"role": "ann", "view_type": 14, "remain_time": 30, "params": [5, 6, 1]})";
  EXPECT_EQ(control.Handle(request).status, 200);
  line->Take();
  const CommonLeftViewInfo info = line->Last<SCCommonLeftViewInfo>().info;
  EXPECT_EQ(info.viewType, 14);
  // The three numbers sent are split for kind 14: 5 and 6 stay in params, while the last, 1,
  // arrives as the first of otherParam.
  EXPECT_EQ(info.params.at(1).number, 6u);
  EXPECT_EQ(info.otherParam.at(0).number, 1u);
  request.body = R"({"role": "ann", "view_type": 40})";
  EXPECT_NE(control.Handle(request).status, 200);
}

}  // namespace
}  // namespace ostrel::testserver
