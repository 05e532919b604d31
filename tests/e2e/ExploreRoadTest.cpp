// The treasure hunt of the whole client against the real server: ten draws fill the warehouse, the extract
// button moves them into the bag, and the points they gave buy goods of a points-shop page.

#include <gmock/gmock.h>

#include "client/game/common/TabIndex.h"
#include "client/game/explore/ExploreCtrl.h"
#include "client/game/explore/ExploreView.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RolePort.h"
#include "e2e/BagRoadFixture.h"
#include "e2e/PlayerControls.h"
#include "support/GameControl.h"
#include "support/LoginPlayer.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

constexpr int POTION = 561;  // The first goods of the first shop page, for 10 points.

class ExploreRoadTest : public test::BagRoadFixture {
 protected:
  static ExploreView& Window() { return *ExploreCtrl::Instance->GetView(); }
  static ExploreData& Treasure() { return ExploreCtrl::Instance->Data(); }
  static double Attr(int slot) { return RolePort::Get().GetAttr(slot); }

  void TapNode(std::string_view name) {
    Await([name] { return Window().ui.Find(name) != nullptr; });
    test::Tap(Window().ui.Find(name));
  }
};

TEST_F(ExploreRoadTest, DrawsReachTheBagThroughTheWarehouseAndTheirPointsBuyGoods) {
  EnterWithNewRole();
  Await([] { return items().GetBagItemDataList().size() == STARTING_ITEMS; });
  Await([] { return !test::LoginPlayer::Sees("layout_loading"); });
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::ACTOR_GOLD, 5000}, {OBJ_ATTR::CREATURE_LEVEL, 50}});
  Await([] { return Attr(OBJ_ATTR::ACTOR_GOLD) == 5000; });
  server.Control("game/explore/seed", Json::Object({{"seed", 7}}));

  test::OpenByMainScreenIcon(*client, "46", ViewName::Explore);
  Await([] {
    return Window().IsOpen() && Window().IsLoaded() && Window().GetShowIndex() == TabIndex::explore_main;
  });
  TapNode("btn_tanbao_2");  // Ten draws for 900 ingots.
  Await([] { return Attr(OBJ_ATTR::ACTOR_GOLD) == 4100 && Attr(OBJ_ATTR::ACTOR_AUTH_SCORE) == 100; });
  Await([] { return Treasure().GetXunBaoRecord().my_record_list.size() == 10; });
  EXPECT_EQ(Treasure().GetXunBaoData().current_treasure_jifen, 100);

  test::OpenTab(*client, Window(), TabIndex::explore_store);
  Await([] { return Treasure().GetWearHouseAllData().size() == 10 && Window().GetStoreGrid() != nullptr; });
  TapNode("btn_extract");
  Await([] { return Treasure().GetWearHouseAllData().empty(); });
  Await([] { return items().GetBagItemDataList().size() == STARTING_ITEMS + 10; });

  const int64_t potions = items().GetItemNumInBagById(POTION);
  test::OpenTab(*client, Window(), TabIndex::Explore_shop1);
  Await([] { return Window().GetShopGrid() != nullptr && Window().GetShopGrid()->GetCell(0) != nullptr; });
  client->RunFor(0.3);
  test::Tap(Window().GetShopGrid()->GetCell(0)->ui.Find("btn_exchange"));
  Await([potions] { return items().GetItemNumInBagById(POTION) == potions + 1; });
  Await([] { return Attr(OBJ_ATTR::ACTOR_AUTH_SCORE) == 90; });
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
