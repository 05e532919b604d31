// The hang-up, seven-day and prayer roads: the welfare icon opens the welfare window, whose tabs lead to the
// hang-up page (start in a safe area or after the go-back confirm, rewards gathered by the server's clock and
// claimed, the close asking to stop and claim first) and the seven-day page (days claimed until its tab
// hides); the prayer icon opens the prayer window (free, then for ingots up to the VIP limit). A restart of
// the server keeps all three.

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/hangup/HangUpCtrl.h"
#include "client/game/hangup/HangUpPage.h"
#include "client/game/loginreward/LoginRewardCtrl.h"
#include "client/game/loginreward/LoginRewardPage.h"
#include "client/game/pray/PrayCtrl.h"
#include "client/game/pray/PrayView.h"
#include "client/game/role/RoleData.h"
#include "client/game/time/TimeCtrl.h"
#include "client/game/welfare/WelfareCtrl.h"
#include "client/game/welfare/WelfareView.h"
#include "protocolcommon/ObjAttr.h"
#include "e2e/PlayerControls.h"
#include "e2e/StoreRoadFixture.h"
#include "engine/widgets/XButton.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr const char* ROLE = "Idler";
constexpr int64_t NOON = 1797307200;
constexpr int64_t INTERVAL = 60;  // oneRewardTime of the hang-up table.
constexpr int POTION = 561;       // A reward of the first area.

class WelfareRewardsRoadTest : public test::StoreRoadFixture {
 protected:
  void StartServer() override {
    StoreRoadFixture::StartServer();
    SetClock(clock);
  }
  void SetClock(int64_t unix_time) {
    clock = unix_time;
    // Held: the hang-up counts whole periods from its start, which may come seconds later on a loaded machine.
    server->Control("game/clock", Json::Object({{"unix_time", unix_time}, {"hold", true}}));
  }
  void SetAttrs(Json attrs) {
    server->Control("game/set_attrs", Json::Object({{"role", ROLE}, {"attrs", std::move(attrs)}}));
  }
  void OnInWorld() override {
    Await([] { return TimeCtrl::Instance->HeartBeatAckHasSend(); }, "the server clock");
  }
  WelfareView& OpenWelfareAt(int page) {
    WelfareView& view = WelfareCtrl::Instance->View();
    if (!view.IsOpen()) test::OpenByMainScreenIcon(*client, "22", ViewName::Welfare);
    test::OpenTab(*client, view, page);
    return view;
  }
  // Presses the hang-up page's main button, confirming the go-back question when the role stands outside a
  // safe area.
  void PressMainButton(HangUpPage& page) {
    Await([&] { return page.GetMainButton() != nullptr && test::IsReachable(*page.GetMainButton()); },
          "the main button");
    test::Tap(*page.GetMainButton());
    if (page.GetAlert() != nullptr && page.GetAlert()->IsOpen()) {
      Await([&] { return test::IsReachable(page.GetAlert()->ui.Get("btn_OK")); }, "the go-back confirm");
      test::Tap(page.GetAlert()->ui.Get("btn_OK"));
    }
  }
  int State() { return HangUpData::Instance->GetHangUpState(); }

  int64_t clock = NOON;
};

TEST_F(WelfareRewardsRoadTest, HangUpGathersRewardsThatAreClaimedAndARestartKeepsIt) {
  StartAndEnterWithNewRole(ROLE);
  WelfareView& view = OpenWelfareAt(TabIndex::welfare_hangup);
  HangUpPage& page = view.GetHangUpPage();
  PressMainButton(page);
  Await([&] { return State() == HangUpData::HANGING_UP; }, "the start");
  EXPECT_EQ(page.GetMainButton()->getTitleText(), Language::Text("HangUp", "StopHangUp"));

  // Two intervals on the server's clock; the page asks after one of its own.
  SetClock(NOON + 2 * INTERVAL + 5);
  if (!client->RunUntil([&] { return !HangUpData::Instance->GetReward().empty(); }, 0.5))
    throw std::runtime_error("the page never asked for the rewards");
  EXPECT_EQ(HangUpData::Instance->GetReward().front().num, 2 * 5000);
  EXPECT_FALSE(page.GetRewardGrid()->GetDataList().empty());

  // Closing asks first; a cancel keeps the window.
  view.OnCloseHandler();
  Await(
      [&] { return page.GetAlert() != nullptr && test::IsReachable(page.GetAlert()->ui.Get("btn_cancel")); },
      "the close question");
  test::Tap(page.GetAlert()->ui.Get("btn_cancel"));
  EXPECT_TRUE(view.IsOpen());

  PressMainButton(page);  // Stops.
  Await([&] { return State() == HangUpData::REWARD_WAITING; }, "the stop");
  const int64_t potions = ItemData::Instance->GetItemNumInBagById(POTION);
  PressMainButton(page);  // Claims.
  Await([&] { return State() == HangUpData::IDLE; }, "the claim");
  Await([&] { return ItemData::Instance->GetItemNumInBagById(POTION) == potions + 2; },
        "the rewards in the bag");

  PressMainButton(page);  // Hangs up again, and the server goes down while it does.
  Await([&] { return State() == HangUpData::HANGING_UP; }, "the second start");
  SetClock(NOON + 4 * INTERVAL + 5);
  RestartServerAndEnterAgain();
  // The login notice opens the page.
  Await([] { return WelfareCtrl::Instance->View().IsOpen(); }, "the page at login");
  EXPECT_EQ(WelfareCtrl::Instance->View().GetShowIndex(), TabIndex::welfare_hangup);
  HangUpPage& again = WelfareCtrl::Instance->View().GetHangUpPage();
  PressMainButton(again);  // The client knows no area after a login: starting again keeps what gathered.
  Await([&] { return State() == HangUpData::HANGING_UP; }, "the start after the restart");
  PressMainButton(again);
  Await([&] { return State() == HangUpData::REWARD_WAITING || State() == HangUpData::IDLE; }, "the stop");
  HangUpCtrl::ShowRewardHangUp();
  Await([] { return !HangUpData::Instance->GetReward().empty(); }, "what gathered before the restart");
  EXPECT_EQ(HangUpData::Instance->GetReward().front().num, 2 * 5000);
}

TEST_F(WelfareRewardsRoadTest, SevenDaysAreClaimedUntilTheTabHidesAndARestartKeepsThem) {
  StartAndEnterWithNewRole(ROLE);
  // The role enters on six more days of the server's clock.
  for (int day = 2; day <= 7; ++day) {
    clock += 86400;
    RestartServerAndEnterAgain();
    Await([day] { return LoginRewardData::Instance->GetAddLoginTimes() == day; }, "a login day");
  }
  WelfareView& view = OpenWelfareAt(TabIndex::welfare_seven_gift);
  LoginRewardPage& page = view.GetLoginRewardPage();
  for (int day = 1; day <= 7; ++day) {
    Await([&] { return page.GetShownDay() == day && view.ui.Button("btn_receive").isEnabled(); },
          "day " + std::to_string(day));
    test::Tap(view.ui.Button("btn_receive"));
    Await([&] { return LoginRewardData::Instance->GetLoginRewardFlag(day) == 1; }, "the claim");
  }
  Await([] { return LoginRewardData::Instance->IsReceiveAll(); }, "every day claimed");
  view.Flush(TabIndex::welfare_seven_gift);
  client->RunFor(0.2);
  const Node* tab = view.tabbar.Get()->GetToggleTarget(TabIndex::welfare_seven_gift).node;
  EXPECT_TRUE(tab == nullptr || !tab->isVisible());

  RestartServerAndEnterAgain();
  Await([] { return LoginRewardData::Instance->IsReceiveAll(); }, "the days claimed before the restart");
}

TEST_F(WelfareRewardsRoadTest, PrayersAreFreeFirstThenPaidUpToTheLimitAndARestartKeepsThem) {
  StartAndEnterWithNewRole(ROLE);
  SetAttrs(Json::Object(
      {{std::to_string(OBJ_ATTR::CREATURE_LEVEL), 70}, {std::to_string(OBJ_ATTR::ACTOR_GOLD), 100}}));
  Await([] { return Attr(OBJ_ATTR::CREATURE_LEVEL) == 70; }, "level 70");
  // The day's free prayers light the icon's red dot from the entry on, before the window was ever opened.
  Await(
      [] {
        const MainUiIcon* icon = MainuiCtrl::Instance->GetUiIcon("33");
        return icon != nullptr && icon->IsVisible() && icon->HasRedDot();
      },
      "the prayer icon's red dot");
  test::OpenByMainScreenIcon(*client, "33", ViewName::Pray);
  PrayView& view = PrayCtrl::Instance->View();
  Await([&] { return view.ui.Has("btn_coin_pray"); }, "the prayer window's layout");
  XButton& coin = view.ui.Button("btn_coin_pray");
  for (uint32_t count = 1; count <= 3; ++count) {
    Await([&] { return test::IsReachable(coin) && coin.isEnabled(); }, "the coin prayer");
    test::Tap(coin);
    Await([&] { return PrayData::Instance->GetPrayCoinCount() == count; }, "a prayer");
  }
  Await([] { return Attr(OBJ_ATTR::ACTOR_GOLD) == 100 - 20 - 20; }, "the paid prayers");
  Await([&] { return !coin.isEnabled(); }, "the limit of VIP grade 0");

  RestartServerAndEnterAgain();
  test::OpenByMainScreenIcon(*client, "33", ViewName::Pray);
  Await([] { return PrayData::Instance->GetPrayCoinCount() == 3; }, "the prayers made before the restart");
  Await([] { return PrayCtrl::Instance->View().ui.Has("btn_coin_pray"); }, "the layout again");
  Await([&] { return !PrayCtrl::Instance->View().ui.Button("btn_coin_pray").isEnabled(); }, "the limit");
}

}  // namespace
}  // namespace ostrel
