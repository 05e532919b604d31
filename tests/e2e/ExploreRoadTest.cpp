// The treasure hunt of the whole client against the real server: ten draws fill the warehouse, the extract
// button moves them into the bag, onto the stacks of their items, and the points they gave buy goods of a
// points-shop page.

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/game/bag/views/BagView.h"
#include "client/game/common/TabIndex.h"
#include "client/game/explore/ExploreCtrl.h"
#include "client/game/explore/ExploreView.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RolePort.h"
#include "e2e/BagRoadFixture.h"
#include "e2e/PlayerControls.h"
#include "support/Drawn.h"
#include "support/GameControl.h"
#include "support/LoginPlayer.h"
#include "support/Placement.h"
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

  // The pieces the bag holds, over all its stacks.
  static int64_t Pieces() {
    int64_t pieces = 0;
    for (const auto& [cell, item] : items().GetBagItemDataList()) pieces += item ? item->num : 0;
    return pieces;
  }
  // Whether the bag window's cell of the item draws `text` within it, under no picture from outside it.
  static bool BagCellDraws(int item_id, const std::string& text) {
    auto* bag = dynamic_cast<BagView*>(ViewManager::Instance->GetView(ViewName::Bag));
    if (bag == nullptr || !bag->IsLoaded() || bag->GetGrid() == nullptr || items().GetItemIndex(item_id) < 0)
      return false;
    const auto* shown = bag->GetGrid()->GetCell(items().GetItemIndex(item_id));
    if (shown == nullptr || shown->GetView() == nullptr) return false;
    const Rect box = test::ScreenBox(*shown->GetView());
    return test::drawn::FirstShowsOnTop(
        [&](const RecordingCanvas::Record& record) {
          return record.kind == RecordingCanvas::Kind::TEXT && record.content == text &&
                 box.containsPoint(record.bounds.center());
        },
        [&box](const Rect& later, const Rect& text_box) {
          return test::drawn::Overlap(later, text_box) && !test::BoxLiesWithin(later, box);
        });
  }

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
  const int64_t pieces = Pieces();
  Await([] { return Treasure().GetXunBaoRecord().my_record_list.size() == 10; });
  EXPECT_EQ(Treasure().GetXunBaoData().current_treasure_jifen, 100);

  test::OpenTab(*client, Window(), TabIndex::explore_store);
  Await([] { return Treasure().GetWearHouseAllData().size() == 10 && Window().GetStoreGrid() != nullptr; });
  TapNode("btn_extract");
  Await([] { return Treasure().GetWearHouseAllData().empty(); });
  Await([pieces] { return Pieces() == pieces + 10; });
  // A prize the seed draws more than once, of an item the new role did not hold, shows as one bag cell
  // that counts all of its draws.
  const std::vector<uint16_t> drawn = Treasure().GetXunBaoRecord().my_record_list;
  const auto twice = std::ranges::find_if(drawn, [&drawn](uint16_t id) {
    return std::ranges::count(drawn, id) > 1 &&
           items().GetItemNumInBagById(id) == std::ranges::count(drawn, id);
  });
  ASSERT_NE(twice, drawn.end()) << "the seed draws no prize twice";
  ASSERT_NE(*twice, POTION);  // The shop below buys more of it.
  const std::string count = std::to_string(std::ranges::count(drawn, *twice));

  const int64_t potions = items().GetItemNumInBagById(POTION);
  test::OpenTab(*client, Window(), TabIndex::Explore_shop1);
  Await([] { return Window().GetShopGrid() != nullptr && Window().GetShopGrid()->GetCell(0) != nullptr; });
  client->RunFor(0.3);
  test::Tap(Window().GetShopGrid()->GetCell(0)->ui.Find("btn_exchange"));
  Await([potions] { return items().GetItemNumInBagById(POTION) == potions + 1; });
  Await([] { return Attr(OBJ_ATTR::ACTOR_AUTH_SCORE) == 90; });

  TapWhenReachable(Window().ui.Get("btn_close_window"), "the treasure hunt's close button");
  Await([] { return !Window().IsOpen(); });
  OpenBagByItsIcon();
  Await([&] { return BagCellDraws(*twice, count); });
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
