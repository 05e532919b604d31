// An item that only the server tables named (the New Year recharge tier's 976) reaches the player as an item
// he can read: taken from the mail window into the bag, its cell shows its name and count, a second one of
// the same kind and binding goes onto that stack, and a tap on the cell opens its detail window.

#include <gmock/gmock.h>

#include "client/game/bag/BagCtrl.h"
#include "client/game/bag/views/BagView.h"
#include "client/game/common/ViewName.h"
#include "client/game/mail/MailCtrl.h"
#include "client/game/mail/MailView.h"
#include "client/game/tips/ItemTipsView.h"
#include "client/game/tips/TipsCtrl.h"
#include "client/manager/ViewManager.h"
#include "e2e/BagRoadFixture.h"
#include "e2e/PlayerControls.h"
#include "support/GameControl.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

constexpr int TABLE_ITEM = 976;  // A reward of the New Year recharge tiers, the wing's feather.
constexpr std::string_view TABLE_ITEM_NAME = "羽毛";

using ItemCatalogueRoadTest = test::BagRoadFixture;

TEST_F(ItemCatalogueRoadTest, AnItemOfTheTablesShowsInTheBagStacksAndOpensItsTip) {
  EnterWithNewRole();
  Await([] { return MailData::Instance->GetMailContent().size() == 1; });  // The welcome.
  for (const int count : {2, 3}) {
    server.Control("game/mail/send",
                   Json::Object({{"role", "Hero"},
                                 {"title", "新春充值"},
                                 {"items", Json::Array({Json::Object(
                                               {{"item_id", TABLE_ITEM}, {"num", count}, {"bind", 1}})})}}));
  }
  Await([] { return MailData::Instance->GetMailContent().size() == 3; });
  const size_t cells_before = items().GetBagItemDataList().size();

  // The mail window's take-all button hands the attachments over.
  test::OpenByMainScreenIcon(*client, "11", ViewName::Mail);
  auto& mails = static_cast<MailView&>(*MailCtrl::Instance->GetView());
  Await([&] { return mails.IsLoaded() && mails.GetShownMail() != nullptr; });
  test::Tap(mails.ui.Get("btn_all_tiqu"));
  Await([] { return ItemData::Instance->GetItemNumInBagById(TABLE_ITEM) == 5; });
  // The welcome's potions take a cell; the five 976 one stack.
  EXPECT_EQ(items().GetBagItemDataList().size(), cells_before + 2);
  ViewManager::Instance->Close(ViewName::Mail);

  OpenBagByItsIcon();
  auto& bag = *dynamic_cast<BagView*>(ViewManager::Instance->GetView(ViewName::Bag));
  const int index = items().GetItemIndex(TABLE_ITEM);
  test::AwaitCellShows(
      *client, [&]() -> const BaseCell* { return bag.GetGrid() ? bag.GetGrid()->GetCell(index) : nullptr; },
      TABLE_ITEM_NAME, 5);
  test::Tap(bag.GetGrid()->GetCell(index)->GetView());
  ItemTipsView& tip = TipsCtrl::Instance->GetItemTip();
  Await([&] { return tip.IsOpen() && tip.IsLoaded(); });
  client->RunFor(0.1);
  EXPECT_TRUE(test::ShowsText(TABLE_ITEM_NAME));
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
