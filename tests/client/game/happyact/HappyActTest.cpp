/*
 * Checks the timed event with its two windows, a tiered group buy and a spending race. The fixture
 * sets the server clock first, then pushes the event state and the data blocks, and the tests read
 * the results from the data object, the feature icons, the reminder and the windows. The state's
 * number picks the theme, and the theme decides prices and slots, so a state has to come before a
 * block means anything. Each window asks for its own block when it opens.
 */
#include "client/game/happyact/HappyActCtrl.h"

#include <gmock/gmock.h>

#include "client/game/common/RemindName.h"
#include "client/game/common/ViewName.h"
#include "client/game/happyact/HappyBuyView.h"
#include "client/game/happyact/MaterialsAthleticsView.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gameui/Alert.h"
#include "client/manager/RemindManager.h"
#include "client/ports/FeatureIconPort.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;

// The server time that the fixture announces. End times are given relative to it, so the remaining
// time is a plain difference: NOW + 3600 leaves 3600 seconds.
constexpr int64_t NOW = 500'000'000;

class HappyActTest : public testing::Test {
 protected:
  // The members are already built when this body runs, so the time controller is there to receive
  // the clock before a test pushes its first state.
  HappyActTest() { server.Push(SCHeartBeatAck{.server_time = NOW}); }

  // A state of 0 closes the event; another number is the theme that runs until the end time.
  void State(int32_t end, uint8_t state) { server.Push(SCHappyActState{.endTime = end, .state = state}); }
  void GroupBuy(uint8_t tier, int32_t shown) {
    server.Push(SCHappyActData{
        .actType = HappyActDataType::HappyGroupBuy, .giftIndex = tier, .giftShowCount = shown});
  }
  // The ranking is expected with the highest spender first, as the slots are filled in that order.
  void Race(uint32_t own, std::vector<HappyActSpender> ranked) {
    server.Push(SCHappyActData{.actType = HappyActDataType::MaterialsAthleticsBuy,
                               .consumeCount = own,
                               .rankData = std::move(ranked)});
  }
  HappyActData& Data() { return ctrl.Data(); }
  static int Glow() { return RemindManager::Instance->GetRemind(RemindName::HappyGroupBuyLoginmind); }
  static bool Shows(std::string_view view) { return FeatureIconPort::Get().IsIconOpen(view); }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  TimeCtrl time;
  HappyActCtrl ctrl{GroupBuyCompeteActCfg::Load()};
};

TEST_F(HappyActTest, TheStateOpensBothWindowsAndTheGlowLastsUntilTheFirstGroupBuyBlock) {
  EXPECT_FALSE(Shows(ViewName::HappyGroupBuyView));
  EXPECT_EQ(Data().GetHappyGroupBuyCfg(), nullptr);
  State(NOW + 3600, 2);
  EXPECT_TRUE(Shows(ViewName::HappyGroupBuyView));
  EXPECT_TRUE(Shows(ViewName::MaterialsAthleticsView));
  EXPECT_EQ(Data().GetCurActState(), GroupBuyCompeteActCfg::LingzhuType);
  EXPECT_EQ(Data().GetRemainTime(), 3600);
  // The reminder is lit by the state alone and goes out with the first group-buy block, whatever
  // tier that block names.
  EXPECT_EQ(Glow(), 1);
  GroupBuy(2, 30);
  EXPECT_EQ(Glow(), 0);
  ASSERT_NE(Data().GetHappyGroupBuyCfg(), nullptr);
  // The price of tier 2 in theme 2; both numbers are needed to find the row.
  EXPECT_EQ(Data().GetHappyGroupBuyCfg()->discountCost, 3288);
  State(0, 0);
  EXPECT_FALSE(Shows(ViewName::HappyGroupBuyView));
  EXPECT_FALSE(Shows(ViewName::MaterialsAthleticsView));
  EXPECT_EQ(Data().GetCurActState(), 0);
}

// A theme outside 1 to 3 runs, but has no tier and no slots.
TEST_F(HappyActTest, AThemeOutsideTheTableGivesNoTierAndNoSlots) {
  State(NOW + 60, 7);
  GroupBuy(1, 5);
  // The amount is far above the thresholds so that a missing slot can be due to the theme and not
  // to too little spending.
  Race(10, {{"a", 99999999}});
  EXPECT_TRUE(Data().GetIsOpen());
  EXPECT_EQ(Data().GetHappyGroupBuyCfg(), nullptr);
  EXPECT_TRUE(Data().GetMaterialsAthleticsInfo().empty());
  EXPECT_TRUE(Data().getMaterialsType(0).empty());
}

TEST_F(HappyActTest, SpendersFallingShortAreTriedAgainAtTheNextSlot) {
  State(NOW + 60, 1);
  // Slot one takes a. Slot two wants 6000 and b has 5000, so it stays empty and b is tried again
  // at slot three, where 5000 is enough. With three slots used, c and d get none.
  Race(500, {{"a", 12000}, {"b", 5000}, {"c", 4000}, {"d", 3500}});
  const std::vector<MaterialsSlot> slots = Data().GetMaterialsAthleticsInfo();
  ASSERT_EQ(slots.size(), 3u);
  EXPECT_EQ(slots[0].roleInfo->name, "a");
  EXPECT_FALSE(slots[1].roleInfo.has_value());  // 6000 wanted.
  EXPECT_EQ(slots[2].roleInfo->name, "b");
  // An empty ranking still yields the three slots, so the window has rows to draw before anyone
  // has spent.
  Race(0, {});
  EXPECT_EQ(Data().GetMaterialsAthleticsInfo().size(), 3u);
}

TEST_F(HappyActTest, TheGroupBuyWindowAsksForItsBlockShowsTheTierAndBuys) {
  State(NOW + 90061, 1);
  ViewManager::Instance->Open(ViewName::HappyGroupBuyView);
  ui.FinishLoading(ctrl.GroupBuyView());
  ui.RunFor(0.1);
  EXPECT_THAT(server.Take<CSReqHappyActInfo>(),
              ElementsAre(Field(&CSReqHappyActInfo::actType, HappyActDataType::HappyGroupBuy)));
  HappyBuyView& view = ctrl.GroupBuyView();
  EXPECT_EQ(view.ui.Text("lab_cur_cost_num").getString(), "");  // No block yet.
  Tap(view.ui.Button("btn_draw_btn"));  // Without a price drawn the button buys nothing and asks nothing.
  EXPECT_EQ(view.GetBuyAlert(), nullptr);
  GroupBuy(1, 0);
  ui.RunFor(0.1);
  // Tier 1 of theme 1. The price is drawn once the block has come, and from then on the button
  // works.
  EXPECT_EQ(view.ui.Text("lab_cur_cost_num").getString(), "3588元宝");
  EXPECT_EQ(view.ui.Text("lab_ori_cost_num").getString(), "10000元宝");
  ASSERT_NE(view.Awards(), nullptr);
  EXPECT_EQ(view.Awards()->GetList()->GetCount(), 3);
  Tap(view.ui.Button("btn_draw_btn"));
  // The purchase asks first with the tier's price; OK buys.
  ui.RunFor(0.1);
  // The tap only brought up the question; nothing may reach the server until OK.
  EXPECT_TRUE(server.Take<CSReqHappyActOperator>().empty());
  Alert* confirm = view.GetBuyAlert();
  ASSERT_NE(confirm, nullptr);
  ui.FinishLoading(*confirm);
  EXPECT_TRUE(ShowsText("3588元宝", confirm->GetRootNode()));
  Tap(*confirm->GetOkBtn());
  ui.RunFor(0.1);
  EXPECT_EQ(server.Take<CSReqHappyActOperator>().size(), 1u);
}

// The time left runs to the event's end, days included, not to the end of the day; the window names itself.
TEST_F(HappyActTest, TheGroupBuyWindowHasATitleAndCountsTheDaysLeftOfTheEvent) {
  // 86400 + 3600 + 60 + 1 seconds. The check below stops at the hours because the smaller units
  // are ticking down.
  State(NOW + 90061, 1);  // One day, one hour, one minute and one second.
  ViewManager::Instance->Open(ViewName::HappyGroupBuyView);
  ui.FinishLoading(ctrl.GroupBuyView());
  ui.RunFor(1.0);
  HappyBuyView& view = ctrl.GroupBuyView();
  EXPECT_THAT(view.ui.Rich("rich_remain_time").getString(), HasSubstr("1天1时"));
  EXPECT_EQ(view.ui.Text("lab_title").getString(), "团购");
  EXPECT_TRUE(view.ui.Text("lab_title").isVisibleInTree());
}

TEST_F(HappyActTest, TheSpendingRaceWindowClosesItselfWhenTimeRunsOut) {
  State(NOW + 2, 3);
  ViewManager::Instance->Open(ViewName::MaterialsAthleticsView);
  ui.FinishLoading(ctrl.RaceView());
  ui.RunFor(0.1);
  EXPECT_THAT(server.Take<CSReqHappyActInfo>(),
              ElementsAre(Field(&CSReqHappyActInfo::actType, HappyActDataType::MaterialsAthleticsBuy)));
  // With nobody ranked, the own spending is still shown and each of the three rows is still there,
  // the first with its placeholder name.
  Race(77, {});
  ui.RunFor(0.1);
  EXPECT_EQ(ctrl.RaceView().ui.Text("lab_cur_consume").getString(), "我的消耗：77");
  ASSERT_NE(ctrl.RaceView().GetList(), nullptr);
  EXPECT_EQ(ctrl.RaceView().GetList()->GetCount(), 3);
  EXPECT_EQ(ctrl.RaceView().GetList()->GetItemAt(1)->ui.Text("lab_materials_name").getString(), "虚位以待");
  // Together with the two short runs above this goes past the event's two seconds, so the window
  // has to close without a message from the server.
  ui.RunFor(2.5);
  EXPECT_FALSE(ctrl.RaceView().IsOpen());
}

}  // namespace
}  // namespace ostrel::test
