/*
 * Checks how GameMapHelper keeps the map of the current scene and passes the view centre and
 * camera scale on to it. ChangeScene starts a loading phase in which a new centre is held back
 * until OnLoadingSceneQuit, while a new scale goes through at once. The fixture makes the
 * RenderUnit the main stage and binds a fake ScenePort, so a test can say whether the loading
 * screen is busy. MapCentre reads the map itself, which tells a held centre from an applied one.
 */
#include "client/core/GameMapHelper.h"

#include <gmock/gmock.h>

#include <limits>

#include "client/core/RenderUnit.h"
#include "client/game/vo/GameVoManager.h"
#include "client/ports/ScenePort.h"
#include "engine/GameScene.h"
#include "support/LogCapture.h"
#include "support/TestHost.h"

namespace ostrel {
namespace {

// Scene 1 of the scene list: 80 × 192 tiles.
constexpr int VILLAGE = 1;
constexpr int CITY = 2;

class LoadingScreen : public ScenePort {
 public:
  bool IsSceneLoading() const override { return is_loading; }
  bool is_loading = false;
};

class GameMapHelperTest : public testing::Test {
 protected:
  GameMapHelperTest() { stage.InitAsMainStage(); }

  Vec2 MapCentre() const { return helper.GetGameMap()->getViewCenterPoint(); }

  test::LogCapture log;
  test::TestHost host;
  test::Kernel kernel;
  LoadingScreen loading_screen;
  // Declared between loading_screen and the helper, so the port exists before it is bound and
  // stays bound until the helper is gone.
  ScenePort::Binding binding{loading_screen};
  GameVoManager records;
  RenderUnit stage;
  GameMapHelper helper{stage};
};

TEST_F(GameMapHelperTest, ASceneChangeLoadsTheScenesMapAndTheStageReadsItsSize) {
  EXPECT_EQ(HandleGameMapHandler, &helper);
  EXPECT_EQ(helper.GetGameMap(), nullptr);
  helper.ChangeScene(VILLAGE);
  ASSERT_NE(helper.GetGameMap(), nullptr);
  EXPECT_TRUE(helper.IsMapLoading());
  stage.UpdateWorldSize();
  EXPECT_EQ(stage.GetLogicWidth(), 80);
  EXPECT_EQ(stage.GetLogicHeight(), 192);
  // 80 tiles of 64 pixels by 192 tiles of 32.
  EXPECT_EQ(stage.GetWorldSize(), Size(5120, 6144));

  helper.ChangeScene(999999);  // No such map: an empty one, logged.
  ASSERT_NE(helper.GetGameMap(), nullptr);
  EXPECT_EQ(helper.GetGameMap()->getLogicWidth(), 0);
  EXPECT_TRUE(log.Contains("[GameMap] missing map file"));
}

TEST_F(GameMapHelperTest, TheViewCentreWaitsForTheLoadingScreenAndThenJumpsOnce) {
  helper.setViewCenterPoint(5, 5);  // No map yet: dropped.
  EXPECT_EQ(helper.GetViewCenterPoint(), Vec2());

  helper.ChangeScene(VILLAGE);
  const Vec2 before = MapCentre();
  helper.setViewCenterPoint(300, 400);
  // The later request replaces the earlier one, so 700, 800 is what the release applies.
  helper.setViewCenterPoint(700, 800);
  EXPECT_EQ(MapCentre(), before);
  loading_screen.is_loading = true;  // Busy with a newer scene.
  helper.OnLoadingSceneQuit();
  EXPECT_EQ(MapCentre(), before);
  loading_screen.is_loading = false;
  helper.OnLoadingSceneQuit();
  EXPECT_FALSE(helper.IsMapLoading());
  EXPECT_EQ(MapCentre(), Vec2(700, 800));
  // After the release a centre goes straight to the map.
  helper.setViewCenterPoint(900, 100);
  EXPECT_EQ(MapCentre(), Vec2(900, 100));
}

TEST_F(GameMapHelperTest, ScaleActsAtOnceWhileTheCentreIsHeldBack) {
  helper.SetCameraScale(1.5);  // No map: nothing.
  EXPECT_EQ(helper.GetCameraScale(), 1);

  helper.ChangeScene(VILLAGE);
  helper.SetCameraScale(1);
  EXPECT_EQ(helper.GetGameMap()->getCameraScale(), 1);
  const Vec2 before = MapCentre();
  helper.setViewCenterPoint(640, 320);
  // The scale reaches the map and the core scene together, though the centre asked for just before
  // still waits.
  helper.SetCameraScale(1.5);
  EXPECT_EQ(helper.GetGameMap()->getCameraScale(), 1.5);
  EXPECT_EQ(stage.GetCoreScene()->getCameraScale(), 1.5);
  EXPECT_EQ(MapCentre(), before);
  helper.OnLoadingSceneQuit();
  EXPECT_EQ(MapCentre(), Vec2(640, 320));
  // The core scene's camera must follow as well: the middle of its view rectangle now shows the
  // same world point.
  EXPECT_EQ(stage.GetCoreScene()->screenToWorld(stage.GetCoreScene()->GetViewRect().size().center()),
            Vec2(640, 320));

  helper.SetCameraScale(
      std::numeric_limits<double>::infinity());  // The map refuses it, and so does the helper.
  EXPECT_EQ(helper.GetCameraScale(), 1.5);
  EXPECT_EQ(helper.GetGameMap()->getCameraScale(), 1.5);
}

TEST_F(GameMapHelperTest, ANewMapTakesTheHeldScaleAndIgnoreBlockSwitch) {
  helper.ChangeScene(VILLAGE);
  helper.SetCameraScale(2);
  helper.SetIsInnoreBlock(true);
  // Scale and switch are state of the helper and outlive the map they were set on.
  helper.ChangeScene(CITY);
  EXPECT_EQ(helper.GetGameMap()->getCameraScale(), 2);
  EXPECT_TRUE(helper.GetGameMap()->isIgnoreBlock());
  EXPECT_TRUE(helper.GetIsIgnoreBlock());
  helper.SetCameraScale(1);  // As the scene controller does when it clears a scene: the map follows.
  EXPECT_EQ(helper.GetGameMap()->getCameraScale(), 1);
}

TEST_F(GameMapHelperTest, TheViewCentresAboveTheMainRoleUnlessATileCoordinateIsZero) {
  helper.ChangeScene(VILLAGE);
  // Ends the hold, or the centres set below would not reach the map.
  helper.OnLoadingSceneQuit();
  MainRoleVo& role = records.GetMainRoleVo();
  role.pos_x = 10;
  role.pos_y = 20;
  helper.ResetViewCenterPoint();
  // Tile 10, 20 has its centre at 672, 656; the camera offset is added to y.
  EXPECT_EQ(MapCentre(), Vec2(10 * 64 + 32, 20 * 32 + 16 + COMMON_CONSTS::SCENE_CAMERA_OFFSET_Y));
  // One zero is enough to refuse the move: with x 0 and y 5 the former centre stays.
  role.pos_x = 0;
  role.pos_y = 5;
  helper.ResetViewCenterPoint();
  EXPECT_EQ(MapCentre(), Vec2(10 * 64 + 32, 20 * 32 + 16 + COMMON_CONSTS::SCENE_CAMERA_OFFSET_Y));
}

TEST_F(GameMapHelperTest, BlockedTilesBlockInShadowTooAndSafeOnesNever) {
  EXPECT_FALSE(GameMapHelper::IsBlock(0, 0));  // No map.
  helper.ChangeScene(VILLAGE);
  GameMap& map = *helper.GetGameMap();
  // The shadow variant of a zone is its plain value plus ShadowDelta, so a comparison with
  // ZONE_TYPE_BLOCK alone would miss the fourth entry.
  const int kinds[] = {ZONE_TYPE_NORMAL, ZONE_TYPE_BLOCK, ZONE_TYPE_SAFE,
                       ZONE_TYPE_BLOCK + ZoneType::ShadowDelta, ZONE_TYPE_SAFE + ZoneType::ShadowDelta};
  const bool blocks[] = {false, true, false, true, false};
  for (size_t i = 0; i < std::size(kinds); ++i) {
    map.setZoneInfo(3, 3, kinds[i]);
    EXPECT_EQ(GameMapHelper::IsBlock(3, 3), blocks[i]) << kinds[i];
  }
  map.setZoneInfo(3, 3, ZONE_TYPE_BLOCK);
  helper.SetIsInnoreBlock(true);
  EXPECT_TRUE(GameMapHelper::IsBlock(3, 3));  // The switch is for paths only.
  // A tile left of the map counts as open, just as a tile does without a map.
  EXPECT_FALSE(GameMapHelper::IsBlock(-1, 3));
}

}  // namespace
}  // namespace ostrel
