/*
 * Checks how recycling sums up its rows and how its window behaves beside the bag. The sum is
 * tested on plain rows without any UI; the window tests set the open-server day, open the window
 * and read the equipment bands, the positions and the state of the button. The bag holds nothing
 * in them, so no recycle request may leave.
 */
#include "client/game/bag/views/RecycleView.h"

#include "client/game/bag/views/BagWindowsFixture.h"
#include "client/game/other/OtherData.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

RecycleRow Row(int count, int64_t exp, std::vector<uint64_t> series) {
  RecycleRow row{.reCycleCount = count, .exp = exp};
  for (const uint64_t bits : series) row.cycleList.push_back({bits});
  return row;
}

TEST(RecycleTotalTest, JoinsTheRowsThatHoldPiecesInRowOrder) {
  const RecycleTotal total =
      RecycleTotal::Of({Row(3, 30000, {1, 2, 3}), Row(0, 0, {}), Row(2, 18000, {7, 8})});
  // 3 + 0 + 2 pieces and 30000 + 0 + 18000 experience; the row without pieces adds no series.
  EXPECT_EQ(total.count, 5);
  EXPECT_EQ(total.exp, 48000);
  EXPECT_THAT(total.series, ElementsAre(Identity{1}, Identity{2}, Identity{3}, Identity{7}, Identity{8}));
  EXPECT_EQ(RecycleTotal::Of({}).count, 0);
}

class RecycleViewTest : public BagWindowsFixture {
 protected:
  void SetOpenDay(int day) { other.SetOpenServerDays({.open_server_day = static_cast<uint16_t>(day)}); }
  RecycleView& Recycle() { return static_cast<RecycleView&>(View(ViewName::Recycle)); }

  std::vector<std::string> RowNames() {
    std::vector<std::string> names;
    for (RecycleRender* row : Recycle().GetList()->GetAllItems()) {
      // The list can hold rows without data, which are left out of the names.
      if (row->Data() != nullptr) names.push_back(row->ui.Text("recycleTypeName").getString());
    }
    return names;
  }

  OtherData other;
};

TEST_F(RecycleViewTest, ShowsTheBandsOfTheOpenDaysBesideTheBagAndSendsNothingWithoutPieces) {
  SetOpenDay(2);
  // Opened without the fixture's Open, which would let the slide end before the check that the
  // button cannot be highlighted yet.
  ViewManager::Instance->Open(ViewName::Recycle);
  ui.Step();
  EXPECT_FALSE(Recycle().OnGetUiNode("btn_recycle_all").can_highlight);  // Still sliding.
  Settle();
  EXPECT_TRUE(Recycle().OnGetUiNode("btn_recycle_all").can_highlight);
  EXPECT_EQ(Recycle().OnGetUiNode("no_such_node").node, nullptr);
  EXPECT_DOUBLE_EQ(RootX(ViewName::Bag), (ScreenWidth() - 398) / 2);
  // With a screen 1000 wide the bag's centre is at 301 and this window's at 689, ten less than the
  // 699 at which the storage would stand.
  EXPECT_DOUBLE_EQ(RootX(ViewName::Recycle), (ScreenWidth() + 398) / 2 - 10);
  EXPECT_THAT(RowNames(), ElementsAre("40级以下装备", "50级装备", "60级装备", "70级装备", "80级装备"));
  EXPECT_FALSE(Recycle().ui.Button("btn_recycle_all").isEnabled());

  TapNode(ViewName::Recycle, "btn_recycle_all");
  Tap(Recycle().GetList()->GetItemAt(1)->GetView());
  EXPECT_THAT(server.Take<CSEquipRecycle>(), IsEmpty());

  Recycle().Close();
  SetOpenDay(15);
  Open(ViewName::Recycle);
  const auto names = RowNames();
  // Day 15 keeps the five level bands of day 2 and adds four more after them.
  ASSERT_EQ(names.size(), 9u);
  EXPECT_EQ(names[5], "1转装备");
  EXPECT_EQ(names[8], "4转装备");
}

}  // namespace
}  // namespace ostrel::test
