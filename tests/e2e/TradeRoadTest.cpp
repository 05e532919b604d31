// The face-to-face trade of the whole client against the real server and one of its bots: the player offers
// a bag item and ingots, the bot its own, both lock and confirm, and the goods change hands.

#include <gmock/gmock.h>

#include "client/game/exchange/ExchangeCtrl.h"
#include "client/game/exchange/ExchangeView.h"
#include "client/game/tips/ItemTipsView.h"
#include "client/game/tips/TipsCtrl.h"
#include "client/gameui/Alert.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RolePort.h"
#include "client/ports/ShopPort.h"
#include "e2e/BagRoadFixture.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XButton.h"
#include "support/GameControl.h"
#include "support/LoginPlayer.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

constexpr std::string_view BOT = "风清扬";
constexpr int GEM = 601;      // Three of them, unbound, in the new role's bag.
constexpr int BOT_GEM = 602;  // What the bot offers.

class TradeRoadTest : public test::BagRoadFixture {
 protected:
  static ExchangeView& Window() { return *ExchangeCtrl::Instance->GetView(); }
  static ExchangeData& Trade() { return ExchangeCtrl::Instance->Data(); }
  static double Gold() { return RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GOLD); }

  void SetGold(double value) {
    test::SetAttrs(server, "Hero", {{OBJ_ATTR::ACTOR_GOLD, value}});
    Await([value] { return Gold() == value; });
  }
};

TEST_F(TradeRoadTest, AnItemAndIngotsChangeHandsWithABot) {
  EnterWithNewRole();
  Await([] { return items().GetBagItemDataList().size() == STARTING_ITEMS; });
  Await([] { return !test::LoginPlayer::Sees("layout_loading"); });
  SetGold(1000);
  server.Control("game/trade/bot_offer",
                 Json::Object({{"name", std::string(BOT)}, {"item_id", BOT_GEM}, {"num", 2}, {"money", 50}}));

  // The role menu's trade row asks the bot, which agrees at once and puts its offer on the table.
  ShopPort::Get().ApplyExchange(std::string(BOT));
  Await([] { return Window().IsOpen() && Window().IsLoaded() && Window().GetBagGrid() != nullptr; });
  Await([] { return Trade().GetOppoItemsList().size() == 1 && Trade().GetOppositeExchangeMoney() == 50; });
  Await([] { return items().GetItemConfig(GEM) != nullptr; });
  client->RunFor(0.3);

  // The gem's detail window puts the whole stack on the table.
  const Identity gem = items().GetItem(GEM)->series;
  test::Tap(Window().GetBagGrid()->GetFirstCellByItemId(GEM)->GetView());
  Await([] {
    return TipsCtrl::Instance->GetItemTip().IsOpen() && TipsCtrl::Instance->GetItemTip().IsLoaded();
  });
  client->RunFor(0.1);
  test::Tap(test::FindByText("放入"));
  Await([] { return Trade().GetMyInputItemsList().size() == 1; });
  EXPECT_EQ(Trade().GetMyInputItemsList()[0].series, gem);

  test::TypeInto(Window().ui.Edit("edit_yuanbao"), "300");
  Await([] { return Trade().GetMyExchangeMoney() == 300; });

  test::Tap(Window().ui.Get("btn_lock"));
  Await([] { return Window().ui.Button("btn_exchange").isEnabled(); });
  test::Tap(Window().ui.Get("btn_exchange"));

  Await([] { return !Window().IsOpen(); });
  Await([] { return items().GetItemNumInBagById(BOT_GEM) == 2 && items().GetItemNumInBagById(GEM) == 0; });
  Await([] { return Gold() == 1000 - 300 + 50; });
  EXPECT_EQ(server.Control("game/trade/gold", Json::Object({{"name", std::string(BOT)}}))["gold"].AsInt64(),
            300);
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

TEST_F(TradeRoadTest, ABotsRequestWaitsInTheQueueUntilItsTradeStartsAndTheOwnCancelEndsItQuietly) {
  EnterWithNewRole();
  Await([] { return !test::LoginPlayer::Sees("layout_loading"); });
  server.Control("game/trade/bot_ask", Json::Object({{"name", std::string(BOT)}, {"role", "Hero"}}));
  Await([] { return Trade().GetExchangeApplyList().size() == 1; });

  // The icon's click opens the answer dialog, whose OK starts the trade.
  ExchangeCtrl::Instance->CreateTip();
  Await([] { return test::FindByText(std::string(BOT) + "想与您交易，是否同意？") != nullptr; });
  client->RunFor(0.2);
  test::Tap(test::FindByText("确定"));
  Await([] { return Window().IsOpen() && Window().IsLoaded(); });
  EXPECT_TRUE(Trade().GetExchangeApplyList().empty());
  EXPECT_EQ(Trade().GetTraderName(), BOT);

  test::Tap(Window().ui.Get("btn_cancel_exchange"));
  Await([] { return Window().GetCancelDialog() != nullptr && Window().GetCancelDialog()->IsOpen(); });
  client->RunFor(0.2);
  Window().GetCancelDialog()->OnClickOK();
  Await([] { return !Window().IsOpen(); });
  client->RunFor(0.2);
  EXPECT_FALSE(test::ShowsText("交易已取消"));
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

// A bot that turns the request down: the asker is told who refused, and no trade opens.
TEST_F(TradeRoadTest, ARefusedRequestTellsTheAskerWhoRefused) {
  constexpr std::string_view REFUSER = "林诗音";
  server.Control("game/bots/answers", Json::Object({{"name", std::string(REFUSER)}, {"trade", "refuse"}}));
  EnterWithNewRole();
  Await([] { return !test::LoginPlayer::Sees("layout_loading"); });
  ShopPort::Get().ApplyExchange(std::string(REFUSER));
  Await([] { return test::ShowsText("林诗音拒绝了您的交易请求"); });
  EXPECT_FALSE(Window().IsOpen());
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
