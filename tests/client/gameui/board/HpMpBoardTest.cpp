/*
 * Checks the health and inner bars of HpMpBoard by the widths they report, where a full bar is 60
 * wide. The percent setters and the value setters must agree on that scale and on how out-of-range
 * input is treated. Each table runs all its rows on one board, so a row also overwrites what the
 * row before it left.
 */
#include "client/gameui/board/HpMpBoard.h"

#include <gmock/gmock.h>

#include <limits>

#include "client/game/common/Colors.h"
#include "client/gameui/board/BoardFactory.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

class HpMpBoardTest : public testing::Test {
 protected:
  test::TestUi ui;
  HpMpBoard board;
};

TEST_F(HpMpBoardTest, TheFillIsCappedAtBothEnds) {
  const struct {
    double percent;
    // The width is 60 times the percent held within 0 and 1: 0.5 gives 30 and 1.5 still gives 60.
    // NaN fails every ordered comparison, so it needs its own row to prove that it ends at 0.
    double width;
  } cases[] = {{1, 60}, {0.5, 30}, {1.5, 60},
               {0, 0},  {-0.5, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.percent);
    board.SetHpPercent(c.percent);
    EXPECT_DOUBLE_EQ(board.GetHpWidth(), c.width);
    board.SetInnerPercent(c.percent);
    EXPECT_DOUBLE_EQ(board.GetInnerWidth(), c.width);
  }
}

TEST_F(HpMpBoardTest, HealthAgainstItsMaximumHidesTheBarAtZeroAndForAZeroMaximum) {
  const struct {
    double hp;
    double max_hp;
    // 50 of 200 is a quarter, hence 15. A maximum of zero or below gives no width and a hidden
    // bar, whatever the health.
    double width;
    bool is_visible;
  } cases[] = {{50, 200, 15, true}, {200, 200, 60, true}, {300, 200, 60, true}, {0, 200, 0, false},
               {50, 0, 0, false},   {0, 0, 0, false},     {50, -5, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hp << "/" << c.max_hp);
    board.SetHpValue(c.hp, c.max_hp);
    EXPECT_DOUBLE_EQ(board.GetHpWidth(), c.width);
    EXPECT_EQ(board.IsVisible(), c.is_visible);
  }
  board.SetInnerValue(30, 0);
  EXPECT_DOUBLE_EQ(board.GetInnerWidth(), 0);
  board.SetInnerValue(30, 120);
  EXPECT_DOUBLE_EQ(board.GetInnerWidth(), 15);
}

TEST_F(HpMpBoardTest, TheInnerBarsComeWithTheFirstValueAndTheMainRolesBarIsGreen) {
  // A negative width tells that the inner bars do not exist yet. The first percent adds two
  // children to the root and the second call adds none.
  EXPECT_LT(board.GetInnerWidth(), 0);
  EXPECT_EQ(board.GetRootNode()->getChildrenCount(), 2);
  board.SetInnerPercent(1);
  board.SetInnerPercent(1);
  EXPECT_EQ(board.GetRootNode()->getChildrenCount(), 4);
  EXPECT_EQ(board.GetHpColor(), COLOR3B::RED);
  EXPECT_EQ(BoardFactory::CreateHpMpBoard(true)->GetHpColor(), COLOR3B::COLOR_1CF21C);
  board.SetHeight(90);
  EXPECT_EQ(board.GetRootNode()->getPosition(), (Vec2{0, 90}));
}

}  // namespace
}  // namespace ostrel
