// The compose page of the equipment window and the item synthesis window of the whole client against the
// real server: one composition on every compose sub-page, the reincarnation one through its picker, and a
// synthesis singly and in a one-key series.

#include <gmock/gmock.h>

#include <source_location>

#include "client/game/bag/ItemData.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/eqcompose/EqComposeCtrl.h"
#include "client/game/eqcompose/EqComposeView.h"
#include "client/game/equipment/view/ComposePage.h"
#include "client/game/equipment/view/EquipmentView.h"
#include "client/game/equipment/view/ReincarnationSelectEquip.h"
#include "client/game/login/LoginController.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/base/Json.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "support/GameControl.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr const char* ROLE = "Crafter";
constexpr int FORGE_MASTER = 27;  // In the city; its greeting links the synthesis windows.

class ComposeRoadTest : public test::WorldRoadFixture {
 protected:
  void Give(int item_id, int count, std::source_location where = std::source_location::current()) {
    const int64_t before = Held(item_id);
    server.Control("game/equip/give", Json::Object({{"role", ROLE}, {"item_id", item_id}, {"count", count}}));
    Await(
        [=] {
          return Held(item_id) == before + count && ItemData::Instance->GetItemConfig(item_id) != nullptr;
        },
        where);
  }
  static int64_t Held(int item_id) { return ItemData::Instance->GetItemNumInBagById(item_id); }

  static EquipmentView& View() {
    return static_cast<EquipmentView&>(*ViewManager::Instance->GetView(ViewName::Equipment));
  }
  static ComposePage& Compose() {
    return static_cast<ComposePage&>(*View().GetPage(TabIndex::equipment_compose));
  }

  // Shows a sub-page, and a suit on it.
  void ShowSubPage(int sub_page, int suit = 1) {
    Compose().GetTabbar()->SelectIndex(sub_page);
    client->RunFor(0.5);
    Compose().GetSuitList()->SelectIndex(suit);
    client->RunFor(0.5);
  }
  // Taps the compose button of the common row making `product` and waits for it in the bag.
  void ComposeRow(int product, std::source_location where = std::source_location::current()) {
    const int64_t before = Held(product);
    ComposeEquiptPosRender* row = nullptr;
    Await(
        [&] {
          for (ComposeEquiptPosRender* item : Compose().GetPosList()->GetAllItems()) {
            if (item->Data() != nullptr && item->Data()->awards.front().id == product) row = item;
          }
          return row != nullptr && row->ui.Button("btn_change").isEnabled();
        },
        where);
    test::Tap(row->ui.Get("btn_change"));
    Await([&] { return Held(product) == before + 1; }, where);
  }
};

TEST_F(ComposeRoadTest, EverySubPageComposesAndThePickerFeedsTheReincarnationRow) {
  EnterWithNewRole(ROLE);
  for (int k = 0; k < 3; ++k) Give(1102, 1);  // Three level-45 helmets.
  Give(228, 3);
  Give(1317, 15);
  Give(4101, 3);
  Give(2107, 5);
  Give(2300, 1);
  Give(1073, 10);
  // The equipment icon takes taps from the window's own unlock level, 52.
  test::SetAttrs(server, ROLE, {{OBJ_ATTR::CREATURE_LEVEL, 52}});
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_LEVEL) == 52; }, "level 52");
  test::OpenByMainScreenIcon(*client, "02", ViewName::Equipment);
  test::OpenTab(*client, View(), View().GetTabbar(), TabIndex::equipment_compose);
  Await([] { return View().IsPageBuilt(TabIndex::equipment_compose) && Compose().GetTabbar() != nullptr; });

  ShowSubPage(TabIndex::compose_view_equip);
  ComposeRow(7101);
  EXPECT_EQ(Held(1102), 0);
  ShowSubPage(TabIndex::compose_view_Upgrade);
  ComposeRow(1469);
  ShowSubPage(TabIndex::compose_view_god_equip);
  ComposeRow(1309);
  EXPECT_EQ(Held(1317), 0);
  ShowSubPage(TabIndex::compose_view_wraithstone);
  ComposeRow(4102);  // One full set: no keypad.
  ShowSubPage(TabIndex::compose_view_materialy);
  ComposeRow(1074);

  ShowSubPage(TabIndex::compose_view_reincarnation);
  Await([] { return Compose().GetReincarnList()->GetCount() >= 1; });
  ReincarnationEquipRender& row = *Compose().GetReincarnList()->GetItemAt(1);
  test::Tap(row.ui["layout_reinc_compose1"].Get("btn_add_equip"));
  ReincarnationSelectEquip* picker = row.GetPicker();
  Await([&] { return picker != nullptr && picker->IsOpen() && picker->IsLoaded(); });
  client->RunFor(0.2);
  ASSERT_EQ(picker->GetNeedShowEquipData().size(), 1u);
  picker->GetGrid()->SelectCellByIndex(0);
  test::Tap(picker->ui.Get("btn_sure"));
  Await([&] { return row.GetSelected().has_value(); });
  test::Tap(row.ui["layout_reinc_compose1"].Get("btn_reinc_change"));
  Await([] { return Held(2047) == 1; });
  EXPECT_EQ(Held(2300), 0);
  EXPECT_EQ(Held(2107), 0);
}

TEST_F(ComposeRoadTest, TheSynthesisWindowComposesOnceAndInAOneKeySeries) {
  EnterWithNewRole(ROLE);
  Give(1073, 5);
  // The forge master of the city links the synthesis window in its greeting.
  server.Control("game/scene/teleport",
                 Json::Object({{"role", ROLE}, {"scene_id", 2}, {"x", 63}, {"y", 90}}));
  Await([] { return !Scene::Instance->IsSceneLoading() && Scene::Instance->GetSceneId() == 2; });
  test::OpenByNpcLink(*client, FORGE_MASTER, "合成装备", ViewName::EqCompose);
  auto& view = static_cast<EqComposeView&>(*EqComposeCtrl::Instance->GetView());
  // The list is filled again as the configurations arrive, so its row is looked up each time.
  const auto first_recipe = [&view] {
    return view.GetRecipeList() != nullptr ? view.GetRecipeList()->GetItemAt(1) : nullptr;
  };
  Await([&] { return view.IsLoaded() && first_recipe() != nullptr && first_recipe()->CanCompose(); });
  client->RunFor(0.2);
  EqComposeChildItem* recipe = first_recipe();
  const int64_t helmets = Held(1101);
  test::Tap(recipe->ui.Get("btn_compose"));
  Await([&] { return Held(1101) == helmets + 1; });
  EXPECT_EQ(Held(1073), 0);

  // The materials page: 25 of a recipe that takes 2 are two requests, ten composes and two.
  Give(1073, 25);
  view.ChangeToIndex(2);
  Await([&] {
    const EqComposeChildItem* row = view.GetRecipeList()->GetItemAt(1);
    return view.GetShowIndex() == 2 && row != nullptr && row->Data() != nullptr &&
           row->Data()->current_index == 2;
  });
  client->RunFor(0.2);
  view.OnClickOneKey();
  const int64_t fine = Held(1074);
  test::Tap(view.GetRecipeList()->GetItemAt(1)->ui.Get("btn_compose"));
  Await([&] { return Held(1074) == fine + 12; });
  EXPECT_EQ(Held(1073), 1);
}

}  // namespace
}  // namespace ostrel
