/*
 * Runs the New Year event against a server clock that the tests set themselves. Pushed info
 * messages supply the gifts, tiers, ranking and smashed eggs, the role supplies level and ingots,
 * and the tests read back the reminders, the tier order, the egg page and the requests. A smash is
 * the longest path: a click checks the price, an animation plays, and the request leaves after it
 * ends. Tests that count requests first empty what was sent while setting up.
 */
#include "client/game/merrychristmas/MerryChristmasCtrl.h"

#include <gmock/gmock.h>

#include "client/game/celebrate/CelebrateCtrl.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/merrychristmas/MerryChristmasView.h"
#include "client/game/time/ServerCalendar.h"
#include "client/game/time/TimeCtrl.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RechargePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "native/WallClock.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;

constexpr int64_t NEW_YEAR_NOON = 1798776000;  // 2027-01-01 12:00 at UTC+8.
constexpr int64_t TABLE_END = 1798991999;      // 2027-01-03 23:59:59 at UTC+8.

// Counts the prompts for too few ingots.
class CountingRecharge final : public RechargePort {
 public:
  // Stands in for the real prompt, so a refused smash can be seen as a higher count.
  void ShowAddYBTips() override { ++prompts; }
  int prompts = 0;

 private:
  // Connects this object to the port; without it the calls would not arrive here and the count
  // would stay at 0.
  Binding binding_{*this};
};

// The recharge port is declared ahead of the controller, so it is in place before a click can ask
// for a prompt.
class MerryChristmasTest : public testing::Test {
 protected:
  MerryChristmasTest() {
    // The device clock is set about eleven days past the table's end while the server clock stands
    // inside the event. Code that read the device's time would find the event over, and the tests
    // would fail.
    WallClock::Instance->SetTime(1'800'000'000);
    Clock(NEW_YEAR_NOON);
  }
  // The heartbeat counts its seconds from MINI_TIME_BASE, so the Unix time is shifted by that base
  // before it is sent.
  void Clock(int64_t unix_time) { server.Push(SCHeartBeatAck{.server_time = unix_time - MINI_TIME_BASE}); }
  MerryChristmasData& Data() { return ctrl.Data(); }
  MerryEggPage& Eggs() { return ctrl.View().EggPage(); }
  // Sets up the ingots and the smash count before the window opens, so its first drawing already
  // shows them. The final take throws away requests made on the way, leaving the queue empty for
  // the test's own clicks.
  void ShowEggs(uint8_t smashed, double gold) {
    role.SetAttr(OBJ_ATTR::ACTOR_GOLD, gold);
    server.Push(SCNewYearActInfo{.actType = 5, .eggs_smashed = smashed});
    ViewManager::Instance->Open(ViewName::MerryChristmas, TabIndex::merry_christmas_happy_smashed_egg);
    ui.FinishLoading(ctrl.View());
    ui.Step();
    server.Take<CSReqNewYearAct>();
  }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  TimeCtrl time;
  CountingRecharge recharge;
  MerryChristmasCtrl ctrl;
  CelebrateCtrl celebrate{QingdianActConfig{}};
};

TEST_F(MerryChristmasTest, ASmashChecksTheIngotsOverTheFreeOnesThenPlaysBeforeItsRequest) {
  // A single smash costs 100 and ten cost 1000, with the first one free. With none smashed, one
  // needs 0 and ten need 1000 - 100 = 900, so 899 fails and 900 passes. After one smash the
  // discount is gone: 99 fails for one, 100 passes, and 999 fails for ten.
  const struct {
    uint8_t smashed;
    double gold;
    int index;
    bool goes;
  } cases[] = {{0, 0, 1, true},   {0, 899, 2, false}, {0, 900, 2, true},
               {1, 99, 1, false}, {1, 100, 1, true},  {1, 999, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.smashed} << " smashed, " << c.gold << " ingots, kind "
                                    << c.index);
    ShowEggs(c.smashed, c.gold);
    // The counter runs on across the cases, so each case compares with its own starting value.
    const int prompts = recharge.prompts;
    Tap(ctrl.View().ui.Button(c.index == 1 ? "btn_once" : "btn_tentimes"));
    EXPECT_EQ(Eggs().IsPlaying(), c.goes);
    // Compared before the second tap, because a refused tap raises the prompt and would change the
    // count again.
    EXPECT_EQ(recharge.prompts, prompts + (c.goes ? 0 : 1));
    // A second click while it plays sends nothing more.
    Tap(ctrl.View().ui.Button(c.index == 1 ? "btn_once" : "btn_tentimes"));
    EXPECT_TRUE(server.Take<CSReqNewYearAct>().empty());  // Not before the animation's end.
    // Long enough for the animation to finish, which is what releases the request.
    ui.RunFor(5);
    EXPECT_FALSE(Eggs().IsPlaying());
    if (c.goes) {
      EXPECT_THAT(
          server.Take<CSReqNewYearAct>(),
          ElementsAre(AllOf(Field(&CSReqNewYearAct::actType, 5), Field(&CSReqNewYearAct::index, c.index))));
    } else {
      EXPECT_TRUE(server.Take<CSReqNewYearAct>().empty());
    }
  }
}

TEST_F(MerryChristmasTest, TheSmashPageShowsTheMarkedPrizesAndTheFreeSmashTitleAndGlow) {
  ShowEggs(0, 0);
  std::vector<int> shown;
  // Collects the indexes in the order the data gives them, since the check below is on order as
  // well as content.
  for (const Json& prize : Data().GetSmashEggCfg()) shown.push_back(prize["index"].AsInt());
  EXPECT_THAT(shown, ElementsAre(10, 16, 17, 18, 19, 20, 21));
  const XButton& once = ctrl.View().ui.Button("btn_once");
  EXPECT_EQ(once.getTitleText(), "免费砸蛋");
  // The label keeps the full price for ten even while one smash is free; the discount shows in the
  // check on the click.
  EXPECT_EQ(ctrl.View().ui.Text("lbl_tentimes_cost").getString(), "1000元宝");
  // The free smash glows, centred on its button, a little wider and higher than it.
  const AnimateSprite* glow = nullptr;
  for (const NodePtr& child : once.getChildren()) {
    if (const auto* sprite = dynamic_cast<const AnimateSprite*>(child.get())) glow = sprite;
  }
  ASSERT_NE(glow, nullptr);
  EXPECT_TRUE(glow->isVisible());
  EXPECT_EQ(glow->getAnchorPoint(), ANCHOR_CENTER);
  // A child's position is measured inside its parent, so the middle of the button's content size
  // is its centre.
  EXPECT_EQ(glow->getPosition(), once.getContentSize().center());
  EXPECT_EQ(glow->getScaleX(), 1.1);
  EXPECT_EQ(glow->getScaleY(), 1.2);

  // The button and glow found earlier are read again here: the refresh hides the same sprite and
  // changes the title in place.
  server.Push(SCNewYearActInfo{.actType = 5, .eggs_smashed = 1});
  ui.Step();
  EXPECT_EQ(once.getTitleText(), "砸一次");
  EXPECT_FALSE(glow->isVisible());
}

TEST_F(MerryChristmasTest, TheRedDotsCountWhatCanBeClaimed) {
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 79);
  // With 1200 recharged and the first tier already claimed, no recharge tier is left to claim. The
  // 10000 points reach two race tiers, neither claimed, and one smashed egg uses up the free one.
  server.Push(SCNewYearActInfo{.actType = 0,
                               .login_gift = 0,
                               .recharge_gift = NewYearRechargeGift{.rechargeYb = 1200, .list = {1, 0}},
                               .consume_gift = FlagList{},
                               .ranking = ConsumeRanking<NewYearSpender>{.myPoint = 10000},
                               .eggs_smashed = 1});
  EXPECT_EQ(ctrl.RemindNum(RemindName::NewYearLogin), 0);  // Below level 80.
  EXPECT_EQ(ctrl.RemindNum(RemindName::NewYearRecharge), 0);
  EXPECT_EQ(ctrl.RemindNum(RemindName::NewYearConsumeRank), 2);
  EXPECT_EQ(ctrl.RemindNum(RemindName::FreeHitEggs), 0);
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 80);
  // This message has no login block, so the login gift counted next is the one stored from the
  // first message, now allowed by level 80. Clearing the first recharge flag makes that tier
  // claimable again.
  server.Push(SCNewYearActInfo{.actType = 2,
                               .recharge_gift = NewYearRechargeGift{.rechargeYb = 1200, .list = {0, 0}}});
  EXPECT_EQ(ctrl.RemindNum(RemindName::NewYearLogin), 1);
  EXPECT_EQ(ctrl.RemindNum(RemindName::NewYearRecharge), 1);
}

TEST_F(MerryChristmasTest, TheRaceListsUnclaimedTiersFirst) {
  // Tiers 1 and 3 are claimed. The unclaimed 2, 4 and 5 come first, then 1 and 3, and each group
  // keeps its rising order.
  server.Push(SCNewYearActInfo{
      .actType = 4,
      .ranking = ConsumeRanking<NewYearSpender>{.myPoint = 5000, .flag_list = {1, 0, 1, 0, 0}}});
  std::vector<int> order;
  for (const NewYearTier& tier : Data().GetSortedConsumeTargets()) order.push_back(tier.index);
  EXPECT_THAT(order, ElementsAre(2, 4, 5, 1, 3));
  // The first place needs strictly more than the table's least.
  server.Push(SCNewYearActInfo{
      .actType = 4,
      .ranking = ConsumeRanking<NewYearSpender>{.rank_list = {{.name = "ann", .point = 500000}}}});
  EXPECT_FALSE(Data().GetFirstPlace().has_value());
  server.Push(SCNewYearActInfo{
      .actType = 4,
      .ranking = ConsumeRanking<NewYearSpender>{.rank_list = {{.name = "ann", .point = 500001}}}});
  EXPECT_EQ(Data().GetFirstPlace().value().name, "ann");
}

TEST_F(MerryChristmasTest, TheEventOpensAtItsFirstInfoAndEndsAtTheTablesEndOnTheServersCalendar) {
  // The date is already inside the event, so it is the missing info that keeps it closed.
  EXPECT_FALSE(ctrl.GetIsOpenAct());
  server.Push(SCNewYearActInfo{.actType = 4, .ranking = ConsumeRanking<NewYearSpender>{}});
  EXPECT_TRUE(ctrl.GetIsOpenAct());
  // The end itself is outside the event: one second earlier it is open, and at the end the
  // remaining time is 0.
  Clock(TABLE_END - 1);
  EXPECT_TRUE(ctrl.GetIsOpenAct());
  Clock(TABLE_END);
  EXPECT_EQ(Data().GetRemainTime(), 0);
  EXPECT_FALSE(ctrl.GetIsOpenAct());
}

TEST_F(MerryChristmasTest, IngotsRisingAskForTheRechargeTiersAndFallingForTheRace) {
  // Drops the requests sent so far, so the two below can come only from the changes in ingots.
  server.Take<CSNewYearActInfo>();
  // The rise to 100 asks for type 2 and the fall to 90 for type 4, in that order.
  role.SetAttr(OBJ_ATTR::ACTOR_GOLD, 100);
  role.SetAttr(OBJ_ATTR::ACTOR_GOLD, 90);
  EXPECT_THAT(server.Take<CSNewYearActInfo>(),
              ElementsAre(Field(&CSNewYearActInfo::actType, 2), Field(&CSNewYearActInfo::actType, 4)));
}

}  // namespace
}  // namespace ostrel::test
