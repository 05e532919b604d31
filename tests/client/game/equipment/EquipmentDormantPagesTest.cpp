// The gem inlay and appraisal pages of the equipment window, which nothing in the game opens: the test hook
// gives them their layout rows, and each is shown, driven and released.

#include <gmock/gmock.h>

#include "EquipTablesFixture.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/equipment/EquipmentCtrl.h"
#include "client/game/equipment/view/EquipmentView.h"
#include "client/game/equipment/view/StonePage.h"
#include "client/manager/ViewManager.h"
#include "support/FakeEquipment.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/Notices.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr uint16_t WEAPON = 228;       // A weapon worn from level 60: it takes gems.
constexpr uint16_t LOW_WEAPON = 229;   // Worn from level 59: it does not.
constexpr uint16_t ATTACK_GEM = 3001;  // Row 1, the first profession's first gem.
constexpr uint16_t OTHER_GEM = 3016;   // Row 1, the second profession's.
constexpr uint16_t LIFE_GEM = 3102;    // Row 2, second position.

ItemRecord Item(uint64_t series, uint16_t item_id) {
  return ItemRecord{.series = {series}, .item_id = item_id, .num = 1};
}

class EquipmentDormantPagesTest : public testing::Test {
 protected:
  EquipmentDormantPagesTest() {
    role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 80;
    role.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
    WithConds(items.Deliver(WEAPON, 3, "屠龙刀"), EquipItemType::itWeapon, 60, 0);
    WithConds(items.Deliver(LOW_WEAPON, 3, "木剑"), EquipItemType::itWeapon, 59, 0);
    for (const uint16_t gem : {ATTACK_GEM, OTHER_GEM, LIFE_GEM}) items.Deliver(gem, 5, "宝石");
  }
  ~EquipmentDormantPagesTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  EquipmentView& View() {
    return static_cast<EquipmentView&>(*ViewManager::Instance->GetView(ViewName::Equipment));
  }
  StonePage& Stone() { return static_cast<StonePage&>(*View().GetPage(TabIndex::equipment_stone)); }
  void Open(int page) {
    ViewManager::Instance->Open(ViewName::Equipment, page);
    ui.FinishLoading(View());
    ui.Step();
  }
  void Release() {
    View().Close();
    ui.RunFor(XuiBaseView::RELEASE_DELAY + 1);
  }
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
  EquipmentCtrl ctrl{EquipTables(SmallTables()), MakeEquipmentView};
};

TEST_F(EquipmentDormantPagesTest, TheLiveWindowNeverBuildsTheGemPage) {
  Open(TabIndex::equipment_stone);
  EXPECT_FALSE(View().IsPageBuilt(TabIndex::equipment_stone));
  EXPECT_TRUE(std::ranges::none_of(View().config_tab, [](const LayoutRow& row) {
    return row.module != "common_new_ui_cfg" &&
           std::ranges::find(row.tabs, TabIndex::equipment_stone) != row.tabs.end();
  }));
}

TEST_F(EquipmentDormantPagesTest, TheGemPageShowsTheChosenPiecesSlotsAndTheGemsThatFitIt) {
  ItemRecord worn_weapon = Item(9, WEAPON);
  worn_weapon.slot_2 = 128 + 2;  // Only the low seven bits name the gem.
  worn.Wear(0, worn_weapon);
  worn.Wear(1, Item(10, LOW_WEAPON));
  bag.items = {{0, Item(20, ATTACK_GEM)}, {1, Item(21, LIFE_GEM)}, {2, Item(22, WEAPON)}};
  items.configs[WEAPON].conds.push_back({UseCondition::ucJob, 1});
  bag.Put(3, Item(23, OTHER_GEM));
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

  Stone().GetSourceTabs()->SelectIndex(StonePage::SOURCE_BAG);
  ui.Step();
  EXPECT_EQ(Stone().GetRow(), 1);
  ASSERT_TRUE(Stone().GetChosen());
  EXPECT_EQ(Stone().GetChosen()->series, Identity{22});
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
  ItemRecord inlaid = Item(9, WEAPON);
  inlaid.slot_1 = 1;
  worn.Wear(0, inlaid);
  ui.Step();
  EXPECT_THAT(GemsOffered(), ElementsAre(LIFE_GEM, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(SlotShown(1), ATTACK_GEM);

  Release();
  EXPECT_FALSE(View().IsPageBuilt(TabIndex::equipment_stone));
  EXPECT_EQ(Stone().GetGemList(), nullptr);
  bag.Remove(1);  // Nothing listens any more.
  ui.Step();
}

}  // namespace
}  // namespace ostrel::test
