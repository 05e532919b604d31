// The common operating activity in the whole client against the real server, reached through its main-screen
// icon: a recharge tier is claimed and stamped, goods are bought and refreshed, an online tier lights up
// unasked within the 30-second tick, the claimed tier is still stamped after the server is killed and started
// anew on its store (where the icon's red dot is lit from the entry on), and an end time of 0 hides the icon
// and closes the window.

#include <gmock/gmock.h>

#include <ctime>
#include <source_location>

#include "client/game/bag/ItemData.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/operateactivity/OperateActivityCtrl.h"
#include "client/game/operateactivity/OperateActivityView.h"
#include "client/game/role/RoleData.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gameui/Alert.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "e2e/PaymentNotice.h"
#include "e2e/PlayerControls.h"
#include "e2e/StoreRoadFixture.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "native/WallClock.h"
#include "support/Drawn.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr const char* ROLE = "Eventer";
constexpr double GOLD = 500'000;

class OperateActivityRoadTest : public test::StoreRoadFixture {
 protected:
  // The device clock moves with the frames, so the online tick's half minute is stepped, not waited for.
  void OnInWorld() override { WallClock::Instance->SetTime(static_cast<double>(std::time(nullptr))); }

  void SetEvent(int64_t end_time, std::vector<int64_t> flags) {
    Json list = Json::Array();
    for (const int64_t flag : flags) list.Push(flag);
    server->Control("game/events/operate", Json::Object({{"end_time", end_time}, {"flags", list}}));
  }
  Json SetRole(Json args) {
    args.Set("role", ROLE);
    return server->Control("game/events/operate_role", args);
  }
  static OperateActivityData& Data() { return OperateActivityCtrl::Instance->Data(); }
  static OperateActivityView& View() { return OperateActivityCtrl::Instance->View(); }

  // The row of recharge tier `tier` in the recharge page's list.
  static ClaimRowRender* RechargeRow(int tier) {
    ListOf<ClaimRowRender>* list = View().RechargePage().GetList();
    if (list == nullptr) return nullptr;
    for (ClaimRowRender* row : list->GetAllItems()) {
      if (row->Data() != nullptr && row->Data()->index == tier) return row;
    }
    return nullptr;
  }
  static bool ShowsStamp(const ClaimRowRender& row) {
    return row.ui.Image("img_reward_state").isVisible() && !row.ui.Button("btn_get_award").isVisible();
  }
  void OpenByIcon() {
    test::OpenByMainScreenIcon(*client, OperateActivityCtrl::ICON_RES, ViewName::OperateActivityView);
  }
};

TEST_F(OperateActivityRoadTest, TiersAreClaimedGoodsBoughtAndTheClaimOutlivesARestart) {
  StartServer();
  // The server's day at noon: the hour online below stays inside it.
  server->Control("game/clock",
                  Json::Object({{"unix_time", MINI_TIME_BASE + ShortNow() / 86400 * 86400 + 43200}}));
  NewClient();
  Require(test::EnterWithNewRole(*client, ROLE));
  AwaitInWorld();
  SetGold(ROLE, GOLD);
  // The icon waits for the state message.
  client->RunFor(0.5);
  const MainUiIcon* icon = MainuiCtrl::Instance->GetUiIcon(OperateActivityCtrl::ICON_RES);
  EXPECT_TRUE(icon == nullptr || !icon->IsVisible());
  SetEvent(ShortNow() + 86400, {1, 1, 1, 1});
  // The player pays twice; both orders count.
  test::PayOrder(*server, GameVoManager::Instance->GetMainRoleVo().RoleId(), "event-order-1", 15000);
  test::PayOrder(*server, GameVoManager::Instance->GetMainRoleVo().RoleId(), "event-order-2", 5000);
  SetGold(ROLE, GOLD);  // The paid ingots aside, the shop below counts from a known purse.
  OpenByIcon();
  Await([] { return Data().GetChargeCount() == 20000u; });

  // Tiers 1 and 2 are reached: tier 1 is claimed and stamped.
  Await([] { return RechargeRow(1) != nullptr && RechargeRow(1)->GetLook() != nullptr; });
  EXPECT_TRUE(RechargeRow(1)->GetLook()->IsGlowing());
  // The tier's row shows its rewards on top of the window's pictures.
  Await([] {
    const ClaimRowRender* row = RechargeRow(1);
    const Node* icon = row != nullptr ? test::CellIcon(*row->GetView()) : nullptr;
    return icon != nullptr && test::PictureShowsOnTop(*icon, *row->GetView());
  });
  const double held_ingots = Gold();
  Await([] { return test::IsReachable(RechargeRow(1)->ui.Button("btn_get_award")); });
  test::Tap(RechargeRow(1)->ui.Button("btn_get_award"));
  Await([] { return Data().GetRechargeBlock()->flag_list.at(0) != 0; });
  Await([] { return RechargeRow(1) != nullptr && ShowsStamp(*RechargeRow(1)); });
  EXPECT_EQ(Gold(), held_ingots);  // The tier's ingots are bound ones.

  // The shop: one of the goods bought, then all of them refreshed for 88 ingots.
  test::OpenTab(*client, View(), TabIndex::operate_activity_limitshop);
  Await([] {
    return View().ShopPage().GetGrid() != nullptr && View().ShopPage().GetGrid()->GetItemAt(1) != nullptr;
  });
  const std::optional<std::vector<ShopOffer>> offers = Data().GetOperateActivityLimitShopData();
  Require(offers.has_value() && !offers->empty());
  const double price = offers->front().item_data->price;
  test::Tap(View().ShopPage().GetGrid()->GetItemAt(1)->ui.Button(EventShopGoodsRender::BUY_BUTTON));
  Await([] { return Data().GetShopBlock()->data_list.front().count == 1; });
  Await([&] { return Gold() == GOLD - price; });
  test::Tap(View().ui.Get("btn_refresh_limitshop"));
  Await([] {
    return View().ShopPage().GetRefreshAlert() != nullptr && View().ShopPage().GetRefreshAlert()->IsLoaded();
  });
  test::Tap(View().ShopPage().GetRefreshAlert()->ui.Get("btn_OK"));
  Await([&] { return Gold() == GOLD - price - 88; });
  Await([] { return Data().GetShopBlock()->data_list.front().count == 0; });

  // Ten seconds short of the first online tier on the server's clock: it lights up at a tick of the
  // half-minute timer, unasked.
  // The server keeps the visit each minute: its start is where the count goes on less the seconds kept.
  const Json record = SetRole(Json::Object());
  const int64_t entered = record["online_since"].AsInt64() - record["online_seconds"].AsInt64();
  // Held: the tier must still be short of its hour when the page shows, however long the steps take.
  server->Control("game/clock", Json::Object({{"unix_time", entered + 3590}, {"hold", true}}));
  View().Close();
  client->RunFor(0.2);
  OpenByIcon();
  test::OpenTab(*client, View(), TabIndex::operate_activity_online_reward);
  Await([] { return Data().GetOnlineBlock() != nullptr && Data().GetOnlineBlock()->onlineTime >= 3590; });
  Await([] {
    return View().OnlinePage().GetList() != nullptr && View().OnlinePage().GetList()->GetItemAt(1) != nullptr;
  });
  EXPECT_EQ(View().OnlinePage().GetList()->GetItemAt(1)->Data()->state, ClaimState::Unreached);
  client->RunFor(31);
  EXPECT_EQ(View().OnlinePage().GetList()->GetItemAt(1)->Data()->state, ClaimState::Claimable);
  EXPECT_GT(RemindManager::Instance->GetRemind(RemindName::OperateActivityOnline), 0);
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());

  // The server dies and comes back on its store: the claimed tier is still claimed, and the second tier
  // reached lights the icon's red dot from the entry on, before the window is opened.
  RestartServerAndEnterAgain();
  Await([] {
    const MainUiIcon* shown = MainuiCtrl::Instance->GetUiIcon(OperateActivityCtrl::ICON_RES);
    return shown != nullptr && shown->IsVisible() && shown->HasRedDot();
  });
  OpenByIcon();
  Await(
      [] { return Data().GetRechargeBlock() != nullptr && Data().GetRechargeBlock()->flag_list.at(0) != 0; });
  Await([] { return RechargeRow(1) != nullptr && ShowsStamp(*RechargeRow(1)); });

  // The end: the state message with end time 0 hides the icon and closes the window.
  SetEvent(0, {1, 1, 1, 1});
  Await([] { return !View().IsOpen(); });
  Await([] {
    const MainUiIcon* shown = MainuiCtrl::Instance->GetUiIcon(OperateActivityCtrl::ICON_RES);
    return shown == nullptr || !shown->IsVisible();
  });
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel
