/*
 * Checks a list that turns records into row objects and widgets, a batch at a time over several
 * frames. SetDataList starts a fill; later batches follow as frames run, so tests step the scene
 * before they look at the finished rows. Row stores the value it last flushed, which lets the
 * tests compare what rows show with the records given. The remaining tests cover selection, row
 * order, scrolling and callbacks that empty or destroy the list while it is working.
 */
#include "client/gameui/widgets/ListView.h"

#include "client/gameui/widgets/BaseCell.h"

#include <gmock/gmock.h>

#include <numeric>

#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// Stands in for a real row: shown keeps the number from the latest flush, or 0 for a row without a
// record, and on_flush lets a test act in the middle of a refresh.
class Row : public RenderOf<int> {
 public:
  Row(double width, double /*height*/) { SetContentSize(width, 50); }

  int shown = 0;
  std::function<void()> on_flush;

 private:
  void OnFlush() override {
    shown = Data() != nullptr ? *Data() : 0;
    if (on_flush) on_flush();
  }
};

// The expression is checked but never run, so a record type that the rows can't take is caught at
// compile time.
template <class Records>
concept RowsTake = requires(ListOf<Row> list, Records records) {
  list.SetDataList(records);
};
static_assert(RowsTake<std::vector<std::shared_ptr<int>>> && !RowsTake<std::vector<std::string>>);

std::vector<int> Numbers(int count) {
  std::vector<int> numbers(count);
  std::iota(numbers.begin(), numbers.end(), 1);
  return numbers;
}

class ListViewTest : public testing::Test {
 protected:
  void Create(const ListOptions& options = {}) {
    list_ = std::make_unique<ListOf<Row>>();
    view_ = list_->Create(400, 300, 200, 300, options);
    HandleRenderUnit->AddUi(view_);
  }

  // The extra frame lets the new rows settle before a test taps them or reads the scroll position.
  void Fill(int count) {
    Create();
    list_->SetDataList(Numbers(count));
    ui_.Step();
  }

  std::vector<int> Shown() const {
    std::vector<int> shown;
    for (const Row* row : list_->GetAllItems()) shown.push_back(row->shown);
    return shown;
  }

  test::TestUi ui_;
  std::unique_ptr<ListOf<Row>> list_;
  // Shared with the scene, so a test can still inspect or tap the widgets after list_ is reset.
  std::shared_ptr<XListView> view_;
};

// A placeholder's place is the centre of the list it makes, or with CreateViewInBox its box's lower-left corner.
TEST_F(ListViewTest, APlaceholderPlacesTheListByItsCentreOrByItsBox) {
  const UiConfig place = test::InlineLayout(R"({"t": "ph", "x": 20, "y": 30, "w": 200, "h": 100})");
  ListOf<Row> centred, boxed;
  const auto by_centre = centred.CreateView(place);
  const auto by_box = boxed.CreateViewInBox(place);
  ASSERT_TRUE(by_centre && by_box);
  // A centre at (20, 30) with a size of 200 by 100 gives the corner (20 - 100, 30 - 50) = (-80,
  // -20).
  EXPECT_EQ(by_centre->getBoundingBox(), (Rect{-80, -20, 200, 100}));
  EXPECT_EQ(by_box->getBoundingBox(), (Rect{20, 30, 200, 100}));
  EXPECT_EQ(ListOf<Row>().CreateViewInBox(nullptr), nullptr);
}

TEST_F(ListViewTest, GrowsAndShrinksInBatchesAndReusesItsItems) {
  Create();
  std::vector<int> counts;
  int view_ends = 0;
  list_->fresh_data_end_callback = [&] { counts.push_back(view_->getItemCount()); };
  list_->fresh_view_end_callback = [&] { ++view_ends; };

  list_->SetDataList(Numbers(45));
  ui_.RunFor(0.05);
  EXPECT_THAT(counts, ElementsAre(20));
  ui_.RunFor(0.5);
  EXPECT_EQ(Shown(), Numbers(45));
  EXPECT_EQ(view_ends, 1);

  const Row* first = list_->GetItemAt(1);
  list_->SetDataList({7, 8, 9});
  // Surplus rows lose their records at once, though their removal is spread over later batches.
  EXPECT_FALSE(list_->GetItemAt(4)->GetData());
  ui_.RunFor(0.5);
  // Batches change at most 20 rows: up by 20, 20 and 5 to 45, then down by 20, 20 and 2 to 3.
  EXPECT_THAT(counts, ElementsAre(20, 40, 45, 25, 5, 3));
  EXPECT_THAT(Shown(), ElementsAre(7, 8, 9));
  EXPECT_EQ(list_->GetItemAt(1), first);
}

TEST_F(ListViewTest, AWaitingBatchGoesOnTowardsTheNewestRecords) {
  Create();
  list_->SetDataList(Numbers(100));
  list_->SetDataList(Numbers(25));
  // The second call neither restarts the fill nor adds a batch of its own; the batch already
  // waiting then adds 5 rows to reach 25, not 100.
  EXPECT_EQ(list_->GetCount(), 20);
  ui_.RunFor(0.5);
  EXPECT_EQ(Shown(), Numbers(25));
}

TEST_F(ListViewTest, FillingTheHeightWithEmptyRowsComesToAnEnd) {
  Create({.ui_config = test::InlineLayout(R"({"t": "ph", "w": 200, "h": 64})")});
  int batches = 0;
  list_->fresh_data_end_callback = [&] { ++batches; };
  list_->SetAutoSupply(true);
  list_->SetDelayCreateCount(2);
  int view_ends = 0;
  list_->fresh_view_end_callback = [&] { ++view_ends; };
  list_->SetDataList({1, 2});
  ui_.RunFor(1);
  // Four rows of 64 cover 256 of the 300 points, so a fifth is needed; the three rows without a
  // record show 0.
  EXPECT_THAT(Shown(), ElementsAre(1, 2, 0, 0, 0));
  // With two rows a batch the count goes 2, 4, 5.
  EXPECT_EQ(batches, 3);
  EXPECT_EQ(view_ends, 1);

  // Five rows for two records differ by more than a batch, yet the list is full: no batch may follow.
  list_->SetDataList({3, 4});
  ui_.RunFor(1);
  EXPECT_THAT(Shown(), ElementsAre(3, 4, 0, 0, 0));
  EXPECT_EQ(batches, 4);
  EXPECT_EQ(view_ends, 2);
}

TEST_F(ListViewTest, TapsAndSelectIndexAreReportedAndOtherSelectionsAreNot) {
  Fill(5);
  std::vector<std::pair<int, int>> reports;
  std::vector<int> tapped;
  list_->SetSelectCallBack([&](Row* row, int index) { reports.emplace_back(row ? row->shown : 0, index); });
  list_->AddListEventListener([&](XListView&, XuiListEventType type, int index) {
    if (type == XuiListEventType::Ended) tapped.push_back(index);
  });

  test::Tap(list_->GetItemAt(2)->GetView());
  EXPECT_TRUE(list_->GetItemAt(2)->IsSelect());
  EXPECT_EQ(list_->GetSelectIndex(), 2);
  list_->ChangeToIndex(3);
  EXPECT_FALSE(list_->GetItemAt(2)->IsSelect());
  list_->RemoveAt(3);
  // Row 3 was the selected one, so its removal leaves no selection.
  EXPECT_EQ(list_->GetSelectItem(), nullptr);
  list_->ChangeToIndex(1);
  // No row has index 7: the selection is cleared and the callback gets a null row with the index
  // as asked.
  list_->SelectIndex(7);
  EXPECT_FALSE(list_->GetItemAt(1)->IsSelect());

  EXPECT_THAT(reports, ElementsAre(Pair(2, 2), Pair(0, 7)));
  // The list listener counts from 0, the select callback from 1, so the same tap is 1 here and 2
  // there.
  EXPECT_THAT(tapped, ElementsAre(1));
}

TEST_F(ListViewTest, ItemsAndTheirWidgetsStayInTheSameOrder) {
  Fill(3);
  list_->MoveFrontToLast();
  list_->AddItemAt(std::make_shared<Row>(200, 0), 2);
  list_->RemoveItem(list_->GetItemAt(3));
  // From 1, 2, 3 the steps give 2, 3, 1, then 2, 0, 3, 1 with the empty row, then 2, 0, 1.
  EXPECT_THAT(Shown(), ElementsAre(2, 0, 1));
  ASSERT_EQ(view_->getItemCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(view_->getItem(i), list_->GetItemAt(i + 1)->GetView());
}

TEST_F(ListViewTest, KeepsAnItemAtTheTopUntilNewRecordsAndThenItsEdge) {
  Fill(10);  // 10 + 10 * 50 + 9 * 4 + 10 = 556 points in a view of 300.
  list_->SetMargin(10);
  list_->SetItemsInterval(4);
  list_->SetJumpDirection(ListView::Bottom);
  // The scroll position runs from 300 - 556 = -256 at the top to 0 at the bottom; item 10 has
  // nothing below it, so it stops at 0.
  for (const auto& [index, y] : {std::pair(1, -256), {10, 0}, {3, -140}}) {
    list_->SetSelectItemToTop(index);
    ui_.Step();
    EXPECT_EQ(view_->getInnerPosition().y, y) << index;
  }
  list_->SetDataList(Numbers(12));
  ui_.Step();
  // New records end the hold on item 3, and the list goes to its jump edge, the bottom.
  EXPECT_EQ(view_->getInnerPosition().y, 0);
}

TEST_F(ListViewTest, TheSelectCallbackMayEmptyOrDestroyTheList) {
  const std::function<void()> upsets[] = {[&] { list_->SetDataList({}); }, [&] { list_.reset(); }};
  for (const auto& upset : upsets) {
    Fill(3);
    int selected = 0;
    list_->AddListEventListener([](XListView&, XuiListEventType, int) {});
    list_->SetSelectCallBack([&](Row* row, int) {
      upset();
      // Read after the upset on purpose: the row must outlive its removal from the list, or the
      // list itself, until the callback returns.
      selected = row->shown;
    });
    test::Tap(view_->getItem(1));
    EXPECT_EQ(selected, 2);
  }
  test::Tap(view_->getItem(0));  // The widget outlives the list.
  ui_.Step();
}

TEST_F(ListViewTest, NothingFollowsTheListsDestruction) {
  Create();
  list_->SetIsUseStepCalc(false);
  list_->fresh_view_end_callback = [] { ADD_FAILURE(); };
  list_->SetDataList(Numbers(2));
  list_->SetDataList(Numbers(50));
  // Destroys the list from inside its own refresh, while a batch for the 50 records is still
  // waiting.
  list_->GetItemAt(1)->on_flush = [&] { list_.reset(); };
  list_->SetDataList(Numbers(60));
  ui_.RunFor(0.3);
  // Two rows plus one batch of 20; neither the waiting batch nor the last 60 records add more.
  EXPECT_EQ(view_->getItemCount(), 22);
  EXPECT_THAT(ui_.log.Errors(), IsEmpty());
}

TEST_F(ListViewTest, AnItemThatANewRecordDeselectedCanBeSelectedAgain) {
  ListOf<BaseCell> cells;
  HandleRenderUnit->AddUi(cells.Create(400, 300, 200, 300));
  cells.SetDataList(std::vector<CellItem>{{.item_id = 1}, {.item_id = 2}});
  cells.SelectIndex(2);
  ASSERT_TRUE(cells.GetItemAt(2)->IsSelect());
  cells.SetDataList(std::vector<CellItem>{{.item_id = 3}, {.item_id = 4}});
  // The index is the same as before the refresh, so the list must not take it as already selected
  // and skip the new cell.
  cells.SelectIndex(2);
  EXPECT_TRUE(cells.GetItemAt(2)->IsSelect());
}

}  // namespace
}  // namespace ostrel
