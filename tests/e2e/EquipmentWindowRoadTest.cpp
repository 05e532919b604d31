// The equipment window of the whole client against the real server: strengthen a slot, wash a piece and keep
// the result, and move the wash lines onto another piece.

#include <gmock/gmock.h>

#include <source_location>

#include "client/game/bag/ItemData.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/equipment/EquipmentCtrl.h"
#include "client/game/equipment/view/EquipmentView.h"
#include "client/game/equipment/view/StrengthenPage.h"
#include "client/game/equipment/view/WashChangePage.h"
#include "client/game/equipment/view/WashPage.h"
#include "client/game/login/LoginController.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/gameui/Alert.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "support/GameControl.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr int STRENGTHEN_STONE = 1073;
constexpr int WASH_STONE = 1080;
constexpr int TRANSFER_STONE = 1082;
constexpr int HELMET = 1101;  // Washable: item type 3, circle 1.
constexpr const char* ROLE = "Hero";

// Plays through the real window with taps. The server's control calls only prepare items,
// attributes and outcomes.
class EquipmentWindowRoadTest : public test::WorldRoadFixture {
 protected:
  // Returns once the client holds both the item and its configuration, so a page opened afterwards
  // can show it. The role must already be in the world, since the wait reads the client's own bag.
  Identity Give(int item_id, int count, std::vector<int> smith = {}) {
    Json lines = Json::Array();
    for (const int line : smith) lines.Push(line);
    const Json given = server.Control(
        "game/equip/give",
        Json::Object({{"role", ROLE}, {"item_id", item_id}, {"count", count}, {"smith", lines}}));
    const Identity series{static_cast<uint64_t>(given["series"].AsInt64())};
    Await([series, item_id] {
      return ItemData::Instance->GetItemInBagBySeries(series) != nullptr &&
             ItemData::Instance->GetItemConfig(item_id) != nullptr;
    });
    return series;
  }

  static EquipmentView& View() {
    return static_cast<EquipmentView&>(*ViewManager::Instance->GetView(ViewName::Equipment));
  }
  // The cast is unchecked: Page must be the class that belongs to `index`. Call it after OpenOn,
  // which waits until the page is built.
  template <class Page>
  static Page& PageOf(int index) {
    return static_cast<Page&>(*View().GetPage(index));
  }
  // The equipment icon takes taps from the window's own unlock level, 52.
  void OpenOn(int page) {
    test::SetAttrs(server, ROLE, {{OBJ_ATTR::CREATURE_LEVEL, 52}});
    // The server sets the level, but the icon depends on what the client knows, so the tap has to
    // wait for the attribute to arrive.
    Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_LEVEL) == 52; }, "level 52");
    test::OpenByMainScreenIcon(*client, "02", ViewName::Equipment);
    test::OpenTab(*client, View(), View().GetTabbar(), page);
    // Waits for the page to be both built and shown, because the tests reach into its widgets
    // right away.
    Await([page] { return View().IsPageBuilt(page) && View().GetShowIndex() == page; });
  }
  static std::string Shown(std::string_view name) { return test::TextOf(View().ui.Get(name)); }
};

TEST_F(EquipmentWindowRoadTest, StrengthensTheWeaponSlotWithTheEffectOrTheScriptedFailure) {
  EnterWithNewRole(ROLE);
  test::SetAttrs(server, ROLE, {{OBJ_ATTR::ACTOR_BIND_COIN, 100000}});
  Give(STRENGTHEN_STONE, 5);
  OpenOn(TabIndex::equipment_qianghua);
  auto& page = PageOf<StrengthenPage>(TabIndex::equipment_qianghua);
  // The material line naming the stone shows that the page has filled in its cost, so the tap does
  // not come too early.
  Await([] { return Shown("rich_need_material").find("强化石") != std::string::npos; });

  test::Tap(View().ui.Get("btn_streng"));
  Await([&] { return page.GetCurCell()->Data()->strengthen_level == 1; });
  EXPECT_NE(View().GetPlayEff(), nullptr);  // Effect 902 over the page.
  // The level must reach the slot's own cell in the row as well as the enlarged current one.
  EXPECT_EQ(page.GetCell(0)->Data()->strengthen_level, 1);

  // Makes the next strengthen fail on the server. The level then stays at 1, although stones and
  // coins were handed out for more.
  test::ScriptResult<CSEquipStrengthen>(server, 0);
  test::Tap(View().ui.Get("btn_streng"));
  Await([] { return test::ShowsText("很遗憾，强化失败了"); });
  EXPECT_EQ(page.GetCurCell()->Data()->strengthen_level, 1);
}

TEST_F(EquipmentWindowRoadTest, WashesABagPieceAndCannotLoseTheResultByClosing) {
  EnterWithNewRole(ROLE);
  const Identity piece = Give(HELMET, 1);
  Give(WASH_STONE, 4);
  // One wash line packed into a single integer, the same form in which the item record's smith_1
  // holds it, so the two can be compared directly at the end.
  const int32_t rolled = WashAttr{.type = 5, .value = 60}.Pack();
  server.Control("game/equip/wash_values", Json::Object({{"values", Json::Array({rolled})}}));
  OpenOn(TabIndex::equipment_washstone);
  auto& page = PageOf<WashPage>(TabIndex::equipment_washstone);

  // The piece was given to the bag and never put on, so it is listed under the bag tab.
  test::Tap(page.GetTabbar()->GetToggle(TabIndex::washstone_bag));
  Await([&] { return page.GetBagList() != nullptr && page.GetBagList()->GetCount() == 1; });
  test::Tap(page.GetBagList()->GetItemAt(1)->GetView());
  ASSERT_TRUE(page.GetSelected());
  EXPECT_EQ(page.GetSelected()->series, piece);
  test::Tap(View().ui.Get("btn_wash"));
  // The change button appears when the rolled lines have arrived and wait for a decision; until
  // then closing would have nothing to guard.
  Await([] { return View().ui.Button("btn_change").isVisible(); });
  EXPECT_TRUE(View().ui.Layout("layout_alone_wash_attr_1").isVisible());

  View().OnCloseHandler();  // Paid results wait: the window asks instead of closing.
  Alert* prompt = View().Guard().GetAlert();
  ASSERT_NE(prompt, nullptr);
  // The prompt loads on its own, so its OK button can only be looked up once that is done.
  Await([&] { return prompt->IsLoaded(); });
  // OK keeps the result: the window stays open, the wash button returns and the piece carries the
  // rolled line.
  test::Tap(prompt->ui.Get("btn_OK"));
  EXPECT_TRUE(View().IsOpen());
  Await([] { return View().ui.Button("btn_wash").isVisible(); });  // The server's report clears them.
  Await([&] { return page.GetSelected() && page.GetSelected()->smith_1 == rolled; });
  EXPECT_FALSE(test::TextOf(View().ui["layout_cur_attr_txt_1"].Get("rich_attr")).empty());

  // With no result waiting any more, the same call closes the window at once and without a prompt.
  View().OnCloseHandler();
  EXPECT_FALSE(View().IsOpen());
}

TEST_F(EquipmentWindowRoadTest, MovesTheWashLinesOntoAPieceOfTheSameType) {
  EnterWithNewRole(ROLE);
  const int32_t line = WashAttr{.type = 5, .value = 60}.Pack();
  // Only the source carries a line. Both pieces are the same helmet, which meets the rule that the
  // types must match.
  const Identity source = Give(HELMET, 1, {line});
  const Identity target = Give(HELMET, 1);
  Give(TRANSFER_STONE, 1);
  OpenOn(TabIndex::equipment_wash_change);
  auto& page = PageOf<WashChangePage>(TabIndex::equipment_wash_change);

  // What the put-in buttons of the two pieces' tips call.
  EquipmentCtrl::Instance->SetWashChangeEquip({.series = source, .item_id = HELMET, .smith_1 = line});
  EquipmentCtrl::Instance->SetWashChangeEquip({.series = target, .item_id = HELMET});
  // The preview is filled from the pieces put in, so the cost and the button are not touched
  // before it has data.
  Await([&] { return static_cast<bool>(page.GetPreviewCell()->GetData()); });
  // One transfer stone is needed and one is held, so the single stone given above covers the move.
  EXPECT_THAT(Shown("rich_wash_change_cost"), testing::HasSubstr("1/1"));
  test::Tap(View().ui.Get("btn_wash_change_equip"));
  // The source cell empties when the transfer is done, and its name falls back to the request to
  // choose a piece.
  Await([&] { return !static_cast<bool>(page.GetSourceCell()->GetData()); });
  EXPECT_EQ(Shown("equip_wash_change_name"), "请选择原装备");
}

}  // namespace
}  // namespace ostrel
