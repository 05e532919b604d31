// The main role walking against the real server: a tap, a far walk tile by tile through the village's door
// into the city, and a step that the server refuses.

#include <gmock/gmock.h>

#include <algorithm>
#include <source_location>
#include <string>

#include "client/config/SceneConfig.h"
#include "client/game/login/LoginController.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/vo/GameVoManager.h"
#include "protocolcommon/protocol/MoveMessages.h"
#include "client/systool/GameMath.h"
#include "e2e/WorldRoadFixture.h"
#include "support/GameControl.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr int VILLAGE = 1;
constexpr int CITY = 2;
constexpr TilePoint START{60, 50};           // A new role's tile.
constexpr TilePoint FAR_FROM_DOOR{62, 164};  // Nine steps from the village's door to the city.

class MoveRoadTest : public test::WorldRoadFixture {
 protected:
  static Scene& scene() { return *Scene::Instance; }
  static MainRole& role() { return *scene().GetMainRole(); }

  void EnterWithNewRole() {
    WorldRoadFixture::EnterWithNewRole();
    AwaitScene(VILLAGE);
  }
  void AwaitScene(int scene_id) {
    Await([scene_id] {
      return scene().GetSceneId() == scene_id && !scene().IsSceneLoading() &&
             scene().GetMainRole() != nullptr &&
             scene().GetObjectByObjId(GameVoManager::Instance->GetMainRoleVo().obj_id) ==
                 scene().GetMainRole();
    });
    // The role stands a moment, so that a tap is not taken in the frame of its first state.
    client->RunFor(0.2);
  }
  void AwaitStanding(std::source_location where = std::source_location::current()) {
    Await([] { return role().IsStand() && !role().IsMoveIng(); }, where);
  }
  // The steps the server has been sent since `from`.
  std::vector<CSMoveReq> StepsSince(std::size_t from) const {
    std::vector<CSMoveReq> steps = test::RequestsSeen<CSMoveReq>(server);
    steps.erase(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(std::min(from, steps.size())));
    return steps;
  }
  // The steps the server has read once it has read `count` of them: the client has sent a step before the
  // server reads it, however long the client's frames have run since.
  std::vector<CSMoveReq> StepsOnceRead(std::size_t count) {
    Await([&] { return StepsSince(0).size() >= count; });
    return StepsSince(0);
  }
  static Vec2 ScreenRightOfRole() {
    const Vec2 at = *scene().GetMainRoleScreenPos();
    return {at.x + MAP_TILE_WIDTH, at.y};
  }
};

TEST_F(MoveRoadTest, ATapWalksOneTileWithOneStepMessage) {
  EnterWithNewRole();
  ASSERT_EQ(role().GetLogicPos(), START);
  test::Tap(ScreenRightOfRole());
  AwaitStanding();
  client->RunFor(0.5);  // Time for a correction, were one to come.
  EXPECT_EQ(role().GetLogicPos(), (TilePoint{START.x + 1, START.y}));
  const std::vector<CSMoveReq> steps = StepsOnceRead(1);
  ASSERT_THAT(steps, testing::SizeIs(1));
  EXPECT_EQ(steps[0].pos_x, START.x);
  EXPECT_EQ(steps[0].pos_y, START.y);
  EXPECT_EQ(steps[0].dir, GameMath::DirRight);
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

TEST_F(MoveRoadTest, AFarWalkSendsAStepForEveryTileLeftAndGoesThroughTheDoor) {
  EnterWithNewRole();
  server.Control(
      "game/scene/teleport",
      Json::Object(
          {{"role", "Hero"}, {"scene_id", VILLAGE}, {"x", FAR_FROM_DOOR.x}, {"y", FAR_FROM_DOOR.y}}));
  Await([] { return role().GetLogicPos() == FAR_FROM_DOOR; });
  const std::size_t before = test::RequestsSeen<CSMoveReq>(server).size();

  // The way to the city leads through the village's door to it, and the role walks there.
  const std::vector<SceneDoor>& doors = scene().GetSceneConfig()->doors.door_list;
  const auto door = std::ranges::find(doors, CITY, &SceneDoor::to_scene_id);
  ASSERT_NE(door, doors.end());
  ASSERT_TRUE(role().DoMoveOperate({door->x, door->y}));
  Await([] { return scene().GetSceneId() == CITY; });
  AwaitScene(CITY);
  EXPECT_EQ(role().GetLogicPos(), (TilePoint{33, 43}));

  // Each step names the tile the one before it reached.
  const std::vector<CSMoveReq> steps = StepsSince(before);
  ASSERT_THAT(steps, testing::SizeIs(9));
  TilePoint at = FAR_FROM_DOOR;
  for (const CSMoveReq& step : steps) {
    EXPECT_EQ((TilePoint{step.pos_x, step.pos_y}), at);
    ASSERT_TRUE(GameMath::IsValidDir(step.dir));
    at = {at.x + GameMath::DirOffset[step.dir].x, at.y + GameMath::DirOffset[step.dir].y};
  }
  EXPECT_EQ(at, (TilePoint{door->x, door->y}));
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

TEST_F(MoveRoadTest, AStepTheServerRefusesIsPutBackByItsReset) {
  EnterWithNewRole();
  server.Control("game/scene/block", Json::Object({{"role", "Hero"}, {"x", START.x + 1}, {"y", START.y}}));
  test::Tap(ScreenRightOfRole());
  // The client runs onto the tile it thinks open; the server answers with the tile it keeps.
  Await([this] { return StepsSince(0).size() == 1; });
  client->RunFor(0.5);
  AwaitStanding();
  EXPECT_EQ(role().GetLogicPos(), START);

  // The tile open again, taps walk the role once more. The first taps after the reset go nowhere: the same
  // tap on the spot the role was put back to is taken as a repeat, and the step guard lets no second step
  // start from the tile that the refused one left.
  server.Control("game/scene/block",
                 Json::Object({{"role", "Hero"}, {"x", START.x + 1}, {"y", START.y}, {"blocked", false}}));
  for (int taps = 0; taps < 3 && role().GetLogicPos() == START; ++taps) {
    test::Tap(ScreenRightOfRole());
    client->RunFor(0.4);
    AwaitStanding();
  }
  client->RunFor(0.5);
  EXPECT_EQ(role().GetLogicPos(), (TilePoint{START.x + 1, START.y}));
  EXPECT_THAT(StepsOnceRead(2), testing::SizeIs(2));
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel
