/*
 * Drives the celebration event's controller, its data and its window against a fake server, with
 * the award table supplied by the tests. A heartbeat sets the server's time and a state message
 * sets the event's end and one open flag per type. Detail messages then fill the data that the
 * pages and red dots read. Taps run the other way: each is checked by the request that the fake
 * server received. A window has to be opened and finish loading before its widgets are read, and
 * frames must run before pushed data is looked for on a page.
 */
#include "client/game/celebrate/CelebrateCtrl.h"

#include <gmock/gmock.h>

#include "client/game/celebrate/CelebrateView.h"
#include "client/game/celebrate/CelebrateWheelPage.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/merrychristmas/CommonTipsRewardView.h"
#include "client/game/merrychristmas/MerryChristmasCtrl.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gameui/Alert.h"
#include "client/manager/ViewManager.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XText.h"
#include "native/WallClock.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "support/Drawn.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;

// The server's time as the heartbeat reports it. The event's end and the shop's refresh time are
// both given relative to this value.
constexpr int64_t NOW = 500'000'000;

Json Award(int id) {
  return Json::Object({{"type", 0}, {"id", id}, {"count", 1}, {"bind", 1}});
}

// The ids tell the lists apart: 101 to 108 are the wheel's prizes, 201 to 203 the tower's first
// floor and 211 to 212 its second. The floors differ in length on purpose of the joined count:
// position 4 is the first prize of floor two. ConsumeYbLimit holds the least spending for places
// 1, 2 and 3, and consumesAwards the two spending targets, 5000 and 10000.
QingdianActConfig Table() {
  QingdianActConfig cfg;
  cfg.is_loaded = true;
  for (int id = 1; id <= 8; ++id) cfg.turnTableAwards.push_back(Award(100 + id));
  cfg.consumeTower = {{Award(201), Award(202), Award(203)}, {Award(211), Award(212)}};
  cfg.rankCount = 3;
  cfg.ConsumeYbLimit = {3000, 2000, 1000};
  cfg.consumesAwards = {{.index = 1, .consumeYb = 5000}, {.index = 2, .consumeYb = 10000}};
  cfg.refreshYb = 100;
  return cfg;
}

class CelebrateTest : public testing::Test {
 protected:
  // The members are already built when this body runs, so the time and event controllers exist
  // before the heartbeat arrives. The wall clock is set far from NOW: code that took it for the
  // server's time would find the event long over.
  CelebrateTest() {
    WallClock::Instance->SetTime(1'800'000'000);
    server.Push(SCHeartBeatAck{.server_time = NOW});
  }
  // Takes the end as it goes on the wire, counted from MINI_TIME_BASE. Passing NOW -
  // MINI_TIME_BASE + 600 therefore means an event that ends 600 seconds after NOW. The flags stand
  // in type order, so the first one belongs to type 1.
  void State(int64_t end, std::vector<uint8_t> flags) {
    SCQingdianActState state;
    state.endTime = static_cast<uint32_t>(end);
    state.state_list = std::move(flags);
    server.Push(state);
  }
  CelebrateData& Data() { return ctrl.Data(); }

  // Members are built in this order and destroyed in reverse, so the controller under test comes
  // last and goes first, while the interface, the server and the role still exist.
  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  TimeCtrl time;
  // Owns the reward popup in which the wheel's and the tower's results appear; the wheel test
  // reads it through RewardView().
  MerryChristmasCtrl merry{NewYearActConfig{}};
  CelebrateCtrl ctrl{Table()};
};

TEST_F(CelebrateTest, TheIconShowsWithFlagsReceivedWhateverTheirValues) {
  EXPECT_FALSE(Data().IsOpenQdActSubTypeTwo());
  // All six flags are 0, yet the icon is open because flags have arrived and the end lies ahead. A
  // single type also needs its own flag, so type 1 stays closed.
  State(NOW - MINI_TIME_BASE + 600, {0, 0, 0, 0, 0, 0});
  EXPECT_TRUE(Data().IsOpenQdActSubTypeTwo());
  EXPECT_FALSE(Data().IsOpenQdActSubType(1));
  // With an end of 0 the time is past, and flags of 1 cannot open either the icon or a type.
  State(0, {1, 1, 1, 1, 1, 1});
  EXPECT_FALSE(Data().IsOpenQdActSubTypeTwo());
  EXPECT_FALSE(Data().IsOpenQdActSubType(1));
}

TEST_F(CelebrateTest, AnAllTypesMessageCarriesAndStoresOnlyTheOpenBlocks) {
  // Opens types 1 and 5 only. The message below has actType 0, which covers all types, and is
  // given the same state, so the wheel's and the online blocks are stored while the tower's count
  // stays unset.
  State(NOW - MINI_TIME_BASE + 600, {1, 0, 0, 0, 1, 0});
  server.Push(SCQingdianActInfo{.actType = 0,
                                .spins_left = 7,
                                .online = OnlineRewardList{.onlineTime = 10, .flag_list = {0}},
                                .state = Data().GetState()});
  EXPECT_EQ(Data().GetTurnTableRemainTime(), 7u);
  EXPECT_NE(Data().GetOnlineBlock(), nullptr);
  EXPECT_EQ(Data().GetPagodaCount(), std::nullopt);
  // The wheel's red dot carries the number of spins left, not just 0 or 1.
  EXPECT_EQ(ctrl.CelebrateRemindNum(RemindName::CelebrateTurnTableType), 7);
  // A type named but closed is read and dropped.
  server.Push(SCQingdianActInfo{.actType = 2, .pagoda_floor = 4});
  EXPECT_EQ(Data().GetPagodaCount(), std::nullopt);
}

TEST_F(CelebrateTest, TheRaceCountsReachedTargetsWithoutAFlagAndPlacesFirstUntaken) {
  State(NOW - MINI_TIME_BASE + 600, {1, 1, 1, 1, 1, 1});
  // Spending 5000 meets the 5000 target exactly and misses 10000, which makes one claimable target
  // even though no flag list was sent.
  ConsumeRanking<QingdianSpender> ranking{.myPoint = 5000, .rank_list = {{"ann", 2500}, {"bob", 1500}}};
  server.Push(SCQingdianActInfo{.actType = 3, .ranking = ranking});
  EXPECT_EQ(ctrl.CelebrateRemindNum(RemindName::CelebrateConsumeRankType), 1);
  // Places are filled against their own minimums. Ann's 2500 is under the 3000 of place 1, which
  // stays vacant, but meets the 2000 of place 2; bob's 1500 then meets the 1000 of place 3.
  EXPECT_THAT(Data().GetConsumeRankDataList(),
              ElementsAre(Field(&CelebrateFirstPlace::vacant, true), Field(&CelebrateFirstPlace::name, "ann"),
                          Field(&CelebrateFirstPlace::name, "bob")));
}

TEST_F(CelebrateTest, TheRacePageListsUnclaimedTargetsFirstAndGlowsOnlyBelowTheSpending) {
  State(NOW - MINI_TIME_BASE + 600, {1, 1, 1, 1, 1, 1});
  ViewManager::Instance->Open(ViewName::CelebrateView, TabIndex::celebrate_recharge_consume_rank);
  ui.FinishLoading(ctrl.View());
  ConsumeRacePage& page = ctrl.View().RacePage();
  ASSERT_NE(page.GetTargets(), nullptr);
  EXPECT_EQ(page.GetTargets()->GetCount(), 0);  // No record yet: nothing is listed.
  EXPECT_FALSE(ctrl.View().ui.Button("btn_consume_rank").isVisible());

  ConsumeRanking<QingdianSpender> ranking{
      .myPoint = 10000, .flag_list = {1, 0}, .rank_list = {{"ann", 2500}, {"bob", 1500}}};
  server.Push(SCQingdianActInfo{.actType = 3, .ranking = ranking});
  // Frames have to run between the push and the checks, since the page shows new data only after
  // an update.
  ui.RunFor(0.2);
  ASSERT_EQ(page.GetTargets()->GetCount(), 2);
  // Target 1 is claimed and goes last; target 2 is met exactly: live, but without the glow.
  ConsumeAthleticsListRender* met = page.GetTargets()->GetItemAt(1);
  ConsumeAthleticsListRender* claimed = page.GetTargets()->GetItemAt(2);
  ASSERT_NE(met, nullptr);
  ASSERT_NE(claimed, nullptr);
  EXPECT_EQ(met->Data()->index, 2);
  EXPECT_TRUE(met->ui.Button("btn_receive_award").isEnabled());
  EXPECT_FALSE(met->IsGlowing());
  EXPECT_EQ(claimed->Data()->index, 1);
  EXPECT_FALSE(claimed->ui.Button("btn_receive_award").isEnabled());
  EXPECT_FALSE(claimed->IsGlowing());
  EXPECT_EQ(ctrl.View().ui.Text("lab_consume_limit").getString(), "已消费：10000元宝");

  // 10001 spent: the met target glows; its button claims it by its index.
  ranking.myPoint = 10001;
  server.Push(SCQingdianActInfo{.actType = 3, .ranking = ranking});
  ui.RunFor(0.2);
  EXPECT_TRUE(page.GetTargets()->GetItemAt(1)->IsGlowing());
  // Empties the requests gathered so far, so that the next Take holds only what the tap sends.
  // Other tests here drain the queue the same way.
  server.Take<CSReqQingdianAct>();
  Tap(page.GetTargets()->GetItemAt(1)->ui.Button("btn_receive_award"));
  EXPECT_THAT(server.Take<CSReqQingdianAct>(),
              ElementsAre(AllOf(Field(&CSReqQingdianAct::actType, 3), Field(&CSReqQingdianAct::index, 2))));
  // The first places: place 1 vacant, then ann and bob.
  ASSERT_EQ(page.GetPlaces()->GetCount(), 3);
  EXPECT_EQ(page.GetPlaces()->GetItemAt(1)->ui.Text("lab_name").getString(), "虚位以待");
  EXPECT_EQ(page.GetPlaces()->GetItemAt(2)->ui.Text("lab_name").getString(), "ann");
  // The figure is the first entry of ConsumeYbLimit, shown because nobody has reached it.
  EXPECT_EQ(page.GetPlaces()->GetItemAt(1)->ui.Text("lab_first_yb").getString(), "至少消费3000元宝");
}

// Below every target the buttons are drawn live and in colour: a tap asks the server, which rules on it.
TEST_F(CelebrateTest, ATargetTheSpendingDoesNotReachIsLiveAndItsTapAsksTheServer) {
  State(NOW - MINI_TIME_BASE + 600, {1, 1, 1, 1, 1, 1});
  ViewManager::Instance->Open(ViewName::CelebrateView, TabIndex::celebrate_recharge_consume_rank);
  ui.FinishLoading(ctrl.View());
  // 4000 lies below both targets, 5000 and 10000, and no flag marks either as claimed.
  server.Push(SCQingdianActInfo{.actType = 3, .ranking = ConsumeRanking<QingdianSpender>{.myPoint = 4000}});
  ui.RunFor(0.2);
  ConsumeRacePage& page = ctrl.View().RacePage();
  ASSERT_EQ(page.GetTargets()->GetCount(), 2);
  for (ConsumeAthleticsListRender* row : page.GetTargets()->GetAllItems()) {
    Node& button = row->ui.Get("btn_receive_award");
    EXPECT_TRUE(row->ui.Button("btn_receive_award").isEnabled()) << row->Data()->text;
    EXPECT_FALSE(row->IsGlowing()) << row->Data()->text;
    // Checks what is really painted, since an enabled button could still be drawn grey. Only image
    // records are looked at.
    for (const RecordingCanvas::Record& record : CaptureOf(button)) {
      if (record.kind == RecordingCanvas::Kind::IMAGE) EXPECT_FALSE(record.paint.grey) << Describe(record);
    }
  }
  server.Take<CSReqQingdianAct>();
  // Neither target is claimed, so the rows keep the table's order and the second row asks for
  // index 2.
  Tap(page.GetTargets()->GetItemAt(2)->ui.Button("btn_receive_award"));
  EXPECT_THAT(server.Take<CSReqQingdianAct>(),
              ElementsAre(AllOf(Field(&CSReqQingdianAct::actType, 3), Field(&CSReqQingdianAct::index, 2))));
}

// The window is made before the event's table reaches the data: the refresh's confirmation still names the
// price the server takes.
TEST_F(CelebrateTest, TheShopsRefreshConfirmationNamesTheTablesPrice) {
  State(NOW - MINI_TIME_BASE + 600, {1, 1, 1, 1, 1, 1});
  ViewManager::Instance->Open(ViewName::CelebrateView, TabIndex::celebrate_recharge_Mystery);
  ui.FinishLoading(ctrl.View());
  Tap(FindByName("btn_refresh_limitshop"));
  Alert* alert = ctrl.View().ShopPage().GetRefreshAlert();
  ASSERT_NE(alert, nullptr);
  // The confirmation is a window of its own and must finish loading before its text can be
  // searched.
  ui.FinishLoading(*alert);
  EXPECT_TRUE(ShowsText("是否花费100元宝立即刷新商品", alert->GetRootNode()));
}

TEST_F(CelebrateTest, TheWheelTurnsToTheServersPositionAndThePopupSpinsAgainWithoutTheTurn) {
  State(NOW - MINI_TIME_BASE + 600, {1, 1, 1, 1, 1, 1});
  ViewManager::Instance->Open(ViewName::CelebrateView);
  ui.FinishLoading(ctrl.View());
  server.Push(SCTurnTableAct{.index = 8, .isDelay = 1});
  // Eight prizes lie 45 degrees apart, so position 8 rests at (8 - 1) * 45 = 315. The page adds
  // five full turns for show: 5 * 360 + 315 = 2115, while the data keeps the plain 315.
  EXPECT_EQ(ctrl.View().WheelPage().GetTargetRotation(), 2115);
  EXPECT_EQ(Data().GetRotation(), 315);
  EXPECT_FALSE(ctrl.View().ui.Button("btn_star_draw").isEnabled());

  // The award list: the popup shows prize 8, then an index outside the list gives an empty cell.
  server.Push(SCHitEggsAwardList{.openType = AwardTips::TurnTable, .awards_list = {8, 9}});
  // The draw button was locked while the turn was pending; the award list is what unlocks it.
  EXPECT_TRUE(ctrl.View().ui.Button("btn_star_draw").isEnabled());
  CommonTipsRewardView& popup = merry.RewardView();
  ui.FinishLoading(popup);
  EXPECT_TRUE(popup.IsOpen());
  EXPECT_EQ(ToCellItem(popup.GetGrid()->GetCell(0)->GetData())->item_id, 108);
  EXPECT_FALSE(ToCellItem(popup.GetGrid()->GetCell(1)->GetData()).has_value());
  server.Take<CSReqQingdianAct>();
  // Draws again from the popup. The request names the wheel as type 1 and passes the 2 on as the
  // index, with isflush at 0.
  popup.HitEggs(2);
  EXPECT_THAT(server.Take<CSReqQingdianAct>(),
              ElementsAre(AllOf(Field(&CSReqQingdianAct::actType, 1), Field(&CSReqQingdianAct::index, 2),
                                Field(&CSReqQingdianAct::isflush, 0))));

  // A tower result counts over the floors joined; a kind outside 1-3 is ignored.
  server.Push(SCHitEggsAwardList{.openType = AwardTips::ConsumeTower, .awards_list = {4}});
  // Floor one holds three prizes, so position 4 runs on into floor two and gives its first prize,
  // 211.
  EXPECT_EQ(ToCellItem(popup.GetGrid()->GetCell(0)->GetData())->item_id, 211);
  server.Push(SCHitEggsAwardList{.openType = static_cast<AwardTips>(7), .awards_list = {1}});
  // The popup still reports the tower, which shows that the message with kind 7 did not replace
  // its content.
  EXPECT_EQ(popup.GetOpenType(), static_cast<int>(AwardTips::ConsumeTower));
}

// The spins come from recharges while the event runs: the wheel's tip line says that an earlier one does not
// count, since the count the server sends shows no trace of it.
TEST_F(CelebrateTest, TheWheelsTipLineSaysARechargeBeforeTheEventDoesNotCount) {
  State(NOW - MINI_TIME_BASE + 600, {1, 1, 1, 1, 1, 1});
  ViewManager::Instance->Open(ViewName::CelebrateView);
  ui.FinishLoading(ctrl.View());
  ui.RunFor(0.1);
  const XText& tips = ctrl.View().ui.Text("lab_celebrate_tips");
  // Asks for visibility through the parents too, as a visible label inside a hidden page would not
  // be seen.
  EXPECT_TRUE(tips.isVisibleInTree());
  EXPECT_THAT(tips.getString(), testing::HasSubstr("活动开始前的充值不计"));
}

TEST_F(CelebrateTest, AShopWhoseRefreshTimeHasComeIsAskedForWithBackOff) {
  State(NOW - MINI_TIME_BASE + 6000, {1, 1, 1, 1, 1, 1});
  ViewManager::Instance->Open(ViewName::CelebrateView, TabIndex::celebrate_recharge_Mystery);
  ui.FinishLoading(ctrl.View());
  // The refresh time is one second past, so the shop is due from the first check onwards. The
  // server sends no new stock during the run, which keeps it due.
  server.Push(
      SCQingdianActInfo{.actType = 4, .shop = LimitShopList{.fresh_time = static_cast<uint32_t>(NOW - 1)}});
  server.Take<CSQingdianActInfo>();
  // The asks fall at about 0, 5 and 35 seconds. The next step is 60 seconds, which would land near
  // 95, well outside this run.
  ui.RunFor(40.5);
  // At once, after 5 s and after 30 more: three asks in 40 s, not forty.
  EXPECT_THAT(server.Take<CSQingdianActInfo>(),
              ElementsAre(Field(&CSQingdianActInfo::actType, 4), Field(&CSQingdianActInfo::actType, 4),
                          Field(&CSQingdianActInfo::actType, 4)));
}

TEST_F(CelebrateTest, IngotsRisingAskForTheWheelAndFallingForTheRace) {
  server.Take<CSQingdianActInfo>();
  // Each change of the role's gold sends one request, chosen by its direction: the rise to 100
  // refreshes the wheel, type 1, and the drop to 90 the race, type 3. No window needs to be open
  // for this.
  role.SetAttr(OBJ_ATTR::ACTOR_GOLD, 100);
  role.SetAttr(OBJ_ATTR::ACTOR_GOLD, 90);
  EXPECT_THAT(server.Take<CSQingdianActInfo>(),
              ElementsAre(Field(&CSQingdianActInfo::actType, 1), Field(&CSQingdianActInfo::actType, 3)));
}

}  // namespace
}  // namespace ostrel::test
