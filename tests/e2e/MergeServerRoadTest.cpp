// The merged-server carnival in the whole client against the real server, reached through its main-screen
// icon on merged day 2: the login gift is claimed, a recharge reaching day 1's target but not day 2's leaves
// the daily reward unclaimable until day 2's target is reached, goods are bought and refreshed, the claims
// and the offer outlive a restart of the server on its store, and after the last merged day the icon hides
// and the window closes. The find-box page's button leads to the treasure hunt, whose first draw of the day
// puts the page's awards in the bag.

#include <gmock/gmock.h>

#include <ctime>
#include <source_location>

#include "client/game/bag/ItemData.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/explore/ExploreCtrl.h"
#include "client/game/explore/ExploreView.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mergeserver/MergeServerCtrl.h"
#include "client/game/mergeserver/MergeServerView.h"
#include "client/game/role/RoleData.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gameui/Alert.h"
#include "e2e/MorningClock.h"
#include "e2e/PaymentNotice.h"
#include "e2e/PlayerControls.h"
#include "e2e/StoreRoadFixture.h"
#include "engine/widgets/XButton.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr const char* ROLE = "Merger";
constexpr double GOLD = 500'000;
constexpr double REFRESH_COST = 50;

class MergeServerRoadTest : public test::StoreRoadFixture {
 protected:
  void MergedDay(int day) {
    server->Control("game/open_day", Json::Object({{"open_server_day", 40}, {"combined_server_day", day}}));
  }
  // The player pays an order of `yb` ingots.
  void Recharge(int yb) {
    test::PayOrder(*server, GameVoManager::Instance->GetMainRoleVo().RoleId(),
                   "merge-order-" + std::to_string(++orders), yb);
  }
  int orders = 0;
  static MergeServerData& Data() { return MergeServerCtrl::Instance->Data(); }
  static MergeServerView& View() { return MergeServerCtrl::Instance->View(); }
  static bool IconShows() { return StoreRoadFixture::IconShows(MergeServerCtrl::ICON_RES); }
  void OpenByIcon() {
    test::OpenByMainScreenIcon(*client, MergeServerCtrl::ICON_RES, ViewName::MergeServerView);
  }
  void TapWhenReachable(std::string_view button) {
    Await([&] { return View().ui.Has(button) && test::IsReachable(View().ui.Button(button)); });
    test::Tap(View().ui.Button(button));
  }
};

TEST_F(MergeServerRoadTest, GiftsAreClaimedGoodsBoughtAndAllOutlivesARestart) {
  StartServer();
  // The day's claims are checked after the restart: a road begun just before the server's midnight would see
  // them renewed.
  test::SetMorningClock(*server);
  NewClient();
  Require(test::EnterWithNewRole(*client, ROLE));
  AwaitInWorld();
  SetGold(ROLE, GOLD);
  client->RunFor(0.5);
  EXPECT_FALSE(IconShows());  // A server never merged.

  MergedDay(2);
  OpenByIcon();
  EXPECT_EQ(View().GetShowIndex(), TabIndex::merge_server_login);
  Await([] { return Data().GetLoginGiftFetchFlag() == MergeDrawFlag::CanDrawFlag; });
  TapWhenReachable("btn_login_draw");
  Await([] { return Data().GetLoginGiftFetchFlag() == MergeDrawFlag::ArleadyDrawFlag; });
  Await([] { return !View().ui.Button("btn_login_draw").isEnabled(); });

  // Day 1's target is 500 and day 2's 1000: 600 ingots are not enough on day 2.
  Recharge(600);
  test::OpenTab(*client, View(), TabIndex::merge_server_daily_charge);
  Await([] { return Data().GetTodayRechargeCount() == 600u; });
  EXPECT_EQ(Data().GetDailyRechargeDrawFlag(), MergeDrawFlag::NoCanDrawFlag);
  Recharge(400);
  View().Close();
  client->RunFor(0.2);
  OpenByIcon();
  Await([] { return Data().GetDailyRechargeDrawFlag() == MergeDrawFlag::CanDrawFlag; });
  test::OpenTab(*client, View(), TabIndex::merge_server_daily_charge);
  TapWhenReachable("btn_recharge_draw");
  Await([] { return Data().GetDailyRechargeDrawFlag() == MergeDrawFlag::ArleadyDrawFlag; });

  // The shop: the first goods bought, then the offer refreshed for its price, from a known purse.
  SetGold(ROLE, GOLD);
  Await([] { return Gold() == GOLD; });
  test::OpenTab(*client, View(), TabIndex::merge_server_quick_buy);
  Await([] {
    return View().ShopPage().GetGrid() != nullptr && View().ShopPage().GetGrid()->GetItemAt(1) != nullptr;
  });
  const std::optional<std::vector<ShopOffer>> offers = Data().GetLimitShopOffers();
  Require(offers.has_value() && !offers->empty());
  const double price = offers->front().item_data->price;
  test::Tap(View().ShopPage().GetGrid()->GetItemAt(1)->ui.Button(EventShopGoodsRender::BUY_BUTTON));
  Await([] { return Data().GetLimitShopList().front().count == 1; });
  Await([&] { return Gold() == GOLD - price; });
  TapWhenReachable("btn_refresh_limitshop");
  Await([] {
    return View().ShopPage().GetRefreshAlert() != nullptr && View().ShopPage().GetRefreshAlert()->IsLoaded();
  });
  test::Tap(View().ShopPage().GetRefreshAlert()->ui.Get("btn_OK"));
  Await([&] { return Gold() == GOLD - price - REFRESH_COST; });
  Await([&] { return Data().GetLimitShopList().front().index != offers->front().index; });
  const uint16_t offered = Data().GetLimitShopList().front().index;
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());

  // The server dies and comes back on its store: both claims and the refreshed offer are kept.
  RestartServerAndEnterAgain();
  OpenByIcon();
  Await([] { return Data().GetLoginGiftFetchFlag() == MergeDrawFlag::ArleadyDrawFlag; });
  Await([] { return Data().GetDailyRechargeDrawFlag() == MergeDrawFlag::ArleadyDrawFlag; });
  Await([&] {
    return !Data().GetLimitShopList().empty() && Data().GetLimitShopList().front().index == offered;
  });
  Await([] { return !Data().GetRechargeRankList().empty(); });
  EXPECT_EQ(Data().GetRechargeRankList().front().name, ROLE);
  EXPECT_EQ(Data().GetRechargeRankList().front().yb, 1000u);

  // After the last merged day the icon hides and the window closes.
  MergedDay(6);
  Await([] { return !View().IsOpen(); });
  Await([] { return !IconShows(); });
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

TEST_F(MergeServerRoadTest, TheFindBoxButtonLeadsToTheTreasureHuntWhichPaysThePagesAwards) {
  constexpr int BOX_AWARD = 986;  // Two of them for every profession.
  StartServer();
  NewClient();
  Require(test::EnterWithNewRole(*client, ROLE));
  AwaitInWorld();
  SetGold(ROLE, GOLD);
  MergedDay(1);
  OpenByIcon();
  test::OpenTab(*client, View(), TabIndex::merge_server_find_Box);
  Await([] {
    AwardRow* awards = View().ShowcasePage(TabIndex::merge_server_find_Box).Awards();
    return awards != nullptr && awards->GetList() != nullptr && awards->GetList()->GetCount() == 2;
  });
  TapWhenReachable("btn_go_find_box");
  ExploreView& hunt = *ExploreCtrl::Instance->GetView();
  Await([&] { return hunt.IsOpen() && hunt.IsLoaded() && hunt.ui.Find("btn_tanbao_2") != nullptr; });
  test::Tap(hunt.ui.Find("btn_tanbao_2"));  // Ten draws for 900 ingots.
  Await([] { return Gold() == GOLD - 900; });
  Await([] { return ItemData::Instance->GetItemNumInBagById(BOX_AWARD) == 2; });
  test::Tap(hunt.ui.Find("btn_tanbao_2"));  // The day's awards are paid once.
  Await([] { return Gold() == GOLD - 1800; });
  client->RunFor(0.5);
  EXPECT_EQ(ItemData::Instance->GetItemNumInBagById(BOX_AWARD), 2);
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel
