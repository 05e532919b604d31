/*
 * Checks a row of reward cells: where the cells stand, which item each one shows and what happens
 * to cells without an entry. Create places a fixed number of cells in the parent, and Show then
 * fills them from the left with a list of any length. The fixture delivers items 11, 12 and 13
 * first, because the entries refer to them by id.
 */
#include "client/gameui/widgets/RewardCellRow.h"

#include <gmock/gmock.h>

#include "client/gameui/LayoutNode.h"
#include "client/gameui/widgets/BaseCell.h"
#include "engine/widgets/XLayout.h"
#include "support/FakeItems.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

// Gives the id a player would see. A missing cell, a hidden one and a visible one without an item
// all give nullopt, so a test that must tell these apart has to ask the cell itself.
std::optional<int> ItemOf(const RewardCellRow& row, int index) {
  const BaseCell* cell = row.GetCell(index);
  if (cell == nullptr || !cell->GetView()->isVisible()) return std::nullopt;
  const std::optional<CellItem> item = cell->GetItem();
  return item ? std::optional(item->item_id) : std::nullopt;
}

class RewardCellRowTest : public testing::Test {
 protected:
  RewardCellRowTest() {
    items_.Deliver(11, 1);
    items_.Deliver(12, 2);
    items_.Deliver(13, 3);
  }
  // The test's own row is already gone when this runs, while the log still exists, so errors
  // logged during the row's destruction count too.
  ~RewardCellRowTest() override { EXPECT_THAT(ui_.log.Errors(), IsEmpty()); }

  test::TestUi ui_;
  test::FakeItems items_;
  std::shared_ptr<XLayout> parent_ = XLayout::create();
};

TEST_F(RewardCellRowTest, CellsStandAcrossFromThePlaceAndShowTheEntriesInOrder) {
  RewardCellRow row;
  row.Create(*parent_, ParseLayout(*Json::Parse(R"({"t": "ph", "x": 40, "y": 2, "w": 280, "h": 56})")),
             {.count = 3, .step = 62, .scale = 0.7f});
  // An assertion that stops the test, since the loop below dereferences each of the three cells.
  ASSERT_EQ(row.CellCount(), 3);
  EXPECT_EQ(parent_->getChildren().size(), 3U);
  for (int i = 0; i < 3; ++i) {
    const BaseCell& cell = *row.GetCell(i);
    // With a step of 62 the cells stand at 40, 102 and 164; the scale of 0.7 does not shrink the
    // step.
    EXPECT_EQ(cell.GetView()->getPositionX(), 40 + 62 * i);
    EXPECT_EQ(cell.GetView()->getPositionY(), 2);
    EXPECT_FLOAT_EQ(cell.GetView()->getScaleX(), 0.7f);
  }
  EXPECT_EQ(row.GetCell(3), nullptr);
  EXPECT_EQ(row.GetCell(-1), nullptr);

  const std::vector<Json> two = {Json::Object({{"id", 12}, {"count", 5}}), Json::Object({{"id", 11}})};
  row.Show(two);
  EXPECT_EQ(ItemOf(row, 0), 12);
  EXPECT_EQ(row.GetCell(0)->GetItem()->num, 5);
  EXPECT_EQ(ItemOf(row, 1), 11);
  EXPECT_EQ(ItemOf(row, 2), std::nullopt);  // Past the entries: hidden.

  // A longer list shows its first entries; a shorter one empties the cells it no longer reaches.
  row.Show({Json::Object({{"id", 13}}), Json::Object({{"id", 12}}), Json::Object({{"id", 11}}),
            Json::Object({{"id", 12}})});
  EXPECT_EQ(ItemOf(row, 2), 11);
  row.Show({Json::Object({{"id", 13}})});
  EXPECT_EQ(ItemOf(row, 0), 13);
  EXPECT_EQ(ItemOf(row, 1), std::nullopt);
  // Hiding is not enough: the cell must also drop its old item, which ItemOf alone would not show.
  EXPECT_FALSE(row.GetCell(1)->GetItem().has_value());
}

TEST_F(RewardCellRowTest, ARowLayoutWithoutThePlaceHasNoCells) {
  RewardCellRow row;
  row.Create(*parent_, nullptr, {.count = 4, .step = 62, .scale = 0.7f});
  EXPECT_EQ(row.CellCount(), 0);
  EXPECT_TRUE(parent_->getChildren().empty());
  row.Show({Json::Object({{"id", 11}})});  // Nothing to fill, and nothing breaks.
}

}  // namespace
}  // namespace ostrel
