// The looks the wings and the bamboo hat give a role: put on as they are activated and worn, told to the role
// and to the players of its scene, and carried in the record of a role coming into the world.

#include <gmock/gmock.h>

#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/WingPetWardrobeMessages.h"
#include "testserver/game/handlers/SocialFixture.h"
#include "testserver/game/handlers/SpecialSlotHandlers.h"
#include "testserver/game/handlers/WingHandlers.h"

namespace ostrel::testserver {
namespace {

constexpr int HAT_CODE = 9;

class WornLooksTest : public SocialFixture {
 protected:
  WornLooksTest() : SocialFixture(R"({"items": []})") {
    AddWingHandlers(game, control);
    AddSpecialSlotHandlers(game);
    Enter(ann);
    Enter(bob);
  }

  // The last value of a slot that the player was told for its own role; none when it was not.
  static std::optional<double> OwnLook(Player& player, int slot) {
    std::optional<double> value;
    for (const auto& change : player.Received<SCMainRoleAttrChange>())
      for (const AttrChange& attr : change.attr_list)
        if (attr.index == slot) value = attr.value;
    return value;
  }
  // The same, told of another role's object.
  static std::optional<double> SeenLook(Player& viewer, const Player& seen, int slot) {
    std::optional<double> value;
    for (const auto& change : viewer.Received<SCEntityAttrChange>())
      for (const AttrChange& attr : change.attr_list)
        if (change.obj_id == seen.role->ObjId() && attr.index == slot) value = attr.value;
    return value;
  }

  Player& ann = AddPlayer("ann");
  Player& bob = AddPlayer("bob");
};

TEST_F(WornLooksTest, ActivatedWingsAreWornAndSeen) {
  Request(ann, CSWingUpgrade{});  // Activation: level 1, the first form.
  EXPECT_EQ(OwnLook(ann, OBJ_ATTR::ACTOR_WING_APPEARANCE), 1);
  EXPECT_EQ(SeenLook(bob, ann, OBJ_ATTR::ACTOR_WING_APPEARANCE), 1);
  EXPECT_EQ(ann.role->attr.Get(OBJ_ATTR::ACTOR_WING_APPEARANCE), 1);

  Control("game/wing/set", Json::Object({{"role", "ann"}, {"level", 11}, {"exp", 0}}));
  EXPECT_EQ(SeenLook(bob, ann, OBJ_ATTR::ACTOR_WING_APPEARANCE), 3);

  // A role whose record lost its wings (a table changed, an older store) wears them again as it enters.
  ASSERT_TRUE(game.world.SetAttrs(*ann.role, {{OBJ_ATTR::ACTOR_WING_APPEARANCE, 0}}));
  game.role_entering.Emit(ann.session, ann.role);
  EXPECT_EQ(ann.role->attr.Get(OBJ_ATTR::ACTOR_WING_APPEARANCE), 3);
}

TEST_F(WornLooksTest, AWornBambooHatIsTheUpperHalfOfTheFootLook) {
  ASSERT_TRUE(game.world.SetAttrs(*ann.role, {{OBJ_ATTR::ACTOR_FOOT_APPEARANCE, 5}}));
  Request(ann, CSForgingEquipReq{.equip_type = HAT_CODE});  // The first hat, for nothing.
  EXPECT_EQ(OwnLook(ann, OBJ_ATTR::ACTOR_FOOT_APPEARANCE), 1 << 16 | 5);
  EXPECT_EQ(SeenLook(bob, ann, OBJ_ATTR::ACTOR_FOOT_APPEARANCE), 1 << 16 | 5);

  Request(bob, CSForgingEquipReq{.equip_type = 99});  // Refused: nothing changes.
  EXPECT_EQ(SeenLook(ann, bob, OBJ_ATTR::ACTOR_FOOT_APPEARANCE), std::nullopt);

  ASSERT_TRUE(game.world.SetAttrs(*ann.role, {{OBJ_ATTR::ACTOR_FOOT_APPEARANCE, 0}}));
  game.role_entering.Emit(ann.session, ann.role);
  EXPECT_EQ(ann.role->attr.Get(OBJ_ATTR::ACTOR_FOOT_APPEARANCE), 1 << 16);
}

}  // namespace
}  // namespace ostrel::testserver
