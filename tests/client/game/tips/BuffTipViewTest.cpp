/*
 * Exercises the buff detail window in two ways: through static helpers that merge and word
 * attributes, and through the full text built when the window opens on a list of buffs. The window
 * tests go through Show and then read the description, the timer flag or the drawn texts. Several
 * buffs take their lines from guild, boss, hero or role data instead of their own value, so a test
 * sets that state before it calls Show. End times are relative to Status.NowTime.
 */
#include "client/game/tips/BuffTipView.h"

#include "client/game/boss/BossData.h"
#include "client/game/guild/GuildData.h"
#include "client/game/tips/TipsFixture.h"
#include "client/game/zhanjiang/ZhanjiangData.h"
#include "protocolcommon/GameAttributeType.h"
#include "client/systool/FrameClock.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class BuffTipViewTest : public TipsFixture {
 protected:
  // Finishes loading and runs one step before returning, so callers can read the text and the
  // timer flag at once.
  BuffTipView& Show(const std::vector<BuffTipRecord>& buffs) {
    tips_.OpenBuffTip(buffs);
    ui_.FinishLoading(tips_.GetBuffTip());
    ui_.Step();
    return tips_.GetBuffTip();
  }
};

TEST_F(BuffTipViewTest, MergesTheBoundsOfAPairAndSortsByKind) {
  // Types 13 and 15 are the two bounds of one pair and merge into kind 1013 (1000 plus the lower
  // bound's type) holding 20 and 30. The lone 9 has no partner and keeps its own type. Sorting
  // uses the merged kind, which puts the pair last.
  const auto merged =
      BuffTipView::GetGroupAttrs(std::vector<AttrEntry>{{15, 30}, {5, 100}, {13, 20}, {9, 7}});
  ASSERT_TRUE(merged);
  EXPECT_THAT(*merged, ElementsAre(BuffAttr{5, 100}, BuffAttr{9, 7}, BuffAttr{1013, 20, 30}));
  // A missing list gives no result at all, which callers can tell from an empty list.
  EXPECT_FALSE(BuffTipView::GetGroupAttrs(std::nullopt));
}

TEST_F(BuffTipViewTest, WritesAPairAsARangeAndALoneBoundWithItsSign) {
  EXPECT_EQ(BuffTipView::GetBuffAttrText({1009, 188, 588}), "物理攻击 188-588\n");
  EXPECT_EQ(BuffTipView::GetBuffAttrText({9, 88}), "物攻下限 +88\n");
  // A type without a name gives an empty string, not a line with a bare number.
  EXPECT_EQ(BuffTipView::GetBuffAttrText({9999, 1}), "");
}

TEST_F(BuffTipViewTest, AHeadTitleBuffListsItsThreeAttackPairsWithoutATimeLine) {
  // The buff ends in 60 seconds, yet the exact comparison below allows nothing after the three
  // attack lines.
  BuffTipView& tip = Show({{.buff_id = 38, .buff_name = "城主", .buff_time = Status.NowTime + 60}});
  EXPECT_EQ(tip.GetDescText(), "物理攻击 188-588\n魔法攻击 188-588\n道术攻击 188-588\n");
  EXPECT_FALSE(tip.HasRefreshTimer());
  EXPECT_TRUE(ShowsText("城主"));
}

TEST_F(BuffTipViewTest, TheGuildBonusListsTheWelfareOfTheGuildsLevelAndNothingOutsideAGuild) {
  GuildData guild;
  const BuffTipRecord bonus{.buff_id = 46, .buff_name = "行会", .buff_time = Status.NowTime + 60};
  EXPECT_EQ(Show({bonus}).GetDescText(), "");  // No time line either.
  GuildDetails details;
  details.cur_guild_level = 2;
  // The same record now gives the lines of level 2: the text follows the guild data at the time of
  // opening, not the buff record.
  guild.SetGuildInfo(SCGuildDetailedInfo{.is_join_guild = 1, .info = details});
  BuffTipView& tip = Show({bonus});
  EXPECT_EQ(tip.GetDescText(), "生命 +200\n物攻下限 +100\n");
  EXPECT_FALSE(tip.HasRefreshTimer());
}

TEST_F(BuffTipViewTest, TheSoulBonusListsWhatTheRolesPointAddsForItsBaseProfession) {
  BossData boss;
  // The profession value carries the stage as well, so 12 must be reduced to its base before the
  // row is chosen; the magic attack line below shows that it was.
  role_.attrs[OBJ_ATTR::ACTOR_PROF] = 12;  // A mage of the second stage.
  const BuffTipRecord bonus{.buff_id = 47, .buff_name = "魂"};
  EXPECT_EQ(Show({bonus}).GetDescText(), "");  // Grade 0.
  role_.attrs[OBJ_ATTR::ACTOR_SOUL1] = 2;      // Grade 1, point 2.
  EXPECT_THAT(Show({bonus}).GetDescText(), HasSubstr("魔法攻击 11-56\n物理防御 12-33\n魔法防御 9-22\n"));
}

TEST_F(BuffTipViewTest, TheCircleBonusListsTheRowOfTheRolesCircleAndTheLastBeyondTheTable) {
  role_.attrs[OBJ_ATTR::ACTOR_PROF] = 2;
  const BuffTipRecord bonus{.buff_id = 49, .buff_name = "转生"};
  EXPECT_EQ(Show({bonus}).GetDescText(), "");  // Circle 0.
  // Circle 9 lies past the end of the table and must use the last row instead of reading outside
  // it or showing nothing.
  role_.attrs[OBJ_ATTR::ACTOR_CIRCLE] = 9;     // The table has five rows.
  EXPECT_EQ(Show({bonus}).GetDescText(), "生命 +2500\n魔法攻击 100-200\n物理防御 50-100\n");
}

TEST_F(BuffTipViewTest, TheHeroMergeBonusListsATenthOfTheHerosAttackPairsAndNothingWithoutHeroData) {
  const BuffTipRecord bonus{.buff_id = 48, .buff_name = "合体"};
  EXPECT_FALSE(BuffTipView::GetCamouflageAttrs(48));
  EXPECT_EQ(Show({bonus}).GetDescText(), "");
  ZhanjiangData hero;
  // Each attack bound is divided by ten and the fraction dropped: 123 gives 12, 456 gives 45, 20
  // gives 2 and 40 gives 4. Types 9 and 11 then merge into the range 12-45.
  hero.SetHeroAttrData(SCHeroAttrChange{
      .max_hp = 900, .min_phy_atk = 123, .max_phy_atk = 456, .min_magic_atk = 20, .max_magic_atk = 40});
  EXPECT_THAT(BuffTipView::GetCamouflageAttrs(48),
              testing::Optional(testing::IsSupersetOf(
                  {AttrEntry{9, 12}, AttrEntry{11, 45}, AttrEntry{13, 2}, AttrEntry{15, 4}})));
  EXPECT_THAT(Show({bonus}).GetDescText(), HasSubstr("物理攻击 12-45\n"));
}

TEST_F(BuffTipViewTest, HealingAndDamageOverTimeAreWordedFromTheBuffTable) {
  // The totals use the buff table's duration, not the 30 seconds left: -5 over 20 seconds reads as
  // a loss of 5 × 20 = 100, and 8 over 10 seconds as a gain of 80. Id 999 stands for a buff the
  // table lacks, which gets no wording but may still get its time line.
  const double end = Status.NowTime + 30;
  struct Case {
    BuffTipRecord buff;
    std::string text;
    bool time;
  } cases[] = {
      // The poison buff lasts 20 seconds.
      {{.buff_id = 12, .buff_type = GAME_ATTRIBUTE_TYPE::HP_ADD, .buff_time = end, .buff_value = -5},
       "20秒内共减少100点生命\n",
       true},
      {{.buff_id = 62, .buff_type = GAME_ATTRIBUTE_TYPE::HP_ADD, .buff_time = end, .buff_value = 8},
       "10秒内共恢复80点生命\n",
       true},
      {{.buff_id = 999, .buff_type = GAME_ATTRIBUTE_TYPE::HP_ADD, .buff_time = end, .buff_value = 8},
       "",
       true},
      {{.buff_id = 61, .buff_type = 103, .buff_time = end, .buff_value = 50}, "每秒恢复50点生命\n", true},
      {{.buff_id = 999, .buff_type = 103, .buff_time = end, .buff_value = 50}, "", true},
      {{.buff_id = 60, .buff_type = 139, .buff_time = end, .buff_value = 3},
       "血炼3：每5秒恢复300点生命，每5秒恢复100点魔法\n",
       false},
      {{.buff_id = 999, .buff_type = 139, .buff_time = end, .buff_value = 3}, "", false},  // Still no time.
  };
  for (const Case& c : cases) {
    BuffTipView& tip = Show({c.buff});
    const std::string& text = tip.GetDescText();
    // The time line starts with a colour tag, so cutting there leaves the effect text alone.
    // Without a tag, find returns npos and substr keeps the whole string, which suits the cases
    // with no time line.
    EXPECT_EQ(text.substr(0, text.find("{colorandsize")), c.text)
        << c.buff.buff_id << " " << c.buff.buff_type;
    EXPECT_EQ(text.find("剩余时间") != std::string::npos, c.time)
        << c.buff.buff_id << " " << c.buff.buff_type;
    // Closes the window so that the next case opens it afresh.
    tips_.CloseBuffTip();
    ui_.Step();
  }
}

TEST_F(BuffTipViewTest, AttributeBuffsWithAnEndShowTheTimeLeftAndGrowTheBackground) {
  // The fraction is dropped when the time is written, so 3.5 seconds left reads 00:00:03, with
  // half a second to spare before it would change.
  const double end = Status.NowTime + 3.5;
  BuffTipView& tip = Show({{.buff_type = 5, .buff_time = end, .buff_value = 100},
                           {.buff_type = 7, .buff_time = end, .buff_value = 50},
                           {.buff_type = 21, .buff_time = end, .buff_value = -3}});
  EXPECT_THAT(tip.GetDescText(), HasSubstr("生命 +100\n魔法 +50\n物防下限 -3\n"));
  EXPECT_THAT(tip.GetDescText(), HasSubstr("剩余时间: 00:00:03"));
  // Three attribute lines and the time line make four, for which the background grows by one
  // LINE_GROWTH.
  EXPECT_EQ(tip.GetLineCount(), 4);
  EXPECT_EQ(tip.ui.Image("img9_bg").getContentSize().height,
            BuffTipView::BG_HEIGHT + BuffTipView::LINE_GROWTH);
  EXPECT_TRUE(tip.HasRefreshTimer());
  // Six seconds run well past the end, so the timer must have rewritten the text and stopped at
  // zero instead of going negative.
  ui_.RunFor(6);
  EXPECT_THAT(tip.GetDescText(), HasSubstr("剩余时间: 00:00:00"));
}

TEST_F(BuffTipViewTest, ABuffWithoutAnEndHasNoTimeLine) {
  BuffTipView& tip = Show({{.buff_type = 5, .buff_value = 100}});
  EXPECT_THAT(tip.GetDescText(), Not(HasSubstr("剩余时间")));
  EXPECT_FALSE(tip.HasRefreshTimer());
}

TEST_F(BuffTipViewTest, TheVipTrialGroupTakesTheTrialTitle) {
  role_.attrs[OBJ_ATTR::ACTOR_VIP_EXPERIENCE_TIME] = 100;
  // The buff carries a different name on purpose, to prove that its group decides the title.
  Show({{.buff_type = 5,
         .buff_group = BuffTipView::VIP_EXPERIENCE_BUFF_GROUP,
         .buff_name = "别的名字",
         .buff_value = 1}});
  EXPECT_TRUE(ShowsText("VIP体验"));
  EXPECT_FALSE(ShowsText("别的名字"));
}

}  // namespace
}  // namespace ostrel::test
