// The bag window's money row, sort, storage and shop buttons of the whole client against the real server, as
// a player taps them.

#include <gmock/gmock.h>

#include "client/game/bag/views/BagView.h"
#include "client/game/vip/VipCtrl.h"
#include "client/gameui/Alert.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "e2e/BagRoadFixture.h"
#include "support/GameControl.h"
#include "support/LoginPlayer.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

constexpr int POTION = 561;  // A new role carries 20.

class BagSortRoadTest : public test::BagRoadFixture {
 protected:
  static BagView& Bag() { return *dynamic_cast<BagView*>(ViewManager::Instance->GetView(ViewName::Bag)); }
  static bool IsOpen(std::string_view name) { return ViewManager::Instance->IsOpen(name); }
  static int Stacks(int item_id) {
    int stacks = 0;
    for (const auto& [cell, record] : items().GetBagItemDataList()) stacks += record->item_id == item_id;
    return stacks;
  }

  void SetAttr(int slot, double value) {
    test::SetAttrs(server, "Hero", {{slot, value}});
    Await([slot, value] { return RolePort::Get().GetAttr(slot) == value; });
  }
  void Give(int item_id, int num) {
    server.Control("game/give_item", Json::Object({{"role_id", static_cast<double>(main_role().RoleId())},
                                                   {"item_id", item_id},
                                                   {"num", num}}));
  }
  void OpenTheBag() {
    player.emplace(*client);
    Await([] { return !test::LoginPlayer::Sees("layout_loading"); });
    OpenBagByItsIcon();
    Await([] { return Bag().IsLoaded() && Bag().GetGrid() != nullptr; });
  }

  std::optional<test::LoginPlayer> player;
};

TEST_F(BagSortRoadTest, TheMoneyRowCountsCoinsAndTheSortJoinsThePotionStacks) {
  EnterWithNewRole();
  Await([] { return items().GetBagItemDataList().size() == STARTING_ITEMS; });
  SetAttr(OBJ_ATTR::ACTOR_COIN, 500);
  Give(POTION, 1);
  Give(POTION, 2);
  Await([] { return Stacks(POTION) == 3; });
  OpenTheBag();
  Await([] { return Bag().ui.Text("label_bind_coin_num").getString() == "500"; });

  player->Taps("btn_cleanup");
  Await([] { return Stacks(POTION) == 1 && items().GetBagItemDataList().size() == STARTING_ITEMS; });
  EXPECT_EQ(items().GetItemNumInBagById(POTION), 23);
  EXPECT_EQ(items().GetBagItemDataList().rbegin()->first, static_cast<int>(STARTING_ITEMS) - 1);
  EXPECT_EQ(test::RequestsSeen<CSMergeItemReq>(server).size(), 2u);
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

TEST_F(BagSortRoadTest, TheShopSaysWhyItDidNotSellAndTheStorageButtonOpensTheStorageOrSaysWhyNot) {
  EnterWithNewRole();
  OpenTheBag();
  // The bag shop sells for bound coins and ingots, of which a new role has none.
  player->Taps("btn_shop");
  Await([] { return IsOpen(ViewName::BagShop); }, "the bag shop");
  player->Taps("btn_bag_buy");
  Await([] { return test::ShowsText("元宝不足") || test::ShowsText("绑定金币不足"); },
        "the not-enough notice");
  EXPECT_FALSE(client->log.Contains("Unknow protocol:[0  64]"));
  // Short ingots also bring the offer to recharge, which the player puts away.
  if (Alert* offer = VipCtrl::Instance->GetAddAlert(); offer != nullptr && offer->IsOpen()) offer->Close();

  // With the shop beside the bag, the storage button takes its place, and below VIP 1 says why it cannot.
  player->Taps("btn_storage");
  Await([] { return IsOpen(ViewName::VIPLimit); }, "the VIP-limit tip");
  XuiBaseView& limit = *ViewManager::Instance->GetView(ViewName::VIPLimit);
  Await([&] { return limit.IsLoaded() && test::IsReachable(*limit.ui.Find("btn_right")); }, "the tip on top");
  EXPECT_TRUE(test::ShowsText("随身仓库", limit.GetRootNode()));
  EXPECT_FALSE(IsOpen(ViewName::BagShop));
  EXPECT_FALSE(IsOpen(ViewName::Storage));
  ViewManager::Instance->Close(ViewName::VIPLimit);
  SetAttr(OBJ_ATTR::ACTOR_VIP_GRADE, 1);
  player->Taps("btn_storage");
  Await([] { return IsOpen(ViewName::Storage); }, "the storage");
}

}  // namespace
}  // namespace ostrel
