/*
 * Checks the merged-server carnival from the day message to the window. The day set through the
 * shared day data decides whether the icon and window are open and which reward row applies, while
 * pushed info messages fill the login, recharge, shop and ranking blocks. Tests then read the
 * stored data, the reminder counts, the pages and the requests sent. Both inputs matter to the
 * daily reward, so a test sets the day before it pushes the recharge block.
 */
#include "client/game/mergeserver/MergeServerCtrl.h"

#include <gmock/gmock.h>

#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/mergeserver/MergeServerView.h"
#include "client/game/other/OtherData.h"
#include "client/game/time/TimeCtrl.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "client/manager/RemindManager.h"
#include "client/ports/FeatureIconPort.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XText.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;

// Five merged days, day d asking d × 500 ingots; three ranking slots of 500, 300 and 100.
CombineActConfig Table() {
  // The day d award holds d items, so the number of items on screen tells which row was picked:
  // three of them can come from day 3 alone.
  Json daily = Json::Array();
  Json login = Json::Array();
  for (int day = 1; day <= 5; ++day) {
    Json award = Json::Array();
    for (int i = 0; i < day; ++i)
      award.Push(Json::Object({{"type", 0}, {"id", 561}, {"count", day}, {"bind", 1}}));
    daily.Push(Json::Object({{"czCount", day * 500}, {"yb", day * 1000}, {"award", award}}));
    login.Push(award);
  }
  Json slots = Json::Array();
  for (const int least : {500, 300, 100})
    slots.Push(Json::Object({{"limitCount", least}, {"award", Json::Array()}}));
  return CombineActConfig::FromJson(Json::Object({{"ActDayCount", 5},
                                                  {"dailyRecharge", daily},
                                                  {"loginGift", login},
                                                  {"rechargeRankAward", slots},
                                                  {"refreshYb", 50}}));
}

// The controller comes last among the members because it is built on the others: the server, role,
// items, clock and day data exist before it and outlive it.
class MergeServerTest : public testing::Test {
 protected:
  // The opening day stays at 30, so the merged day is the sole thing a test moves.
  void Day(int day) {
    other.SetOpenServerDays(
        SCOpenServerDays{.open_server_day = 30, .combined_server_day = static_cast<uint16_t>(day)});
  }
  void Info(SCCombineActInfo info) { server.Push(info); }
  // Sends the recharge block alone under type 2, leaving what earlier messages stored in the other
  // blocks.
  void Daily(uint32_t count, MergeDrawFlag flag) {
    Info(
        {.actType = 2, .daily_recharge = CombineDailyRecharge{.today_charge_count = count, .isFetch = flag}});
  }
  MergeServerData& Data() { return ctrl.Data(); }
  MergeServerView& View() { return ctrl.View(); }
  // Without an index the window picks its own page, which the first test expects to be the login
  // page. The short run after loading gives the page time to draw before anything is read from it.
  void Open(std::optional<int> index = {}) {
    ViewManager::Instance->Open(ViewName::MergeServerView, index);
    ui.FinishLoading(View());
    ui.RunFor(0.1);
  }
  // Asks the manager rather than the controller, so a count that the controller fails to hand on
  // would show up here.
  static int Remind(std::string_view name) { return RemindManager::Instance->GetRemind(name); }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  TimeCtrl time;
  OtherData other;
  MergeServerCtrl ctrl{Table()};
};

TEST_F(MergeServerTest, TheCarnivalRunsOnMergedDaysOneToTheLastAndClosesItsWindowAfter) {
  // Tries both edges of the five-day table: 0 and 6 lie just outside, 1 and 5 just inside.
  for (const auto& [day, open] :
       std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {5, true}, {6, false}}) {
    Day(day);
    EXPECT_EQ(FeatureIconPort::Get().IsIconOpen(ViewName::MergeServerView), open) << "merged day " << day;
  }
  Day(2);
  Open();
  ASSERT_TRUE(View().IsOpen());
  EXPECT_EQ(View().GetShowIndex(), TabIndex::merge_server_login);
  // The day message by itself must close the open window; no UI step runs between it and the
  // checks.
  Day(6);
  EXPECT_FALSE(ctrl.GetMergeServerIconOpen());
  EXPECT_FALSE(View().IsOpen());
}

TEST_F(MergeServerTest, AnAllTypesMessageStoresEveryBlockAndAnotherTypeChangesNothing) {
  Day(1);
  // Type 0 carries every block in one message, and the checks below confirm that each was stored.
  Info({.actType = 0,
        .login_gift = MergeDrawFlag::CanDrawFlag,
        .daily_recharge =
            CombineDailyRecharge{.today_charge_count = 600, .isFetch = MergeDrawFlag::CanDrawFlag},
        .shop = LimitShopList{.fresh_time = 77, .data_list = {{.index = 9, .count = 1, .shopIndex = 1}}},
        .ranking = CombineRanking{.rank_list = {{.yb = 800, .name = "ann"}}}});
  EXPECT_EQ(Data().GetLoginGiftFetchFlag(), MergeDrawFlag::CanDrawFlag);
  EXPECT_EQ(Data().GetTodayRechargeCount(), 600u);
  EXPECT_EQ(Data().GetLimitShopRefreshTime(), 77u);
  ASSERT_EQ(Data().GetLimitShopList().size(), 1u);
  ASSERT_EQ(Data().GetRechargeRankList().size(), 1u);
  EXPECT_EQ(Remind(RemindName::MargeServerLogin), 1);
  EXPECT_EQ(Remind(RemindName::MargeServerRecharge), 1);
  // This message has a type and no blocks. The login flag and the ranking must survive it, so an
  // absent block is not read as an empty one.
  Info({.actType = 3});
  EXPECT_EQ(Data().GetLoginGiftFetchFlag(), MergeDrawFlag::CanDrawFlag);
  EXPECT_EQ(Data().GetRechargeRankList().front().name, "ann");
  Info({.actType = 1, .login_gift = MergeDrawFlag::NoCanDrawFlag});
  EXPECT_EQ(Remind(RemindName::MargeServerLogin), 0);
}

// The daily reward is judged, and shown, by the row of the merged day: on day 2 a recharge that reaches
// day 1's target falls short.
TEST_F(MergeServerTest, TheDailyRewardIsTheRowOfTheMergedDay) {
  // Pairs the flag the server sends with the one the client should settle on for that day and
  // amount.
  struct Case {
    int day;
    uint32_t count;
    MergeDrawFlag server;
    MergeDrawFlag shown;
  };
  // The client can lower the server's flag but does not raise it. On day 2 the target is 2 × 500 =
  // 1000, so 1000 keeps the claimable flag, and 5000 with a refusing flag stays refused. A reward
  // already drawn stays drawn. Day 6 has no row, so even 9000 gives nothing to claim.
  for (const Case& c :
       std::vector<Case>{{2, 600, MergeDrawFlag::CanDrawFlag, MergeDrawFlag::NoCanDrawFlag},
                         {2, 1000, MergeDrawFlag::CanDrawFlag, MergeDrawFlag::CanDrawFlag},
                         {2, 1000, MergeDrawFlag::ArleadyDrawFlag, MergeDrawFlag::ArleadyDrawFlag},
                         {2, 5000, MergeDrawFlag::NoCanDrawFlag, MergeDrawFlag::NoCanDrawFlag},
                         {6, 9000, MergeDrawFlag::CanDrawFlag, MergeDrawFlag::NoCanDrawFlag}}) {
    Day(c.day);
    Daily(c.count, c.server);
    EXPECT_EQ(Data().GetDailyRechargeDrawFlag(), c.shown) << c.day << " " << c.count;
    EXPECT_EQ(Remind(RemindName::MargeServerRecharge), c.shown == MergeDrawFlag::CanDrawFlag ? 1 : 0);
  }
  // 1500 is exactly day 3's target, 3 × 500, so the reward is claimable and its button glows.
  Day(3);
  Daily(1500, MergeDrawFlag::CanDrawFlag);
  Open(TabIndex::merge_server_daily_charge);
  ASSERT_EQ(View().GetShowIndex(), TabIndex::merge_server_daily_charge);
  ASSERT_NE(View().DailyRechargePage().Awards(), nullptr);
  EXPECT_EQ(View().DailyRechargePage().Awards()->GetList()->GetCount(), 3);  // Day 3's row.
  EXPECT_TRUE(View().DailyRechargePage().Look().IsGlowing());
}

TEST_F(MergeServerTest, ClaimButtonsFollowTheirStateAndAShortDailyPressAlsoSends) {
  Day(1);
  // For the login gift the refusing flag means that it was already taken, as the disabled button's
  // title shows.
  Info({.actType = 1, .login_gift = MergeDrawFlag::NoCanDrawFlag});
  Open();
  XButton& login = View().ui.Button("btn_login_draw");
  EXPECT_FALSE(login.isEnabled());
  EXPECT_EQ(login.getTitleText(), "已领取");
  Info({.actType = 1, .login_gift = MergeDrawFlag::CanDrawFlag});
  ui.RunFor(0.1);
  EXPECT_TRUE(login.isEnabled());
  EXPECT_TRUE(View().LoginPage().Look().IsGlowing());
  // Empties the queue first, so that the check after the tap sees that tap's request and no
  // earlier one.
  server.Take<CSReqCombineAct>();
  Tap(login);
  EXPECT_THAT(server.Take<CSReqCombineAct>(), ElementsAre(testing::AllOf(Field(&CSReqCombineAct::actType, 1),
                                                                         Field(&CSReqCombineAct::index, 0))));

  // 100 is short of day 1's 500, yet the button stays enabled and its press is sent; the answer is
  // left to the server.
  Daily(100, MergeDrawFlag::NoCanDrawFlag);
  Open(TabIndex::merge_server_daily_charge);
  XButton& daily = View().ui.Button("btn_recharge_draw");
  EXPECT_TRUE(daily.isEnabled());
  EXPECT_EQ(daily.getTitleText(), "领取奖励");
  Tap(daily);
  EXPECT_THAT(server.Take<CSReqCombineAct>(), ElementsAre(Field(&CSReqCombineAct::actType, 2)));
}

// Zero and an absent type are both dropped. With type 5 the index passes through unchanged and the
// flush mark stays 0.
TEST_F(MergeServerTest, OperationsWithoutATypeAreNotSent) {
  MergeServerCtrl::OnCSReqCombineAct(0, 3);
  MergeServerCtrl::OnCSReqCombineAct(std::nullopt, 3);
  EXPECT_TRUE(server.Take<CSReqCombineAct>().empty());
  MergeServerCtrl::OnCSReqCombineAct(5, 3);
  EXPECT_THAT(
      server.Take<CSReqCombineAct>(),
      ElementsAre(testing::AllOf(Field(&CSReqCombineAct::actType, 5), Field(&CSReqCombineAct::index, 3),
                                 Field(&CSReqCombineAct::isFlush, 0))));
}

TEST_F(MergeServerTest, TheCarnivalEndsAtTheServersMidnightClosingTheLastDay) {
  // At UTC+8 this moment is 22:00, so two hours, or 7200 seconds, remain of the current day.
  constexpr double TEN_PM_UTC8 = 1'800'021'600;
  Day(2);
  // The rest of day 2 plus the full days 3, 4 and 5 makes 7200 + 3 × 86400 = 266400 seconds.
  EXPECT_EQ(Data().GetRemainTime(TEN_PM_UTC8), 7200 + 3 * 86400);
  Day(5);
  // One second before midnight on the last day there are no further days to add, so 7200 - 7199 =
  // 1.
  EXPECT_EQ(Data().GetRemainTime(TEN_PM_UTC8 + 7199), 1);
}

TEST_F(MergeServerTest, RankSlotsTakeTheFirstUnplacedRoleReachingTheirMinimum) {
  // The slots ask for 500, 300 and 100. Nobody reaches 500, so the first stays empty and "a" is
  // not used up by it. "a" with 400 takes the second, "b" with 350 takes the third, and "c" with
  // 50 reaches none.
  Info({.actType = 6, .ranking = CombineRanking{.rank_list = {{400, "a"}, {350, "b"}, {50, "c"}}}});
  const std::vector<MergeRankRow> rows = Data().GetRankRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_FALSE(rows[0].role.has_value());
  EXPECT_EQ(rows[1].role->name, "a");
  EXPECT_EQ(rows[2].role->name, "b");
  Info({.actType = 6, .ranking = CombineRanking{}});
  EXPECT_EQ(Data().GetRankRows().size(), 3u);  // Empty slots still show their reward and minimum.
  Day(1);
  Open(TabIndex::merge_server_charge_rank);
  ASSERT_NE(View().RankPage().GetList(), nullptr);
  ui.RunFor(0.1);
  // An empty slot shows a placeholder where the role's name would stand.
  EXPECT_EQ(View().RankPage().GetList()->GetItemAt(1)->ui.Text("lab_recharge_userName").getString(),
            "虚位以待");
}

}  // namespace
}  // namespace ostrel::test
