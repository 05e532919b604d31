/*
 * Checks the node tree: the order of children, the events and actions of nodes that move or leave,
 * refused links, and the conversion of points between node, world and screen. Most tests build
 * small trees with AddChild on the stage's director and read back the order, events or positions.
 * The last one makes its own directors, since it needs one to die before the node does.
 */
#include "engine/Node.h"

#include <gmock/gmock.h>

#include "engine/actions/Actions.h"
#include "engine/widgets/LayerColor.h"
#include "native/headless/RecordingCanvas.h"
#include "support/LogCapture.h"
#include "support/Stage.h"

namespace ostrel {
namespace {

using ::testing::ElementsAre;
using NodeTest = test::Stage;

// The parent holds the child as well, so a caller may drop the returned pointer.
NodePtr AddChild(const NodePtr& parent, int z_order = 0, int tag = 0) {
  NodePtr child = Node::create();
  parent->addChild(child, z_order, tag);
  return child;
}

std::vector<int> Tags(const NodePtr& parent) {
  std::vector<int> tags;
  for (const NodePtr& child : parent->getChildren()) tags.push_back(child->getTag());
  return tags;
}

TEST_F(NodeTest, ChildrenSortByZOrderThenArrivalAndCanBeLifted) {
  const NodePtr parent = Node::create();
  const NodePtr first = AddChild(parent, 5, 1);
  AddChild(parent, 9, 2);
  AddChild(parent, 5, 3);
  AddChild(parent, -1, 4);
  EXPECT_THAT(Tags(parent), ElementsAre(4, 1, 3, 2));
  // The z-order stays 5, but the node now counts as the latest to arrive, so it passes its equal,
  // tag 3.
  first->resetLocalZOrder();
  EXPECT_THAT(Tags(parent), ElementsAre(4, 3, 1, 2));
  first->setLocalZOrder(10);
  EXPECT_THAT(Tags(parent), ElementsAre(4, 3, 2, 1));
}

TEST_F(NodeTest, MovingToAnotherParentKeepsActionsButRemovalCleansTheSubtreeUp) {
  const NodePtr node = AddChild(Show(Node::create()));
  const NodePtr leaf = AddChild(node);
  std::vector<NodeEvent> events;
  const Subscription listener = leaf->addNodeEventListener([&](NodeEvent event) { events.push_back(event); });
  leaf->runAction(DelayTime::create(1));

  // The node still has its old parent here; addChild itself takes it over, with no removal
  // beforehand.
  Show(Node::create())->addChild(node);
  EXPECT_EQ(leaf->getNumberOfRunningActions(), 1);
  node->removeFromParent();
  EXPECT_EQ(leaf->getNumberOfRunningActions(), 0);
  using enum NodeEvent;
  // The listener came after the first ENTER. The move gives EXIT and ENTER, and only the removal
  // adds CLEANUP, which is what ends the action.
  EXPECT_THAT(events, ElementsAre(EXIT, ENTER, EXIT, CLEANUP));
}

TEST_F(NodeTest, ACleanupHandlerMayReshapeTheTree) {
  const NodePtr parent = Show(Node::create());
  const NodePtr first = AddChild(parent);
  const NodePtr second = AddChild(parent);
  first->setNodeEventHandler([&](NodeEvent) {
    // The handler does not look at the event type, so it unhooks itself to add `second` just once.
    first->setNodeEventHandler(nullptr);
    parent->addChild(second);
  });
  parent->removeAllChildren();
  EXPECT_THAT(parent->getChildren(), ElementsAre(second));
  EXPECT_TRUE(second->isRunning());
}

TEST_F(NodeTest, RefusesNullChildrenAndCycles) {
  test::LogCapture log;
  const NodePtr parent = Node::create();
  // The child would become the parent of its own parent.
  AddChild(parent)->addChild(parent);
  parent->addChild(nullptr);
  EXPECT_EQ(parent->getParent(), nullptr);
  EXPECT_EQ(parent->getChildrenCount(), 1);
  EXPECT_EQ(log.Errors().size(), 2U);
}

TEST_F(NodeTest, ConvertsPointsThroughAnchorScaleAndClockwiseRotation) {
  const NodePtr node = AddChild(Show(Node::create(), {100, 100}));
  node->setContentWH(20, 10);
  node->setAnchorPoint(ANCHOR_CENTER);
  node->setScale(2);
  node->setRotation(90);
  const Vec2 right_edge = node->convertToWorldSpace({20, 5});
  // The point lies (10, 0) from the anchor, (20, 0) after scaling and (0, -20) after the clockwise
  // quarter turn, hence (100, 80). The tolerance absorbs the rounding of the rotation.
  EXPECT_LT((right_edge - Vec2{100, 80}).length(), 1e-9);
  EXPECT_LT((node->convertToNodeSpace(right_edge) - Vec2{20, 5}).length(), 1e-9);
}

TEST_F(NodeTest, GroupsDrawInOrderAndOnlyWorldGroupsFollowTheCamera) {
  GameScene& scene = director.getGameScene();
  // The UI group is filled first, so drawing it last must come from the group order.
  for (const int group : {GRQ_UI, GRQ_SCENE_OBJ + 1}) {
    const auto square = LayerColor::create({group, 0, 0, OPAQUE}, {10, 10});
    square->setPosition(100, 100);
    scene.addChildToRenderGroup(square, group);
  }
  scene.setCameraScale(2);
  scene.SetViewRect({50, 20, 960, 640});

  const auto drawn = RecordingCanvas::Capture();
  ASSERT_EQ(drawn.size(), 2U);
  // 100 * 2 - 50 = 150 and 100 * 2 - 20 = 180, with the side doubled to 20.
  EXPECT_EQ(drawn[0].bounds, Rect(150, 180, 20, 20));
  EXPECT_EQ(drawn[1].bounds, Rect(100, 100, 10, 10));
  EXPECT_EQ(scene.screenToWorld({150, 180}), Vec2(100, 100));
}

TEST_F(NodeTest, TheScreenKeepsItsHeightAndFollowsTheFramesShape) {
  director.setFrameSize({2048, 1536});
  director.setDesignResolutionSize({960, 896});
  // The height stays 896, and the 4:3 frame makes the width 896 * 4 / 3 = 1194.67, rounded to
  // 1195.
  EXPECT_EQ(director.getWinSize(), Size(1195, 896));
  // Frame y runs down and screen y up: 384 of 1536 is a quarter from the top, so 896 - 224 = 672.
  EXPECT_EQ(director.convertFrameToScreen({0, 384}), Vec2(0, 672));
}

TEST(NodeLifetimeTest, ANodeOutlivesItsDirectorAndWorksUnderTheNext) {
  const NodePtr node = Node::create();
  {
    Director first;
    first.getGameScene().addChildToRenderGroup(node, GRQ_UI);
    node->runAction(DelayTime::create(1));
  }
  EXPECT_EQ(node->getParent(), nullptr);
  Director second;
  // The node has no parent now, yet its action runs; Hide is instant, so a tick of zero is enough.
  node->runAction(Hide::create());
  second.Tick(0);
  EXPECT_FALSE(node->isVisible());
}

}  // namespace
}  // namespace ostrel
