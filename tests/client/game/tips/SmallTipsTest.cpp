/*
 * Tests the small detail windows of a skill and of a medal. The skill window asks SkillInfoPort,
 * answered here by FakeSkills, while the medal window combines its record with a configuration
 * module and the role's profession. Texts are read only after loading has finished and one step
 * has run.
 */
#include "client/game/tips/MedalTipView.h"
#include "client/game/tips/SkillTipView.h"
#include "client/game/tips/TipsFixture.h"
#include "client/ports/SkillInfoPort.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

struct FakeSkills : SkillInfoPort {
  // Answers for skill 7 only and ignores the level, so the level text in the tests comes from what
  // SetData was given.
  std::optional<SkillTipInfo> GetSkillTipInfo(int skill_id, int) const override {
    if (skill_id != 7) return std::nullopt;
    return SkillTipInfo{.name = "烈火剑法", .cooldown_ms = 1500, .desc = "造成大量伤害", .icon_id = 7};
  }
  Binding binding{*this};
};

class SmallTipsTest : public TipsFixture {
 protected:
  FakeSkills skills_;
};

TEST_F(SmallTipsTest, TheSkillTipShowsTheCooldownInSeconds) {
  SkillTipView::Instance->SetData(7, 3);
  ui_.FinishLoading(*SkillTipView::Instance);
  ui_.Step();
  EXPECT_TRUE(ShowsText("烈火剑法"));
  EXPECT_TRUE(ShowsText("1.5秒"));
  EXPECT_TRUE(ShowsText("3级"));
}

TEST_F(SmallTipsTest, TheSkillTipIgnoresAMissingSkillOrLevel) {
  SkillTipView::Instance->SetData(0, 3);
  // Skill 7 is known to the fake, so level 0 alone must keep the window closed.
  SkillTipView::Instance->SetData(7, 0);
  EXPECT_FALSE(SkillTipView::Instance->IsOpen());
}

TEST_F(SmallTipsTest, AMedalNotYetReachedShowsFiveStarsTheOwnProfessionAndNoButton) {
  // The module is written before the tip opens, so that the window finds the name and the
  // attribute row when it builds.
  ui_.WriteModule("config/server/config/achieve/BadgeConfig",
                  R"({"medal": [[{"name": "勇者勋章"}]],
                      "leveldetail": [{"attr": [{"type": 5, "value": 300}]}]})");
  role_.attrs[OBJ_ATTR::ACTOR_PROF] = 12;
  // The record has star 0, yet the title below must show five stars.
  tips_.OpenMedalTip(MedalRecord{.item_id = 3, .level = 1, .star = 0, .index = 1});
  MedalTipView& tip = tips_.GetMedalTip();
  ui_.FinishLoading(tip);
  ui_.Step();
  EXPECT_TRUE(ShowsText("勇者勋章（5星）"));
  EXPECT_TRUE(ShowsText("职业：法师"));
  EXPECT_TRUE(ShowsText("生命：300"));
  EXPECT_FALSE(tip.ui.Get("btn_operate_1").isVisible());
  EXPECT_FALSE(tip.ui.Get("btn_operate_2").isVisible());
}

TEST_F(SmallTipsTest, AMedalWithoutItsRowShowsOnlyItsCell) {
  // The medal table has a row for each of its 50 positions, and none past them.
  tips_.OpenMedalTip(MedalRecord{.item_id = 3, .level = 1, .index = 51});
  ui_.FinishLoading(tips_.GetMedalTip());
  ui_.Step();
  EXPECT_FALSE(ShowsText("星）"));
  tips_.OpenMedalTip(std::nullopt);  // Nothing to show: nothing happens.
}

}  // namespace
}  // namespace ostrel::test
