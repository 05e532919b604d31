// A role that a monster kills falls as a killed role does: its client hears who killed it and when it
// revives by itself.

#include <gmock/gmock.h>

#include "client/protocolcommon/protocol/TravelMessages.h"
#include "testserver/game/handlers/VillageFixture.h"

namespace ostrel::testserver {
namespace {

class ReliveHandlersTest : public VillageFixture {
 protected:
  ReliveHandlersTest() {
    AddReliveHandlers(game, control, scenes);
    AddAnn();
  }
};

TEST_F(ReliveHandlersTest, AMonstersKillingBlowFellsTheRole) {
  scenes->is_wandering = false;
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::CREATURE_HP, 25}}));
  ASSERT_TRUE(scenes->Spawn(VILLAGE, {.name = "山贼",
                                      .tile = {VILLAGE_START.x + 1, VILLAGE_START.y},
                                      .monster_id = 104,
                                      .hp = 100,
                                      .attack = 30}));
  line->Take();
  scenes->Tick(1);
  scenes->Tick(1 + FightRules::MONSTER_ATTACK_MS);
  line->Take();
  ASSERT_TRUE(line->Received<SCFuhuoAck>());
  EXPECT_EQ(line->Last<SCFuhuoAck>().killer_name, "山贼");
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::CREATURE_HP), 0);
}

}  // namespace
}  // namespace ostrel::testserver
