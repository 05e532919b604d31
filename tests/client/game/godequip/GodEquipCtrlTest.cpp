/*
 * Runs the god equipment controller with its window, its red dot and its server messages. Pushed
 * messages fill the controller's data, which the window and the reminder then read, while openings
 * and taps are judged by the requests they leave at the server. Bag and coin values are often
 * written directly, without a notice, so a later event or click is what makes the code look at
 * them; several cases depend on that gap. A last test covers how the controller joins an item
 * operation provider that was there before it.
 */
#include "client/game/godequip/GodEquipCtrl.h"

#include <gmock/gmock.h>

#include "client/game/bag/ItemEnums.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ViewName.h"
#include "client/game/godequip/GodEquipView.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/widgets/XButton.h"
#include "support/FakeEquipment.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

constexpr int FRAGMENT = 1317;  // The packaged table's advance material.

// The array counts from 0 and the slots from 1: the first number is the level of slot 1.
SCGodEquipsAdvancedInfo Advanced(std::array<uint8_t, GOD_EQUIP_NUMBER> levels) {
  return {.advanced_list = levels};
}

class GodEquipCtrlTest : public testing::Test {
 protected:
  ~GodEquipCtrlTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  // The page chooses the slot that starts selected; 0 gives slot 1. Opening also sends a request
  // for the levels, which stays at the server until a test takes it.
  void Open(int page = 0) {
    ViewManager::Instance->Open(ViewName::GodEquip, page);
    ui.FinishLoading(ctrl.View());
    ui.Step();
  }
  XButton& Button(std::string_view name) { return ctrl.View().ui.Button(name); }

  // The controller is declared last, so it is built once the UI, server and fakes exist and is
  // destroyed before them.
  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeBag bag;
  FakeWorn worn;
  FakeItems items;
  GodEquipCtrl ctrl;
};

TEST_F(GodEquipCtrlTest, BothMessagesFillTheDataAndTheRequestsCarryTypeAndSlot) {
  // Strengthen records are keyed by equip position, here 20, while the advance levels below are
  // keyed by slot 1 to 8.
  server.Push(SCGodEquipstrengthenInfo{.strengthen_list = {{.slot = 20, .strengthen_level = 4}}});
  server.Push(Advanced({1, 2, 0, 0, 0, 0, 0, 3}));
  EXPECT_EQ(ctrl.Data().GetOneStrengthLvByGodEquipIndex(20), 4);
  EXPECT_EQ(ctrl.Data().GetAdvancedList().at(2), 2);
  EXPECT_EQ(ctrl.Data().GetAdvancedList().at(8), 3);

  // Without a slot the request carries index 0, which is no slot, since those start at 1.
  GodEquipCtrl::CSGodEquipAdvancedReq(GOD_EQUIP_POS_STRENG_OPTYPE::GET_INFO);
  GodEquipCtrl::CSGodEquipAdvancedReq(GOD_EQUIP_POS_STRENG_OPTYPE::STRENG, 3);
  EXPECT_THAT(server.Take<CSGodEquipAdvanced>(),
              ElementsAre(Field(&CSGodEquipAdvanced::index, 0), Field(&CSGodEquipAdvanced::index, 3)));
}

TEST_F(GodEquipCtrlTest, OnlyTheStrengthenMaterialsOrAWholeBagListReEvaluateTheRedDot) {
  server.Push(Advanced({0, 0, 0, 0, 0, 0, 0, 0}));
  // Plenty of coins, so that only the fragments decide the red dot.
  role.attrs[OBJ_ATTR::ACTOR_BIND_COIN] = 1e9;
  const int material = *ctrl.ConsumesList().begin();
  ASSERT_FALSE(ctrl.ConsumesList().empty());

  bag.items[1] = {.item_id = FRAGMENT, .num = 99};
  // The bag already holds enough fragments, yet the dot must stay at 0: a change of an unrelated
  // item triggers no new count. The check is skipped should item 1 itself be the material.
  bag.Changed({.change_type = static_cast<int>(ITEM_CHANGE_TYPE::ADD), .item_id = 1});  // another item
  if (material != 1) EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::GodEquipView), 0);
  // A whole-list change names no item, so it has to count again whatever was in the bag.
  bag.Changed({.change_type = static_cast<int>(ITEM_CHANGE_TYPE::LIST)});
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::GodEquipView), 1);
  bag.items.clear();
  // Emptying the bag above told nobody; this change is what brings the dot back to 0, because it
  // names a listed material.
  bag.Changed({.change_type = static_cast<int>(ITEM_CHANGE_TYPE::DEL), .item_id = material});
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::GodEquipView), 0);
}

TEST_F(GodEquipCtrlTest, TheWindowAsksForTheLevelsAndSelectsTheSlotOfItsPage) {
  struct Case {
    int page, slot;
  };
  // The tens of the page give the slot: 30 is slot 3 and 80 slot 8. Page 0 gives 0 and page 95
  // gives 9, both outside 1 to 8, and fall back to slot 1.
  for (const Case c : {Case{0, 1}, Case{30, 3}, Case{95, 1}, Case{80, 8}})
    EXPECT_EQ(GodEquipView::SlotOfPage(c.page), c.slot);
  Open(30);
  EXPECT_THAT(server.Take<CSGodEquipAdvanced>(),
              ElementsAre(Field(&CSGodEquipAdvanced::type, GOD_EQUIP_POS_STRENG_OPTYPE::GET_INFO)));
  EXPECT_EQ(ctrl.View().SelectedSlot(), 3);

  // No advance message was pushed, so the cell has no level at all, which differs from level 0.
  ctrl.View().OnClickEquipCellBtn(5);  // no level yet: ignored
  EXPECT_EQ(ctrl.View().SelectedSlot(), 3);
  EXPECT_EQ(ctrl.View().CellLevel(5), std::nullopt);
}

TEST_F(GodEquipCtrlTest, LevelZeroOffersTheActivationAndAnAdvanceShowsTheUpgradeWithItsCost) {
  items.Deliver(FRAGMENT, 1, "神装碎片");
  Open();
  // Slot 1, selected by the opening, is at level 0 and slot 2 at level 1, so one message serves
  // both halves of the test.
  server.Push(Advanced({0, 1, 0, 0, 0, 0, 0, 0}));
  ui.Step();
  EXPECT_TRUE(Button("btn_activate").isVisible());
  EXPECT_FALSE(Button("btn_up").isVisible());
  EXPECT_FALSE(ctrl.View().CellGlows(1));
  // The bag is empty, but the button still sends its request. The list below starts with the query
  // from the opening, as nothing was taken before.
  Tap(Button("btn_activate"));  // unaffordable: the server decides
  EXPECT_THAT(server.Take<CSGodEquipAdvanced>(),
              ElementsAre(Field(&CSGodEquipAdvanced::type, GOD_EQUIP_POS_STRENG_OPTYPE::GET_INFO),
                          Field(&CSGodEquipAdvanced::index, 1)));

  bag.items[1] = {.item_id = FRAGMENT, .num = 4};
  role.attrs[OBJ_ATTR::ACTOR_COIN] = 10000;
  role.attrs[OBJ_ATTR::ACTOR_BIND_COIN] = 10000;  // level 2 costs 20000 coins: coins plus bound coins
  // The bag and coins were changed without a notice, so this click is what makes the window
  // evaluate them.
  ctrl.View().OnClickEquipCellBtn(2);
  EXPECT_EQ(ctrl.View().SelectedSlot(), 2);
  EXPECT_FALSE(Button("btn_activate").isVisible());
  EXPECT_TRUE(Button("btn_up").isVisible());
  EXPECT_TRUE(Button("btn_up").isEnabled());
  // One coin short, 10000 + 9999 = 19999: the button stays in view but is disabled. Clicking the
  // slot that is already selected must refresh it too.
  role.attrs[OBJ_ATTR::ACTOR_BIND_COIN] = 9999;
  ctrl.View().OnClickEquipCellBtn(2);
  EXPECT_FALSE(Button("btn_up").isEnabled());
}

TEST_F(GodEquipCtrlTest, TheStageImageFollowsTheLevel) {
  // Levels 0 and 1 have no image, and the file number does not simply rise with the level: 2 gives
  // 001, 5 gives 007, 6 gives 008 and 9 gives 001 again.
  EXPECT_EQ(GodEquipView::StageImage(0), std::nullopt);
  EXPECT_EQ(GodEquipView::StageImage(1), std::nullopt);
  EXPECT_THAT(GodEquipView::StageImage(2).value(), testing::EndsWith("001.png"));
  EXPECT_THAT(GodEquipView::StageImage(5).value(), testing::EndsWith("007.png"));
  EXPECT_THAT(GodEquipView::StageImage(6).value(), testing::EndsWith("008.png"));
  EXPECT_THAT(GodEquipView::StageImage(9).value(), testing::EndsWith("001.png"));
}

// A provider that served the item operations before the god equipment came.
struct EarlierOperations : ItemOperationPort {
  std::optional<int> GetDonateEquipCost(int) const override { return 7; }
  // Type 99 lies outside the god types 20 to 27, so a true answer for it can only have come from
  // this provider.
  bool IsGodEquipType(int item_type) const override { return item_type == 99; }
};

TEST(GodEquipOperationsTest, TheGodTypesJoinTheProvidersBeforeAndTheRestIsHandedOn) {
  TestUi ui;
  EarlierOperations earlier;
  const ItemOperationPort::Binding binding(earlier);
  {
    GodEquipCtrl ctrl;
    // The two ends of the range, 20 and 27, their outer neighbours 19 and 28, and the type that
    // only the earlier provider knows.
    for (const auto& [type, is_god] :
         {std::pair{19, false}, {20, true}, {27, true}, {28, false}, {99, true}}) {
      EXPECT_EQ(ItemOperationPort::Get().IsGodEquipType(type), is_god) << type;
    }
    EXPECT_EQ(ItemOperationPort::Get().GetDonateEquipCost(1), 7);
  }
  EXPECT_FALSE(ItemOperationPort::Get().IsGodEquipType(20));  // Gone with the controller.
}

}  // namespace
}  // namespace ostrel::test
