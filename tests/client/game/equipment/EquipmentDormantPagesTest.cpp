// The gem inlay and appraisal pages of the equipment window, which nothing in the game opens: the test hook
// gives them their layout rows, and each is shown, driven and released.

#include <gmock/gmock.h>

#include "EquipTablesFixture.h"
#include "client/config/Language.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/equipment/EquipmentCtrl.h"
#include "client/game/equipment/view/AppraisalPage.h"
#include "client/game/equipment/view/EquipmentView.h"
#include "client/game/equipment/view/StonePage.h"
#include "client/gameui/Alert.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/protocol/BagCraftMessages.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "support/FakeEquipment.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/Notices.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

constexpr uint16_t WEAPON = 228;       // A weapon worn from level 60: it takes gems.
constexpr uint16_t LOW_WEAPON = 229;   // Worn from level 59: it does not.
constexpr uint16_t ATTACK_GEM = 3001;  // Row 1, the first profession's first gem.
constexpr uint16_t OTHER_GEM = 3016;   // Row 1, the second profession's.
constexpr uint16_t LIFE_GEM = 3102;    // Row 2, second position.

constexpr uint16_t APPRAISAL_ITEM = 1080;    // The first appraisal row's item.
constexpr uint16_t NO_INGOTS_ITEM = 1081;    // The second row's, which forbids ingots.
constexpr uint16_t APPRAISAL_IN_BAG = 1082;  // What makes the bag hold an appraisal item.

// The series is the piece's identity, which the requests carry; item_id selects the configuration.
// Weapon 9 on the body and weapon 22 in the bag share one item_id and are still different pieces.
ItemRecord Item(uint64_t series, uint16_t item_id) {
  return ItemRecord{.series = {series}, .item_id = item_id, .num = 1};
}

// Overrides one list of the small tables, read by appraisal row: row 1 may be paid with ingots,
// row 2 may not. The appraisal test needs both answers to see the auto-buy box hidden for one row
// and shown for the other.
EquipTableSet DormantTables() {
  EquipTableSet tables = SmallTables();
  tables.appraisal.item_yb_allowed = {true, false};
  return tables;
}

// ctrl is declared last, so the fakes and the test UI exist before it is constructed and outlive
// it at destruction. The constructor body runs after that, so configurations arrive with the
// controller in place.
class EquipmentDormantPagesTest : public testing::Test {
 protected:
  EquipmentDormantPagesTest() {
    role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 80;
    role.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
    // The two weapons differ in their level condition, 60 against 59, one on each side of the
    // limit for taking gems.
    WithConds(items.Deliver(WEAPON, 3, "屠龙刀"), EquipItemType::itWeapon, 60, 0);
    WithConds(items.Deliver(LOW_WEAPON, 3, "木剑"), EquipItemType::itWeapon, 59, 0);
    for (const uint16_t gem : {ATTACK_GEM, OTHER_GEM, LIFE_GEM}) items.Deliver(gem, 5, "宝石");
  }
  // Runs before the members are destroyed, so an error logged during a test body fails that test
  // even when its other checks passed.
  ~EquipmentDormantPagesTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  EquipmentView& View() {
    return static_cast<EquipmentView&>(*ViewManager::Instance->GetView(ViewName::Equipment));
  }
  StonePage& Stone() { return static_cast<StonePage&>(*View().GetPage(TabIndex::equipment_stone)); }
  AppraisalPage& Appraisal() {
    return static_cast<AppraisalPage&>(*View().GetPage(TabIndex::equipment_appraisal));
  }
  Alert& Affirm() { return *ctrl.GetAppraisalEquipAffirmAlert(); }
  void Open(int page) {
    ViewManager::Instance->Open(ViewName::Equipment, page);
    ui.FinishLoading(View());
    ui.Step();
  }
  // Closing alone keeps the window loaded for RELEASE_DELAY. Running one second past it makes the
  // release happen.
  void Release() {
    View().Close();
    ui.RunFor(XuiBaseView::RELEASE_DELAY + 1);
  }
  // Reads the list in display order and writes 0 for a padding cell, which holds no record. The
  // expected lists so check order and padding together: two gems and six zeros are eight cells.
  std::vector<int> GemsOffered() {
    std::vector<int> ids;
    for (const auto& cell : Stone().GetGemList()->GetAllItems()) {
      const auto* gem = cell->GetData<ItemRecord>();
      ids.push_back(gem != nullptr ? gem->item_id : 0);
    }
    return ids;
  }
  int SlotShown(int slot) {
    const auto item = Stone().GetSlotCell(slot)->GetItem();
    return item ? item->item_id : 0;
  }

  TestUi ui;
  Notices notices;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  FakeBag bag;
  FakeWorn worn;
  EquipmentCtrl ctrl{EquipTables(DormantTables()), MakeEquipmentView};
};

TEST_F(EquipmentDormantPagesTest, TheLiveWindowNeverBuildsTheGemOrTheAppraisalPage) {
  for (const int page : {TabIndex::equipment_stone, TabIndex::equipment_appraisal}) {
    Open(page);
    EXPECT_FALSE(View().IsPageBuilt(page));
    // Asserted first to prove that the tab bar is there. Otherwise a null toggle for the dormant
    // page could just mean that no bar was built.
    ASSERT_NE(View().tabbar.Get()->GetToggleTarget(TabIndex::equipment_compose).node, nullptr);
    EXPECT_EQ(View().tabbar.Get()->GetToggleTarget(page).node, nullptr);  // No tab leads there.
    EXPECT_TRUE(std::ranges::none_of(View().config_tab, [page](const LayoutRow& row) {
      return row.module != "common_new_ui_cfg" && std::ranges::find(row.tabs, page) != row.tabs.end();
    }));
  }
  EXPECT_FALSE(View().ui.Has("layout_stone") || View().ui.Has("layout_appraisal"));
  // A change of the worn pieces asks the appraisal page to refresh; the window holds that for a page
  // that never loads, and the release that runs for the page finds nothing.
  worn.Wear(0, Item(9, WEAPON));
  ui.Step();
  EXPECT_FALSE(Appraisal().IsBuilt());
  Release();
  EXPECT_FALSE(Appraisal().IsBuilt());
}

TEST_F(EquipmentDormantPagesTest, TheGemPageShowsTheChosenPiecesSlotsAndTheGemsThatFitIt) {
  ItemRecord worn_weapon = Item(9, WEAPON);
  // The slot gives the gem's row and the stored value its position in that row. 128 + 2 is 130,
  // whose low seven bits are 2, so slot 2 shows row 2, position 2, which is LIFE_GEM.
  worn_weapon.slot_2 = 128 + 2;  // Only the low seven bits name the gem.
  worn.Wear(0, worn_weapon);
  worn.Wear(1, Item(10, LOW_WEAPON));
  bag.items = {{0, Item(20, ATTACK_GEM)}, {1, Item(21, LIFE_GEM)}, {2, Item(22, WEAPON)}};
  // Ties the weapon to the first profession. OTHER_GEM is in the bag too, but belongs to the
  // second profession's block of row 1, so it is not offered while the weapon is chosen.
  items.configs[WEAPON].conds.push_back({UseCondition::ucJob, 1});
  bag.Put(3, Item(23, OTHER_GEM));
  // Has to come before Open: without its layout rows the page is not built, as the test above
  // shows.
  View().AddDormantPagesForTest();
  Open(TabIndex::equipment_stone);
  ASSERT_TRUE(View().IsPageBuilt(TabIndex::equipment_stone));

  EXPECT_EQ(Stone().GetSource(), StonePage::SOURCE_WORN);
  ASSERT_TRUE(Stone().GetChosen());
  EXPECT_EQ(Stone().GetChosen()->series, Identity{9});
  EXPECT_EQ(Stone().GetEquipList()->GetCount(), 6);  // The low weapon takes no gems; the rest is padding.
  EXPECT_EQ(SlotShown(1), 0);
  EXPECT_EQ(SlotShown(2), LIFE_GEM);
  // A first-profession piece is offered that block of row 1 and every gem of the other rows, higher
  // levels first.
  EXPECT_THAT(GemsOffered(), ElementsAre(LIFE_GEM, ATTACK_GEM, 0, 0, 0, 0, 0, 0));
  const ItemTipParam worn_param = Stone().TipParam(2);
  EXPECT_EQ(worn_param.inlay_hole_index, 2);
  EXPECT_EQ(worn_param.equip_pos, 0);
  EXPECT_EQ(worn_param.equip_series, Identity{9});

  // A change of source starts again at row 1. The weapon is the one piece among the four bag
  // items, so it is chosen at once, and its empty slots replace those of the worn weapon.
  Stone().GetSourceTabs()->SelectIndex(StonePage::SOURCE_BAG);
  ui.Step();
  EXPECT_EQ(Stone().GetRow(), 1);
  ASSERT_TRUE(Stone().GetChosen());
  EXPECT_EQ(Stone().GetChosen()->series, Identity{22});
  // equip_pos tells the source, not the cell: the bag weapon lies at index 2, yet its parameter is
  // 1, while the worn piece gave 0.
  EXPECT_EQ(Stone().TipParam(1).equip_pos, 1);
  EXPECT_EQ(SlotShown(2), 0);

  Stone().SelectRow(3);  // An empty row: nothing chosen, every gem offered.
  EXPECT_FALSE(Stone().GetChosen());
  EXPECT_EQ(Stone().TipParam(1).equip_series, Identity{});
  EXPECT_THAT(GemsOffered(), ElementsAre(LIFE_GEM, ATTACK_GEM, OTHER_GEM, 0, 0, 0, 0, 0));
}

TEST_F(EquipmentDormantPagesTest, TheGemPageFollowsTheBagAndReleasesCleanly) {
  worn.Wear(0, Item(9, WEAPON));
  bag.items = {{0, Item(20, ATTACK_GEM)}, {1, Item(21, LIFE_GEM)}};
  View().AddDormantPagesForTest();
  Open(TabIndex::equipment_stone);
  Stone().SelectRow(1);
  EXPECT_THAT(GemsOffered(), ElementsAre(LIFE_GEM, ATTACK_GEM, 0, 0, 0, 0, 0, 0));

  bag.Remove(0);  // The gem went into the piece.
  // The fresh record keeps series 9, so it is still the chosen piece, now with position 1 of row 1
  // in its first slot. That resolves to ATTACK_GEM, the gem that just left the bag.
  ItemRecord inlaid = Item(9, WEAPON);
  inlaid.slot_1 = 1;
  worn.Wear(0, inlaid);
  ui.Step();
  EXPECT_THAT(GemsOffered(), ElementsAre(LIFE_GEM, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(SlotShown(1), ATTACK_GEM);

  Release();
  EXPECT_FALSE(View().IsPageBuilt(TabIndex::equipment_stone));
  // The page object outlives the release and can still be asked, but it must have dropped its
  // widget pointers.
  EXPECT_EQ(Stone().GetGemList(), nullptr);
  bag.Remove(1);  // Nothing listens any more.
  ui.Step();
}

TEST_F(EquipmentDormantPagesTest, TheGemPagesCellsInlayAndTakeOffThroughTheGemRequests) {
  ItemRecord piece = Item(9, WEAPON);
  // Slot 2 is filled and slot 1 is empty. That gives TakeOffGem one slot to clear and one to
  // refuse, and leaves slot 1 free for the inlay.
  piece.slot_2 = 2;
  worn.Wear(0, piece);
  bag.items = {{0, Item(20, ATTACK_GEM)}};
  View().AddDormantPagesForTest();
  Open(TabIndex::equipment_stone);
  Stone().InlayGem(Item(20, ATTACK_GEM));
  Stone().TakeOffGem(2);
  Stone().TakeOffGem(1);  // Nothing in that slot.
  // Take also empties the store of gathered requests, which the later check for no further inlay
  // request depends on.
  EXPECT_THAT(server.Take<CSEquipInlayGemReq>(),
              ElementsAre(AllOf(Field(&CSEquipInlayGemReq::inlay_hole_index, 1),
                                Field(&CSEquipInlayGemReq::equip_pos, 0),
                                Field(&CSEquipInlayGemReq::equip_series, Identity{9}),
                                Field(&CSEquipInlayGemReq::gem_series, Identity{20}))));
  EXPECT_THAT(server.Take<CSEquipUnloadGemReq>(),
              ElementsAre(AllOf(Field(&CSEquipUnloadGemReq::inlay_hole_index, 2),
                                Field(&CSEquipUnloadGemReq::equip_pos, 0),
                                Field(&CSEquipUnloadGemReq::equip_series, Identity{9}))));
  server.Push(SCInlayResult{});  // Its answer changes nothing by itself.
  ui.Step();

  Stone().SelectRow(2);  // Without a chosen piece nothing is sent.
  Stone().InlayGem(Item(20, ATTACK_GEM));
  EXPECT_THAT(server.Take<CSEquipInlayGemReq>(), IsEmpty());
}

TEST_F(EquipmentDormantPagesTest, TheAppraisalPageShowsTheWornPiecesAndAppraisesWithTheChosenItem) {
  ItemRecord appraised = Item(10, WEAPON);
  appraised.smith_1 = WashAttr{.type = 5, .value = 120}.Pack();
  worn.Wear(0, Item(9, WEAPON));
  worn.Wear(1, appraised);
  items.Deliver(APPRAISAL_ITEM, 5, "鉴定符");
  items.Deliver(NO_INGOTS_ITEM, 5, "高级鉴定符");
  bag.items = {{0, Item(30, APPRAISAL_IN_BAG)}};
  View().AddDormantPagesForTest();
  Open(TabIndex::equipment_appraisal);
  ASSERT_TRUE(Appraisal().IsBuilt());

  // Only the piece without an appraisal is marked, as the bag could pay for it.
  EXPECT_TRUE(Appraisal().GetWornGrid()->GetCell(0)->HasRemind());
  EXPECT_FALSE(Appraisal().GetWornGrid()->GetCell(1)->HasRemind());
  EXPECT_FALSE(Appraisal().GetWornGrid()->GetCell(2)->HasRemind());
  EXPECT_EQ(Appraisal().GetSlot(), 0);
  EXPECT_EQ(Appraisal().GetChosenCell()->GetItem()->item_id, WEAPON);
  EXPECT_EQ(Appraisal().AttrLine(), Language::Text("Equipment", "NotAppraisalLab"));
  EXPECT_EQ(Appraisal().GetRuleList()->GetCount(),
            static_cast<int>(Language::List("Equipment", "AppralisalTips").size()));
  Tap(*Appraisal().GetWornGrid()->GetCell(1)->GetView());
  EXPECT_EQ(Appraisal().GetSlot(), 1);
  EXPECT_NE(Appraisal().AttrLine(), Language::Text("Equipment", "NotAppraisalLab"));

  Tap(View().ui.Get("btn_appraisal"));  // No appraisal item chosen yet.
  EXPECT_THAT(server.Take<CSEquipAppraisal>(), IsEmpty());
  EXPECT_THAT(notices.Shown(), testing::Contains(Language::Text("Equipment", "AppraisalPlaseSelectItem")));
  EXPECT_FALSE(Appraisal().IsAutoBuyShown());

  Tap(Appraisal().GetSelectLink());
  ASSERT_TRUE(Appraisal().IsPopupShown());
  ui.RunFor(0.1);
  ASSERT_EQ(Appraisal().GetPopupList()->GetCount(), 2);
  // List rows count from 1, so this is the row of NO_INGOTS_ITEM. The popup's own button then
  // takes the choice over and closes the popup.
  Appraisal().GetPopupList()->SelectIndex(2);
  Tap(View().ui.Get("btn_appraisal_popup_select"));
  EXPECT_FALSE(Appraisal().IsPopupShown());
  EXPECT_EQ(Appraisal().GetRow(), 2);
  EXPECT_EQ(Appraisal().GetItemCell()->GetItem()->item_id, NO_INGOTS_ITEM);
  EXPECT_FALSE(Appraisal().IsAutoBuyShown());  // That row forbids ingots.

  Tap(Appraisal().GetSelectLink());
  Appraisal().GetPopupList()->SelectIndex(1);
  Tap(View().ui.Get("btn_appraisal_popup_select"));
  ASSERT_TRUE(Appraisal().IsAutoBuyShown());
  Tap(View().ui.Get("btn_appraisal_auto"));
  EXPECT_TRUE(Appraisal().IsAutoBuy());
  Tap(View().ui.Get("btn_appraisal"));
  // item_index is the row picked in the popup, not an item id, and the series is that of the piece
  // tapped in slot 1. The tap made before an item was chosen added no request.
  EXPECT_THAT(
      server.Take<CSEquipAppraisal>(),
      ElementsAre(AllOf(Field(&CSEquipAppraisal::item_index, 1), Field(&CSEquipAppraisal::appr_index, 0),
                        Field(&CSEquipAppraisal::is_use_gold, 1),
                        Field(&CSEquipAppraisal::equip_series, Identity{10}))));

  // A change of the worn pieces reaches the built page.
  ItemRecord washed = Item(9, WEAPON);
  // Same series as before, now with a line: the piece counts as appraised and loses its mark
  // although the bag still holds the appraisal item.
  washed.smith_1 = WashAttr{.type = 5, .value = 80}.Pack();
  worn.Wear(0, washed);
  ui.Step();
  EXPECT_FALSE(Appraisal().GetWornGrid()->GetCell(0)->HasRemind());

  Release();
  EXPECT_FALSE(Appraisal().IsBuilt());
  EXPECT_EQ(Appraisal().GetWornGrid(), nullptr);
}

TEST_F(EquipmentDormantPagesTest, TheAppraisalResultDialogKeepsTheNewValueAndCanStopAsking) {
  worn.Wear(0, Item(9, WEAPON));
  View().AddDormantPagesForTest();
  Open(TabIndex::equipment_appraisal);
  // Replays one answered appraisal. The report with the new value is handled in the first Step;
  // flushing the page with TWO_SUCCESS then decides about the dialog. The order matters, since the
  // flush judges the value that was reported before it.
  const auto result = [&](int32_t packed) {
    server.Push(SCEquipAppraisalInfo{.series = {9}, .operatorType = 1, .attr_value = {packed}});
    ui.Step();
    View().Flush(TabIndex::equipment_appraisal, AppraisalPage::TWO_SUCCESS);
    ui.Step();
  };

  result(WashAttr{.type = 5, .value = 0}.Pack());  // No value: no dialog.
  EXPECT_FALSE(Affirm().IsOpen());

  result(WashAttr{.type = 5, .value = 300}.Pack());
  ASSERT_TRUE(Affirm().IsOpen());
  ui.FinishLoading(Affirm());
  EXPECT_TRUE(ShowsText("（范围50～2000）"));
  Tap(Affirm().ui.Get("btn_nohint_checkbox"));
  Tap(Affirm().ui.Get("btn_OK"));
  // opType 2 keeps the new value. The tick was set before OK, so it is remembered for the next
  // result.
  EXPECT_THAT(server.Take<CSEquipAppraisalAttrReplace>(),
              ElementsAre(AllOf(Field(&CSEquipAppraisalAttrReplace::opType, 2),
                                Field(&CSEquipAppraisalAttrReplace::equip_series, Identity{9}))));

  result(WashAttr{.type = 5, .value = 400}.Pack());  // Ticked: kept at once, without asking.
  EXPECT_FALSE(Affirm().IsOpen());
  EXPECT_THAT(server.Take<CSEquipAppraisalAttrReplace>(),
              ElementsAre(Field(&CSEquipAppraisalAttrReplace::opType, 2)));
}

}  // namespace
}  // namespace ostrel::test
