// The world's calendar of events in the whole client against the real server with its bundled world file:
// the clock moves over the world's first ten days, and each event's icon comes on its first day, opens its
// window, takes a claim or a purchase (the spending race counts the group buy), and goes after its last day,
// with nothing but the clock set. A second road kills the server after half an hour in the world and finds
// the day's online time kept to the minute.

#include <gmock/gmock.h>

#include <functional>
#include <source_location>
#include <string_view>
#include <vector>

#include "client/game/celebrate/CelebrateCtrl.h"
#include "client/game/celebrate/CelebrateView.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/eventkit/EventShopPage.h"
#include "client/game/happyact/HappyActCtrl.h"
#include "client/game/happyact/HappyBuyView.h"
#include "client/game/happyact/MaterialsAthleticsView.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mergeserver/MergeServerCtrl.h"
#include "client/game/mergeserver/MergeServerView.h"
#include "client/game/merrychristmas/CommonTipsRewardView.h"
#include "client/game/merrychristmas/MerryChristmasCtrl.h"
#include "client/game/openserviceacitivity/OpenServiceAcitivityCtrl.h"
#include "client/game/openserviceacitivity/OpenServiceAcitivityView.h"
#include "client/game/operateactivity/OperateActivityCtrl.h"
#include "client/game/operateactivity/OperateActivityView.h"
#include "client/game/operatetwo/OperateActTwoCtrl.h"
#include "client/game/operatetwo/OperateActTwoView.h"
#include "client/game/role/RoleData.h"
#include "client/game/serverrevelry/ServerRevelryActCtrl.h"
#include "client/game/serverrevelry/ServerRevelryActView.h"
#include "client/game/serverrevelry/ServerRevelryPages.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gameui/Alert.h"
#include "client/gameui/XuiBaseView.h"
#include "client/manager/ViewManager.h"
#include "e2e/PlayerControls.h"
#include "e2e/StoreRoadFixture.h"
#include "engine/widgets/XButton.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr const char* ROLE = "Calendar";
constexpr double GOLD = 500'000;
constexpr int64_t DAY = 86400;
constexpr int64_t NOON = 43200;

// An event as the bundled world file schedules it: its icon, its window and its days counted from the
// opening (the merged-server carnival's from the merge on day 5).
struct Scheduled {
  std::string_view icon;
  std::string_view view;
  int first;
  int last;
};

class EventCalendarRoadTest : public test::StoreRoadFixture {
 protected:
  // The server's clock at noon of the world's day `day`; the opening's midnight is the one the server told.
  void ToNoonOf(int day) {
    server->Control("game/clock", Json::Object({{"unix_time", day_one + (day - 1) * DAY + NOON}}));
  }
  static Node* Button(XuiBaseView& window, std::string_view name) {
    return window.IsLoaded() && window.ui.Has(name) ? &window.ui.Button(name) : nullptr;
  }
  void TapWhenReachable(const std::function<Node*()>& control,
                        std::source_location where = std::source_location::current()) {
    Await([&] { return control() != nullptr && test::IsReachable(*control()); }, where);
    test::Tap(*control());
  }
  // The claim or purchase a player makes in the window on the event's first day.
  void ClaimIn(std::string_view view) {
    if (view == ViewName::OpenServiceAcitivity) {
      OpenServiceAcitivityView& window = OpenServiceAcitivityCtrl::Instance->View();
      TapWhenReachable([&] { return Button(window, "btn_buy"); });
      Await([] {
        const std::vector<uint8_t>& bought = OpenServiceAcitivityCtrl::Instance->Data().GetGiftBugFlagList();
        return !bought.empty() && bought.front() == 1;
      });
      // Day 1: the level race opens on day 2, so its tab is not there to tap, while the gift packs' is.
      Await([&] { return window.tabbar.Get() != nullptr; });
      const auto tab = [&](int type) { return window.tabbar.Get()->GetToggleTarget(type).node; };
      EXPECT_TRUE(tab(OpenServerActivityType::LevelActivity) == nullptr ||
                  !test::IsReachable(*tab(OpenServerActivityType::LevelActivity)));
      EXPECT_TRUE(tab(OpenServerActivityType::OpenServerGift) != nullptr &&
                  test::IsReachable(*tab(OpenServerActivityType::OpenServerGift)));
    } else if (view == ViewName::OperateActivityView) {
      OperateActivityView& window = OperateActivityCtrl::Instance->View();
      test::OpenTab(*client, window, TabIndex::operate_activity_limitshop);
      TapWhenReachable([&]() -> Node* {
        auto* grid = window.ShopPage().GetGrid();
        auto* goods = grid != nullptr ? grid->GetItemAt(1) : nullptr;
        return goods != nullptr ? &goods->ui.Button(EventShopGoodsRender::BUY_BUTTON) : nullptr;
      });
      Await([] {
        const auto* shop = OperateActivityCtrl::Instance->Data().GetShopBlock();
        return shop != nullptr && !shop->data_list.empty() && shop->data_list.front().count == 1;
      });
    } else if (view == ViewName::OperateTwo) {
      OperateActTwoView& window = OperateActTwoCtrl::Instance->View();
      TapWhenReachable([&] { return Button(window, "btn_getAward"); });
      Await([] {
        return OperateActTwoCtrl::Instance->Data().GetLoginGiftFetchFlag() == OperateTwoFlag::ArleadyDrawFlag;
      });
    } else if (view == ViewName::ServerRevelryAct) {
      // Twelve hours in the world today, since the clock came to noon: the first online tier is reached.
      ServerRevelryActView& window = ServerRevelryActCtrl::Instance->View();
      test::OpenTab(*client, window, TabIndex::server_revelry_online_polite);
      TapWhenReachable([&]() -> Node* {
        auto* rows = window.OnlinePage().GetList();
        auto* row = rows != nullptr ? rows->GetItemAt(1) : nullptr;
        return row != nullptr && row->Glow().IsShown() ? &row->ui.Button("btn_getReward") : nullptr;
      });
      Await([] {
        const auto& online = ServerRevelryActCtrl::Instance->Data().GetOnlineBlock();
        return online && !online->flag_list.empty() && online->flag_list.front() == 1;
      });
    } else if (view == ViewName::CelebrateView) {
      CelebrateView& window = CelebrateCtrl::Instance->View();
      test::OpenTab(*client, window, TabIndex::celebrate_recharge_pagoda);
      const double before = Gold();
      TapWhenReachable([&] { return Button(window, "btn_draw_ten"); });
      Await([&] { return Gold() < before; });
      // The prizes show in the shared reward popup, which the player closes.
      CommonTipsRewardView& prizes = MerryChristmasCtrl::Instance->RewardView();
      Await([&] { return prizes.IsOpen() && prizes.IsLoaded(); });
      prizes.Close();
    } else if (view == ViewName::MergeServerView) {
      MergeServerView& window = MergeServerCtrl::Instance->View();
      TapWhenReachable([&] { return Button(window, "btn_login_draw"); });
      Await([] {
        return MergeServerCtrl::Instance->Data().GetLoginGiftFetchFlag() == MergeDrawFlag::ArleadyDrawFlag;
      });
      Await([&] { return !window.ui.Button("btn_login_draw").isEnabled(); });  // Taken for today.
    } else if (view == ViewName::HappyGroupBuyView) {
      HappyBuyView& window = HappyActCtrl::Instance->GroupBuyView();
      // The player taps once the tier's price is drawn; the purchase asks first, with that price.
      Await([&] {
        return window.IsLoaded() && window.ui.Has("lab_cur_cost_num") &&
               test::TextOf(window.ui.Get("lab_cur_cost_num")).ends_with("元宝");
      });
      TapWhenReachable([&] { return Button(window, "btn_draw_btn"); });
      TapWhenReachable([&]() -> Node* {
        const Alert* confirm = window.GetBuyAlert();
        return confirm != nullptr && confirm->IsOpen() && confirm->IsLoaded() ? confirm->GetOkBtn() : nullptr;
      });
      Await([] { return HappyActCtrl::Instance->Data().getGiftShowCount() == 1; });
    } else if (view == ViewName::MaterialsAthleticsView) {
      // The material race counts feathers used up: the ingots of the group buy above are not its.
      MaterialsAthleticsView& window = HappyActCtrl::Instance->RaceView();
      Await([&] {
        return window.ui.Has("lab_cur_consume") &&
               window.ui.Text("lab_cur_consume").getString() == "我的消耗：0";
      });
    }
  }

  int64_t day_one = 0;
};

TEST_F(EventCalendarRoadTest, EachEventComesOnItsDaysTakesAClaimAndGoes) {
  const std::vector<Scheduled> events = {
      {OpenServiceAcitivityCtrl::ICON_RES, ViewName::OpenServiceAcitivity, 1, 8},
      {OperateActivityCtrl::ICON_RES, ViewName::OperateActivityView, 2, 4},
      {OperateActTwoCtrl::ICON_RES, ViewName::OperateTwo, 3, 5},
      {ServerRevelryActCtrl::ICON_RES, ViewName::ServerRevelryAct, 4, 6},
      {CelebrateCtrl::ICON_RES, ViewName::CelebrateView, 5, 7},
      {MergeServerCtrl::ICON_RES, ViewName::MergeServerView, 5, 9},
      {HappyActCtrl::GROUP_BUY_ICON_RES, ViewName::HappyGroupBuyView, 6, 8},
      {HappyActCtrl::RACE_ICON_RES, ViewName::MaterialsAthleticsView, 6, 8},
  };
  StartAndEnterWithNewRole(ROLE);
  SetGold(ROLE, GOLD);
  Await([] { return OpenServiceAcitivityCtrl::Instance->Data().GetOpenServerTime() != 0; });
  day_one = OpenServiceAcitivityCtrl::Instance->Data().GetOpenServerTime() + MINI_TIME_BASE;
  for (int day = 1; day <= 10; ++day) {
    ToNoonOf(day);
    for (const Scheduled& event : events) {
      const bool runs = day >= event.first && day <= event.last;
      Await([&] { return IconShows(event.icon) == runs; },
            std::string(event.view) + (runs ? " shows" : " hides") + " on day " + std::to_string(day));
      if (day != event.first) continue;
      test::OpenByMainScreenIcon(*client, event.icon, event.view);
      ClaimIn(event.view);
      ViewManager::Instance->Close(event.view);
    }
  }
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

TEST_F(EventCalendarRoadTest, AKillAfterHalfAnHourOnlineLosesAtMostAMinuteOfTheDay) {
  StartServer();
  // Day 2 of the world, while the common operating activity runs, at ten in the morning.
  day_one = MINI_TIME_BASE + ShortNow() / DAY * DAY;
  server->Control("game/clock", Json::Object({{"unix_time", day_one + DAY + 36000}}));
  NewClient();
  Require(test::EnterWithNewRole(*client, ROLE));
  AwaitInWorld();
  const auto online_seconds = [] {
    const auto* online = OperateActivityCtrl::Instance->Data().GetOnlineBlock();
    return online != nullptr ? static_cast<int64_t>(online->onlineTime) : -1;
  };
  const auto ask_online = [&] {
    test::OpenByMainScreenIcon(*client, OperateActivityCtrl::ICON_RES, ViewName::OperateActivityView);
    test::OpenTab(*client, OperateActivityCtrl::Instance->View(), TabIndex::operate_activity_online_reward);
  };

  // Half an hour on the server's clock from the entry, as the client reads the server's time; the page's
  // answer comes after the server's turn that kept it.
  const auto entered = static_cast<int64_t>(TimeCtrl::Instance->GetServerTime());
  server->Control("game/clock", Json::Object({{"unix_time", entered + 1800}}));
  ask_online();
  Await([&] { return online_seconds() >= 1800 - 10; });
  const int64_t before = online_seconds();

  // Killed without a word, and started again on its store: the day's time is there, less at most a minute.
  RestartServerAndEnterAgain();
  ask_online();
  Await([&] { return online_seconds() >= 0; });
  EXPECT_GE(online_seconds(), before - 60);
}

}  // namespace
}  // namespace ostrel
