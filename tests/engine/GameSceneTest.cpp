/*
 * Checks how the scene's render groups place and order the nodes added to them. The view rectangle
 * and camera scale move the world groups, while the UI groups keep screen coordinates. Groups are
 * themselves children of the scene, so emptying it removes them too.
 */
#include "engine/GameScene.h"

#include <gmock/gmock.h>

#include "support/Stage.h"

namespace ostrel {
namespace {

class GameSceneTest : public test::Stage {
 protected:
  GameScene& scene = director.getGameScene();
};

TEST_F(GameSceneTest, TheWorldGroupsFollowTheCameraAndTheScreenGroupsStay) {
  scene.SetViewRect({{100, 50}, {960, 640}});
  scene.setCameraScale(2);
  for (const int group : {GRQ_BLOCK, GRQ_SHADOW, GRQ_SCENE_OBJ, GRQ_SCENE_OBJ + 1, GRQ_SCENE_OBJ + 2}) {
    const NodePtr node = Node::create();
    scene.addChildToRenderGroup(node, group);
    // A screen point is the world point times the scale, less the view's origin: 10 * 2 - 100 =
    // -80 and 20 * 2 - 50 = -10.
    EXPECT_EQ(node->convertToWorldSpace({10, 20}), Vec2(-80, -10)) << group;
  }
  for (const int group : {GRQ_UI, GRQ_UI_UP}) {
    const NodePtr node = Node::create();
    scene.addChildToRenderGroup(node, group);
    EXPECT_EQ(node->convertToWorldSpace({10, 20}), Vec2(10, 20)) << group;
  }
  EXPECT_EQ(scene.worldToScreen({10, 20}), Vec2(-80, -10));
  EXPECT_EQ(scene.screenToWorld({-80, -10}), Vec2(10, 20));
  EXPECT_EQ(scene.GetViewRect(), Rect({100, 50}, {960, 640}));
}

TEST_F(GameSceneTest, GroupsLieInTheirOrderAndComeBackAfterTheSceneIsEmptied) {
  const std::vector<int> bottom_to_top{GRQ_BLOCK,         GRQ_SHADOW, GRQ_SCENE_OBJ, GRQ_SCENE_OBJ + 1,
                                       GRQ_SCENE_OBJ + 2, GRQ_UI,     GRQ_UI_UP};
  // Added from the top down, so that order of arrival alone would give the wrong result.
  for (auto group = bottom_to_top.rbegin(); group != bottom_to_top.rend(); ++group) {
    scene.addChildToRenderGroup(Node::create(), *group);
  }
  std::vector<int> drawn;
  for (const NodePtr& group : scene.getChildren()) drawn.push_back(group->getLocalZOrder());
  EXPECT_EQ(drawn, bottom_to_top);

  scene.removeAllChildren();
  scene.SetViewRect({{30, 0}, {960, 640}});
  const NodePtr node = Node::create();
  scene.addChildToRenderGroup(node, GRQ_SCENE_OBJ);
  // Just the group asked for is made again, and it takes up the view set while the scene was
  // empty.
  EXPECT_EQ(scene.getChildrenCount(), 1);
  EXPECT_EQ(node->convertToWorldSpace({}), Vec2(-30, 0));
}

TEST_F(GameSceneTest, KnowsTheWorldSizeItIsGiven) {
  scene.setWorldSize({6400, 4800});
  EXPECT_EQ(scene.getWorldSize(), Size(6400, 4800));
}

}  // namespace
}  // namespace ostrel
