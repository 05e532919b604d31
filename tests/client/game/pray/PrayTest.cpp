/*
 * Follows the two kinds of daily prayer, coin and yb, from the server's report through PrayCtrl's
 * data to the window. Report pushes the day's counts and steps the UI once; the data finds from
 * the growth of the counts which side prayed last, and PrayView works out limits, costs, buttons
 * and effects. SetVip writes into the main role's record, from which the daily limit is read, so
 * it has to come before the limit is asked for.
 */
#include "client/game/pray/PrayCtrl.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"

#include "client/game/common/RemindName.h"
#include "client/game/common/ViewName.h"
#include "client/game/pray/PrayView.h"
#include "client/game/role/RoleData.h"
#include "client/game/vo/GameVoManager.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/widgets/XButton.h"
#include "support/FakeGameServer.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

class PrayTest : public testing::Test {
 protected:
  // The totals are computed from the counts, 100 yb and 200000 coins a prayer, so a report agrees
  // with itself. The default crit of 2 is neither the 1 nor the 0 that the effect tests pass.
  void Report(uint32_t yb_count, uint32_t coin_count, uint8_t crit = 2) {
    server.Push(SCDailyPrayInfo{.total_yb_num = yb_count * 100,
                                .total_coin_num = coin_count * 200000,
                                .pray_yb_count = yb_count,
                                .pray_coin_count = coin_count,
                                .is_crit = crit});
    ui.Step();
  }
  // Both attributes are written on every call, so a trial set for an earlier case does not leak
  // into the next.
  void SetVip(int grade, double trial = 0) {
    records.GetMainRoleVo().attr.Set(OBJ_ATTR::ACTOR_VIP_GRADE, grade);
    records.GetMainRoleVo().attr.Set(OBJ_ATTR::ACTOR_VIP_EXPERIENCE_TIME, trial);
  }

  TestUi ui;
  ConnectedGameServer server;
  // The records come before the role data that is built on them, and the controller comes last, so
  // it is destroyed first.
  GameVoManager records;
  RoleData role_data{records};
  PrayCtrl ctrl;
};

TEST_F(PrayTest, TheDailyLimitFollowsTheVipGradeAndATrialLendsGradeTwoToALowerOne) {
  const DailyPrayerConfig& cfg = ctrl.Data().Cfg();
  // Grade 13 gets the 3 prayers of grade 0. A trial lifts grades 0 and 1 to 8, the limit lent from
  // grade 2, but leaves grade 9 its own 45, since it does not lower a better grade.
  const struct {
    int grade;
    double trial;
    int limit;
  } cases[] = {{0, 0, 3}, {1, 0, 5}, {12, 0, 60}, {13, 0, 3}, {0, 3600, 8}, {1, 3600, 8}, {9, 3600, 45}};
  for (const auto& one : cases) {
    SetVip(one.grade, one.trial);
    EXPECT_EQ(PrayView::GetPrayerMaxTimer(cfg), one.limit) << one.grade;
  }
}

TEST_F(PrayTest, ASideShowsItsFreePrayerItsCostAndTheCountToTheNextCriticalOne) {
  // The limit is passed in as the last argument, so the VIP grade plays no part in this test.
  const PraySide free = PrayView::SideOf(ctrl.Data(), true, 3);
  EXPECT_EQ(free.title, Language::List("Pray", "BtnsTitleTexts")[0]);
  EXPECT_FALSE(free.cost_shown);
  EXPECT_EQ(free.counter, 5);
  EXPECT_EQ(free.next, Language::Format("Pray", "ThisTimeGetNum", 200000));

  // Every fifth prayer is the critical one: after 4 yb prayers 1 remains, and after 5 the count
  // starts again at 5. The coin side has used 3 of 3, so it shows 0 and not the 2 that would be
  // left to the fifth.
  Report(4, 3);
  const PraySide coin = PrayView::SideOf(ctrl.Data(), true, 3);  // At the limit.
  EXPECT_FALSE(coin.enabled);
  EXPECT_EQ(coin.counter, 0);
  EXPECT_EQ(coin.title, Language::List("Pray", "BtnsTitleTexts")[1]);
  EXPECT_EQ(coin.cost, Language::Format("Pray", "ConsumeTitle2", 20, 3, 3));
  const PraySide yb = PrayView::SideOf(ctrl.Data(), false, 8);
  EXPECT_TRUE(yb.enabled);
  EXPECT_EQ(yb.counter, 1);
  EXPECT_EQ(yb.cost, Language::Format("Pray", "ConsumeTitle1", 22, 4, 8));
  Report(5, 3);
  EXPECT_EQ(PrayView::SideOf(ctrl.Data(), false, 8).counter, 5);
}

TEST_F(PrayTest, TheSideWhoseCountGrewIsTheLastPrayersAndTheCoinSideWinsATie) {
  Report(1, 0);
  EXPECT_EQ(ctrl.Data().GetPrayType(), PrayData::YB_SIDE);
  // Both counts grow here, yb from 1 to 2 and coin from 0 to 1, and the coin side is the one
  // reported.
  Report(2, 1);
  EXPECT_EQ(ctrl.Data().GetPrayType(), PrayData::COIN_SIDE);
  // Prayers have been made on both sides, so the reminder is off; a report of none at all turns it
  // on, as the next test shows.
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::EveryPray), 0);
}

TEST_F(PrayTest, TheWindowAsksForTheStatePraysAndPlaysAReportOnce) {
  ViewManager::Instance->Open(ViewName::Pray);
  ui.FinishLoading(ctrl.View());
  ui.Step();
  EXPECT_THAT(server.Take<CSDailyPrayerReq>(),
              ElementsAre(Field(&CSDailyPrayerReq::type, PrayViewTyoe::DATA_ASK)));
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::EveryPray), 0);  // Evaluated at a report only.
  Report(0, 0);
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::EveryPray), 1);
  Tap(ctrl.View().ui.Get("btn_coin_pray"));
  EXPECT_THAT(server.Take<CSDailyPrayerReq>(),
              ElementsAre(Field(&CSDailyPrayerReq::type, PrayViewTyoe::PRAY_COIN)));
  // A crit of 1 plays effect 2, on the coin side because that count went from 0 to 1.
  Report(0, 1, 1);
  EXPECT_EQ(ctrl.View().LastEffect(), 2);
  EXPECT_TRUE(ctrl.View().LastEffectOnCoinSide());
  // A flush without a new report must not replay the effect.
  ctrl.View().Flush();
  ui.Step();
  EXPECT_EQ(ctrl.View().LastEffect(), 0);  // Played once.
  Report(3, 3);
  Tap(ctrl.View().ui.Get("btn_coin_pray"));  // At the limit of grade 0.
  EXPECT_THAT(server.Take<CSDailyPrayerReq>(), IsEmpty());
}

// A coin prayer without a critical result plays effect 3 over the coin side, and the log stays quiet.
TEST_F(PrayTest, ACoinPrayersEffectPlaysWithoutAnErrorLine) {
  ViewManager::Instance->Open(ViewName::Pray);
  ui.FinishLoading(ctrl.View());
  ui.Step();
  // This report is the baseline: the next one raises the coin count from 0 to 1, which puts the
  // effect on the coin side.
  Report(0, 0);
  Report(0, 1, 0);
  EXPECT_EQ(ctrl.View().LastEffect(), 3);
  EXPECT_TRUE(ctrl.View().LastEffectOnCoinSide());
  EXPECT_FALSE(ui.log.Contains("error ="));
}

}  // namespace
}  // namespace ostrel::test
