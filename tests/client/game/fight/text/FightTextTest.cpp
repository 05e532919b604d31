/*
 * Checks the floating fight numbers by showing them, stepping the stage's time and reading
 * position, scale and visibility from their nodes. A text is taken from the manager's pool,
 * animates, hides itself and becomes idle again, and the made and idle counts let the tests follow
 * that cycle. Numbers enter in three ways: directly on a text, through the manager's static call
 * and through the health port.
 */
#include <gmock/gmock.h>

#include "client/game/fight/text/FightTextMgr.h"
#include "client/gameui/widgets/NumberBar.h"
#include "client/ports/StoryPort.h"
#include "protocolcommon/protocol/SkillMessages.h"
#include "engine/NodeCount.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "support/Stage.h"

namespace ostrel {
namespace {

class FightTextTest : public test::Stage {
 protected:
  FightTextTest() {
    // The picture is only a PNG header, enough to give the sheet a size. The three frames differ
    // in width, 40, 50 and 60, so a width alone tells which one was chosen.
    files.Write("res/xui/fight.png", test::PngHeader(256, 64));
    files.Write("res/xui/fight.json", R"({"frames": {
      "res/xui/fight/b_shanbi.png": {"rect": [0, 0, 40, 20]},
      "res/xui/fight/r_baoji.png": {"rect": [40, 0, 50, 20]},
      "res/xui/fight/r_bossbaoji.png": {"rect": [90, 0, 60, 20]}}})");
  }

  // The text that the last number took: the top of the stack before it was shown.
  FightText& Show(int change, int kind, bool hit_me) {
    // SetInfo starts the animation at once, and the reference stays usable after the text has gone
    // back to the pool, which several tests rely on.
    FightText* text = mgr.GetFightText();
    text->SetInfo(100, 200, change, kind, hit_me);
    return *text;
  }

  FightTextMgr mgr{&director.getGameScene()};
};

TEST_F(FightTextTest, KindsPickTheirImageAndDigits) {
  struct Case {
    int change;
    int kind;
    bool has_image;
    double image_width;
    const char* digits;
  };
  const Case cases[] = {
      {-120, ATK_TYPE::NORMAL, false, 0, "res/xui/fight/r_"},
      {35, ATK_TYPE::NORMAL, false, 0, "res/xui/fight/g_"},
      {35, ATK_TYPE::BUFF, false, 0, "res/xui/fight/g_"},
      {-9, ATK_TYPE::BAOJI, true, 50, "res/xui/fight/y_"},
      {-9, ATK_TYPE::BOSS_BAOJI, true, 60, "res/xui/fight/y_"},
      {-4, ATK_TYPE::SHANBI, true, 40, "res/xui/fight/r_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    FightText& text = Show(c.change, c.kind, false);
    EXPECT_EQ(text.GetKindImage()->isVisible(), c.has_image);
    if (c.has_image) EXPECT_EQ(text.GetKindImage()->getContentSize().width, c.image_width);
    EXPECT_TRUE(text.GetNumberBar().GetView()->isVisible());
    // The number begins where the kind's picture ends, at 50 for a critical hit, and at 0 when
    // there is no picture.
    EXPECT_EQ(text.GetNumberBar().GetView()->getPosition().x, c.image_width);
    // The sign is a picture of its own ahead of the digits: 35 starts with "plus", -120 with
    // "minus".
    EXPECT_EQ(text.GetNumberBar().NumberToList(AnyValue(int64_t{c.change})).front(),
              c.change > 0 ? "plus" : "minus");
    EXPECT_EQ(text.GetRootNode()->getPosition(), Vec2(100, 200));
    // A second is enough for the text to become idle, so the next case takes the same one again.
    RunFor(1);
  }
  EXPECT_EQ(mgr.GetMadeCount(), 1);  // One at a time reuses one text.
}

// A change of 0 hides the number, while the dodge of -4 in the table above shows picture and
// number together.
TEST_F(FightTextTest, DodgeWithoutChangeShowsOnlyItsImageAndPops) {
  FightText& text = Show(0, ATK_TYPE::SHANBI, false);
  EXPECT_TRUE(text.GetKindImage()->isVisible());
  EXPECT_FALSE(text.GetNumberBar().GetView()->isVisible());
  EXPECT_EQ(text.GetTextNode()->getScale(), 0.2);
  EXPECT_EQ(text.GetTextNode()->getPosition(), Vec2(80, 40));
  // The pop overshoots: height goes from 40 to 65 in the first 0.1 s and settles at 60 by 0.15 s,
  // while scale goes 0.2, 1, 0.8.
  RunFor(0.1);
  EXPECT_NEAR(text.GetTextNode()->getPosition().y, 65, 1e-6);
  EXPECT_NEAR(text.GetTextNode()->getScale(), 1, 1e-6);
  RunFor(0.05);
  EXPECT_NEAR(text.GetTextNode()->getPosition().y, 60, 1e-6);
  EXPECT_NEAR(text.GetTextNode()->getScale(), 0.8, 1e-6);
}

TEST_F(FightTextTest, CriticalHitPopsHigherAndFadesBackIntoThePool) {
  FightText& text = Show(-50, ATK_TYPE::BAOJI, false);
  RunFor(0.1);
  EXPECT_NEAR(text.GetTextNode()->getPosition().y, 75, 1e-6);
  EXPECT_NEAR(text.GetTextNode()->getScale(), 1.3, 1e-6);
  RunFor(0.05);
  EXPECT_NEAR(text.GetTextNode()->getPosition().y, 70, 1e-6);
  EXPECT_NEAR(text.GetTextNode()->getScale(), 1.1, 1e-6);
  // After 0.15 s the pop is over, but the text is still in use; it becomes idle only once the
  // later sinking and fading are done.
  EXPECT_EQ(mgr.GetIdleCount(), 0);
  RunFor(1);
  EXPECT_FALSE(text.GetRootNode()->isVisible());
  EXPECT_EQ(text.GetTextNode()->getPosition(), Vec2(80, 20));
  // The fade stops at 100, not at 0: it is the hidden root node that takes the text off the
  // screen. The inner node keeps its final values while idle.
  EXPECT_EQ(text.GetTextNode()->getOpacity(), 100);
  EXPECT_EQ(mgr.GetIdleCount(), 1);
}

TEST_F(FightTextTest, HealOnTheMainRoleGrowsWhileRising) {
  FightText& text = Show(80, ATK_TYPE::NORMAL, true);
  EXPECT_EQ(text.GetTextNode()->getScale(), 0.6);
  EXPECT_EQ(text.GetTextNode()->getPosition(), Vec2(0, 0));
  RunFor(0.25);
  // Halfway from 0.6 to 1 is 0.8, reached after 0.25 s.
  EXPECT_NEAR(text.GetTextNode()->getScale(), 0.8, 0.02);
  RunFor(0.5);
  EXPECT_EQ(text.GetTextNode()->getPosition(), Vec2(20, 100));
  EXPECT_EQ(text.GetTextNode()->getScale(), 1);
  EXPECT_FALSE(text.GetRootNode()->isVisible());
  EXPECT_EQ(mgr.GetIdleCount(), 1);
}

TEST_F(FightTextTest, BurstsGrowThePoolToTheLargestBurstOnly) {
  for (const int change : {-1, -20, -300, -4000, -50000})
    FightTextMgr::OnChangeHp(10, 10, change, ATK_TYPE::NORMAL, false);
  // No text was idle when the five numbers came within one frame, so each needed its own.
  EXPECT_EQ(mgr.GetMadeCount(), 5);
  RunFor(1);
  EXPECT_EQ(mgr.GetIdleCount(), 5);
  // Counted once all five texts are idle, so a node created by the next burst would show as a
  // difference.
  const int64_t made = NodeCreatedCount();
  // Numbers of other lengths, longer ones too, reuse the digit pictures that the texts hold already.
  for (const int change : {-12345, 8, -2147483647})
    FightTextMgr::OnChangeHp(10, 10, change, ATK_TYPE::NORMAL, false);
  EXPECT_EQ(mgr.GetMadeCount(), 5);
  // Three of the five texts are in use again, which leaves two.
  EXPECT_EQ(mgr.GetIdleCount(), 2);
  EXPECT_EQ(NodeCreatedCount(), made);
  RunFor(1);
  EXPECT_EQ(mgr.GetIdleCount(), 5);
}

TEST_F(FightTextTest, CharacterHealsReachThePoolThroughTheHpPort) {
  // The test binds nothing itself: the fixture's manager is what answers the port.
  HpChangePort::Get().OnChangeHp({30, 40}, 12, 0, true);
  ASSERT_EQ(mgr.GetMadeCount(), 1);
}

TEST_F(FightTextTest, NothingShowsDuringACutscene) {
  struct Storing final : StoryPort {
    bool GetIsStoring() const override { return true; }
  } storing;
  // Declared after `storing`, so the binding ends before the object it refers to.
  StoryPort::Binding binding(storing);
  FightText& text = Show(-5, ATK_TYPE::NORMAL, false);
  EXPECT_FALSE(text.GetRootNode()->isVisible());
  // The text is idle again without any time having run: during a cutscene SetInfo hands it
  // straight back.
  EXPECT_EQ(mgr.GetIdleCount(), 1);
}

TEST_F(FightTextTest, ANumberAfterTheSceneWasEmptiedIsAddedAgain) {
  FightText& text = Show(-5, ATK_TYPE::NORMAL, false);
  RunFor(1);
  // Emptying the render group detaches the idle text's root node, but the pool still holds the
  // text and its node.
  director.getGameScene().getRenderGroup(GRQ_SCENE_OBJ + 2).removeAllChildren();
  ASSERT_EQ(text.GetRootNode()->getParent(), nullptr);
  Show(-6, ATK_TYPE::NORMAL, false);
  // The pool's one idle text is taken again, so the old reference shows whether its node was put
  // back into the scene.
  EXPECT_NE(text.GetRootNode()->getParent(), nullptr);
}

}  // namespace
}  // namespace ostrel
