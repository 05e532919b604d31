/*
 * Drives a board of title slots from role records and reads back which slots show and how high
 * they sit. A fake port, bound while each test runs, answers which title ids belong to a companion
 * and which effect they use. Slots come into being with the first refresh, so a test refreshes
 * before it reads them.
 */
#include "client/gameui/board/SpriteTitleBoard.h"

#include <gmock/gmock.h>

#include "client/ports/RolePort.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::ElementsAre;

struct FakeSpriteTitles : RolePort {
  int GetTitleEffId(int title_id) const override { return 900 + title_id; }
  bool IsJingLingTitle(int title_id) const override { return title_id >= 60; }
  RolePort::Binding binding{*this};
};

class SpriteTitleBoardTest : public testing::Test {
 protected:
  std::vector<bool> Shown() const {
    std::vector<bool> shown;
    for (int i = 0; i < SpriteTitleBoard::SLOT_COUNT; ++i)
      shown.push_back(board.GetSlot(i)->GetView()->isVisible());
    return shown;
  }

  test::TestUi ui;
  FakeSpriteTitles titles;
  SpriteTitleBoard board;
};

TEST_F(SpriteTitleBoardTest, TheSpritesTitleGoesInTheFirstOfFourSlots) {
  EXPECT_EQ(board.GetSlot(0), nullptr);  // Made on the first refresh.
  board.CreateTitleEffect({.use_jingling_titleid = 61});
  EXPECT_THAT(Shown(), ElementsAre(true, false, false, false));
  board.CreateTitleEffect({.use_jingling_titleid = 0});
  EXPECT_THAT(Shown(), ElementsAre(false, false, false, false));
}

TEST_F(SpriteTitleBoardTest, SlotsStackAboveTheModelAndTheGapShrinksWithTheScale) {
  board.CreateTitleEffect({.use_jingling_titleid = 61});
  board.SetTitleListOffsetY(100);
  std::vector<double> ys;
  for (int i = 0; i < SpriteTitleBoard::SLOT_COUNT; ++i)
    ys.push_back(board.GetSlot(i)->GetView()->getPosition().y);
  // The heights of slot 0 fit 155 / scale + 10: 165 at scale 1, and 87.5 at scale 2 below.
  EXPECT_THAT(ys, ElementsAre(165, 225, 285, 345));
  board.GetRootNode()->setScale(2);
  board.SetTitleListOffsetY(100);
  EXPECT_EQ(board.GetSlot(0)->GetView()->getPosition().y, 77.5 + 10);
}

TEST_F(SpriteTitleBoardTest, FilterKeepsTheCompanionTitlesInOrder) {
  // Ids from 60 up count as companion titles here, so 3 and 5 drop out; 62 stays ahead of 61
  // because the input order is kept, not sorted.
  EXPECT_THAT(SpriteTitleBoard::FilterTitle({3, 62, 5, 61}), ElementsAre(62, 61));
  EXPECT_TRUE(SpriteTitleBoard::FilterTitle({1, 2}).empty());
}

}  // namespace
}  // namespace ostrel
