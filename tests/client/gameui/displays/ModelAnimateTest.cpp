/*
 * Shows sprite-sheet figures on a panel and checks the sheet name, mirroring and position that
 * result from an id, an action and a direction. One display draws a single sprite through a path
 * function; the other fills a holder node with tagged children and also needs a name function. The
 * tests also pin what stays on the parent when a display goes away.
 */
#include "client/gameui/displays/ModelAnimate.h"

#include <gtest/gtest.h>

#include "client/gameui/displays/CommonDisplay.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

class SheetDisplayTest : public testing::Test {
 protected:
  static std::string SheetName(int id, std::string_view action, int dir) {
    return fmt::format("{}_{}_{}", id, action, dir);
  }
  // A child of another type makes the reference cast throw std::bad_cast, which fails the test at
  // once.
  static AnimateSprite& Child(const CommonDisplay& display, int tag) {
    return dynamic_cast<AnimateSprite&>(*display.GetAnimNode()->getChildByTag(tag));
  }

  test::TestUi ui;
  std::shared_ptr<XLayout> panel = XLayout::create(200, 100);
};

TEST_F(SheetDisplayTest, ModelMirrorsTheLeftFacingsFromTheNextShowOn) {
  ModelAnimate model(ResPath::GetMonsterAnimPath, panel.get(), GameMath::DirUpLeft);
  const AnimateSprite& sprite = model.GetSprite();
  model.Show(1);
  model.SetDirection(GameMath::DirDown);
  ui.Step();
  // The sheet is still the mirrored 1 of the up-left facing: SetDirection takes effect at the next
  // Show, not on the following frame.
  EXPECT_EQ(sprite.getAnimateName(), "monster_1_stand_1");
  EXPECT_TRUE(sprite.isFlippedX());
  EXPECT_EQ(sprite.getPosition(), Vec2(100, 50));

  model.Show(1);
  EXPECT_EQ(sprite.getAnimateName(), "monster_1_stand_4");
  EXPECT_FALSE(sprite.isFlippedX());
}

TEST_F(SheetDisplayTest, ModelTurnsThroughFourDirectionsOnceShown) {
  ModelAnimate model(ResPath::GetMonsterAnimPath);
  model.TurnRight();
  EXPECT_EQ(model.GetSprite().getAnimateName(), "");

  model.Show(1);
  std::string visited;
  for (const char turn : std::string_view("RRRRRLL")) {
    turn == 'R' ? model.TurnRight() : model.TurnLeft();
    visited += model.GetSprite().getAnimateName().back();
  }
  // The digits are the last character of each sheet name: five right turns give 0, 1, 2, 3 and
  // wrap to 0, then two left turns go back through 3 to 2.
  EXPECT_EQ(visited, "0123032");
}

TEST_F(SheetDisplayTest, ModelPlaysAnEffectOnce) {
  ModelAnimate model(ResPath::GetEffectAnimPath, panel.get());
  model.SetLoops(1);
  model.Show(3115);
  // Wait for a first frame, or an animation that never started would also pass the check below.
  ASSERT_TRUE(ui.RunUntil([&] { return model.GetSprite().getFrameIndex() >= 0; }));
  ui.RunFor(2);
  EXPECT_FALSE(model.GetSprite().isPlaying());
}

TEST_F(SheetDisplayTest, ModelStaysOnItsParentUnlessRemoved) {
  // This temporary is destroyed at the end of the statement, yet its sprite stays and is the one
  // child counted below.
  ModelAnimate(ResPath::GetMonsterAnimPath, panel.get()).Show(1);
  ModelAnimate removed(ResPath::GetMonsterAnimPath, panel.get());
  removed.Show(1);
  removed.RemoveFromParent();
  removed.TurnLeft();
  EXPECT_EQ(panel->getChildrenCount(), 1);
  EXPECT_FALSE(removed.GetSprite().isPlaying());
}

TEST_F(SheetDisplayTest, CommonDisplayMirrorsOnlyLeft) {
  CommonDisplay display(panel.get(), GameMath::DirLeft, SheetName);
  display.Show(8);
  EXPECT_EQ(display.GetAnimNode()->getChildrenCount(), 0) << "it has no name function yet";

  display.SetNameFunc(SheetName);
  display.Show(8);
  EXPECT_EQ(Child(display, 0).getAnimateName(), "8_stand_2");
  EXPECT_TRUE(Child(display, 0).isFlippedX());

  display.SetDirection(GameMath::DirUpLeft);
  // The last three arguments are x, y and the child's tag; the new child replaces the one at tag
  // 0.
  display.Show(8, false, 3, 4, 5);
  EXPECT_EQ(display.GetAnimNode()->getChildrenCount(), 1);
  EXPECT_EQ(Child(display, 5).getAnimateName(), "8_stand_7");
  EXPECT_FALSE(Child(display, 5).isFlippedX());
  EXPECT_EQ(Child(display, 5).getPosition(), Vec2(3, 4));
}

TEST_F(SheetDisplayTest, AttachedEffectLastsOverTurnsButNotOverANewPathOrTheDisplay) {
  auto display = std::make_unique<CommonDisplay>(panel.get(), GameMath::DirDown, SheetName, SheetName);
  // Holding the node keeps its children countable after the display is destroyed.
  const NodePtr holder = display->GetAnimNode();
  display->Show(8);
  display->AddEfffect({.effect_id = 24, .offset = {5, 6}});
  display->TurnLeft();
  EXPECT_EQ(Child(*display, 10).getAnimateName(), "effect_ui_24");
  EXPECT_EQ(Child(*display, 10).getPosition(), Vec2(5, 6));

  display->SetPathFunc({});
  display->Show(8);
  // The figure remains and the effect is gone; without a new path, the turn above left the effect
  // at tag 10.
  EXPECT_EQ(holder->getChildrenCount(), 1);

  display->AddEfffect({.effect_id = 24});
  display.reset();
  EXPECT_EQ(holder->getChildrenCount(), 1);
}

}  // namespace
}  // namespace ostrel
