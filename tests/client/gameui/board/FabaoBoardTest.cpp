/*
 * Plays a FabaoBoard against simulated time and reads the result from its node tree: the model's
 * height while it bobs, the root's position after a turn, and the rotation and running actions
 * after an attack. The fixture declares the TestUi before the board, so the board is destroyed
 * while the interface still exists.
 */
#include "client/gameui/board/FabaoBoard.h"

#include <gmock/gmock.h>

#include "client/systool/GameMath.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

class FabaoBoardTest : public testing::Test {
 protected:
  test::TestUi ui;
  FabaoBoard board;
};

TEST_F(FabaoBoardTest, ANewIdReplacesTheModelAndBobs) {
  EXPECT_EQ(board.GetModel(), nullptr);
  board.SetFabaoId(3);
  ASSERT_NE(board.GetModel(), nullptr);
  EXPECT_EQ(board.GetFabaoId(), 3);
  EXPECT_NE(board.GetModel()->GetSprite().getAnimatePath().find("fabao"), std::string::npos);
  ui.RunFor(1);
  EXPECT_NEAR(board.GetModel()->GetAnimPosition().y, FabaoBoard::BOB_HEIGHT, 0.5);
  ui.RunFor(1);
  EXPECT_NEAR(board.GetModel()->GetAnimPosition().y, 0, 0.5);
  board.SetFabaoId(0);
  EXPECT_EQ(board.GetModel(), nullptr);
  EXPECT_EQ(board.GetRootNode()->getChildrenCount(), 0);
}

TEST_F(FabaoBoardTest, ItStandsBehindTheOwnersFacingAtOnceFromTheGroundElseByAMove) {
  board.SetDirNumber(GameMath::DirRight);
  EXPECT_EQ(board.GetRootNode()->getPosition(), (Vec2{-100, 90}));
  board.SetDirNumber(GameMath::DirDown);  // Ignored.
  board.SetDirNumber(GameMath::DirLeft);
  // No time has passed since the turn, so the old side still holds; 0.6 later the move has covered
  // the 200 units to x = 100.
  EXPECT_EQ(board.GetRootNode()->getPosition(), (Vec2{-100, 90}));
  ui.RunFor(0.6);
  EXPECT_EQ(board.GetRootNode()->getPosition(), (Vec2{100, 90}));
}

TEST_F(FabaoBoardTest, AnAttackSpinsAndThenBobsAgain) {
  board.SetFabaoId(3);
  board.DoAttackAct();
  EXPECT_TRUE(board.IsAttacking());
  board.DoFreeMoveAct();  // Not while attacking.
  // The attack is under way yet the root runs no action, so a free move that got through would
  // show up here.
  EXPECT_EQ(board.GetRootNode()->getNumberOfRunningActions(), 0);
  ui.RunFor(1);
  EXPECT_FALSE(board.IsAttacking());
  EXPECT_EQ(board.GetModel()->GetAnimNode()->getRotation(), 0);
  EXPECT_EQ(board.GetModel()->GetAnimNode()->getNumberOfRunningActions(), 1);
}

}  // namespace
}  // namespace ostrel
