// An item whose quick-use text promises a currency, used from the bag of the whole client against the real
// server: the player reads the promised amount where the game draws that currency.

#include <gmock/gmock.h>

#include "client/game/bag/views/BagView.h"
#include "client/game/tips/ItemTipsView.h"
#include "client/game/tips/TipsCtrl.h"
#include "client/manager/ViewManager.h"
#include "e2e/BagRoadFixture.h"
#include "support/Drawn.h"
#include "support/GameControl.h"
#include "support/LoginPlayer.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

class QuickUseItemRoadTest : public test::BagRoadFixture {
 protected:
  static BagView& Bag() { return *dynamic_cast<BagView*>(ViewManager::Instance->GetView(ViewName::Bag)); }
};

// The bound-ingot box promises "获得{wordcolor;1cf21c;588}绑定元宝": its detail window's use button takes it
// from its cell, and the bag's bound-ingot count reads 588.
TEST_F(QuickUseItemRoadTest, TheBoundIngotBoxUsedFromTheBagShowsItsIngotsInTheBag) {
  constexpr int BOX = 1004;
  EnterWithNewRole();
  Await([] { return items().GetBagItemDataList().size() == STARTING_ITEMS; });
  Await([] { return !test::LoginPlayer::Sees("layout_loading"); });
  server.Control("game/give_item",
                 Json::Object({{"role_id", static_cast<double>(main_role().RoleId())}, {"item_id", BOX}}));
  Await([] { return items().GetItemNumInBagById(BOX) == 1; }, "the box in the bag");
  OpenBagByItsIcon();
  Await(
      [] {
        return Bag().IsLoaded() && Bag().GetGrid() != nullptr &&
               Bag().GetGrid()->GetFirstCellByItemId(BOX) != nullptr;
      },
      "the box's cell");
  Await([] { return items().GetItemConfig(BOX) != nullptr; }, "the box's configuration");
  EXPECT_TRUE(test::LabelShowsOnTop(Bag().ui.Get("label_bind_gold_num"), "0"));
  Node& cell = *Bag().GetGrid()->GetFirstCellByItemId(BOX)->GetView();
  EXPECT_TRUE(test::CellShowsOnTop(cell));
  TapWhenReachable(cell, "the box's cell");
  // The detail window's own use button, not the one of the quick-use popup that the box's arrival may open.
  ItemTipsView& tip = TipsCtrl::Instance->GetItemTip();
  NodePtr use;
  Await(
      [&] {
        return tip.IsOpen() && tip.IsLoaded() &&
               (use = test::FindByText("使用", tip.GetRootNode())) != nullptr && test::IsReachable(*use);
      },
      "the detail window's use button");
  test::Tap(*use);
  Await([] { return items().GetItemNumInBagById(BOX) == 0; }, "the box used up");
  Await([] { return test::LabelShowsOnTop(Bag().ui.Get("label_bind_gold_num"), "588"); },
        "the bag's bound ingots drawn");
  EXPECT_FALSE(test::ShowsText("该物品不能直接使用"));
  Await([&] { return test::CellIcon(cell) == nullptr; }, "the box's picture gone from its cell");
}

}  // namespace
}  // namespace ostrel
