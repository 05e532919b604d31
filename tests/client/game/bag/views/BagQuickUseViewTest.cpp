/*
 * Checks the window that lists the bag's marked items and uses them singly or all at once. The
 * tests fill FakeBag, open the view and compare its rows and the use requests that reach the
 * server. Rows catch up with the bag and with late configurations at the next ui.Step().
 */
#include "client/game/bag/views/BagQuickUseView.h"

#include <gmock/gmock.h>

#include "client/game/common/GameEnum.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "engine/base/Json.h"
#include "engine/widgets/XText.h"
#include "support/FakeEquipment.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int POTION = 979;  // Marked for quick use in the packaged table.
constexpr int SNOW = 980;    // Marked too.
constexpr int STONE = 989;   // Not marked.

ItemRecord Held(uint64_t series, uint16_t item_id, int64_t num = 1) {
  return ItemRecord{.series = {series}, .item_id = item_id, .num = num};
}

class BagQuickUseViewTest : public testing::Test {
 protected:
  // Runs before the members are destroyed, so the log can still be read, and makes any logged
  // error fail the test that caused it.
  ~BagQuickUseViewTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  void Show() {
    view.Open();
    ui.FinishLoading(view);
    ui.Step();
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (QuickUseRender* row : view.GetList()->GetAllItems()) names.push_back(row->ui.Text("txt_item_name").getString());
    return names;
  }
  std::vector<std::pair<uint64_t, uint32_t>> Used() {
    std::vector<std::pair<uint64_t, uint32_t>> used;
    for (const CSUseItemReq& req : server.Take<CSUseItemReq>()) used.emplace_back(req.series.bits, req.num);
    return used;
  }

  TestUi ui;
  ConnectedGameServer server;
  FakeItems items;
  FakeBag bag;
  // Declared last and so destroyed first, while the bag, items and server it works with still
  // exist.
  OwnedView<BagQuickUseView> view;
};

// An id given as text or left out marks nothing, and a root that is not an object gives an empty
// set instead of failing.
TEST(QuickUseItemsTest, TakesOnlyWholeIdsMarkedOne) {
  const QuickUseItems marked = QuickUseItems::FromJson(*Json::Parse(
      R"({"chooseUse": [{"id": 1, "choose_use": 1}, {"id": 2, "choose_use": 0}, {"id": "3", "choose_use": 1},
                        {"choose_use": 1}]})"));
  EXPECT_TRUE(marked.IsChooseUse(1));
  EXPECT_FALSE(marked.IsChooseUse(2));
  EXPECT_FALSE(marked.IsChooseUse(3));
  EXPECT_FALSE(QuickUseItems::FromJson(*Json::Parse("[]")).IsChooseUse(1));
}

TEST_F(BagQuickUseViewTest, ListsTheMarkedRecordsInTheirQualityColourAndUsesOneAtATap) {
  items.Deliver(POTION, 1, "太阳水").show_quality = GameEnum::ITEM_COLOR_BLUE;
  bag.Put(0, Held(11, STONE));
  bag.Put(1, Held(12, POTION, 3));
  bag.Put(2, Held(13, SNOW, 2));
  Show();
  ASSERT_TRUE(view.IsOpen());
  EXPECT_THAT(Names(), ElementsAre("太阳水", ""));  // The second name waits for its configuration.
  EXPECT_EQ(view.GetList()->GetItemAt(1)->ui.Text("txt_item_name").getColor(),
            *ITEM_COLOR[GameEnum::ITEM_COLOR_BLUE]);
  items.Deliver(SNOW, 1, "万年雪霜");
  ui.Step();
  EXPECT_THAT(Names(), ElementsAre("太阳水", "万年雪霜"));

  // Rows are counted from 1 and the stone has none, so row 2 is the snow of series 13. The request
  // asks for 1 although the record holds 2.
  Tap(view.GetList()->GetItemAt(2)->ui.Button("btn_use"));
  EXPECT_THAT(Used(), ElementsAre(std::pair<uint64_t, uint32_t>{13, 1}));
  EXPECT_TRUE(view.IsOpen());
}

TEST_F(BagQuickUseViewTest, UseAllSendsEveryListedRecordWithItsCountAndCloses) {
  bag.Put(0, Held(12, POTION, 3));
  bag.Put(4, Held(13, SNOW, 2));
  Show();
  Tap(view.ui.Button("btn_all_use"));
  // Here the whole count of a record goes out in one request, in the order of the cells, and the
  // gap between cells 0 and 4 does not matter.
  EXPECT_THAT(Used(), ElementsAre(std::pair<uint64_t, uint32_t>{12, 3}, std::pair<uint64_t, uint32_t>{13, 2}));
  EXPECT_FALSE(view.IsOpen());
}

TEST_F(BagQuickUseViewTest, FollowsTheBagAndClosesOnceNoMarkedRecordIsLeft) {
  bag.Put(0, Held(12, POTION));
  Show();
  EXPECT_EQ(view.GetList()->GetCount(), 1);
  bag.Put(1, Held(13, SNOW));
  ui.Step();
  EXPECT_EQ(view.GetList()->GetCount(), 2);
  bag.Remove(0);
  ui.Step();
  EXPECT_EQ(view.GetList()->GetCount(), 1);
  EXPECT_TRUE(view.IsOpen());
  bag.Remove(1);
  // No step is needed this time: the view closes within the removal of the last marked record.
  EXPECT_FALSE(view.IsOpen());
}

TEST_F(BagQuickUseViewTest, OpeningWithNothingMarkedClosesAtOnce) {
  bag.Put(0, Held(11, STONE));
  Show();
  EXPECT_FALSE(view.IsOpen());
}

}  // namespace
}  // namespace ostrel::test
