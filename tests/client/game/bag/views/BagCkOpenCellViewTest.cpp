/*
 * Checks the window that sells storage cells: first its price formula alone, then the window with
 * the packaged prices. The window gets its cell through a flush after opening, shows the count and
 * cost, and sends the chosen cell on OK.
 */
#include "client/game/bag/views/BagCkOpenCellView.h"

#include "client/game/bag/views/BagWindowsFixture.h"
#include "protocolcommon/protocol/StorageMessages.h"

namespace ostrel::test {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

TEST(StorageOpenCellPriceTest, TheCellsOfTheFirstPageCostNothingAndTheOthersTheirEntry) {
  struct Case {
    int open;
    int target;
    int64_t price;
  };
  const std::vector<int64_t> prices(25, 25);
  std::vector<int64_t> runs = prices;
  // Entry n prices cell 25 + n. From 25 to 40 that is entries 1 to 15: 12 × 25 + 3 × 50 = 450.
  // From 49 to 60 only cell 50 has an entry, so 50.
  for (int entry = 13; entry <= 25; ++entry) runs[entry - 1] = 50;
  for (const Case& each :
       {Case{25, 40, 450}, Case{20, 26, 25}, Case{25, 25, 0}, Case{40, 30, 0}, Case{49, 60, 50}}) {
    EXPECT_EQ(BagCkOpenCellView::Price(runs, 25, each.open, each.target), each.price) << each.target;
  }
}

class BagCkOpenCellViewTest : public BagWindowsFixture {
 protected:
  void OpenFor(int cell) {
    ViewManager::Instance->Open(StorageViews::OpenCell);
    ViewManager::Instance->FlushView(StorageViews::OpenCell, 0, BagCkOpenCellView::CELL_ID_KEY,
                                     {BagCkOpenCellView::CELL_ID(cell)});
    Settle();
  }
  XText& Label(std::string_view name) { return View(StorageViews::OpenCell).ui.Text(name); }
};

TEST_F(BagCkOpenCellViewTest, PricesTheCellsUpToTheChosenOneByThePackagedTableAndBuysThem) {
  // The number of open cells sits above the low 16 bits. From 25 to cell 40 makes 15 cells.
  role.attrs[OBJ_ATTR::ACTOR_STALL_GRID_COUNT] = 25 << 16;
  role.attrs[OBJ_ATTR::ACTOR_GOLD] = 400;
  OpenFor(40);
  EXPECT_EQ(Label("lbl_open_num").getString(), "15");
  EXPECT_EQ(Label("lbl_consume").getString(), "450");
  // The 450 is more than the 400 gold held.
  EXPECT_EQ(Label("lbl_consume").getColor(), COLOR3B::RED);

  TapNode(StorageViews::OpenCell, "btn_OK");
  const auto bought = server.Take<CSStorageBuyCell>();
  ASSERT_THAT(bought, SizeIs(1));
  EXPECT_EQ(bought[0].cell_id, 40);
  EXPECT_FALSE(IsOpen(StorageViews::OpenCell));

  role.attrs[OBJ_ATTR::ACTOR_GOLD] = 1000;
  OpenFor(30);
  EXPECT_EQ(Label("lbl_consume").getColor(), COLOR3B::GREEN);
  TapNode(StorageViews::OpenCell, "btn_cancel");
  EXPECT_THAT(server.Take<CSStorageBuyCell>(), IsEmpty());
}

}  // namespace
}  // namespace ostrel::test
