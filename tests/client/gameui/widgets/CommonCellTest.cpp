#include "client/gameui/widgets/CommonCell.h"

#include <gmock/gmock.h>

#include "support/TestUi.h"

namespace ostrel::test {
namespace {

// What a selection adds to the cell's view.
long AddedBySelecting(BaseCell& cell) {
  cell.SetData(CellItem{.item_id = 100});
  const auto shown = [&cell] {
    return std::ranges::count_if(cell.GetView()->getChildren(),
                                 [](const NodePtr& child) { return child->isVisible(); });
  };
  const long before = shown();
  cell.SetSelect(true);
  return shown() - before;
}

// Reward lists select nothing, so their cells never show the frame that a plain item cell shows.
TEST(CommonCellTest, ShowsNoSelectionFrame) {
  TestUi ui;
  BaseCell plain;
  CommonCell reward;
  EXPECT_EQ(AddedBySelecting(plain), 1);
  EXPECT_EQ(AddedBySelecting(reward), 0);
  EXPECT_TRUE(reward.IsSelect());
  EXPECT_THAT(ui.log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel::test
