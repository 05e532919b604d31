/*
 * Builds paged grids of item cells and checks their records, selection, moves and page changes,
 * also while part of the cells is still waiting to be made. Large grids are made in batches: the
 * first at creation, the others as time is stepped, and whatever was set in between must reach the
 * later cells too. Cells count from 0. GetCurPageIndex and the calls that change the page count
 * from 1, but the page view and SetNewFlagIconVisible count pages from 0. Several callbacks
 * destroy the grid that is calling them.
 */
#include "client/gameui/widgets/BaseGrid.h"

#include <gmock/gmock.h>

#include "client/gameui/widgets/RadioButton.h"
#include "support/FakeItems.h"
#include "support/Pictures.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Pair;

constexpr double PAGE_TURN_SECONDS = 0.4;

std::vector<CellItem> Items(int count) {
  std::vector<CellItem> items;
  // Item i lands in cell i - 1, so a test can tell a cell by its item.
  for (int i = 1; i <= count; ++i) items.push_back({.item_id = i, .num = 5});
  return items;
}

class BaseGridTest : public testing::Test {
 protected:
  void Create(int cell_count, int col = 4, int row = 2) {
    // With the default 4 columns and 2 rows a page has 8 cells, each 100 wide and 200 high.
    view_ = grid_->CreateCells({.cell_count = cell_count, .col = col, .row = row, .w = 400, .h = 400});
    HandleRenderUnit->AddUi(view_);
  }

  int CountCells() const { return static_cast<int>(grid_->GetAllCell().size()); }
  void Tap(int index) { test::Tap(grid_->GetCell(index)->GetView()); }
  int64_t NumAt(int index) const {
    // -1 marks a cell without an item, which keeps it apart from one that holds 0 of an item.
    return grid_->GetCell(index)->GetItem().value_or(CellItem{.num = -1}).num;
  }

  test::TestUi ui_;
  test::FakeItems items_;
  std::unique_ptr<GridOf<>> grid_ = std::make_unique<GridOf<>>();
  // Shares the page view, so it can still be used once the grid has been destroyed.
  std::shared_ptr<XPageView> view_;
};

TEST_F(BaseGridTest, LaterBatchesGetTheirPlacesRecordsAndSettings) {
  Create(75, 5, 5);
  // The first batch makes 40 cells. The other 35 come with the step below, after the records and
  // settings have been given.
  EXPECT_EQ(CountCells(), 40);
  grid_->SetDataList(Items(50));
  grid_->OpenCellToIndex(59);
  grid_->SetIsShowTips(false);
  // A key is the first cell that takes the style: cell 0 keeps the scale 1, cells 1 to 69 get 0.5
  // and those from 70 get 2.
  grid_->SetCellSkinStyle({{1, {.scale = 0.5}}, {70, {.scale = 2}}});
  ui_.Step();

  ASSERT_EQ(CountCells(), 75);
  EXPECT_EQ(grid_->GetPageCount(), 3);
  EXPECT_EQ(grid_->GetCell(26)->GetView()->getParent(), view_->getPage(1).get());
  // Cells are 80 by 80 here, 25 to a page. Cell 26 is the second in the top row of the second
  // page, so its middle is at 80 + 40 = 120 and 400 - 40 = 360.
  EXPECT_EQ(grid_->GetCell(26)->GetView()->getBoundingBox().center(), Vec2(120, 360));
  EXPECT_EQ(grid_->GetFirstCellByItemId(45), grid_->GetCell(44));
  // The 50 records fill cells 0 to 49.
  EXPECT_EQ(grid_->GetFirstEmptyCell(), grid_->GetCell(50));
  EXPECT_TRUE(grid_->GetCell(59)->GetIsOpen());
  EXPECT_FALSE(grid_->GetCell(60)->GetIsOpen());
  EXPECT_FALSE(grid_->GetCell(60)->GetIsShowTips());
  for (const auto& [index, scale] : {std::pair(0, 1.0), {1, 0.5}, {69, 0.5}, {70, 2.0}}) {
    EXPECT_EQ(grid_->GetCell(index)->GetView()->getScale(), scale) << index;
  }
}

TEST_F(BaseGridTest, BadOptionsAndASecondCreationAreRefused) {
  EXPECT_EQ(grid_->CreateCells({.cell_count = 4, .col = 0, .row = 2, .w = 9, .h = 9}), nullptr);
  EXPECT_EQ(grid_->CreateCells({.cell_count = 4, .col = 2, .row = 2, .w = 9}), nullptr);
  // The size is the one accepted below; here the position has the key 0 instead of 1.
  EXPECT_EQ(grid_->CreateCellsByPos({.w = 9, .h = 9}, {{0, {1, 2}}}), nullptr);
  // Without cells, a list of records and a jump must neither make any nor stand in the way of the
  // creation that follows.
  grid_->show_has_data_cell = true;
  grid_->SetDataList(Items(3));
  grid_->JumpToPage(1);

  EXPECT_NE(grid_->CreateCellsByPos({.w = 9, .h = 9}, {{1, {3, 4}}}), nullptr);
  EXPECT_EQ(grid_->CreateCellsByPos({.w = 9, .h = 9}, {{2, {3, 4}}}), nullptr);
  EXPECT_EQ(CountCells(), 1);
  EXPECT_EQ(grid_->GetCell(1)->GetView()->getBoundingBox().origin(), Vec2(3, 4));
}

TEST_F(BaseGridTest, ARemovedPageCanBeMadeAgain) {
  Create(16);
  grid_->SetDataList(Items(16));
  grid_->SelectCellByIndex(9);
  grid_->RemoveLastPage();
  // The selected cell 9 was on the page that went, so nothing is selected now.
  EXPECT_EQ(grid_->GetCurCell(), nullptr);
  EXPECT_EQ(CountCells(), 8);
  grid_->ExtendGrid(16);
  EXPECT_EQ(CountCells(), 16);
  // The records went with the page, so the cells made anew are empty from 8 on.
  EXPECT_EQ(grid_->GetFirstEmptyCell(), grid_->GetCell(8));
}

TEST_F(BaseGridTest, ADataSizedGridFollowsItsRecords) {
  grid_->show_has_data_cell = true;
  grid_->SetIsNull(false);
  Create(8);
  grid_->SetDataList(Items(9));
  grid_->SetDataList(Items(12));
  // The grid grows from 8 cells to just as many as there are records, not to a full second page.
  EXPECT_EQ(CountCells(), 12);
  grid_->JumpToPage(2);
  EXPECT_EQ(grid_->GetCurPageIndex(), 2);

  grid_->SetIsCanChangePage(false);  // It cannot hold the grid on a page that goes.
  grid_->SetDataList(Items(5));
  // Five records fit on one page, so page 2 goes and the grid falls back to page 1 despite the ban
  // on page changes.
  EXPECT_EQ(grid_->GetCurPageIndex(), 1);
  EXPECT_FALSE(grid_->CanToPage(2));
  EXPECT_TRUE(grid_->GetCell(4)->GetView()->isVisible());
  EXPECT_FALSE(grid_->GetCell(5)->GetView()->isVisible());

  // Each of these comes while batches of the one before are waiting.
  for (const int count : {200, 300, 100}) grid_->SetDataList(Items(count));
  ui_.RunFor(0.2);
  EXPECT_EQ(grid_->GetPageCount(), 13);
  // 100 records need 13 pages of 8. The last page keeps all its cells, which makes 104, and the
  // four without a record are hidden.
  EXPECT_EQ(CountCells(), 104);
  EXPECT_EQ(NumAt(99), 5);
  EXPECT_FALSE(grid_->GetCell(100)->GetView()->isVisible());
}

TEST_F(BaseGridTest, PageChangesAreReportedMayBeVetoedAndMoveTheRadioButtons) {
  Create(24);
  auto radio = std::make_unique<RadioButton>();
  radio->SetToggleList(
      {std::make_shared<XButton>(), std::make_shared<XButton>(), std::make_shared<XButton>()});
  grid_->SetRadioBtn(radio.get());
  std::vector<std::pair<int, int>> changes;
  grid_->SetPageChangeCallBack([&](BaseGrid& grid, int page, int previous) {
    changes.emplace_back(page, previous);
    // The move to page 3 is reported before it counts, and this forbids it from within the report.
    // So (3, 2) is in the list although the grid stays on page 2.
    grid.SetIsCanChangePage(page != 3);
  });

  test::Drag({350, 200}, {50, 200});
  ui_.RunFor(PAGE_TURN_SECONDS);
  grid_->ChangeToPage(3);
  EXPECT_TRUE(grid_->IsChangePage());
  ui_.RunFor(PAGE_TURN_SECONDS);
  // There are three pages, so this starts no turn and reports nothing.
  grid_->ChangeToPage(4);
  EXPECT_FALSE(grid_->IsChangePage());
  EXPECT_THAT(changes, ElementsAre(Pair(2, 1), Pair(3, 2)));
  EXPECT_EQ(grid_->GetCurPageIndex(), 2);
  EXPECT_EQ(view_->getCurPageIndex(), 1);
  EXPECT_EQ(radio->GetSelectIndex(), 2);

  // The grid was given a plain pointer to the radio button, so the jump below must not use it any
  // more.
  radio.reset();
  grid_->JumpToPage(1);
}

TEST_F(BaseGridTest, SingleAndMultipleSelection) {
  grid_->SetGridName(GRID_TYPE_BAG);
  Create(8);
  grid_->SetDataList(Items(3));
  grid_->OpenCellToIndex(5);
  std::vector<std::pair<int, std::optional<int>>> reports;
  grid_->SetSelectCallBack([&](GridCell& cell, std::optional<int> open_limit) {
    reports.emplace_back(cell.GetIndex(), open_limit);
  });

  Tap(0);
  Tap(1);
  // As long as multiple selection is off, the second tap replaces the first.
  EXPECT_THAT(grid_->GetMultiSelectCell(), ElementsAre(grid_->GetCell(1)));
  grid_->SetIsMultiSelect(true);
  // Cell 1 is still selected and cell 4 is empty. Cell 2 joins the selection, cell 4 is reported
  // but not selected, and the tap on 1 takes it out again, which is reported without a limit.
  for (const int index : {2, 4, 1}) Tap(index);
  // A guard that returns false stops the tap before it selects or reports anything.
  grid_->SetContinueClickItem([] { return false; });
  Tap(0);
  EXPECT_THAT(grid_->GetMultiSelectCell(), ElementsAre(grid_->GetCell(2)));
  EXPECT_THAT(reports, ElementsAre(Pair(0, 5), Pair(1, 5), Pair(2, 5), Pair(4, 5), Pair(1, std::nullopt)));
}

TEST_F(BaseGridTest, MovesBetweenCells) {
  using enum GridMoveType;
  // Before each move cells 0 and 1 hold 5 each and cell 2 is empty. MERGE into cell 1 gives 5 + 5
  // = 10, but into the empty cell 2 it does nothing. SPLIT without a number takes all 5, leaving a
  // locked source with 0; 7 is cut to 5, and -2 to 0.
  const struct {
    GridMoveType type;
    int to;
    std::optional<int64_t> num;
    int64_t source_num, target_num;  // -1 for an empty cell.
    bool is_source_locked = false;
  } cases[] = {
      {COPY, 2, 3, 5, 3},
      {MOVE, 2, {}, -1, 5},
      {MOVE, 0, {}, 5, 5},
      {MERGE, 1, {}, -1, 10},
      {MERGE, 2, {}, 5, -1},
      {SPLIT, 2, 3, 2, 3},
      {SPLIT, 2, {}, 0, 5, true},
      // A split cannot take more than the source holds, nor give it more.
      {SPLIT, 2, 7, 0, 5, true},
      {SPLIT, 2, -2, 5, 0},
  };
  Create(8);
  for (const auto& [type, to, num, source_num, target_num, is_source_locked] : cases) {
    // Restores both stacks and clears the lock that an earlier split has left.
    grid_->SetDataList(Items(2));
    grid_->MoveCellDataToGrid({.toGrid = grid_.get(), .toIndex = to, .moveType = type, .num = num});
    EXPECT_EQ(NumAt(0), source_num);
    EXPECT_EQ(NumAt(to), target_num);
    EXPECT_EQ(grid_->GetCell(0)->GetIsLock(), is_source_locked);
    // A source emptied by MOVE or MERGE leaves the list of records, while one that was split down
    // to 0 stays in it.
    EXPECT_EQ(grid_->GetDataList().contains(0), source_num >= 0);
  }
  EXPECT_EQ(grid_->GetCell(2)->GetFromIndex(), 0);
}

TEST_F(BaseGridTest, NewMarksByCellByPageAndForAll) {
  Create(16);
  grid_->SetDataList(std::map<int, CellItem>{{1, {}}, {2, {}}, {9, {}}});
  // -1 stands for every cell or every page. Marks go only to cells with a record, here 1, 2 and 9.
  // Page 1 is the second page, with the cells 8 to 15, so hiding its marks leaves 1 and 2.
  const auto marked = [&](int cell_index, int page_index, bool visible) {
    grid_->SetNewFlagIconVisible(cell_index, page_index, visible);
    std::vector<int> indexes;
    for (const auto& [index, cell] : grid_->GetAllCell()) {
      if (testing::Value(test::VisiblePictures(*cell->GetView()), Contains("new_item_flag"))) {
        indexes.push_back(index);
      }
    }
    return indexes;
  };
  EXPECT_THAT(marked(-1, -1, true), ElementsAre(1, 2, 9));
  EXPECT_THAT(marked(-1, 1, false), ElementsAre(1, 2));
  EXPECT_THAT(marked(1, 0, false), ElementsAre(2));
}

TEST_F(BaseGridTest, TheSelectCallbackMayDestroyTheGridWhileBatchesWait) {
  Create(200);
  int selected = 0;
  grid_->SetSelectCallBack([&](GridCell& cell) {
    grid_.reset();
    // The cell is read after its grid has gone, so it has to stay alive until the callback
    // returns.
    selected = cell.GetIndex();
  });
  Tap(3);
  ui_.RunFor(0.1);
  // The page view outlives the grid, and its page change must not reach back to it.
  view_->jumpToPage(1);
  EXPECT_EQ(selected, 3);
}

TEST_F(BaseGridTest, ThePageCallbackMayDestroyTheGridWhileItShrinks) {
  grid_->show_has_data_cell = true;
  Create(24);
  grid_->SetDataList(Items(24));
  grid_->JumpToPage(3);
  grid_->SetPageChangeCallBack([&](BaseGrid&, int, int) { grid_.reset(); });
  // One record leaves one page, so the grid must move from page 3. That calls back and destroys
  // the grid in the middle of SetDataList.
  grid_->SetDataList(Items(1));
  EXPECT_EQ(grid_, nullptr);
}

TEST_F(BaseGridTest, AClickGuardThatRemovesTheCellSelectsNothing) {
  Create(16);
  grid_->SetDataList(Items(16));
  int reports = 0;
  grid_->SetSelectCallBack([&](GridCell&) { ++reports; });
  grid_->SetContinueClickItem([&] {
    grid_->RemoveLastPage();
    // The guard removes itself while it is running. Otherwise the tap on cell 1 further down would
    // remove the remaining page too.
    grid_->SetContinueClickItem({});
    // Agrees to the click, so it is only the loss of cell 9 that prevents the selection.
    return true;
  });
  grid_->SelectCellByIndex(9);
  EXPECT_EQ(grid_->GetCurCell(), nullptr);
  EXPECT_EQ(reports, 0);
  Tap(1);
  EXPECT_EQ(grid_->GetCurCell(), grid_->GetCell(1));
  EXPECT_EQ(reports, 1);
}

TEST_F(BaseGridTest, CellsThatGainOrLoseARecordFollowTheRuleForEmptyCells) {
  grid_->SetIsNull(false);
  Create(8);
  grid_->SetDataList(Items(2));
  const auto visible = [&](int index) { return grid_->GetCell(index)->GetView()->isVisible(); };
  ASSERT_FALSE(visible(4));

  // Names no source cell, so the record moves from cell 0.
  grid_->MoveCellDataToGrid({.toGrid = grid_.get(), .toIndex = 4, .moveType = GridMoveType::MOVE});
  EXPECT_TRUE(visible(4));
  EXPECT_FALSE(visible(0));
  grid_->UpdateOneCell(6, CellItem{.item_id = 6});
  grid_->ClearCellData(1);
  EXPECT_TRUE(visible(6));
  EXPECT_FALSE(visible(1));
}

TEST_F(BaseGridTest, NewMarksOutlastTheDrawingOfTheirRecordsButNotANewRecord) {
  Create(16);
  grid_->SetDataList(Items(3));
  grid_->SetNewFlagIconVisible(-1, -1, true);  // Before the cells are drawn.
  const auto is_marked = [&](int index) {
    return testing::Value(test::VisiblePictures(*grid_->GetCell(index)->GetView()),
                          Contains("new_item_flag"));
  };
  ui_.Step();
  EXPECT_TRUE(is_marked(1));
  // A new record for one cell takes away its mark and leaves those of the others.
  grid_->UpdateOneCell(1, CellItem{.item_id = 9});
  ui_.Step();
  EXPECT_FALSE(is_marked(1));
  EXPECT_TRUE(is_marked(2));
}

TEST_F(BaseGridTest, AMoveToAPageThatALaterBatchWouldMakeIsNotLost) {
  Create(200, 5, 5);
  std::vector<std::pair<int, int>> changes;
  grid_->SetPageChangeCallBack(
      [&](BaseGrid&, int page, int previous) { changes.emplace_back(page, previous); });
  // There are 25 cells to a page and only the first batch of the 200 exists, so page 6 must be
  // made for the jump to arrive.
  grid_->JumpToPage(6);
  EXPECT_EQ(grid_->GetCurPageIndex(), 6);
  EXPECT_EQ(view_->getCurPageIndex(), 5);
  ui_.RunFor(0.2);
  EXPECT_EQ(grid_->GetPageCount(), 8);
  EXPECT_EQ(view_->getCurPageIndex(), 5);
  // The batches that follow neither move the view nor report the change again.
  EXPECT_THAT(changes, ElementsAre(Pair(6, 1)));
}

}  // namespace
}  // namespace ostrel
