// The wraith-stone page of the whole client against the real server: a location opens at its tower floor,
// and a stone is inlaid, upgraded, bought and taken out again.

#include <gmock/gmock.h>

#include <source_location>

#include "client/game/bag/ItemData.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/equipment/view/EquipmentView.h"
#include "client/game/equipment/view/WraithstonePage.h"
#include "client/game/fight/GuajiCtrl.h"
#include "client/game/login/LoginController.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/tips/ItemTipsView.h"
#include "client/game/tips/TipsCtrl.h"
#include "client/game/tower/TowerBattleCtrl.h"
#include "client/game/wraithstone/WraithstoneCtrl.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ShopPort.h"
#include "client/ports/TowerPort.h"
#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/StoreMessages.h"
#include "support/GameControl.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr int STONE_1 = 4101;  // Defence, level 1.
constexpr int STONE_2 = 4102;
constexpr int STONE_ROW = 301;  // Of the mall's "stuff" class.
constexpr const char* ROLE = "Smith";
// The city beside the tower's keeper, where a player starts the tower: far from the city's safe area, whose
// tiles no floor is called up round.
constexpr int CITY = 2;
constexpr TilePoint BY_THE_KEEPER{94, 88};

// The mall as far as the stone shop needs it: the row that sells the level-1 stone.
class StoneMall : public ShopPort {
 public:
  std::optional<ShopItemRow> GetItemPriceCfg(int item_id) const override {
    if (item_id != STONE_1) return std::nullopt;
    return ShopItemRow{.id = STONE_ROW, .item = STONE_1, .price = {{.type = 3, .price = 20}}};
  }
  void BuyItemFromStore(int buy_id, int count) override {
    CSBuyItemFromStore{.buy_id = buy_id, .buy_count = count}.EncodeAndSend();
  }

 private:
  Binding binding_{*this};
};

class WraithstoneRoadTest : public test::WorldRoadFixture {
 protected:
  void SetAttr(int slot, double value) {
    test::SetAttrs(server, ROLE, {{slot, value}});
    Await([&] { return RoleData::Instance->GetAttr(slot) == value; });
  }

  void Give(int item_id, int count) {
    server.Control("game/equip/give", Json::Object({{"role", ROLE}, {"item_id", item_id}, {"count", count}}));
    Await([item_id] { return ItemData::Instance->GetItemConfig(item_id) != nullptr; });
  }
  static int64_t Held(int item_id) { return ItemData::Instance->GetItemNumInBagById(item_id); }
  static int Inlaid(int location_index, int hole) {
    const WraithstoneSlot* record = WraithstoneData::Instance->RecordAt(location_index);
    return record != nullptr ? record->smith[static_cast<size_t>(hole - 1)] : -1;
  }

  static EquipmentView& View() {
    return static_cast<EquipmentView&>(*ViewManager::Instance->GetView(ViewName::Equipment));
  }
  static WraithstonePage& Page() {
    return static_cast<WraithstonePage&>(*View().GetPage(TabIndex::equipment_wraithstone));
  }
  // Taps a cell and the first button of the item tip that it opens.
  void TapThroughTip(BaseCell& cell) {
    ItemTipsView& tip = TipsCtrl::Instance->GetItemTip();
    test::Tap(cell.GetView());
    Await([&tip] { return tip.IsOpen() && tip.IsLoaded(); });
    client->RunFor(0.1);
    test::Tap(tip.ui.Get("btn_operate_1"));
  }

  StoneMall mall;
};

TEST_F(WraithstoneRoadTest, ALocationOpensAtItsFloorAndAStoneIsInlaidUpgradedBoughtAndTakenOut) {
  EnterWithNewRole(ROLE);
  Await([] { return WraithstoneData::Instance->GetWraithstonLis().size() == 11; });
  server.Control(
      "game/scene/teleport",
      Json::Object({{"role", ROLE}, {"scene_id", CITY}, {"x", BY_THE_KEEPER.x}, {"y", BY_THE_KEEPER.y}}));
  Await([] {
    return Scene::Instance->GetSceneId() == CITY && !Scene::Instance->IsSceneLoading() &&
           Scene::Instance->GetMainRole() != nullptr &&
           Scene::Instance->GetMainRole()->GetLogicPos() == BY_THE_KEEPER;
  });
  SetAttr(OBJ_ATTR::CREATURE_LEVEL, 80);  // The page unlocks at level 80.
  SetAttr(OBJ_ATTR::ACTOR_GOLD, 100);
  Give(STONE_1, 3);
  test::OpenByMainScreenIcon(*client, "02", ViewName::Equipment);
  test::OpenTab(*client, View(), View().GetTabbar(), TabIndex::equipment_wraithstone);
  Await([] {
    return View().IsPageBuilt(TabIndex::equipment_wraithstone) &&
           View().GetShowIndex() == TabIndex::equipment_wraithstone;
  });
  WraithstonePage& page = Page();

  // The helmet opens at floor 5.
  EXPECT_TRUE(page.GetLocationCell(3)->IsLocked());
  page.OnClickLocation(3);
  Await([] { return test::ShowsText("通关锁妖塔第5层后开启"); });
  EXPECT_EQ(page.GetChosenLocation(), 1);
  // Five floors of the tower are fought by auto-battle beside its keeper (its window's road, and its
  // auto-battle button, are the tower's own), the question to go on answered yes after each floor below the
  // fifth, no after it.
  GuajiCtrl::Instance->SetGuajiType(GuajiType::Auto);
  CSGetTowerOption{.opType = TowerOption::EnterTower}.EncodeAndSend();
  for (int floor = 1; floor <= 5; ++floor) {
    Await([floor] {
      const Alert* ask = TowerBattleCtrl::Instance->ContinueDialog();
      return TowerPort::Get().GetMaxTowerFloor() == floor && ask != nullptr && ask->IsOpen() &&
             ask->IsLoaded();
    });
    Alert& ask = *TowerBattleCtrl::Instance->ContinueDialog();
    if (floor < 5) {
      ask.OnClickOK();
    } else {
      ask.OnClickCancel();
    }
    Await([&ask] { return !ask.IsOpen(); });
  }
  GuajiCtrl::Instance->SetGuajiType(GuajiType::None);
  EXPECT_EQ(TowerPort::Get().GetMaxTowerFloor(), 5);
  page.OnClickLocation(3);
  EXPECT_EQ(page.GetChosenLocation(), 3);

  // Inlay from the material grid, through the stone's tip.
  BaseCell* stone = nullptr;
  Await([&] {
    for (const auto& item : page.GetMaterialGrid()->GetItems()) {
      const auto* record = item->GetData().As<ItemRecord>();
      if (record != nullptr && record->item_id == STONE_1) stone = static_cast<BaseCell*>(item.get());
    }
    return stone != nullptr;
  });
  TapThroughTip(*stone);
  Await([] { return Inlaid(3, 1) == STONE_1; });
  Await([&page] { return page.GetHoleCell(1)->GetData().As<CellItem>() != nullptr; });
  EXPECT_EQ(Held(STONE_1), 2);

  // An upgrade takes two more of the same stone; the next one finds too few and opens the shop.
  test::Tap(View().ui.Get("btn_upgrade_1"));
  Await([] { return Inlaid(3, 1) == STONE_2; });
  EXPECT_EQ(Held(STONE_1), 0);
  EXPECT_FALSE(page.IsShopShown());
  test::Tap(View().ui.Get("btn_upgrade_1"));
  Await([&page] { return page.IsShopShown(); });

  // Buying from the shop panel: the level-1 stone is sold, the level-2 one has no store row.
  Await([&page] { return page.GetShopList()->GetCount() >= 1; });
  WraithstoneShopRender* row = page.GetShopList()->GetItemAt(1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Data()->item_id, STONE_1);
  test::Tap(row->ui.Get("btn_buy"));
  Await([] { return Held(STONE_1) == 1; });
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_GOLD) == 80; });

  // Taking out, through the hole's tip.
  TapThroughTip(*page.GetHoleCell(1));
  Await([] { return Inlaid(3, 1) == 0; });
  Await([] { return Held(STONE_2) == 1; });
  EXPECT_EQ(page.GetHoleCell(1)->GetData().As<CellItem>(), nullptr);
}

}  // namespace
}  // namespace ostrel
