// The bag shop of the whole client against the real server: a tap on a row's buy button puts the item into
// the bag and takes its price from the role's money, or is refused for too little of it.

#include <gmock/gmock.h>

#include "client/game/bag/views/BagShopView.h"
#include "client/game/bag/views/BagView.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RolePort.h"
#include "client/protocolcommon/protocol/StoreMessages.h"
#include "client/systool/GameMath.h"
#include "e2e/BagRoadFixture.h"
#include "support/LoginPlayer.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

constexpr int POTION =
    561;  // The shop's first row: 10 of them for 2000 bound coins; the role starts with 20.

class BagShopRoadTest : public test::BagRoadFixture {
 protected:
  static BagView& Bag() { return *dynamic_cast<BagView*>(ViewManager::Instance->GetView(ViewName::Bag)); }
  static BagShopView& Shop() {
    return *dynamic_cast<BagShopView*>(ViewManager::Instance->GetView(ViewName::BagShop));
  }
  static double Attr(int slot) { return RolePort::Get().GetAttr(slot); }

  void SetAttr(int slot, double value) {
    server.Control(
        "game/set_attrs",
        Json::Object({{"role", "Hero"}, {"attrs", Json::Object({{std::to_string(slot), value}})}}));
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

TEST_F(BagShopRoadTest, ARowBoughtFillsACellAndTakesItsPriceUntilTheMoneyRunsOut) {
  EnterWithNewRole();
  player.emplace(*client);
  Await([] { return items().GetBagItemDataList().size() == STARTING_ITEMS; });
  SetAttr(OBJ_ATTR::ACTOR_BIND_COIN, 3500);
  Await([] { return !test::LoginPlayer::Sees("layout_loading"); });  // The scene's loading screen.

  ViewManager::Instance->Open(ViewName::Bag);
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
  client->RunFor(0.5);
  EXPECT_EQ(items().GetItemNumInBagById(POTION), 30);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_BIND_COIN), 1500);
  EXPECT_THAT(test::RequestsSeen<CSNpcShopBuy>(server), SizeIs(2));
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
