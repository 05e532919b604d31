/*
 * Sends big-emote requests from one role and checks who is shown the emote. The fixture puts three
 * roles into an in-memory world, each with its own line, and empties those lines so that a test
 * starts with nothing waiting. A test then sends from ann and reads the broadcasts back on each
 * line through one helper.
 */
#include <gmock/gmock.h>

#include <list>
#include <memory>
#include <optional>
#include <string>

#include "protocolcommon/protocol/ChatMessages.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/BigFaceHandlers.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Tile HERE{70, 171};

// Ann and bob stand side by side in the village; cid stands far off in another scene.
class BigFaceHandlersTest : public testing::Test {
 protected:
  BigFaceHandlersTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    // The scene handlers come first, because the emote handlers take the rules they return.
    scenes = AddSceneHandlers(game, control);
    AddBigFaceHandlers(game, scenes);
    ann = &Line("ann", 1, 1, HERE);
    bob = &Line("bob", 2, 1, {HERE.x + 1, HERE.y});
    cid = &Line("cid", 3, 2, {104, 112});
    // Takes what entering brought, such as the roles coming into each other's sight.
    for (test::RoleLine* line : {ann, bob, cid}) line->Take();
  }
  test::RoleLine& Line(const std::string& name, int session_id, int scene_id, Tile tile) {
    Role* role = game.world.AddRole(game.world.AccountId(name).value(), {.name = name, .prof = 1});
    EXPECT_TRUE(game.world.SetPlace(*role, scene_id, tile.x, tile.y));
    test::RoleLine& line = lines.emplace_back(game, *role, session_id);
    line.Enter();
    return line;
  }
  // Takes the line's waiting messages first, so a later Last on that line reads from what was
  // taken here.
  static std::vector<int> Faces(test::RoleLine& line) {
    line.Take();
    std::vector<int> faces;
    for (const SCVipFaceBroadcast& shown : line.All<SCVipFaceBroadcast>()) faces.push_back(shown.face_id);
    return faces;
  }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  std::shared_ptr<SceneRules> scenes;
  // A list, since ann, bob and cid point into it and a vector could move its elements as it grows.
  std::list<test::RoleLine> lines;
  test::RoleLine* ann = nullptr;
  test::RoleLine* bob = nullptr;
  test::RoleLine* cid = nullptr;
};

TEST_F(BigFaceHandlersTest, ABigEmoteIsShownToTheRoleAndToThoseWhoSeeIt) {
  ann->Send(CSVipFaceReq{.vip_face_groud = 1, .vip_face_id = 34});
  EXPECT_THAT(Faces(*ann), ElementsAre(34));
  const SCVipFaceBroadcast shown = ann->Last<SCVipFaceBroadcast>();
  EXPECT_EQ(shown.obj_id, game.world.FindRole("ann")->ObjId());
  EXPECT_EQ(shown.name, "ann");
  EXPECT_THAT(Faces(*bob), ElementsAre(34));
  EXPECT_THAT(Faces(*cid), IsEmpty());  // Out of sight.
}

TEST_F(BigFaceHandlersTest, AnEmoteThatIsNoneOfTheBigOnesIsRefusedWithATip) {
  // Number 34 of group 1 is shown in the test above, so 0 and 35 lie just outside the range; the
  // third request has a low number but another group.
  for (const CSVipFaceReq& request : {CSVipFaceReq{.vip_face_groud = 1, .vip_face_id = 0},
                                      CSVipFaceReq{.vip_face_groud = 1, .vip_face_id = 35},
                                      CSVipFaceReq{.vip_face_groud = 2, .vip_face_id = 1}}) {
    ann->Send(request);
    EXPECT_THAT(Faces(*ann), IsEmpty());
    EXPECT_EQ(ann->Last<SCSystemTipsMsg>().content, "没有这个表情");
    // Bob stands one tile away and would see an accepted emote.
    EXPECT_THAT(Faces(*bob), IsEmpty());
  }
}

}  // namespace
}  // namespace ostrel::testserver
