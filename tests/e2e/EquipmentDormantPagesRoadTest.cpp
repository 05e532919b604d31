// The gem inlay and appraisal pages, which the live equipment window never shows, built through the window's
// test hook in the whole client against the real server: a bag gem goes into a bag piece and comes out
// again, and a worn piece is appraised and keeps its new value through the result dialog.

#include <gmock/gmock.h>

#include <source_location>

#include "client/game/bag/ItemData.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/equipment/EquipmentCtrl.h"
#include "client/game/equipment/view/AppraisalPage.h"
#include "client/game/equipment/view/EquipmentView.h"
#include "client/game/equipment/view/StonePage.h"
#include "client/game/login/LoginController.h"
#include "client/game/scene/Scene.h"
#include "client/gameui/Alert.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "protocolcommon/protocol/EquipMessages.h"
#include "e2e/WorldRoadFixture.h"
#include "support/GameControl.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr int HELMET = 1101;      // Level 80, item type 3: it takes gems.
constexpr int GEM = 3001;         // The first gem of the inlay table's first row.
constexpr int BETTER_GEM = 3002;  // The second.
constexpr int APPRAISAL_ITEM = 1080;
constexpr int SWORD = 1003;  // Worn from level 70.
constexpr const char* ROLE = "Hero";

class EquipmentDormantPagesRoadTest : public test::WorldRoadFixture {
 protected:
  Identity Give(int item_id, int count) {
    const Json given = server.Control("game/equip/give",
                                      Json::Object({{"role", ROLE}, {"item_id", item_id}, {"count", count}}));
    const Identity series{static_cast<uint64_t>(given["series"].AsInt64())};
    Await([series, item_id] {
      return ItemData::Instance->GetItemInBagBySeries(series) != nullptr &&
             ItemData::Instance->GetItemConfig(item_id) != nullptr;
    });
    return series;
  }
  static int InBag(int item_id) { return static_cast<int>(ItemData::Instance->GetItemNumInBagById(item_id)); }

  static EquipmentView& View() {
    return static_cast<EquipmentView&>(*ViewManager::Instance->GetView(ViewName::Equipment));
  }
  template <class Page>
  static Page& PageOf(int index) {
    return static_cast<Page&>(*View().GetPage(index));
  }
  void OpenOn(int page) {
    View().AddDormantPagesForTest();
    // No tab a player sees leads to the dormant pages, so the road opens them directly.
    ViewManager::Instance->Open(ViewName::Equipment, page);
    Await([page] { return View().IsPageBuilt(page) && View().GetShowIndex() == page; });
  }
};

TEST_F(EquipmentDormantPagesRoadTest, InlaysABagGemIntoABagPieceAndTakesItOutAgain) {
  EnterWithNewRole(ROLE);
  const Identity helmet = Give(HELMET, 1);
  Give(GEM, 2);
  OpenOn(TabIndex::equipment_stone);
  auto& page = PageOf<StonePage>(TabIndex::equipment_stone);
  test::Tap(page.GetSourceTabs()->GetToggle(StonePage::SOURCE_BAG));
  client->RunFor(0.1);
  ASSERT_TRUE(page.GetChosen());
  EXPECT_EQ(page.GetChosen()->series, helmet);
  const auto* gem = page.GetGemList()->GetItemAt(1)->GetData<ItemRecord>();
  ASSERT_NE(gem, nullptr);
  EXPECT_EQ(gem->item_id, GEM);

  const ItemRecord first = *gem;
  page.InlayGem(first);
  Await([] { return InBag(GEM) == 1; });
  client->RunFor(0.1);
  const auto* left = page.GetGemList()->GetItemAt(1)->GetData<ItemRecord>();
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->num, 1);

  // A better gem in the same hole sends the first one back to the bag.
  const Identity better = Give(BETTER_GEM, 1);
  page.InlayGem(ItemRecord{.series = better, .item_id = BETTER_GEM, .num = 1});
  Await([] { return InBag(BETTER_GEM) == 0 && InBag(GEM) == 2; });

  // The item records carry no gem holes, so the take-off goes straight to the controller's sender.
  EquipmentCtrl::SendEquipUnloadGemReq(1, 1, helmet);
  Await([] { return InBag(BETTER_GEM) == 1; });
  // Neither an empty hole nor a gem of another hole's row changes the bag.
  EquipmentCtrl::SendEquipUnloadGemReq(1, 1, helmet);
  EquipmentCtrl::SendEquipInlayGemReq(2, 1, helmet, first.series);
  client->RunFor(0.5);
  EXPECT_EQ(InBag(GEM), 2);
  EXPECT_EQ(InBag(BETTER_GEM), 1);
}

TEST_F(EquipmentDormantPagesRoadTest, AppraisesAWornPieceAndKeepsTheNewValue) {
  EnterWithNewRole(ROLE);
  test::SetAttrs(server, ROLE, {{OBJ_ATTR::CREATURE_LEVEL, 80}});
  const Identity sword = Give(SWORD, 1);
  Give(APPRAISAL_ITEM, 2);
  CSFitOutEquip{.series = sword}.EncodeAndSend();
  Await([] { return InBag(SWORD) == 0; });
  server.Control("game/equip/wash_values",
                 Json::Object({{"values", Json::Array({WashAttr{.type = 5, .value = 300}.Pack()})}}));
  OpenOn(TabIndex::equipment_appraisal);
  auto& page = PageOf<AppraisalPage>(TabIndex::equipment_appraisal);
  client->RunFor(0.1);
  ASSERT_NE(page.GetChosenCell()->GetItem(), std::nullopt);
  EXPECT_EQ(page.GetChosenCell()->GetItem()->item_id, SWORD);

  test::Tap(page.GetSelectLink());
  client->RunFor(0.1);
  page.GetPopupList()->SelectIndex(1);
  test::Tap(View().ui.Get("btn_appraisal_popup_select"));
  ASSERT_EQ(page.GetRow(), 1);
  test::Tap(View().ui.Get("btn_appraisal"));
  Await(
      [] { return InBag(APPRAISAL_ITEM) < 2 && EquipmentCtrl::Instance->Data().HasTempAppraisalAttrVal(); });

  View().Flush(TabIndex::equipment_appraisal, AppraisalPage::TWO_SUCCESS);
  Alert& affirm = *EquipmentCtrl::Instance->GetAppraisalEquipAffirmAlert();
  Await([&] { return affirm.IsOpen() && affirm.IsLoaded(); });
  test::Tap(affirm.ui.Get("btn_OK"));
  const std::string before = page.AttrLine();
  Await([&] { return page.AttrLine() != before; });
}

}  // namespace
}  // namespace ostrel
