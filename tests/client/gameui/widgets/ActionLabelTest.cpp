/*
 * Steps a list of short-lived cells through time and records each cell as a letter, so that a
 * whole batch reads as one string. ShowBatch returns shared pointers, which let a test look at
 * cells that have already left the screen.
 */
#include "client/gameui/widgets/ActionLabel.h"

#include <gtest/gtest.h>

#include "support/TestUi.h"

namespace ostrel {
namespace {

class ActionLabelTest : public testing::Test {
 protected:
  std::vector<NodePtr> ShowBatch(int count) {
    std::vector<NodePtr> cells;
    while (count-- > 0) cells.push_back(XLayout::create(100, 60));
    toasts->setDataList(cells);
    return cells;
  }
  // A letter for each cell: waiting, shown or gone.
  static std::string States(const std::vector<NodePtr>& cells) {
    std::string states;
    // Whether the cell still runs is asked first, because a removed cell may still be marked
    // visible.
    for (const NodePtr& cell : cells) states += !cell->isRunning() ? 'g' : cell->isVisible() ? 's' : 'w';
    return states;
  }

  test::TestUi ui;
  std::unique_ptr<actionLabel> toasts = std::make_unique<actionLabel>();
};

TEST_F(ActionLabelTest, CellsStackDownwardsThenAppearDriftAndExpireInOrder) {
  const auto cells = ShowBatch(4);
  EXPECT_EQ(cells[2]->getPosition(), Vec2(0, 120));
  const std::pair<double, const char*> timeline[] = {{0.05, "swww"}, {0.15, "ssww"}, {0.55, "ssss"},
                                                     {0.65, "gsss"}, {0.85, "ggss"}, {1.15, "gggs"},
                                                     {1.25, "gggg"}};
  for (double now = 0; const auto& [time, states] : timeline) {
    // The times are absolute. exchange stores the new one and returns the last, so the steps are
    // 0.05, 0.1, 0.4 and so on.
    ui.Step(time - std::exchange(now, time));
    EXPECT_EQ(States(cells), states) << time;
  }
  EXPECT_NEAR((cells[3]->getPosition() - Vec2(20, 110)).length(), 0, 1e-6);
}

TEST_F(ActionLabelTest, ANewBatchReplacesTheOldUnlessItIsEmpty) {
  const auto first = ShowBatch(2);
  ui.Step(0.3);
  ShowBatch(0);
  EXPECT_EQ(States(first), "ss");
  const auto second = ShowBatch(1);
  EXPECT_EQ(States(first), "gg");
  EXPECT_EQ(second[0]->getPositionY(), 200);

  ui.Step(0.4);
  // The cell stays on screen when its list is destroyed, and leaves with the next step.
  toasts.reset();
  EXPECT_EQ(States(second), "s");
  ui.Step();
  EXPECT_EQ(States(second), "g");
}

}  // namespace
}  // namespace ostrel
