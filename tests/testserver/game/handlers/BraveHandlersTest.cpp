// The brave checkpoint challenge, served in the process with the packaged table: the information notice on
// entering and after each change, chests taken once their checkpoint is cleared, and five sweeps.

#include <gmock/gmock.h>

#include <memory>
#include <optional>

#include "client/protocolcommon/ObjAttr.h"
#include "client/protocolcommon/protocol/ChallengeMessages.h"
#include "client/protocolcommon/protocol/SceneEntityMessages.h"
#include "support/ControlCall.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/Handlers.h"
#include "testserver/game/handlers/VillageFixture.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class BraveHandlersTest : public VillageFixture {
 protected:
  BraveHandlersTest() {
    AddBraveHandlers(game, control, scenes);
    AddAnn();
  }

  Json Control(const std::string& name, Json args) {
    return test::RunControl(control, name, args.Set("role", "ann"));
  }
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
  Control("game/brave/result", Json::Object({{"result", 3}}));
  line->Take();
  EXPECT_EQ(line->Last<SCBraveCheckpoints>().result, STRENFTH_FB_STATE::ALL_SUCCESS);
}

TEST_F(BraveHandlersTest, EnteringTakesTheRoleToTheChallengesSceneAndLeavingBringsItBack) {
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 3});  // Not inside yet.
  EXPECT_THAT(line->Take(), IsEmpty());
  EXPECT_EQ(log.Count("not in the challenge"), 1);

  line->Send(CSBraveMakingBreakthroughReq{.information_id = 2});
  ASSERT_THAT(line->Take(), Contains(SCChangeScene::MSG_TYPE));
  EXPECT_EQ(line->Last<SCChangeScene>().scene_id, 69);
  EXPECT_EQ(role->scene_id, 69);
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 2});
  EXPECT_THAT(line->Take(), IsEmpty());
  EXPECT_EQ(log.Count("already in the challenge"), 1);

  line->Send(CSBraveMakingBreakthroughReq{.information_id = 3});
  ASSERT_THAT(line->Take(), Contains(SCChangeScene::MSG_TYPE));
  EXPECT_EQ(role->scene_id, 1);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ENTITY_X), 70);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ENTITY_Y), 171);
}

TEST_F(BraveHandlersTest, ARoleThatLeavesTheWorldInsideIsPutBackWhereItEntered) {
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 2});
  line->Take();
  ASSERT_EQ(role->scene_id, 69);
  game.leaving.Emit(&game.sessions.back());
  EXPECT_EQ(role->scene_id, 1);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ENTITY_Y), 171);
}

}  // namespace
}  // namespace ostrel::testserver
