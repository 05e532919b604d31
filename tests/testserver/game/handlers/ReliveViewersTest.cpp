// Death and revival served in the process: the fallen role's own client hears its health as its own
// attribute, the others in its scene as the attribute of its object.

#include <gmock/gmock.h>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "testserver/game/handlers/ReliveHandlers.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/handlers/SocialFixture.h"

namespace ostrel::testserver {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

// New roles start at 60, 50 of scene 1, but the fixture moves both players before they enter, so
// this place matters only while the roles are being made.
constexpr std::string_view WORLD = R"({"items": [], "new_role": {"scene_id": 1, "x": 60, "y": 50}})";

class ReliveViewersTest : public SocialFixture {
 protected:
  // AddSceneHandlers runs first because its result is an argument of AddReliveHandlers. Hit points
  // and place are set before Enter, so both roles come into the world at 300 of 300 and on the
  // same spot of scene 1, where each client is told about the other.
  ReliveViewersTest() : SocialFixture(WORLD), ann(AddPlayer("ann")), bob(AddPlayer("bob")) {
    AddReliveHandlers(game, control, AddSceneHandlers(game, control));
    for (Player* player : {&ann, &bob}) {
      player->role->attr.Set(OBJ_ATTR::CREATURE_HP, 300);
      player->role->attr.Set(OBJ_ATTR::CREATURE_MAX_HP, 300);
      EXPECT_TRUE(game.world.SetPlace(*player->role, 1, 62, 164));
      Enter(*player);
      Drop(*player);
    }
  }

  // Received hands over the waiting messages of its type and the result is thrown away here.
  // Without this, attribute changes left from entering would be counted by the checks for exactly
  // one message.
  static void Drop(Player& player) {
    player.Received<SCMainRoleAttrChange>();
    player.Received<SCEntityAttrChange>();
  }
  // The hit points that one message of each kind carried.
  static double OwnHp(Player& player) {
    const auto heard = player.Received<SCMainRoleAttrChange>();
    EXPECT_THAT(heard, SizeIs(1));
    return heard.empty() ? -1 : heard[0].attr_list.at(0).value;
  }
  // Besides the count, this checks that the change names the object of the other role. The -1 for
  // a missing message can't be mistaken for a dead role's 0.
  double SeenHp(Player& player, const Player& of) {
    const auto heard = player.Received<SCEntityAttrChange>();
    EXPECT_THAT(heard, SizeIs(1));
    if (heard.empty()) return -1;
    EXPECT_EQ(heard[0].obj_id, of.role->ObjId());
    return heard[0].attr_list.at(0).value;
  }

  Player& ann;
  Player& bob;
};

// The kill takes ann from 300 to 0 and the revival back to her maximum of 300. Each step must
// reach ann in one form and bob in the other, and the empty checks catch a client that is told in
// both.
TEST_F(ReliveViewersTest, TheOwnClientHearsItsHealthAsItsOwnAttributeAndTheOthersAsItsObjects) {
  Control("game/relive/kill", Json::Object({{"role", "ann"}, {"killer", "鹿王"}}));
  EXPECT_EQ(OwnHp(ann), 0);
  EXPECT_THAT(ann.Received<SCEntityAttrChange>(), IsEmpty());
  EXPECT_EQ(SeenHp(bob, ann), 0);
  EXPECT_THAT(bob.Received<SCMainRoleAttrChange>(), IsEmpty());

  Request(ann, CSFuhuoReq{.fuhuo_type = REALIVE_TYPE::REALIVE_TYPE_BACK_HOME});
  EXPECT_EQ(OwnHp(ann), 300);
  EXPECT_THAT(ann.Received<SCEntityAttrChange>(), IsEmpty());
  EXPECT_EQ(SeenHp(bob, ann), 300);
}

}  // namespace
}  // namespace ostrel::testserver
