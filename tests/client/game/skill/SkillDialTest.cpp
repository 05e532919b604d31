/*
 * Drives the dial through its click and change handlers and through simulated touches, then reads
 * back cells, masks and what the fakes recorded. Time is the global Status.NowTime: Step moves it
 * and runs the countdowns that drain the masks, while a plain change of NowTime moves the clock
 * alone. The host is passed to the dial; settings and casting come from the fakes in SkillFakes.h,
 * which are never passed in but hold a Binding. Cells count from 1 and settings.bar from 0, so
 * bar[3] is cell 4, and tests that write the bar call OnSkillBarChange afterwards.
 */
#include "client/game/skill/dial/MainuiSkillBar.h"

#include <gmock/gmock.h>

#include "SkillFakes.h"
#include "client/core/RenderUnit.h"
#include "client/events/OtherEventType.h"
#include "client/game/skill/SkillData.h"
#include "client/game/skill/dial/SkillDialHost.h"
#include "client/manager/CountDownManager.h"
#include "client/systool/FrameClock.h"
#include "engine/AnimateSprite.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace Geometry = SkillDialGeometry;

// The window, the bag and the scene as the dial sees them; records what it is asked.
class FakeDialHost : public SkillDialHost {
 public:
  void OpenSkillSelect() override { ++skill_selects; }
  // An item absent from counts gives nullopt, meaning its configuration is not known yet, whereas
  // 0 is a known count. The contains check matters because counts[item_id] alone would insert a 0
  // and make the item known from then on.
  std::optional<double> GetBarItemCount(int item_id) override {
    return counts.contains(item_id) ? std::optional(counts[item_id]) : std::nullopt;
  }
  std::string GetBarItemIcon(int) override { return "res/xui/skill/2.png"; }
  void UseBarItem(int item_id) override { used_items.push_back(item_id); }
  // Returns the candidates in the order the test wrote them, so any ordering by distance has to
  // come from the dial.
  std::vector<SwipeCandidate> GetEnemies(bool players) override { return players ? players_ : monsters; }
  void SelectObj(int64_t obj_id) override { selected.push_back(obj_id); }
  double NextAttackTime() const override { return next_attack_time; }
  void StopMainRole() override { ++stops; }

  int skill_selects = 0;
  std::map<int, double> counts;
  std::vector<int> used_items;
  std::vector<SwipeCandidate> players_;
  std::vector<SwipeCandidate> monsters;
  std::vector<int64_t> selected;
  double next_attack_time = 0;
  int stops = 0;
};

class SkillDialTest : public testing::Test {
 protected:
  // The skill list goes in before OnSkillBarChange, and the bar itself is never written here.
  // Afterwards cell 1 holds skill 2, cell 2 skill 3, cell 4 skill 6, and cell 5 is empty; the
  // tests below count on that layout.
  SkillDialTest() {
    Status.NowTime = 10;
    role.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
    root->setContentWH(960, 640);
    RenderUnit::Instance->AddUi(root);
    dial.Init(*root);
    data.SetSkillList({{.skill_id = 2, .skill_level = 1},
                       {.skill_id = 3, .skill_level = 1},
                       {.skill_id = 4, .skill_level = 1},
                       {.skill_id = 6, .skill_level = 1}});
    dial.OnSkillBarChange();
  }
  ~SkillDialTest() override {
    EXPECT_THAT(ui.log.Errors(), IsEmpty());  // Every picture of the dial exists.
    // NowTime is global and outlives the fixture, so without this the next user of the clock would
    // start at the time this test ended.
    Status.NowTime = 0;
  }

  // Steps the frame clock and the countdowns.
  void Step(double seconds) {
    // The clock moves first, so countdown callbacks that read NowTime see the same moment that
    // Update is given.
    Status.NowTime += seconds;
    CountDownManager::Instance->Update(Status.NowTime, seconds);
  }
  // Takes the cell's number, from 1, and dereferences at once, so the cell must have a mask.
  const ProgressTimer& Mask(int index) { return *dial.GetCell(index).GetMask(); }

  TestUi ui;
  FakeRole role;
  FakeSettings settings;
  FakeCast cast;
  FakeDialHost host;
  SkillData data;
  NodePtr root = Node::create();
  // Declared last, so it is destroyed first, while the host it was given, the role and the fakes
  // still exist.
  MainuiSkillBar dial{host};
};

TEST(SkillDialGeometryTest, CellsRestOnTheArcAndTheDialSnapsToItsStops) {
  // The first and last angles lie 157.5 degrees apart: seven steps of 22.5 between eight cells.
  EXPECT_DOUBLE_EQ(Geometry::CellAngle(1), 101.25);
  EXPECT_DOUBLE_EQ(Geometry::CellAngle(8), 258.75);
  // For a radius of 215, which both values fit, the exact position is about (-41.944, 210.869).
  // Cutting down goes towards minus infinity, so x becomes -41.95, where dropping the digits would
  // give -41.94.
  const Vec2 first = Geometry::CellPos(101.25);
  EXPECT_DOUBLE_EQ(first.x, -41.95);  // Cut down, not rounded.
  EXPECT_DOUBLE_EQ(first.y, 210.86);
  struct Case {
    double released;
    double rest;
  };
  // Stops lie 22.5 apart and an exact half step goes on to the farther one: -11.25 rests at -22.5,
  // but -11.2 falls back to 0. Likewise -80 is 3.56 steps, so it rests at the fourth, -90.
  for (const Case c : {Case{-11.25, -22.5}, {-11.2, 0}, {-30, -22.5}, {-80, -90}, {0, 0}})
    EXPECT_DOUBLE_EQ(Geometry::Snap(c.released), c.rest) << c.released;
  // Visits the five stops from 0 to -90; 22.5 is exact in binary, so the loop really reaches -90.
  // There cells 5 to 8 stand where cells 1 to 4 stand at 0.
  for (double dial = 0; dial >= -90; dial -= 22.5) {
    int visible = 0;
    for (int index = 1; index <= 8; ++index)
      visible += Geometry::IsVisible(Geometry::Normalize(dial + Geometry::CellAngle(index)));
    EXPECT_EQ(visible, 4) << dial;
  }
  // However far the finger goes, the dial stays within 0 and -90.
  EXPECT_DOUBLE_EQ(Geometry::Turn(0, {-42, 210}, {-400, -300}), 0);
  // This finger goes from about 101 degrees to -50, a turn of some -151 that is held at -90. The
  // one above turns about 115 degrees the other way and is held at 0.
  EXPECT_DOUBLE_EQ(Geometry::Turn(0, {-42, 210}, {500, -600}), -90);
}

TEST_F(SkillDialTest, ATurnOfUnderThreeDegreesIsATapAndALongerOneTurnsTheDialToAStop) {
  // The first number of an entry is its kind, 2 for a skill and 1 for an item; the second is the
  // id.
  EXPECT_EQ(dial.GetCell(1).GetData(), (SkillBarEntry{2, 2}));
  EXPECT_EQ(dial.GetCell(5).GetData(), std::nullopt);
  EXPECT_FALSE(dial.GetCell(5).GetView()->isVisible());
  // Without an enemy a missing attack would prove nothing about taps and drags.
  cast.enemy = 70;
  const Vec2 start = ScreenCenterOf(*dial.GetCell(1).GetView());
  Press(start);
  // Three units sideways at a radius of about 215 turn the dial by roughly 0.8 degrees, well under
  // the limit of three.
  MoveFinger(start + Vec2{3, 0});
  Release(start + Vec2{3, 0});
  EXPECT_EQ(cast.attacks.size(), 1U);
  EXPECT_DOUBLE_EQ(dial.GetDialAngle(), 0);

  Status.NowTime += 5;
  Press(start);
  MoveFinger(start + Vec2{60, -20});
  // Seen from the dial's centre the finger ends near (78, 151), about 63 degrees, after starting
  // at 101. That turn of roughly -39 degrees lies nearest the stop at -45, if screen and dial
  // share one scale.
  MoveFinger(start + Vec2{120, -60});
  Release(start + Vec2{120, -60});
  EXPECT_EQ(cast.attacks.size(), 1U);  // A drag is no tap.
  EXPECT_LT(dial.GetDialAngle(), 0);
  EXPECT_DOUBLE_EQ(Geometry::Snap(dial.GetDialAngle()), dial.GetDialAngle());
  EXPECT_TRUE(dial.GetCell(5).GetView()->isVisible());
  EXPECT_FALSE(dial.GetCell(1).GetView()->isVisible());
}

TEST_F(SkillDialTest, ATapOnASkillCastsItAndTheMaskFollowsTheCooldownEveryTwentiethOfASecond) {
  cast.enemy = 70;
  dial.OnClickSkillCell(dial.GetCell(1));
  ASSERT_EQ(cast.attacks.size(), 1U);
  EXPECT_EQ(cast.attacks[0].target, 70);
  // FakeCast only records the attack order, so the test itself reports that the role used the
  // skill, which starts the cooldowns.
  dial.OnMainRoleUseSkill(2);  // Skill 2 cools down for 1 s.
  EXPECT_TRUE(Mask(1).isVisible());
  EXPECT_DOUBLE_EQ(Mask(1).getPercentage(), 100);
  // Skill 2 was the one used, so a mask on cell 2, which holds skill 3, can only come from the
  // shared cooldown.
  EXPECT_TRUE(Mask(2).isVisible());  // The global cooldown of 0.8 s.
  Step(0.05);
  EXPECT_NEAR(Mask(1).getPercentage(), 95, 1e-9);
  Step(0.45);
  EXPECT_NEAR(Mask(1).getPercentage(), 50, 1e-9);
  Step(0.5);
  EXPECT_FALSE(Mask(1).isVisible());
  EXPECT_DOUBLE_EQ(Mask(1).getPercentage(), 0);
}

TEST_F(SkillDialTest, ARefreshLeavesARunningMaskAloneButTheServersShorterCooldownIsFollowed) {
  // SetSkillCD takes the moment the cooldown ends, not its length.
  data.SetSkillCD(6, Status.NowTime + 10);
  dial.FlushSkillCd();
  Step(1);
  const double running = Mask(4).getPercentage();
  dial.FlushSkillCd();
  EXPECT_DOUBLE_EQ(Mask(4).getPercentage(), running);
  Step(0.05);
  // 8.95 of 10 seconds are left, hence 89.5. Had the refresh restarted the mask with the 9 seconds
  // then left, it would stand near 99.4.
  EXPECT_NEAR(Mask(4).getPercentage(), 89.5, 1e-9);
  data.SetSkillCD(6, Status.NowTime + 1);  // The server shortens it.
  dial.FlushSkillCd();
  // The new end is earlier than the running one, so the mask starts afresh at 100 and drains over
  // the one second left.
  EXPECT_DOUBLE_EQ(Mask(4).getPercentage(), 100);
  Step(1);
  EXPECT_FALSE(Mask(4).isVisible());
}

TEST_F(SkillDialTest, AnotherSkillPlacedInACellResetsItsMask) {
  data.SetSkillCD(6, Status.NowTime + 10);
  dial.FlushSkillCd();
  EXPECT_TRUE(Mask(4).isVisible());
  settings.bar[3] = SkillBarEntry{2, 3};  // Skill 3 is ready.
  dial.OnSkillBarChange();
  EXPECT_FALSE(Mask(4).isVisible());
  // Time passes once more to show that the old countdown of skill 6 does not bring the mask back.
  Step(1);
  EXPECT_FALSE(Mask(4).isVisible());
  settings.bar[3].reset();  // Emptied: a running mask would run to its end.
  dial.OnSkillBarChange();
  EXPECT_EQ(dial.GetCell(4).GetData(), std::nullopt);
}

TEST_F(SkillDialTest, ALockedSkillSwitchesItsAutoBattleUseInsteadOfBeingCast) {
  settings.bar[1] = SkillBarEntry{2, 3};
  dial.OnSkillBarChange();
  dial.OnClickSkillCell(dial.GetCell(2));
  EXPECT_FALSE(data.GetGuaJiSkillPri(1)->MANY_TARGET.enabled);
  // No cooldown runs here: a full mask marks the skill as switched off for auto-battle, and the
  // next tap takes it away.
  EXPECT_TRUE(Mask(2).isVisible());
  EXPECT_DOUBLE_EQ(Mask(2).getPercentage(), 100);
  dial.OnClickSkillCell(dial.GetCell(2));
  EXPECT_TRUE(data.GetGuaJiSkillPri(1)->MANY_TARGET.enabled);
  EXPECT_FALSE(Mask(2).isVisible());
  EXPECT_THAT(cast.texts, ElementsAre("已关闭自动使用半月剑法", "已开启自动使用半月剑法"));
  EXPECT_THAT(cast.attacks, IsEmpty());
}

TEST_F(SkillDialTest, TwoQuickTapsOnAnEmptyCellOpenTheBarSetup) {
  dial.OnClickSkillCell(dial.GetCell(5));
  Status.NowTime += 0.6;
  dial.OnClickSkillCell(dial.GetCell(5));
  EXPECT_EQ(host.skill_selects, 0);
  // The taps come at 10, 10.6 and 11.1. A gap of 0.6 s is too long and 0.5 s is short enough, and
  // the late second tap counts as the first of a new pair.
  Status.NowTime += 0.5;
  dial.OnClickSkillCell(dial.GetCell(5));
  EXPECT_EQ(host.skill_selects, 1);
}

TEST_F(SkillDialTest, ASkillTappedWhileTheRoleWalksIsQueuedAndDisarmsTheAreaSkill) {
  // While the role moves, the tap leaves the skill in SkillData as the current one instead of
  // sending an attack order.
  cast.is_moving = true;
  cast.area_skill_id = 8;
  dial.OnClickSkillCell(dial.GetCell(1));
  EXPECT_EQ(data.GetCurUseSkillId(), 2);
  EXPECT_EQ(cast.area_skill_id, 0);
  EXPECT_THAT(cast.attacks, IsEmpty());
}

TEST_F(SkillDialTest, SwipesWalkOutwardFromTheNearestEnemyAndBeginAgain) {
  host.players_ = {
      {.obj_id = 30, .distance2 = 9}, {.obj_id = 10, .distance2 = 1}, {.obj_id = 20, .distance2 = 4}};
  const Vec2 start = ScreenCenterOf(*dial.GetCommonItem().GetView());
  // Three players and four swipes: the fourth finds nobody farther out and starts again at the
  // nearest, 10.
  for (int swipe = 0; swipe < 4; ++swipe) {
    Press(start);
    MoveFinger(start + Vec2{0, 40});
    Release(start + Vec2{0, 40});
  }
  Press(start);  // A swipe down without enemy monsters selects nothing.
  MoveFinger(start - Vec2{0, 40});
  Release(start - Vec2{0, 40});
  EXPECT_THAT(host.selected, ElementsAre(10, 20, 30, 10));
  EXPECT_THAT(cast.attacks, IsEmpty());
}

// A swipe long enough to leave the button ends as a cancelled touch, and swipes all the same; it never taps.
TEST_F(SkillDialTest, ASwipeThatLeavesTheAttackButtonStillSelects) {
  host.players_ = {{.obj_id = 10, .distance2 = 1}};
  host.monsters = {{.obj_id = 40, .distance2 = 1}};
  // With a target at hand a tap would attack, so the empty attack list below shows that neither
  // swipe counted as one.
  cast.enemy = 5;
  const Vec2 start = ScreenCenterOf(*dial.GetCommonItem().GetView());
  Press(start);
  MoveFinger(start + Vec2{0, 100});
  Release(start + Vec2{0, 100});
  // No move comes between press and release, so the direction has to be taken from the release
  // point. Down picks the monster, 40; up picked the player, 10.
  Press(start);
  Release(start - Vec2{0, 100});  // Off the button at once.
  EXPECT_THAT(host.selected, ElementsAre(10, 40));
  EXPECT_THAT(cast.attacks, IsEmpty());
  Press(start);  // The touch was let go: the button takes the next one.
  Release(start);
  EXPECT_THAT(cast.attacks, SizeIs(1));
}

TEST_F(SkillDialTest, TheAttackButtonAttacksTheTargetOnceCombatIsReady) {
  dial.OnClickCommonCell();
  EXPECT_THAT(cast.texts, ElementsAre("附近没有可攻击的目标"));
  cast.enemy = 5;
  cast.area_skill_id = 8;
  // One second ahead of the clock: the click is refused but still disarms the area skill. At
  // exactly 11 the attack goes out, so the limit itself counts as ready.
  host.next_attack_time = 11;
  dial.OnClickCommonCell();
  EXPECT_THAT(cast.attacks, IsEmpty());
  EXPECT_EQ(cast.area_skill_id, 0);
  Status.NowTime = 11;
  dial.OnClickCommonCell();
  ASSERT_EQ(cast.attacks.size(), 1U);
  EXPECT_EQ(cast.attacks[0].target, 5);
  EXPECT_THAT(cast.selected, ElementsAre(5));
}

TEST_F(SkillDialTest, TheAutoFightButtonStartsOrEndsAutoBattle) {
  // Monster is a running mode too, yet the button switches it to Auto rather than ending it.
  cast.guaji_type = GuajiType::Monster;
  dial.OnClickAutoFight();
  EXPECT_EQ(cast.guaji_type, GuajiType::Auto);
  EXPECT_EQ(host.stops, 1);
  // FakeCast stores the mode without telling anyone, so the test passes the change on; the effect
  // follows this call.
  dial.OnGuajiTypeChange(GuajiType::Auto);
  EXPECT_TRUE(dial.GetAutoFightEffect()->isVisible());
  dial.OnClickAutoFight();
  EXPECT_EQ(host.stops, 2);
  dial.OnGuajiTypeChange(GuajiType::None);
  EXPECT_FALSE(dial.GetAutoFightEffect()->isVisible());
  EXPECT_EQ(dial.OnGetUiNode("AutoFightBtn"), dial.GetAutoFightButton());
}

TEST_F(SkillDialTest, AnItemCellShowsItsCountOnceItsConfigurationIsKnownAndUsesTheItem) {
  settings.bar[4] = SkillBarEntry{1, 980};
  dial.OnSkillBarChange();
  MainuiSkillItem& cell = dial.GetCell(5);
  EXPECT_FALSE(cell.GetCount()->isVisible());  // Waits for the configuration.
  // Now the count is known, but the cell shows it only when a refresh names its own item.
  host.counts[980] = 0;
  cell.FlushByItemId(979);  // Another item: nothing.
  EXPECT_FALSE(cell.GetCount()->isVisible());
  cell.FlushByItemId(980);
  EXPECT_TRUE(cell.GetCount()->isVisible());
  EXPECT_EQ(cell.GetCount()->getString(), "0");
  // A known count of zero is shown and greys the icon; any stock, even 2.5, takes the grey away
  // again.
  EXPECT_TRUE(cell.GetContent()->isGrey());
  host.counts[980] = 2.5;
  cell.FlushByItemId(980);
  EXPECT_EQ(cell.GetCount()->getString(), "2.5");
  EXPECT_FALSE(cell.GetContent()->isGrey());
  dial.OnClickSkillCell(cell);
  EXPECT_THAT(host.used_items, ElementsAre(980));
  EXPECT_FALSE(cell.GetMask()->isVisible());  // Items never cool down here.
}

TEST_F(SkillDialTest, AnArmedAreaSkillGreysTheOtherCells) {
  // Cell 2 holds skill 3, the armed one, and stays bright while cell 1 with skill 2 greys. An id
  // of 0 means that none is armed.
  dial.OnAreaSkillIdChange(3);
  EXPECT_TRUE(dial.GetCell(1).GetContent()->isGrey());
  EXPECT_FALSE(dial.GetCell(2).GetContent()->isGrey());
  dial.OnAreaSkillIdChange(0);
  EXPECT_FALSE(dial.GetCell(1).GetContent()->isGrey());
}

}  // namespace
}  // namespace ostrel::test
