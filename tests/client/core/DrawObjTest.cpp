/*
 * Drives a DrawObj on a test stage, with the fixture as its owner, and checks what reaches its
 * layers. Play asks for an animation on a group and layer, Run advances the stage and the timers,
 * and OnMainAnimateCallback collects the reported events in heard. The tests then compare sprites,
 * group nodes and heard with the rules for visibility, scale, opacity, tint and height. A hidden
 * model still takes requests but returns no sprite, so it matters whether SetVisible comes before
 * or after Play.
 */
#include "client/core/DrawObj.h"

#include <gmock/gmock.h>

#include <optional>

#include "client/game/common/Colors.h"
#include "engine/AnimateSprite.h"
#include "support/Kernel.h"
#include "support/Stage.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
namespace L = InnerLayerType;

constexpr int SHADOW = GRQ_SHADOW;
constexpr int OBJ = GRQ_SCENE_OBJ;
constexpr int ABOVE = GRQ_SCENE_OBJ + 1;

// An owner that notes the body's events, on the engine's stage with the timers running.
class DrawObjTest : public test::Stage, public DrawObjOwner {
 protected:
  void OnMainAnimateCallback(AnimateSprite* sprite, AnimateEventType event, int) override {
    heard.emplace_back(sprite, event);
  }

  void Run(double seconds) {
    // lround keeps a quotient that falls just short of a whole number from losing a frame. Each
    // frame moves the stage first and the kernel's timers second.
    for (auto frames = std::lround(seconds / test::FRAME); frames > 0; --frames) {
      director.Tick(test::FRAME);
      kernel.Step();
    }
  }

  std::shared_ptr<AnimateSprite> Play(int group, int layer, const LayerAnimOptions& options = {}) {
    return model->ChangeLayerResFrameAnim(group, layer, ATLAS, "walk", options);
  }

  static bool IsPlaying(const NodePtr& node) {
    const auto* sprite = dynamic_cast<const AnimateSprite*>(node.get());
    return sprite != nullptr && sprite->isPlaying();
  }

  test::Kernel kernel;
  std::vector<std::pair<AnimateSprite*, AnimateEventType>> heard;
  // Optional so that a test can delete the model early and watch what follows. Declared after
  // heard, it is destroyed first, so a late event still finds the list.
  std::optional<DrawObj> model{std::in_place, *this};
};

TEST_F(DrawObjTest, EachLayerFollowsItsRules) {
  // The flags tell which calls on the whole object reach a layer: a name board, with visible and
  // scale false, stays shown when the body is hidden and keeps its size when the body grows.
  struct Row {
    int group, layer;
    bool visible, scale, opacity, color, height;
  };
  const Row rows[] = {
      // group, layer            visible scale  opacity color  height
      {OBJ, L::Main, true, true, true, true, true},
      {OBJ, L::ChibangDown, true, true, true, true, true},
      {OBJ, L::WuqiUp, true, true, true, true, true},
      {OBJ, L::DouLi, true, true, true, true, true},
      {OBJ, L::Mount, true, true, true, true, true},
      {OBJ, L::AttackEffect, true, true, true, false, true},
      {OBJ, L::BuffEffectDown, true, true, true, false, true},
      {OBJ, L::Select, false, true, true, false, true},
      {OBJ, L::Name, false, false, true, false, true},
      {OBJ, L::Title, false, false, true, false, true},
      {OBJ, L::Face, true, false, true, false, true},
      {OBJ, 0, true, true, true, false, true},
      {ABOVE, L::AutoEffect, true, true, false, false, true},
      {SHADOW, L::Shadow, false, true, true, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.group << "/" << row.layer);
    EXPECT_EQ(model->CanVisible(row.group, row.layer), row.visible);
    EXPECT_EQ(model->CanScale(row.group, row.layer), row.scale);
    EXPECT_EQ(model->CanOpacity(row.group, row.layer), row.opacity);
    EXPECT_EQ(DrawObj::CanSetColor(row.group, row.layer), row.color);
    EXPECT_EQ(DrawObj::HasHeightOffset(row.group, row.layer), row.height);
  }
}

TEST_F(DrawObjTest, AHiddenObjectPlaysNothingAndShowsItsLatestAnimationsAgain) {
  model->SetPos(100, 200);
  const auto weapon = Play(OBJ, L::WuqiUp);
  const NodePtr board = Node::create();
  model->AttachNode(board, Vec2{0, 130}, OBJ, L::Name);
  // This works layer by layer: the weapon is stopped and hidden, while the name board is left
  // alone because its rule refuses visibility.
  model->SetVisible(false);
  EXPECT_FALSE(weapon->isPlaying());
  EXPECT_FALSE(weapon->isVisible());
  EXPECT_TRUE(board->isVisible());

  // The result is null although the layer has a sprite, but the flip is remembered: the same
  // sprite shows it once the object is visible again.
  EXPECT_EQ(model->ChangeLayerResFrameAnim(OBJ, L::WuqiUp, ATLAS, "walk", {.is_flip_x = true}), nullptr);
  EXPECT_EQ(Play(OBJ, L::Main), nullptr);
  Run(1);
  EXPECT_FALSE(weapon->isPlaying());
  EXPECT_EQ(model->GetMainAnimate(), nullptr);

  model->SetVisible(true);
  EXPECT_TRUE(weapon->isVisible());
  EXPECT_TRUE(weapon->isPlaying());
  EXPECT_TRUE(weapon->isFlippedX());
  ASSERT_NE(model->GetMainAnimate(), nullptr);
  EXPECT_TRUE(model->GetMainAnimate()->isPlaying());

  const NodePtr shadow = Node::create();
  model->AttachNode(shadow, Vec2{}, SHADOW, L::Shadow);
  // Unlike SetVisible, this overrides the layer rules and hides the name board and the shadow too,
  // and it does not stop the weapon's animation.
  model->SetAllVisible(false);
  EXPECT_FALSE(board->isVisible());
  EXPECT_FALSE(weapon->isVisible());
  EXPECT_FALSE(shadow->isVisible());
  EXPECT_FALSE(model->GetCoreNode(SHADOW)->isVisible());
  EXPECT_TRUE(weapon->isPlaying());
}

TEST_F(DrawObjTest, AnEmptyAnimationSwitchesALayerOffAlsoWhenItIsShownAgain) {
  const auto sprite = Play(OBJ, L::DouLi);
  EXPECT_EQ(model->ChangeLayerResFrameAnim(OBJ, L::DouLi, "", ""), sprite);
  EXPECT_FALSE(sprite->isPlaying());
  EXPECT_EQ(sprite->getParent(), model->GetCoreNode(OBJ));
  // Showing the object replays the latest request of a layer. Here that is the empty one, so the
  // earlier walk must not come back.
  model->SetVisible(false);
  model->SetVisible(true);
  EXPECT_FALSE(sprite->isPlaying());
}

TEST_F(DrawObjTest, AHiddenBodyEndsItsFiniteAnimationOnceHalfASecondLater) {
  model->SetVisible(false);
  // No sprite plays while hidden, so a timer stands in for the end of the loop: nothing after 0.4
  // s, a Stop with a null sprite by 0.6 s.
  Play(OBJ, L::Main, {.loops = 1});
  Run(0.4);
  EXPECT_THAT(heard, IsEmpty());
  Run(0.2);
  EXPECT_THAT(heard, ElementsAre(Pair(nullptr, AnimateEventType::Stop)));
  Run(2);
  EXPECT_EQ(heard.size(), 1u);

  // An endless one never ends; any later animation cancels the pending end.
  heard.clear();
  Play(OBJ, L::Main);
  Play(OBJ, L::Main, {.loops = 9});
  Run(0.3);
  // 0.3 s is still inside the half second, and the cancelling request is for another layer than
  // the body.
  Play(OBJ, L::WuqiUp);
  Run(2);
  EXPECT_THAT(heard, IsEmpty());

  Play(OBJ, L::Main, {.loops = 2});
  model.reset();
  Run(2);
  EXPECT_THAT(heard, IsEmpty());
}

TEST_F(DrawObjTest, TheOwnerHearsTheBodyAndTheLayersThatAskForIt) {
  // The body needs no has_callback to be heard. Holding its last frame leaves something to read
  // the height from after the run.
  const auto body = Play(OBJ, L::Main, {.loops = 1, .is_pause_last_frame = true});
  Play(OBJ, L::WuqiUp, {.loops = 1});
  const auto effect = Play(OBJ, L::AttackEffect, {.has_callback = true, .loops = 1});
  Run(1);
  EXPECT_THAT(heard, testing::Contains(Pair(body.get(), AnimateEventType::Start)));
  EXPECT_THAT(heard, testing::Contains(Pair(body.get(), AnimateEventType::Stop)));
  EXPECT_THAT(heard, testing::Contains(Pair(effect.get(), AnimateEventType::Stop)));
  EXPECT_EQ(heard.size(), 2u * 4);  // Start, two updates and Stop of each.

  // The body's height shows on its last frame; once the model is gone its sprite reports to nobody.
  EXPECT_EQ(model->GetHeight(), 40);
  heard.clear();
  model.reset();
  body->setAnimate(ATLAS, "walk", 1, 0.1);
  Run(1);
  EXPECT_THAT(heard, IsEmpty());
}

TEST_F(DrawObjTest, OnlyASavedNodeIsTrackedAndTheOldOneStaysAttached) {
  const NodePtr first = Node::create();
  const NodePtr second = Node::create();
  model->AttachNode(first, {}, OBJ, L::Face);
  EXPECT_EQ(model->GetLayerNode(OBJ, L::Face), nullptr);
  model->AttachNode(first, {}, OBJ, L::Face, true);
  model->AttachNode(second, Vec2{3, 4}, OBJ, L::Face, true);
  EXPECT_EQ(model->GetLayerNode(OBJ, L::Face), second);
  // Opacity goes to the tracked node, so the replaced one keeps 255 though it is still a child of
  // the same group node.
  model->SetOpacity(100);
  EXPECT_EQ(first->getOpacity(), 255);
  EXPECT_EQ(second->getOpacity(), 100);
  EXPECT_EQ(first->getParent(), model->GetCoreNode(OBJ));
  EXPECT_EQ(second->getPosition(), Vec2(3, 4));
  EXPECT_EQ(second->getLocalZOrder(), L::Face);
  EXPECT_EQ(second->getTag(), L::Face);

  model->AttachNode(nullptr, {}, OBJ, L::Face, true);
  EXPECT_EQ(model->GetLayerNode(OBJ, L::Face), second);

  const NodePtr shadow = Node::create();
  model->AttachNode(shadow, Vec2{}, SHADOW, L::Shadow);
  EXPECT_EQ(model->GetShadowSprite(), shadow);
}

TEST_F(DrawObjTest, AnObjectLowerOnTheScreenDrawsOverOneHigherUp) {
  DrawObj high(*this);
  high.SetPos(50, 200);
  model->SetPos(60, 100);
  // The draw order is minus the y position: -100 sorts after -200, so the object at y 100 is drawn
  // later and covers the one at y 200.
  EXPECT_EQ(model->GetLocalZOrder(), -100);
  EXPECT_EQ(high.GetLocalZOrder(), -200);
  const auto& drawn = director.getGameScene().getRenderGroup(OBJ).getChildren();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].get(), high.GetCoreNode(OBJ));
  EXPECT_EQ(drawn[1].get(), model->GetCoreNode(OBJ));
  EXPECT_EQ(model->GetCoreNode(OBJ)->getPosition(), Vec2(60, 100));
}

TEST_F(DrawObjTest, TheTintReachesTheTrackedFigureLayersAlone) {
  const auto body = Play(OBJ, L::Main);
  const auto wings = Play(OBJ, L::ChibangDown);
  const auto effect = Play(OBJ, L::AttackEffect);
  const NodePtr board = Node::create();
  model->AttachNode(board, {}, OBJ, L::Title, true);
  const NodePtr ring = Node::create();
  model->AttachNode(ring, {}, OBJ, L::WuqiDown);  // In the band, but not tracked.
  model->SetColor(COLOR3B::GREEN);
  EXPECT_EQ(body->getColor(), COLOR3B::GREEN);
  EXPECT_EQ(wings->getColor(), COLOR3B::GREEN);
  EXPECT_EQ(effect->getColor(), COLOR3B::WHITE);
  EXPECT_EQ(board->getColor(), COLOR3B::WHITE);
  EXPECT_EQ(ring->getColor(), COLOR3B::WHITE);
  EXPECT_EQ(Play(OBJ, L::DouLi)->getColor(), COLOR3B::GREEN);

  // Grey goes further than the tint, reaching the effect layer, and leaves the tint in place.
  model->MakeGray(true);
  EXPECT_TRUE(effect->isGrey());
  EXPECT_EQ(body->getColor(), COLOR3B::GREEN);
}

TEST_F(DrawObjTest, ScaleOpacityAndHeightReachTheLayersTheirRulesAdmit) {
  model->SetScale(2);
  // The sprite starts at 2 × 1.5 = 3. The extra factor is not kept: the next SetScale(2) sets the
  // sprite to 2.
  const auto body = Play(OBJ, L::Main, {.off_scale = 1.5});
  EXPECT_EQ(body->getScale(), 3);
  const NodePtr board = Node::create();
  model->AttachNode(board, {}, OBJ, L::Name);
  model->SetScale(2);
  EXPECT_EQ(body->getScale(), 2);
  EXPECT_EQ(board->getScale(), 1);
  model->SetScale(0.5, true);
  EXPECT_EQ(board->getScale(), 0.5);
  model->SetScale(1);
  const auto mark = Play(ABOVE, L::AutoEffect);
  model->SetScale(2);
  // In this group the group node carries the scale. The sprite keeps 1, as scaling both would show
  // it at 4.
  EXPECT_EQ(model->GetCoreNode(ABOVE)->getScale(), 2);
  EXPECT_EQ(mark->getScale(), 1);

  model->SetOpacity(128);
  EXPECT_EQ(body->getOpacity(), 128);
  EXPECT_EQ(mark->getOpacity(), 255);

  model->SetHeightOffset(20);
  EXPECT_EQ(body->getPositionY(), 20);
  // The height offset is added to the position asked for, 10 + 20 = 30; the shadow below ignores
  // it and stays at 0.
  EXPECT_EQ(Play(OBJ, L::WuqiUp, {.position = Vec2{5, 10}})->getPosition(), Vec2(5, 30));
  const auto ground = Play(SHADOW, L::Shadow);
  EXPECT_EQ(ground->getPositionY(), 0);
}

TEST_F(DrawObjTest, ClicksAndHeightNeedABody) {
  model->SetPos(300, 200);
  EXPECT_FALSE(model->IsClick(300, 200));
  EXPECT_EQ(model->GetHeight(), 0);
  // A plain node in the body layer is no animation, so it gives neither a click area nor a height.
  model->AttachNode(Node::create(), {}, OBJ, L::Main, true);
  EXPECT_FALSE(model->IsClick(300, 200));
  EXPECT_EQ(model->GetHeight(), 0);

  model->ChangeLayerResFrameAnim(OBJ, L::Main, ATLAS, "walk", {});
  Run(0.05);
  EXPECT_TRUE(model->IsClick(305, 210));
  EXPECT_FALSE(model->IsClick(320, 200));
  EXPECT_EQ(model->GetHeight(), 40);
  model->SetScale(1.5);
  EXPECT_EQ(model->GetHeight(), 60);
}

TEST_F(DrawObjTest, AnAnimationBegunEarlierGoesOnWhereItWouldBe) {
  // About 0.17 s have passed at 0.1 s a frame, so index 1 is due; a fresh start would still show
  // index 0.
  const auto sprite = Play(OBJ, L::Main, {.delay_per_unit = 0.1, .anim_start_time = Status.NowTime - 0.15});
  Run(0.02);
  EXPECT_EQ(sprite->getFrameIndex(), 1);
}

TEST_F(DrawObjTest, DeletionTakesEveryGroupNodeOutOfTheScene) {
  model->SetPos(10, 10);
  Play(OBJ, L::Main);
  Play(ABOVE, L::AutoEffect);
  model->AttachNode(Node::create(), {}, SHADOW, L::Shadow);
  // Weak pointers do not keep the group nodes alive, so their expiry shows that neither the scene
  // nor the model holds them.
  std::vector<std::weak_ptr<Node>> groups;
  for (const int group : {OBJ, ABOVE, SHADOW})
    groups.push_back(model->GetCoreNode(group)->shared_from_this());
  model.reset();
  for (const auto& group : groups) EXPECT_TRUE(group.expired());
}

TEST_F(DrawObjTest, NewGroupNodesTakeTheRotationAndTheHiddenState) {
  model->SetRotation(30);
  model->SetVisible(false);
  // Asking for a layer creates its group node, even when the layer is empty.
  model->GetLayerNode(ABOVE, L::AutoEffect);
  model->GetLayerNode(SHADOW, L::Shadow);
  model->GetLayerNode(OBJ, L::Main);
  EXPECT_EQ(model->GetCoreNode(ABOVE)->getRotation(), 30);
  EXPECT_FALSE(model->GetCoreNode(ABOVE)->isVisible());
  // The shadow and object groups stay visible because they hold layers that SetVisible must not
  // touch, such as shadows and names; ABOVE is hidden as a whole.
  EXPECT_TRUE(model->GetCoreNode(SHADOW)->isVisible());
  EXPECT_TRUE(model->GetCoreNode(OBJ)->isVisible());
  model->SetVisible(true);
  EXPECT_TRUE(model->GetCoreNode(ABOVE)->isVisible());
}

}  // namespace
}  // namespace ostrel
