// The mall and its event shops in the whole client against the real server: a limited row is bought through
// the quantity picker, recharged ingots are withdrawn after the day's first login, the day's discount packs
// are bought until none is left, a flash sale is bought from and refreshed, and a horn bought on the common
// page carries a horn line.

#include <gmock/gmock.h>

#include <ctime>
#include <source_location>

#include "client/game/bag/ItemData.h"
#include "client/game/chat/ChatCtrl.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ViewName.h"
#include "client/game/limittimeshop/LimitTimeShopCtrl.h"
#include "client/game/limittimeshop/LimitTimeShopItemRender.h"
#include "client/game/limittimeshop/LimitTimeShopView.h"
#include "client/game/login/LoginController.h"
#include "client/game/mainui/MainuiChatStrip.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/openservicediscount/OpenServiceDisCountCtrl.h"
#include "client/game/openservicediscount/OpenServiceDisCountView.h"
#include "client/game/other/OtherData.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/shop/ShopCtrl.h"
#include "client/game/shop/ShopView.h"
#include "client/gameui/Alert.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ShopPort.h"
#include "e2e/PlayerControls.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "support/GameControl.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr const char* ROLE = "Trader";
constexpr int POTION = 561;
constexpr int COMMON_PAGE = 1;  // Its first row sells a small horn for 10 ingots.
constexpr int SMALL_HORN = 26908;
constexpr int AUGMENT_PAGE = 4;  // Its second row sells five potions for 10 bound ingots, three times a role.

class MallRoadTest : public testing::Test {
 protected:
  static void Require(bool holds, std::source_location where = std::source_location::current()) {
    if (!holds) throw std::runtime_error("the mall road got stuck at line " + std::to_string(where.line()));
  }
  void Await(const std::function<bool()>& done,
             std::source_location where = std::source_location::current()) {
    Require(client->RunUntil(done), where);
  }

  void EnterWithNewRole() {
    client.emplace(test::TestOptions{
        .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
    Require(test::EnterWithNewRole(*client, ROLE));
    Await([] {
      return Scene::Instance != nullptr && Scene::Instance->GetSceneId() != 0 &&
             !Scene::Instance->IsSceneLoading();
    });
    Await([] { return !ItemData::Instance->GetBagItemDataList().empty(); });
    Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
  }

  void SetAttr(int slot, double value) {
    server.Control("game/set_attrs",
                   Json::Object({{"role", ROLE}, {"attrs", Json::Object({{std::to_string(slot), value}})}}));
    Await([&] { return RoleData::Instance->GetAttr(slot) == value; });
  }
  static double Attr(int slot) { return RoleData::Instance->GetAttr(slot); }
  static int64_t Held(int item_id) { return ItemData::Instance->GetItemNumInBagById(item_id); }
  static ShopView& Mall() { return ShopCtrl::Instance->View(); }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(MallRoadTest, ALimitedRowIsBoughtThroughThePickerAndIngotsAreWithdrawn) {
  EnterWithNewRole();
  SetAttr(OBJ_ATTR::ACTOR_BIND_GOLD, 100);
  SetAttr(OBJ_ATTR::ACTOR_GOLD, 1000);
  // The day's first login marks the withdrawable ingots for the reminder.
  Await([] { return ShopData::Instance->IsFirstLogin(); });

  test::OpenByMainScreenIcon(*client, "29", ViewName::Shop);
  test::OpenTab(*client, Mall(), AUGMENT_PAGE);
  Await([] { return Mall().GetGrid(AUGMENT_PAGE) != nullptr && Mall().IsLoaded(); });
  client->RunFor(0.1);
  EXPECT_EQ(Mall().ui.Text("lbl_bind_yuanbao_num").getString(), "100");
  EXPECT_EQ(Mall().ui.Text("lbl_yuanbao_num").getString(), "1,000");
  ShopItemRender* limited = Mall().GetGrid(AUGMENT_PAGE)->GetCell(1);
  Await([&] { return test::ShowsText("剩余可购买3次", limited->GetView().get()); });

  // Two purchases through the picker.
  const int64_t potions = Held(POTION);
  test::Tap(limited->ui.Get("btn_buy11"));
  BuyChooseTips* picker = nullptr;
  Await([&] {
    picker = Mall().GetChooseTips();
    return picker != nullptr && picker->IsOpen() && picker->IsLoaded();
  });
  test::Tap(picker->ui.Get("btn_add"));
  EXPECT_EQ(picker->ui.Text("lbl_cost").getString(), "20");
  test::Tap(picker->ui.Get("btn_sure"));
  Await([&] { return Held(POTION) == potions + 10; });
  Await([] { return Attr(OBJ_ATTR::ACTOR_BIND_GOLD) == 80; });
  Await([&] { return test::ShowsText("剩余可购买1次", limited->GetView().get()); });
  client->RunFor(0.1);
  EXPECT_EQ(Mall().ui.Text("lbl_bind_yuanbao_num").getString(), "80");

  // The withdrawal: the reminder shows the waiting ingots until the withdraw button is tapped.
  server.Control("game/shop/withdrawable", Json::Object({{"role", ROLE}, {"count", 50}}));
  ShopPort::Get().GetYBCount();
  Await([] { return RemindManager::Instance->GetRemind(RemindName::GetRmbYb) == 50; });
  test::Tap(Mall().ui.Get("btn_chong_yuanbao"));
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::GetRmbYb), 0);
  GetGoldView* withdraw = nullptr;
  Await([&] {
    withdraw = Mall().GetGoldWindow();
    return withdraw != nullptr && withdraw->IsLoaded() && withdraw->ui.Text("lbl_get").getString() == "50";
  });
  test::Tap(withdraw->ui.Get("btn_sure"));
  Await([] { return Attr(OBJ_ATTR::ACTOR_GOLD) == 1050; });
  Await([&] { return withdraw->ui.Text("lbl_get").getString() == "0"; });
  client->RunFor(0.1);
  EXPECT_EQ(Mall().ui.Text("lbl_yuanbao_num").getString(), "1,050");
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

TEST_F(MallRoadTest, AHornBoughtOnTheCommonPageCarriesAHornLine) {
  EnterWithNewRole();
  SetAttr(OBJ_ATTR::ACTOR_GOLD, 100);
  test::OpenByMainScreenIcon(*client, "29", ViewName::Shop);
  test::OpenTab(*client, Mall(), COMMON_PAGE);
  Await([] { return Mall().GetGrid(COMMON_PAGE) != nullptr && Mall().IsLoaded(); });
  ShopItemRender* horn = Mall().GetGrid(COMMON_PAGE)->GetCell(0);
  test::AwaitCellShows(*client, [&] { return horn->GetItemCell(); }, "小喇叭", 1);
  test::Tap(horn->ui.Get("btn_buy11"));
  BuyChooseTips* picker = nullptr;
  Await([&] {
    picker = Mall().GetChooseTips();
    return picker != nullptr && picker->IsOpen() && picker->IsLoaded();
  });
  EXPECT_EQ(picker->ui.Text("lbl_cost").getString(), "10");
  test::Tap(picker->ui.Get("btn_sure"));
  Await([] { return Held(SMALL_HORN) == 1; });
  Await([] { return Attr(OBJ_ATTR::ACTOR_GOLD) == 90; });

  // The horn line takes the bought horn and shows in the main screen's horn banner.
  SetAttr(OBJ_ATTR::CREATURE_LEVEL, ChannelLv(CHANNEL_TYPE::SPEAKER));
  auto& strip = static_cast<MainuiChatStrip&>(*MainuiCtrl::Instance->GetView()->GetChat());
  ChatCtrl::Instance->SendChannelChat(CHANNEL_TYPE::SPEAKER, "收购屠龙刀");
  Await([&] { return strip.IsHornShown(); });
  EXPECT_EQ(strip.GetHornText()->getString(), std::string(ROLE) + ":收购屠龙刀");
  Await([] { return Held(SMALL_HORN) == 0; });
}

TEST_F(MallRoadTest, TheDaysDiscountPacksAreBoughtUntilNoneIsLeft) {
  EnterWithNewRole();
  SetAttr(OBJ_ATTR::ACTOR_GOLD, 100);
  server.Control("game/open_day", Json::Object({{"open_server_day", 1}}));
  Await([] { return OtherData::Instance->GetOpenServerDays() == 1; });
  OpenServiceDisCountData& data = OpenServiceDisCountCtrl::Instance->Data();
  Await([&] { return data.GetShowIndex() == 1 && data.GetRemainTime() > 0; });
  EXPECT_TRUE(data.GetIsOpenInfo());

  const int64_t potions = Held(POTION);
  test::OpenByMainScreenIcon(*client, "71", ViewName::OpenServiceDisCountView);
  OpenServiceDisCountView& view = OpenServiceDisCountCtrl::Instance->View();
  Await([&] { return view.IsLoaded() && view.GetList() != nullptr; });
  client->RunFor(0.1);
  test::Tap(view.ui.Get("btn_draw_btn"));
  Await([&] { return data.GetShowIndex() == 2; });
  Await([&] { return Held(POTION) == potions + 5; });
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_GOLD), 90);
  test::Tap(view.ui.Get("btn_draw_btn"));
  Await([&] { return data.GetShowIndex() == 3; });
  EXPECT_FALSE(data.GetIsOpenInfo());
  Await([] { return Attr(OBJ_ATTR::ACTOR_GOLD) == 40; });
  client->RunFor(0.1);
  EXPECT_EQ(view.ui.Button("btn_draw_btn").getTitleText(), "已购买");
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

TEST_F(MallRoadTest, AFlashSaleIsBoughtFromAndRefreshed) {
  EnterWithNewRole();
  SetAttr(OBJ_ATTR::ACTOR_GOLD, 500'000);
  LimitTimeShopData& data = LimitTimeShopCtrl::Instance->Data();
  // The bundled world's sales run from noon, server time, on its second open-server day.
  const int64_t now = std::time(nullptr);
  int64_t start = MINI_TIME_BASE + (now - MINI_TIME_BASE) / 86400 * 86400 + 12 * 3600;
  if (start <= now + 60) start += 86400;
  server.Control("game/clock", Json::Object({{"unix_time", start + 30}}));
  server.Control("game/open_day", Json::Object({{"open_server_day", 2}}));  // The day the clock has come to.
  // The server tells the sale and its goods as it starts, before any window asks.
  Await([&] { return data.GetEndTime() == start + 7200 - MINI_TIME_BASE && data.IsOpenLimitTimeShop(); });

  test::OpenByMainScreenIcon(*client, "81", ViewName::LimitTimeShopView);
  LimitTimeShopView& view = LimitTimeShopCtrl::Instance->View();
  Await([&] { return data.IsOpenLimitTimeShop() && view.GetGoodsList() != nullptr; });
  client->RunFor(0.1);
  // Each of the goods shows its item's picture, count and name, not a blank cell beside a price: the grid
  // lies within the window.
  const size_t goods = data.GetLimitTimeShopList().size();
  ASSERT_GT(goods, 0u);
  for (size_t row = 1; row <= goods; ++row) {
    const auto render = [&]() -> LimitTimeShopItemRender* {
      return dynamic_cast<LimitTimeShopItemRender*>(view.GetGoodsList()->GetItemAt(static_cast<int>(row)));
    };
    Await([&] { return render() != nullptr && render()->Data() != nullptr && render()->Data()->item_data; });
    const Json item = render()->Data()->item_data->item;
    Await([&] { return ItemData::Instance->GetItemConfig(item["id"].AsInt()) != nullptr; });
    const std::string name = ItemData::Instance->GetItemConfig(item["id"].AsInt())->name;
    test::ScrollIntoView(*client, *view.GetGoodsList()->GetView(), [&]() -> const Node* {
      return render() != nullptr ? render()->GetView().get() : nullptr;
    });
    // The picture on top; the count drawn on it (the quality effect plays over both).
    const int64_t count = item["count"].AsInt64();
    Await([&] {
      const BaseCell* cell = render()->GetCell();
      return cell != nullptr && cell->GetItem() && cell->GetItem()->item_id == item["id"].AsInt() &&
             test::CellShowsOnTop(*cell->GetView()) &&
             (count <= 1 || test::FindByText(std::to_string(count), cell->GetView().get()) != nullptr);
    });
    Await([&] { return test::ShowsText(name, render()->GetView().get()); });
  }
  const LimitShopGoods first = data.GetLimitTimeShopList().front();
  const double price = data.GetOneLimitShopCfgByIndex(first.index)->price;
  test::Tap(view.GetGoodsList()->GetItemAt(1)->ui.Get("btn_time_limit_buy"));
  Await([&] { return data.GetLimitTimeShopList().front().count == 1; });
  Await([&] { return Attr(OBJ_ATTR::ACTOR_GOLD) == 500'000 - price; });

  // The paid refresh asks first and renews the goods.
  test::Tap(view.ui.Get("btn_refresh_time_limit_shop"));
  Await([&] { return view.GetRefreshAlert() != nullptr && view.GetRefreshAlert()->IsLoaded(); });
  test::Tap(view.GetRefreshAlert()->ui.Get("btn_OK"));
  Await([&] { return Attr(OBJ_ATTR::ACTOR_GOLD) == 500'000 - price - 88; });
  Await([&] { return data.GetLimitTimeShopList().front().count == 0; });

  // The end of the sale by the server's clock closes the window.
  server.Control("game/clock", Json::Object({{"unix_time", start + 7200}}));
  Await([&] { return !view.IsOpen(); });
  EXPECT_FALSE(data.IsOpenLimitTimeShop());
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel
