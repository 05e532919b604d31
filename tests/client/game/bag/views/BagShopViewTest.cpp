/*
 * Checks the bag's shop window against a fake server: which offers it lists on a given open-server
 * day, where it stands beside the bag, and what one tap on a buy button sends. The fixture opens
 * the windows, the day goes in through OtherData before the shop opens, and purchases are read
 * back as messages the server received.
 */
#include "client/game/bag/views/BagShopView.h"

#include "client/game/bag/views/BagWindowsFixture.h"
#include "client/game/other/OtherData.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "protocolcommon/protocol/StoreMessages.h"

namespace ostrel::test {
namespace {

using testing::SizeIs;

class BagShopViewTest : public BagWindowsFixture {
 protected:
  BagShopView& Shop() { return static_cast<BagShopView&>(View(ViewName::BagShop)); }
  OtherData other;
};

TEST_F(BagShopViewTest, ListsTheOffersOfTheDayAndBuysOnePieceATap) {
  other.SetOpenServerDays({.open_server_day = 3});
  Open(ViewName::Bag);
  Open(ViewName::BagShop);
  const auto rows = Shop().GetList()->GetAllItems();
  ASSERT_THAT(rows, SizeIs(4));  // The packaged store offers a fifth from day 7.
  EXPECT_EQ(rows[2]->Data()->id, 602);
  EXPECT_EQ(rows[2]->Data()->itemCount, 1);  // The table gives it no count.
  const double bag_y = View(ViewName::Bag).GetRootNode()->getPositionY();
  const double bag_height = View(ViewName::Bag).GetRootNode()->getContentSize().height;
  // The expected value is the bag's bottom edge plus half the shop's height, so the bottom edges
  // of the two windows have to line up.
  EXPECT_DOUBLE_EQ(Shop().GetRootNode()->getPositionY(),
                   bag_y - bag_height / 2 + BAGVIEWSIZE::SHOP_HEIGHT / 2.0);

  Tap(rows[0]->ui.Find("btn_bag_buy"));
  const auto bought = server.Take<CSNpcShopBuy>();
  ASSERT_THAT(bought, SizeIs(1));
  EXPECT_EQ(bought[0].item_id, 561);
  EXPECT_EQ(bought[0].item_count, 1);
  EXPECT_EQ(bought[0].npc_stord_id, 1);
}

TEST_F(BagShopViewTest, TheTutorialGetsTheFirstBuyButtonOnceTheListIsDrawn) {
  Open(ViewName::BagShop);
  const GuideTarget target =
      ViewManager::Instance->GetUiNode(ViewName::BagShop, BagShopView::FIRST_BUY_BUTTON);
  ASSERT_NE(target.node, nullptr);
  // Both sides are pointers: the target has to be the very button inside list item 1.
  EXPECT_EQ(target.node, Shop().GetList()->GetItemAt(1)->ui.Find("btn_bag_buy"));
  EXPECT_TRUE(target.can_highlight);
}

}  // namespace
}  // namespace ostrel::test
