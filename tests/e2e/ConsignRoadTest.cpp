// The consignment market of the whole client against the real server: the player, alone, finds the ware a bot
// keeps on the market and buys it at the price its detail window names, lists a bag item of its own and takes it back once it has ended.

#include <gmock/gmock.h>

#include "client/game/common/TabIndex.h"
#include "client/game/consign/ConsignCtrl.h"
#include "client/game/consign/ConsignView.h"
#include "client/game/scene/Scene.h"
#include "client/game/tips/TipsCtrl.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RolePort.h"
#include "e2e/BagRoadFixture.h"
#include "e2e/PlayerControls.h"
#include "engine/widgets/EditBox.h"
#include "support/GameControl.h"
#include "support/LoginPlayer.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

constexpr std::string_view BOT = "林诗音";
constexpr int GEM = 601;      // Three of them, unbound, in the new role's bag.
constexpr int BOT_GEM = 602;  // What the bot keeps on the market, two at 200 ingots.
constexpr int MERCHANT = 28;  // 寄售商人 of the city, at (68, 83).

class ConsignRoadTest : public test::BagRoadFixture {
 protected:
  static ConsignView& Window() { return *ConsignCtrl::Instance->GetView(); }
  static ConsignData& Market() { return ConsignCtrl::Instance->Data(); }
  static double Gold() { return RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GOLD); }

  void SetGold(double value) {
    test::SetAttrs(server, "Hero", {{OBJ_ATTR::ACTOR_GOLD, value}});
    Await([value] { return Gold() == value; });
  }
  // Taps a detail window's button once the window is built and a tap reaches the button.
  void TapTipButton(std::string_view text, std::source_location where = std::source_location::current()) {
    NodePtr button;
    Await([&] { return (button = test::FindByText(text)) != nullptr && test::IsReachable(*button); },
          "the detail window's button " + std::string(text), where);
    test::Tap(*button);
  }
  int64_t BotGold() {
    return server.Control("game/trade/gold", Json::Object({{"name", std::string(BOT)}}))["gold"].AsInt64();
  }
};

TEST_F(ConsignRoadTest, ABotsListingIsBoughtAndAnOwnListingTakenBackOnceEnded) {
  EnterWithNewRole();
  Await([] { return items().GetBagItemDataList().size() == STARTING_ITEMS; });
  Await([] { return !test::LoginPlayer::Sees("layout_loading"); });
  SetGold(1000);
  const int64_t bot_gold = BotGold();

  // The consignment merchant of the city opens the market.
  server.Control("game/scene/teleport",
                 Json::Object({{"role", "Hero"}, {"scene_id", 2}, {"x", 70}, {"y", 83}}));
  Await([] { return Scene::Instance->GetSceneId() == 2 && !Scene::Instance->IsSceneLoading(); });
  test::OpenByNpcService(*client, MERCHANT, "寄售行", ViewName::Consign);
  Await([] { return Window().GetMarketList() != nullptr && Window().GetMarketList()->GetCount() == 1; });
  Await([] { return items().GetItemConfig(BOT_GEM) != nullptr; });
  const uint64_t bought = Market().GetSearchConsignItemsData()->item_list.at(0).item_data.series.bits;
  TapWhenReachable(*Window().GetMarketList()->GetItemAt(1)->GetCell()->GetView(), "the bot's listing");
  // The detail window names the row's price over the button that pays it.
  Await([] { return test::FindByText("购买") != nullptr && test::ShowsText("售价：200元宝"); },
        "the price in the detail window");
  TapTipButton("购买");
  Await([] { return items().GetItemNumInBagById(BOT_GEM) == 2 && Gold() == 800; });
  EXPECT_EQ(BotGold(), bot_gold + 200);
  // The bot lists its ware anew, and the market list the purchase asked for draws it.
  Await(
      [bought] {
        const auto& listed = Market().GetSearchConsignItemsData();
        return listed && listed->item_list.size() == 1 &&
               listed->item_list[0].item_data.series.bits != bought &&
               Window().GetMarketList()->GetCount() == 1 && test::ShowsText(std::string(BOT));
      },
      "the ware listed anew");

  // The my-items page sells the gems at 50.
  test::OpenTab(*client, Window(), TabIndex::consign_my_item);
  Await([] {
    return Window().GetBagGrid() != nullptr && Window().GetBagGrid()->GetFirstCellByItemId(GEM) != nullptr;
  });
  TapWhenReachable(*Window().GetBagGrid()->GetFirstCellByItemId(GEM)->GetView(), "the gem's cell");
  TapTipButton("放入");
  Await([] { return Window().GetSellItem().has_value(); });
  test::TypeInto(Window().ui.Edit("edit_yuanbao"), "50");
  // The listing button only asks for the own listings until they have come, as the page asks on opening.
  Await([] { return Market().GetMyConsignItemsData().has_value(); }, "the own listings");
  TapWhenReachable(Window().ui.Get("btn_shelves_item"), "the listing button");
  Await([] { return items().GetItemNumInBagById(GEM) == 0; });
  Await([] { return Market().GetMyConsignItemsData() && Market().GetMyConsignItemsData()->item_num == 1; });
  EXPECT_FALSE(Window().GetSellItem().has_value());

  // Once it has ended the own row takes it back.
  server.Control("game/consign/end", Json::Object({{"role", "Hero"}}));
  ConsignCtrl::SendGetMyConsignItemsReq();
  TapWhenReachable(Window().ui.Get("btn_myself_consign"), "the own listings' tab");
  Await([] {
    return Window().GetOwnList() != nullptr && Window().GetOwnList()->GetCount() == 1 &&
           test::ShowsText("已过期");
  });
  Node* remove = Window().GetOwnList()->GetItemAt(1)->ui.Find("btn_remove");
  Require(remove != nullptr, "the own row's take-back button");
  TapWhenReachable(*remove, "the own row's take-back button");
  Await([] { return items().GetItemNumInBagById(GEM) == 3; }, "the gems back in the bag");
  Await([] { return Market().GetMyConsignItemsData() && Market().GetMyConsignItemsData()->item_num == 0; },
        "no own listing left");
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
