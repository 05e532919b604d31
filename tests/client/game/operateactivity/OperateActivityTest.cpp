/*
 * Drives the event's controller with server messages and checks its data, red dots, window and
 * outgoing requests. A state message carries the end time and one flag per event type; an info
 * message carries the blocks of the types, and reading it depends on those flags, so the tests
 * send State before Info. Two clocks are at work: the event's end is measured on server time,
 * today's online time on the device clock. The window tests then tap widgets and take the requests
 * that reached the fake server.
 */
#include "client/game/operateactivity/OperateActivityCtrl.h"

#include <gmock/gmock.h>

#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/operateactivity/OperateActivityView.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gameui/Alert.h"
#include "client/gameui/richtext/Links.h"
#include "client/manager/RemindManager.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/OperateActivityMessages.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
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

constexpr int64_t NOW = 500'000'000;
// Far from NOW, so a mix-up of the two clocks would show as a wildly wrong result.
constexpr int64_t DEVICE_NOW = 1'800'000'000;

class OperateActivityTest : public testing::Test {
 protected:
  OperateActivityTest() {
    WallClock::Instance->SetTime(DEVICE_NOW);
    server.Push(SCHeartBeatAck{.server_time = NOW});  // Server mini-time.
  }

  void State(int64_t end, std::vector<uint8_t> flags) {
    server.Push(SCCommonActStateInfo{.EndTime = static_cast<uint32_t>(end), .OpenList = std::move(flags)});
  }
  // The message as a server with these flags writes it.
  void Info(SCCommonActInfo info, std::vector<uint8_t> server_flags) {
    // OpenList tells the encoder which blocks to write. The helpers below pass the client's own
    // flags, so both ends agree on the layout.
    info.OpenList = std::move(server_flags);
    server.Push(info);
  }
  void Recharge(uint32_t count, std::vector<uint8_t> flags) {
    Info({.actType = 1,
          .recharge = CumulativeRecharge{.recharge_count = count, .flag_list = std::move(flags)}},
         Data().GetOperateActivityOpenList());
  }
  void Online(uint32_t seconds, std::vector<uint8_t> flags) {
    Info({.actType = 3, .online = OnlineRewardList{.onlineTime = seconds, .flag_list = std::move(flags)}},
         Data().GetOperateActivityOpenList());
  }
  OperateActivityData& Data() { return ctrl.Data(); }
  OperateActivityView& View() { return ctrl.View(); }
  void Open(std::optional<int> index = {}) {
    ViewManager::Instance->Open(ViewName::OperateActivityView, index);
    ui.FinishLoading(View());
    ui.RunFor(0.1);
  }
  static std::vector<int> Order(const std::vector<OperateRechargeRow>& rows) {
    std::vector<int> order;
    for (const OperateRechargeRow& row : rows) order.push_back(row.index);
    return order;
  }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  TimeCtrl time;
  OperateActivityCtrl ctrl;
};

TEST_F(OperateActivityTest, TheEventRunsWithAFutureEndAndFlagsReceived) {
  EXPECT_FALSE(Data().GetOperateActivityIsOpen());  // Nothing received yet.
  State(NOW + 600, {});
  // An empty flag list counts as no flags received; the four zeros of the next step do count,
  // although they mark the types as closed.
  EXPECT_FALSE(Data().GetOperateActivityIsOpen());
  State(NOW + 600, {0, 0, 0, 0});
  EXPECT_TRUE(Data().GetOperateActivityIsOpen());
  EXPECT_EQ(Data().GetRemainTime(), 600);
  Open();
  ASSERT_TRUE(View().IsOpen());
  EXPECT_THAT(server.Take<CSReqCommonAct>(), ElementsAre(Field(&CSReqCommonAct::actType, 0)));
  State(0, {1, 1, 1, 1});  // The end: the getter closes the window.
  EXPECT_FALSE(Data().GetOperateActivityIsOpen());
  EXPECT_FALSE(View().IsOpen());
}

TEST_F(OperateActivityTest, AShorterStateMessageDropsTheFlagsBeyondIt) {
  State(NOW + 600, {1, 1, 1, 1});
  // The new list replaces the old one whole; merging would leave four flags and make the reader
  // expect blocks that are not sent.
  State(NOW + 600, {1, 1});
  EXPECT_THAT(Data().GetOperateActivityOpenList(), ElementsAre(1, 1));
  // The server, knowing type 3 closed, sends only the first two blocks; they are read and kept.
  Info({.actType = 0,
        .recharge = CumulativeRecharge{.recharge_count = 7},
        .shop = LimitShopList{.fresh_time = 9, .data_list = {{.index = 14, .count = 0, .shopIndex = 1}}}},
       {1, 1});
  ASSERT_NE(Data().GetShopBlock(), nullptr);
  EXPECT_EQ(Data().GetShopBlock()->data_list.at(0).index, 14);
  EXPECT_EQ(Data().GetChargeCount(), 7u);
  EXPECT_EQ(Data().GetOnlineBlock(), nullptr);
}

TEST_F(OperateActivityTest, AnInfoMessageWithBytesLeftOverIsDroppedWhole) {
  State(NOW + 600, {1, 0, 0});
  std::string body;
  SCCommonActInfo info{.actType = 1, .recharge = CumulativeRecharge{.recharge_count = 5}, .OpenList = {1}};
  ASSERT_TRUE(info.Encode(body));
  // One byte too many, then one too few: both must leave no block behind. The exact body comes
  // last, since once it is accepted the null checks could no longer tell.
  server.PushBytes(SCCommonActInfo::MSG_TYPE, body + "x");
  EXPECT_EQ(Data().GetRechargeBlock(), nullptr);
  server.PushBytes(SCCommonActInfo::MSG_TYPE, body.substr(0, body.size() - 1));  // Short.
  EXPECT_EQ(Data().GetRechargeBlock(), nullptr);
  server.PushBytes(SCCommonActInfo::MSG_TYPE, body);
  EXPECT_EQ(Data().GetChargeCount(), 5u);
}

TEST_F(OperateActivityTest, RechargeRowsPutTheClaimedLastAndCountTheClaimable) {
  State(NOW + 600, {1, 1, 1, 1});
  // 20000 reaches tiers 1 and 2. Tier 1 is claimed, so it moves to the end and just tier 2 is
  // counted.
  Recharge(20000, {1, 0, 0, 0, 0, 0});
  EXPECT_THAT(Order(Data().GetSortActivityAddRechargeList()), ElementsAre(2, 3, 4, 5, 6, 1));
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::OperateActivityRecharge), 1);
  // Tiers without a flag count as unclaimed, and as claimable when reached.
  Recharge(50000, {1});
  // 50000 also reaches tier 3, which has no flag: tiers 2 and 3 make the count of 2.
  EXPECT_THAT(Order(Data().GetSortActivityAddRechargeList()), ElementsAre(2, 3, 4, 5, 6, 1));
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::OperateActivityRecharge), 2);
}

TEST_F(OperateActivityTest, OnlineTiersAreReachedOnTheDeviceClockAndLightAtTheTick) {
  State(NOW + 600, {1, 1, 1, 1});
  Online(3590, {0, 0});  // No flags for tiers 3 and 4.
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::OperateActivityOnline), 0);
  // 3590 seconds were reported, and 10 more on the device clock make 3600, which reaches tier 1.
  WallClock::Instance->SetTime(DEVICE_NOW + 10);
  EXPECT_EQ(Data().GetTodayOnlineTime(DEVICE_NOW + 10), 3600);
  // The data gives the new time at once, but the red dot is counted again at the tick, so the run
  // must last past it.
  ui.RunFor(OperateActivityCtrl::ONLINE_TICK_SECONDS + 0.1);
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::OperateActivityOnline), 1);
  // Tiers the block has no flag for never count, even when reached.
  WallClock::Instance->SetTime(DEVICE_NOW + 14400);
  ui.RunFor(OperateActivityCtrl::ONLINE_TICK_SECONDS + 0.1);
  // 3590 + 14400 is 17990 seconds; with flags for two tiers the count stops at 2.
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::OperateActivityOnline), 2);
}

TEST_F(OperateActivityTest, OnlyARiseOfTheIngotsAsksForTheRecharge) {
  role.SetAttr(OBJ_ATTR::ACTOR_GOLD, 100);
  // Throws away whatever the first value caused, so the next check sees just the fall.
  server.Take<CSReqCommonAct>();
  role.SetAttr(OBJ_ATTR::ACTOR_GOLD, 90);
  EXPECT_TRUE(server.Take<CSReqCommonAct>().empty());
  // 100 was held before, but the rise is judged against the last value, 90.
  role.SetAttr(OBJ_ATTR::ACTOR_GOLD, 100);
  EXPECT_THAT(server.Take<CSReqCommonAct>(), ElementsAre(Field(&CSReqCommonAct::actType, 1)));
}

TEST_F(OperateActivityTest, AClosedPageMovesTheWindowToTheFirstOpenOneAndHidesClosedTabs) {
  // Flags stand for types 1 to 4 in order, and the tab toggles count from 1 as well. Here types 1
  // and 4 are closed, so opening without an index lands on type 2.
  State(NOW + 600, {0, 1, 1, 0});
  Open();
  EXPECT_EQ(View().GetShowIndex(), TabIndex::operate_activity_limitshop);
  ScrollTabbar* tabs = View().GetTabbar();
  ASSERT_NE(tabs, nullptr);
  EXPECT_FALSE(tabs->GetToggle(1)->isVisible());
  EXPECT_TRUE(tabs->GetToggle(2)->isVisible());
  EXPECT_FALSE(tabs->GetToggle(4)->isVisible());
}

TEST_F(OperateActivityTest, TheRechargeLinkOpensTheFirstOpenPageWhenRechargeIsClosed) {
  State(NOW + 600, {0, 0, 1, 1});
  RichTextUtil::DoByLinkType(512);
  ui.FinishLoading(View());
  ui.RunFor(0.2);
  ASSERT_TRUE(View().IsOpen());
  EXPECT_EQ(View().GetShowIndex(), TabIndex::operate_activity_online_reward);
}

TEST_F(OperateActivityTest, ClaimRowsSendTheirTierOrOfferTheRecharge) {
  State(NOW + 600, {1, 1, 1, 1});
  // 50000 reaches tiers 1 to 3, and the second flag marks tier 2 as claimed.
  Recharge(50000, {0, 1});
  Open(TabIndex::operate_activity_all_recharge);
  ListOf<ClaimRowRender>* list = View().RechargePage().GetList();
  ASSERT_NE(list, nullptr);
  ui.RunFor(0.2);
  // Rows: tiers 1, 3, 4, 5, 6, then 2 claimed.
  ClaimRowRender* third = list->GetItemAt(2);
  // Rows are counted from 1: row 2 holds tier 3, because tier 2 has moved to the end. The
  // variables are named for the tier, not the row.
  ASSERT_EQ(third->Data()->index, 3);
  EXPECT_TRUE(third->GetLook()->IsGlowing());
  server.Take<CSReqCommonActOption>();
  Tap(third->ui.Button("btn_get_award"));
  EXPECT_THAT(server.Take<CSReqCommonActOption>(),
              ElementsAre(testing::AllOf(Field(&CSReqCommonActOption::actType, 1),
                                         Field(&CSReqCommonActOption::index, 3),
                                         Field(&CSReqCommonActOption::isFlush, 0))));
  ClaimRowRender* fourth = list->GetItemAt(3);
  ASSERT_EQ(fourth->Data()->index, 4);
  // The look object may be absent on a row that does not glow, so null is accepted.
  EXPECT_FALSE(fourth->GetLook() != nullptr && fourth->GetLook()->IsGlowing());
  Tap(fourth->ui.Button("btn_get_award"));
  EXPECT_TRUE(server.Take<CSReqCommonActOption>().empty());  // The recharge prompt instead.
  ClaimRowRender* claimed = list->GetItemAt(6);
  ASSERT_EQ(claimed->Data()->index, 2);
  EXPECT_TRUE(claimed->ui.Image("img_reward_state").isVisible());
  EXPECT_FALSE(claimed->ui.Button("btn_get_award").isVisible());
}

TEST_F(OperateActivityTest, TheShopBuysByPlaceAndRefreshesUntilToldNotToAsk) {
  State(NOW + 600, {1, 1, 1, 1});
  // index and shopIndex differ for the third offer (14 and 3), so the purchase check below can
  // tell which of them is sent.
  Info({.actType = 2,
        .shop = LimitShopList{.fresh_time = static_cast<uint32_t>(NOW + 90),
                              .data_list = {{.index = 1, .count = 0, .shopIndex = 1},
                                            {.index = 18, .count = 1, .shopIndex = 2},
                                            {.index = 14, .count = 0, .shopIndex = 3}}}},
       {1, 1, 1, 1});
  Open(TabIndex::operate_activity_limitshop);
  ui.RunFor(1.2);
  EXPECT_TRUE(ShowsText("原价：非卖品"));
  EXPECT_TRUE(ShowsText("已售罄"));
  EXPECT_TRUE(ShowsText("刷新花费：88元宝"));
  // About 1.3 seconds have run, so some 88.7 of the 90 are left; the text may be rounded either
  // way.
  EXPECT_TRUE(ShowsText("00:01:29") || ShowsText("00:01:28"));
  auto* grid = View().ShopPage().GetGrid();
  ASSERT_NE(grid, nullptr);
  server.Take<CSReqCommonActOption>();
  // The button name is shared by the cells, so the search is confined to the third one.
  Tap(FindByName(EventShopGoodsRender::BUY_BUTTON, grid->GetItemAt(3)->GetView().get()));
  EXPECT_THAT(server.Take<CSReqCommonActOption>(),
              ElementsAre(testing::AllOf(Field(&CSReqCommonActOption::actType, 2),
                                         Field(&CSReqCommonActOption::index, 3))));
  Tap(FindByName("btn_refresh_limitshop"));
  Alert* alert = View().ShopPage().GetRefreshAlert();
  ASSERT_NE(alert, nullptr);
  ui.FinishLoading(*alert);
  // The box must be ticked before OK is tapped, as OK sends the refresh and ends the question.
  alert->OnClickCheckBox();
  Tap(alert->ui.Find("btn_OK"));
  EXPECT_THAT(server.Take<CSReqCommonActOption>(),
              ElementsAre(testing::AllOf(Field(&CSReqCommonActOption::index, 0),
                                         Field(&CSReqCommonActOption::isFlush, 1))));
  // The second refresh goes out at once: one request, and the alert stays shut.
  Tap(FindByName("btn_refresh_limitshop"));
  ui.RunFor(0.1);
  EXPECT_FALSE(alert->IsOpen());
  EXPECT_EQ(server.Take<CSReqCommonActOption>().size(), 1u);
}

}  // namespace
}  // namespace ostrel::test
