/*
 * Runs actions on nodes of a test stage and moves time by hand with director.Tick, so every
 * expectation falls at a known instant. The fixture holds one shown node and a counter raised by
 * the actions Count() makes, which tells how often a step has run. The first test checks values
 * over time; the others check order, catching up and what callbacks may do to the running actions.
 */
#include "engine/actions/Actions.h"

#include "support/Stage.h"

namespace ostrel {
namespace {

class ActionsTest : public test::Stage {
 protected:
  ActionPtr Count() {
    return CallFunc::create([this] { ++calls; });
  }

  NodePtr node = Show(Node::create());
  int calls = 0;
};

TEST_F(ActionsTest, EachChangesItsPropertyOverItsDuration) {
  struct Case {
    ActionPtr action;
    double (*read)(const Node&);
    double halfway;
    double end;
  };
  const auto x = [](const Node& n) { return n.getPositionX(); };
  const auto rotation = [](const Node& n) { return n.getRotation(); };
  // Every target starts at x = 10. With rate 2, easing in has covered 0.25 of the way at half time
  // (10 + 40 * 0.25 = 20) and easing out 0.75 (40). The Spawn adds both moves: 10 + 4 + 15 = 29.
  // RotateTo takes the short way to 270 and ends at -90, while RotateBy turns the full 270.
  const Case cases[] = {
      {MoveTo::create(1, {30, 0}), x, 20, 30},
      {MoveBy::create(1, {30, 0}), x, 25, 40},
      {EaseIn::create(MoveBy::create(1, {40, 0}), 2), x, 20, 50},
      {EaseOut::create(MoveBy::create(1, {40, 0}), 2), x, 40, 50},
      {Spawn::create({MoveBy::create(0.5, {4, 0}), MoveBy::create(1, {30, 0})}), x, 29, 44},
      {Repeat::create(MoveBy::create(0.25, {1, 0}), 3), x, 12, 13},
      {JumpBy::create(1, {}, 8, 1), [](const Node& n) { return n.getPositionY(); }, 8, 0},
      {ScaleTo::create(1, 3), [](const Node& n) { return n.getScaleY(); }, 2, 3},
      {RotateTo::create(1, 270), rotation, -45, -90},
      {RotateBy::create(1, 270), rotation, 135, 270},
      {FadeTo::create(1, 55), [](const Node& n) -> double { return n.getOpacity(); }, 155, 55},
      {TintTo::create(1, {55, 0, 0}), [](const Node& n) -> double { return n.getColor().r; }, 155, 55},
      {Blink::create(1, 2), [](const Node& n) -> double { return n.isVisible(); }, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    const NodePtr target = Show(Node::create(), {10, 0});
    target->runAction(c.action);
    director.Tick(0.5);
    EXPECT_NEAR(c.read(*target), c.halfway, 1e-9);
    director.Tick(0.5);
    EXPECT_NEAR(c.read(*target), c.end, 1e-9);
    EXPECT_EQ(target->getNumberOfRunningActions(), 0);
  }
}

TEST_F(ActionsTest, ASequenceLosesNoTimeBetweenItsSteps) {
  node->runAction(
      Sequence::create({DelayTime::create(1), FadeOut::create(0.3), RemoveSelf::create(), Count()}));
  // A sixtieth short of 1 + 0.3 s nothing may have been counted; the next sixtieth must end the
  // fade, remove the node and call back together.
  RunFor(1.3 - 1.0 / 60);
  EXPECT_EQ(calls, 0);
  RunFor(1.0 / 60);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(node->getParent(), nullptr);
}

TEST_F(ActionsTest, EndlessRepeatsCatchUpButNeverSpin) {
  node->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.25), Count()})));
  director.Tick(1);
  EXPECT_EQ(std::exchange(calls, 0), 4);
  node->stopAllActions();
  // A round without duration would never use up the tick, so it runs once per tick.
  node->runAction(RepeatForever::create(Count()));
  director.Tick(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(ActionsTest, ACallbackMayStopActionsStartNewOnesAndDropItsNode) {
  // The first tick stops the waiting Count(), so calls stays 0, and the newly started action runs
  // in the second tick.
  node->runAction(CallFunc::create([this] {
    node->stopAllActions();
    node->runAction(CallFunc::create([this] { std::exchange(node, nullptr)->removeFromParent(); }));
  }));
  node->runAction(Count());
  director.Tick(0);
  EXPECT_NE(node, nullptr);
  director.Tick(0);
  EXPECT_EQ(node, nullptr);
  EXPECT_EQ(calls, 0);
}

TEST_F(ActionsTest, ACallbackThatThrowsEndsItsOwnActionOnly) {
  node->runAction(CallFunc::create([] { throw std::runtime_error("fault"); }));
  node->runAction(Count());
  Show(Node::create())->runAction(Count());
  EXPECT_THROW(director.Tick(0), std::runtime_error);
  // The throwing action must be gone by now, or this tick would throw again.
  director.Tick(0);
  EXPECT_EQ(calls, 2);
}

TEST_F(ActionsTest, NothingMovesWhileTheAnimationIsStopped) {
  node->runAction(MoveBy::create(1, {10, 0}));
  director.stopAnimation();
  director.Tick(5);
  director.startAnimation();
  director.Tick(0.5);
  EXPECT_EQ(node->getPositionX(), 5);
}

}  // namespace
}  // namespace ostrel
