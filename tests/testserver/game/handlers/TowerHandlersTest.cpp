// The monster tower, served in the process with the packaged table: floors won and lost, the sweep to the
// best floor and the reset.

#include <gmock/gmock.h>

#include <memory>
#include <optional>

#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/TowerClimbs.h"
#include "testserver/game/handlers/TowerHandlers.h"

namespace ostrel::testserver {
namespace {

class TowerHandlersTest : public testing::Test {
 protected:
  TowerHandlersTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", R"({"tower": {"max_floor": 3, "resets": 1}})")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    AddTowerHandlers(game, control, std::make_shared<TowerClimbs>(game.world));
    role = game.world.AddRole(*game.world.AccountId("ann"), {.name = "ann", .prof = 1});
    line.emplace(game, *role);
    line->Enter();
  }

  Json Control(const std::string& name, Json args = Json::Object()) {
    return test::RunControl(control, name, args.Set("role", "ann"));
  }
  SCTowerInfo Option(TowerOption op) {
    line->Send(CSGetTowerOption{.opType = op});
    line->Take();
    return line->Last<SCTowerInfo>();
  }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(TowerHandlersTest, AWonFloorRaisesTheClimbAndALostOneDoesNot) {
  SCTowerInfo info = Option(TowerOption::EnterTower);
  EXPECT_EQ(line->Last<SCTowerFightWin>().currTowerFloor, 1);
  EXPECT_EQ(line->Last<SCTowerFightWin>().isWin, 1);
  EXPECT_EQ(info.currTowerFloor, 1);
  EXPECT_EQ(info.maxTowerFloor, 3);

  Control("game/tower/lose_next");
  info = Option(TowerOption::ContinueTower);
  EXPECT_EQ(line->Last<SCTowerFightWin>().isWin, 0);
  EXPECT_EQ(info.currTowerFloor, 1);
  info = Option(TowerOption::ContinueTower);
  EXPECT_EQ(info.currTowerFloor, 2);
}

TEST_F(TowerHandlersTest, TheSweepLiftsTheClimbToTheBestFloorAndTheResetStartsAgain) {
  EXPECT_EQ(Option(TowerOption::QuickPassTower).currTowerFloor, 3);
  line->Send(CSGetTowerOption{.opType = TowerOption::QuickPassTower});
  EXPECT_THAT(line->Take(), testing::ElementsAre(SCSystemTipsMsg::MSG_TYPE));  // Nothing above the climb is left to sweep.
  const SCTowerInfo reset = Option(TowerOption::ResetTower);
  EXPECT_EQ(reset.currTowerFloor, 0);
  EXPECT_EQ(reset.leaveRefreshTimes, 0);
  Option(TowerOption::EnterTower);
  line->Send(CSGetTowerOption{.opType = TowerOption::ResetTower});
  EXPECT_THAT(line->Take(), testing::ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  EXPECT_TRUE(log.Contains("no resets left"));
  EXPECT_EQ(Control("game/tower/state")["current"].AsInt(), 1);
}

TEST_F(TowerHandlersTest, OnlyAWonFightRaisesTheBestFloorNoTestCommandDoes) {
  const Json ask = Json::Object({{"role", "ann"}, {"floor", 12}});
  EXPECT_NE(test::PostControl(control, "game/tower/floor", ask).status, HTTP_OK);
  for (int floor = 1; floor <= 4; ++floor) Option(TowerOption::ContinueTower);
  EXPECT_EQ(line->Last<SCTowerInfo>().maxTowerFloor, 4);  // One past the world file's 3.
  EXPECT_EQ(Control("game/tower/state")["best"].AsInt(), 4);
}

}  // namespace
}  // namespace ostrel::testserver
