// The item detail windows of the whole client against the real server: an operation started from a window's
// button reaches the server, and the bag hears the answer.

#include <gmock/gmock.h>

#include "client/game/bag/BagCtrl.h"
#include "client/game/login/LoginController.h"
#include "client/game/role/RoleData.h"
#include "client/game/setting/SettingData.h"
#include "client/game/tips/EquipTip.h"
#include "client/game/tips/ItemTipsView.h"
#include "client/game/tips/TipsCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "protocolcommon/ObjAttr.h"
#include "support/GameControl.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

constexpr size_t STARTING_ITEMS = 5;  // The world file's new_role.items.
constexpr int POTION = 561;           // Twenty of them.
constexpr int SWORD = 1001;

class ItemTipsRoadTest : public testing::Test {
 protected:
  static ItemData& items() { return *ItemData::Instance; }
  static const MainRoleVo& main_role() { return GameVoManager::Instance->GetMainRoleVo(); }

  static void Require(bool holds) {
    if (!holds) throw std::runtime_error("the item tips road got stuck");
  }
  void Await(const std::function<bool()>& done) { Require(client->RunUntil(done)); }

  void EnterWithNewRole() {
    client.emplace(test::TestOptions{
        .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
    Require(test::EnterWithNewRole(*client, "Hero"));
    Await([] { return items().GetBagItemDataList().size() == STARTING_ITEMS; });
    // The loading screen covers the world, and its touches, until the scene is entered.
    Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
  }

  // Touches the item's bag cell as a window would, once its configuration is known, and waits for the
  // detail window to be built.
  void OpenFromBag(int item_id, ItemTipFrom from, const XuiBaseView& view) {
    Await([item_id] { return items().GetItemConfig(item_id) != nullptr; });
    ItemPort::Get().OpenItem(CellItem{.item_id = item_id, .source = AnyValue(items().GetItem(item_id))}, from,
                             {});
    Await([&view] { return view.IsOpen() && view.IsLoaded(); });
    client->RunFor(0.1);
  }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(ItemTipsRoadTest, APotionIsUsedAndASwordStoredFromTheirDetailWindows) {
  EnterWithNewRole();
  // A potion is not spent at full health: the role is wounded first, with the automatic potion off, which
  // would drink one of its own.
  for (int row = 0; row < 3; ++row) {
    if (SettingData::Instance->GetCheckBoxState(CHECK_BOX_TYPE::REC_HP_1 + row))
      SettingData::Instance->ChangeCheckBoxState(CHECK_BOX_TYPE::REC_HP_1 + row, false);
  }
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_HP, 50}});
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_HP) == 50; });
  ItemTipsView& item_tip = TipsCtrl::Instance->GetItemTip();
  OpenFromBag(POTION, ItemTipFrom::FROM_BAG, item_tip);
  EXPECT_TRUE(test::ShowsText("回春药"));
  test::Tap(item_tip.ui.Get("btn_operate_2"));  // Use.
  Await([] { return items().GetItemNumInBagById(POTION) == 19; });
  EXPECT_FALSE(item_tip.IsOpen());

  EquipTip& equip_tip = TipsCtrl::Instance->GetEquipTip();
  OpenFromBag(SWORD, ItemTipFrom::FROM_BAG_ON_BAG_STORAGE, equip_tip);
  EXPECT_TRUE(test::ShowsText("放入"));
  const Identity sword = items().GetItem(SWORD)->series;
  test::Tap(equip_tip.ui.Get("btn_operate_2"));  // Put in.
  Await([] { return BagData::Instance->GetStorageItem(1, 1) != nullptr; });
  EXPECT_EQ(BagData::Instance->GetStorageItem(1, 1)->series, sword);
  EXPECT_EQ(items().GetItemInBagBySeries(sword), nullptr);
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
