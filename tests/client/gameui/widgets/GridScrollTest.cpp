/*
 * Checks a scrolling grid that places tiles in rows or columns and keeps one selected. The fixture
 * creates a grid two tiles across with a step of 55 points, fills it with five numbers and records
 * the number of each tile reported as chosen. Tests compare tile centres with the expected layout,
 * or tap tiles and look at the selection.
 */
#include "client/gameui/widgets/GridScroll.h"

#include <gmock/gmock.h>

#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::ElementsAre;

class Tile : public RenderOf<int> {
 public:
  Tile() { SetContentSize(100, 50); }
};

class GridScrollTest : public testing::Test {
 protected:
  void Create(ScrollDir direction = ScrollDir::Vertical) {
    HandleRenderUnit->AddUi(grid->Create(400, 300, 460, 170, 2, 55, {.direction = direction}));
    grid->SetSelectCallBack([this](Tile* tile) { chosen.push_back(*tile->Data()); });
    grid->SetDataList({10, 20, 30, 40, 50});
  }
  Node& ViewAt(int index) const { return *grid->GetItemAt(index)->GetView(); }

  test::TestUi ui;
  std::unique_ptr<GridScrollOf<Tile>> grid = std::make_unique<GridScrollOf<Tile>>();
  std::vector<int> chosen;
};

TEST_F(GridScrollTest, FillsRowsFromTheTop) {
  Create();
  // Two columns of 230 put the second centre at 230 + 115 = 345; the first row's centre is 170 -
  // 27.5 = 142.5, as y grows upwards.
  EXPECT_EQ(ViewAt(2).getPosition(), Vec2(345, 142.5));
  EXPECT_EQ(ViewAt(5).getPosition(), Vec2(115, 32.5));
  grid->SetDataList(std::vector<int>(7));
  // Seven tiles need four rows: 4 * 55 = 220, more than the view's 170, so the container grows and
  // the first row moves up with it.
  EXPECT_EQ(grid->GetView()->getInnerContainerSize(), Size(460, 220));
  EXPECT_EQ(ViewAt(1).getPosition(), Vec2(115, 192.5));
}

TEST_F(GridScrollTest, FillsColumnsFromTheLeftWhenHorizontal) {
  Create(ScrollDir::Horizontal);
  // Two rows of 85 share the height of 170, so tile 2 sits below tile 1 and tile 3 opens the next
  // column.
  EXPECT_EQ(ViewAt(2).getPosition(), Vec2(27.5, 42.5));
  EXPECT_EQ(ViewAt(3).getPosition(), Vec2(82.5, 127.5));
  grid->SetDataList(std::vector<int>(19));
  EXPECT_EQ(grid->GetView()->getInnerContainerSize(), Size(550, 170));
}

TEST_F(GridScrollTest, AClickMovesTheSelectionUnlessTheGateRefuses) {
  Create();
  test::Tap(ViewAt(1));
  test::Tap(ViewAt(4));
  // Index 6 is past the five tiles, so tile 4 stays selected.
  grid->SelectItemByIndex(6);
  grid->SetContinueClickItem([] { return false; });
  test::Tap(ViewAt(2));
  EXPECT_THAT(chosen, ElementsAre(10, 40));
  EXPECT_FALSE(grid->GetItemAt(1)->IsSelect());
  EXPECT_TRUE(grid->GetItemAt(4)->IsSelect());

  grid->SetDataList({1, 2, 3});
  EXPECT_EQ(grid->GetSelectItem(), nullptr);
  EXPECT_EQ(grid->GetView()->getInnerContainer()->getChildrenCount(), 3);
}

TEST_F(GridScrollTest, TheCallbackMayDestroyTheGrid) {
  Create();
  // Worked out beforehand because the first tap destroys the grid.
  const Vec2 point = ViewAt(3).convertToWorldSpace({5, 5});
  grid->SetSelectCallBack([this](Tile* tile) {
    grid.reset();
    // The tile is read after the grid is gone, so it must stay alive until the callback returns.
    chosen.push_back(*tile->Data());
  });
  test::Tap(point);
  test::Tap(point);
  ui.Step();
  EXPECT_THAT(chosen, ElementsAre(30));
}

}  // namespace
}  // namespace ostrel
