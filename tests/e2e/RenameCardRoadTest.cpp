// The rename card against the real server: bought in the mall, then used from the bag, it opens the rename
// window; a name the server refuses is told and leaves the window open, a new one closes it, uses the card
// up and shows the new name.

#include <gmock/gmock.h>

#include "client/game/bag/ItemData.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/game/shop/ShopCtrl.h"
#include "client/game/shop/ShopView.h"
#include "client/manager/ViewManager.h"
#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/widgets/EditBox.h"
#include "protocolcommon/ObjAttr.h"
#include "support/GameControl.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

constexpr int RENAME_CARD = 1785;
constexpr int COMMON_PAGE = 1;  // Its eighth row, after the two horns, sells the card for 200 ingots.
constexpr int CARD_ROW = 7;

class RenameCardRoadTest : public test::WorldRoadFixture {
 protected:
  XuiBaseView& Window() { return *ViewManager::Instance->GetView(ViewName::RenameView); }
  // Types `name` into the rename window and presses its OK.
  void TypeAndConfirm(const std::string& name) {
    Await([this] { return Window().IsOpen() && Window().IsLoaded(); }, "the rename window");
    Window().ui.Edit("edit_name").setText(name);
    TapWhenReachable(Window().ui.Button("btn_OK"), "the rename window's OK");
  }
};

TEST_F(RenameCardRoadTest, TheCardBoughtInTheMallAndUsedFromTheBagRenamesTheRoleOnceAndTheNewNameIsDrawn) {
  EnterWithNewRole("Hero");
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::ACTOR_GOLD, 500}});
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_GOLD) == 500; }, "the ingots");

  // The card from the mall's common page.
  test::OpenByMainScreenIcon(*client, "29", ViewName::Shop);
  ShopView& mall = ShopCtrl::Instance->View();
  test::OpenTab(*client, mall, COMMON_PAGE);
  Await([&] { return mall.GetGrid(COMMON_PAGE) != nullptr && mall.IsLoaded(); }, "the mall's grid");
  const auto row = [&]() -> const Node* {
    const GridOf<ShopItemRender>* grid = mall.GetGrid(COMMON_PAGE);
    const ShopItemRender* cell = grid != nullptr ? grid->GetCell(CARD_ROW) : nullptr;
    return cell != nullptr ? cell->GetView().get() : nullptr;
  };
  Await([&] { return row() != nullptr; }, "the card's row");
  Await([&] { return test::ShowsText("改名卡", row()); }, "the card's name in its row");
  TapWhenReachable(mall.GetGrid(COMMON_PAGE)->GetCell(CARD_ROW)->ui.Get("btn_buy11"), "the row's buy button");
  BuyChooseTips* picker = nullptr;
  Await(
      [&] {
        picker = mall.GetChooseTips();
        return picker != nullptr && picker->IsOpen() && picker->IsLoaded();
      },
      "the quantity picker");
  TapWhenReachable(picker->ui.Get("btn_sure"), "the picker's OK");
  Await([] { return ItemData::Instance->GetItemNumInBagById(RENAME_CARD) == 1; }, "the card in the bag");
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_GOLD) == 300; }, "the card's price");
  TapWhenReachable(mall.ui.Get("btn_close_window"), "the mall's close button");
  Await([] { return !ViewManager::Instance->IsOpen(ViewName::Shop); }, "the mall to close");

  test::OpenByUsingItem(*client, RENAME_CARD, ViewName::RenameView);

  TypeAndConfirm("Hero");
  Await([] { return test::ShowsText("新名字与原名字相同"); }, "the refusal");
  EXPECT_TRUE(Window().IsOpen()) << "a refused name leaves the window to the player";
  EXPECT_EQ(ItemData::Instance->GetItemNumInBagById(RENAME_CARD), 1);

  TypeAndConfirm("云中鹤");
  Await([this] { return !Window().IsOpen(); }, "the window to close on the server's answer");
  Await([] { return ItemData::Instance->GetItemNumInBagById(RENAME_CARD) == 0; }, "the card used up");
  Await([] { return RoleData::Instance->role_vo.name == "云中鹤"; }, "the new name");
  client->RunFor(0.5);
  EXPECT_TRUE(test::ShowsText("云中鹤")) << "the name over the role";
  EXPECT_FALSE(test::ShowsText("Hero"));
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel
