// The brave checkpoint challenge, served in the process with the packaged table: the information notice on
// entering and after each change, chests taken once their checkpoint is cleared, and five sweeps.

#include <gmock/gmock.h>

#include <memory>
#include <optional>

#include "client/protocolcommon/protocol/ChallengeMessages.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/Handlers.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class BraveHandlersTest : public testing::Test {
 protected:
  BraveHandlersTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    AddBraveHandlers(game, control);
    role = game.world.AddRole(*game.world.AccountId("ann"), {.name = "ann", .prof = 1});
    line.emplace(game, *role);
    line->Enter();
  }

  Json Control(const std::string& name, Json args) {
    return test::RunControl(control, name, args.Set("role", "ann"));
  }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(BraveHandlersTest, AChestIsTakenOnceItsCheckpointIsCleared) {
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 4, .treasure_box_id = 1});  // Nothing cleared.
  EXPECT_THAT(line->Take(), IsEmpty());
  Control("game/brave/set", Json::Object({{"cleared", 7}}));
  line->Take();
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 4, .treasure_box_id = 2});  // Needs 10.
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 4, .treasure_box_id = 1});
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 4, .treasure_box_id = 1});  // Taken already.
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 4, .treasure_box_id = 99});
  EXPECT_THAT(line->Take(), ElementsAre(SCBraveCheckpoints::MSG_TYPE));
  EXPECT_EQ(line->Last<SCBraveCheckpoints>().main_checkpoint_rewards, 1);
  EXPECT_EQ(log.Count("the chest is locked"), 2);
  EXPECT_EQ(log.Count("the chest is taken"), 1);
  EXPECT_EQ(log.Count("no chest 99"), 1);
}

TEST_F(BraveHandlersTest, FiveSweepsAreMadeThenRefused) {
  Control("game/brave/set", Json::Object({{"cleared", 3}}));
  line->Take();
  for (int i = 0; i < 6; ++i) line->Send(CSBraveMakingBreakthroughReq{.information_id = 5});
  EXPECT_EQ(line->Take().size(), 5u);
  EXPECT_EQ(line->Last<SCBraveCheckpoints>().remain_times_sweep, 5);
  EXPECT_EQ(log.Count("no sweeps left"), 1);
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 2});
  EXPECT_THAT(line->Take(), IsEmpty());
  Control("game/brave/result", Json::Object({{"result", 3}}));
  line->Take();
  EXPECT_EQ(line->Last<SCBraveCheckpoints>().result, STRENFTH_FB_STATE::ALL_SUCCESS);
}

}  // namespace
}  // namespace ostrel::testserver
