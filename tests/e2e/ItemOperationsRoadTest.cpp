// The bag shop of the whole client against the real server: a tap on a row's buy button puts the item into
// the bag and takes its price from the role's money, or is refused for too little of it.

#include <gmock/gmock.h>

#include "client/game/bag/views/BagShopView.h"
#include "client/game/bag/views/BagView.h"
#include "client/game/bag/views/ItemGiftView.h"
#include "client/game/tips/ItemTipsView.h"
#include "client/game/tips/TipsCtrl.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/protocol/StoreMessages.h"
#include "client/systool/GameMath.h"
#include "e2e/BagRoadFixture.h"
#include "support/GameControl.h"
#include "support/LoginPlayer.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

// The shop's first row: 10 of them for 2000 bound coins; the role starts with 20.
constexpr int POTION = 561;
// Its first reward for the role's profession is a sword, like the one the role starts with.
constexpr int GIFT = 1318;

class ItemOperationsRoadTest : public test::BagRoadFixture {
 protected:
  static BagView& Bag() { return *dynamic_cast<BagView*>(ViewManager::Instance->GetView(ViewName::Bag)); }
  static BagShopView& Shop() {
    return *dynamic_cast<BagShopView*>(ViewManager::Instance->GetView(ViewName::BagShop));
  }
  static double Attr(int slot) { return RolePort::Get().GetAttr(slot); }

  void SetAttr(int slot, double value) {
    test::SetAttrs(server, "Hero", {{slot, value}});
    Await([slot, value] { return Attr(slot) == value; });
  }
  // Taps the buy button of the shop's first row once the list has drawn it.
  void BuyFirstRow() {
    Await([] { return Shop().OnGetUiNode(BagShopView::FIRST_BUY_BUTTON).can_highlight; });
    Node* button = Shop().OnGetUiNode(BagShopView::FIRST_BUY_BUTTON).node;
    Require(button != nullptr);
    test::Tap(button);
    player->Settle();
  }

  std::optional<test::LoginPlayer> player;
};

TEST_F(ItemOperationsRoadTest, ARowBoughtFillsACellAndTakesItsPriceUntilTheMoneyRunsOut) {
  EnterWithNewRole();
  player.emplace(*client);
  Await([] { return items().GetBagItemDataList().size() == STARTING_ITEMS; });
  SetAttr(OBJ_ATTR::ACTOR_BIND_COIN, 3500);
  Await([] { return !test::LoginPlayer::Sees("layout_loading"); });  // The scene's loading screen.

  OpenBagByItsIcon();
  Await([] { return Bag().IsLoaded() && Bag().GetGrid() != nullptr; });
  player->Taps("btn_shop");
  Await([] { return ViewManager::Instance->IsOpen(ViewName::BagShop) && Shop().GetList() != nullptr; });

  BuyFirstRow();
  Await([] { return items().GetItemNumInBagById(POTION) == 30; });
  EXPECT_THAT(items().GetBagItemDataList(), SizeIs(STARTING_ITEMS + 1));  // A bound stack of its own.
  Await([] { return Attr(OBJ_ATTR::ACTOR_BIND_COIN) == 1500; });
  Await([] { return Bag().ui.Text("label_bind_coin_num").getString() == GameMath::FormatNum(1500); });

  // With 1500 left the next one is refused, and nothing changes.
  BuyFirstRow();
  Await([this] { return test::RequestsSeen<CSNpcShopBuy>(server).size() == 2; },
        "the server to get the second buy");
  client->RunFor(0.5);
  EXPECT_EQ(items().GetItemNumInBagById(POTION), 30);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_BIND_COIN), 1500);
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

TEST_F(ItemOperationsRoadTest, TheGiftChosenInTheWindowOfTheGiftsDetailIsGivenForTheGift) {
  EnterWithNewRole();
  player.emplace(*client);
  Await([] { return items().GetBagItemDataList().size() == STARTING_ITEMS; });
  Await([] { return !test::LoginPlayer::Sees("layout_loading"); });
  server.Control("game/give_item",
                 Json::Object({{"role_id", static_cast<double>(main_role().RoleId())}, {"item_id", GIFT}}));
  Await([] { return items().GetItem(GIFT) != nullptr && items().GetItemConfig(GIFT) != nullptr; });

  // The gift's detail window, opened from its bag cell, offers its use, which opens the chooser.
  OpenBagByItsIcon();
  Await([] { return Bag().IsLoaded() && Bag().GetGrid() != nullptr; });
  test::Tap(Bag().GetGrid()->GetCell(items().GetItemIndex(GIFT))->GetView());
  player->Settle();
  ItemTipsView& tip = TipsCtrl::Instance->GetItemTip();
  Await([&] { return tip.IsOpen() && tip.IsLoaded(); });
  client->RunFor(0.1);
  bool used = false;
  for (const char* name : {"btn_operate_1", "btn_operate_2"}) {
    if (!used && tip.ui.Button(name).isVisible() &&
        tip.ui.Button(name).getTag() == static_cast<int>(TipHandle::HANDLE_USE)) {
      test::Tap(tip.ui.Get(name));
      used = true;
    }
  }
  ASSERT_TRUE(used) << "the gift's detail window offers no use";
  auto& chooser = *dynamic_cast<ItemGiftView*>(ViewManager::Instance->GetView(ViewName::ItemGiftView));
  Await([&] { return chooser.IsOpen() && chooser.GetGrid() != nullptr; });
  client->RunFor(0.1);

  const Identity gift = items().GetItem(GIFT)->series;
  test::Tap(chooser.GetGrid()->GetCell(0)->GetView());
  player->Settle();
  player->Taps("btn_sure");
  Await([] { return items().GetItemNumInBagById(SWORD) == 2; });
  Await([&] { return items().GetItemInBagBySeries(gift) == nullptr; });
  EXPECT_FALSE(chooser.IsOpen());
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
