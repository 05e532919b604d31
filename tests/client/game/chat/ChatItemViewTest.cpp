// The chat's item picker over the bag and a fake of the worn equipment.

#include "client/game/chat/view/ChatItemView.h"

#include <gmock/gmock.h>

#include "client/game/bag/ItemData.h"
#include "client/game/chat/ChatCtrl.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/ports/EquipPort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/records/ItemRecord.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

struct FakeEquip : EquipPort {
  // Returns a copy of what the test last put in worn, so a change counts from the next time the
  // picker asks.
  WornItems GetDataList() const override { return worn; }
  WornItems worn;
  Binding binding{*this};
};

// The series tells one item from another and item_id is what the tests look for; each record is a
// single piece.
std::shared_ptr<ItemRecord> Item(uint64_t series, uint16_t item_id) {
  return std::make_shared<ItemRecord>(ItemRecord{.series = {series}, .item_id = item_id, .num = 1});
}

class ChatItemViewTest : public testing::Test {
 protected:
  // Runs after all members are built, so the bag data and the controller exist before the role's
  // grid count is set.
  ChatItemViewTest() { role.attrs[OBJ_ATTR::ACTOR_BAG_GRID_COUNT] = 20; }
  void TearDown() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }
  ChatItemView& View() { return ctrl.GetItemView(); }
  // Lists the item ids in the grid's own order and skips cells that hold no item, so an empty grid
  // gives an empty list.
  std::vector<int> Shown() {
    std::vector<int> ids;
    for (const auto& [index, record] : View().GetGrid()->GetDataList()) {
      if (const auto item = ToCellItem(record)) ids.push_back(item->item_id);
    }
    return ids;
  }

  test::TestUi ui;
  test::ConnectedGameServer server;
  test::FakeRole role;
  FakeEquip equip;
  ItemData items{ItemData::Requests{}};
  ChatCtrl ctrl;
};

TEST_F(ChatItemViewTest, TheBagThenTheWornEquipmentAndNewItemsAsTheyCome) {
  ctrl.OpenItem();
  ui.RunFor(0.3);
  ASSERT_TRUE(View().IsOpen());
  ASSERT_NE(View().GetGrid(), nullptr);
  EXPECT_EQ(View().GetGrid()->GetMaxCellCount(), ChatItemView::CELL_COUNT);
  EXPECT_THAT(Shown(), IsEmpty());

  // The picker is already open and empty, so these have to reach the grid without reopening it.
  items.AddOneItem(*Item(1, 561), ItemGetType{});
  items.AddOneItem(*Item(2, 562), ItemGetType{});
  ui.RunFor(0.1);
  // The order of bag items is left open here, while the worn ones below must come in order.
  EXPECT_THAT(Shown(), testing::UnorderedElementsAre(561, 562));

  // The keys are the places worn at; the grid shows the items in key order without gaps for the
  // places between.
  equip.worn = {{3, AnyValue(Item(7, 1001))}, {9, AnyValue(Item(8, 1002))}};
  View().ChangeToIndex(2);
  ui.RunFor(0.1);
  EXPECT_EQ(View().GetSelectedIndex(), 2);
  // The worn equipment replaces the bag's items; neither 561 nor 562 may remain.
  EXPECT_THAT(Shown(), testing::ElementsAre(1001, 1002));
}

TEST_F(ChatItemViewTest, ThePageButtonsAndTheGridFollowEachOther) {
  ctrl.OpenItem();
  ui.RunFor(0.3);
  RadioButton* pages = View().GetPages();
  ASSERT_NE(pages, nullptr);
  ASSERT_EQ(pages->GetCount(), 6);
  EXPECT_EQ(View().GetGrid()->GetPageCount(), 6);

  pages->SelectIndex(3);
  // A full second of frames gives the grid time to finish moving to the page before it is asked.
  ui.RunFor(1);
  EXPECT_EQ(View().GetGrid()->GetCurPageIndex(), 3);

  // The view counts pages from 0, while the grid and the buttons count from 1: page 5 here is
  // button 6.
  View().GetGrid()->GetView()->jumpToPage(5);  // as a swipe ends on the last page
  ui.RunFor(0.1);
  EXPECT_EQ(pages->GetSelectIndex(), 6);
}

}  // namespace
}  // namespace ostrel
