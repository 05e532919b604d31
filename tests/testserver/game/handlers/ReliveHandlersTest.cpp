// A role that a monster kills falls as a killed role does: its client hears who killed it and when it
// revives by itself; a worn revive ring that has rested revives it where it fell, and then rests.

#include <gmock/gmock.h>

#include "protocolcommon/protocol/EquipMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "support/ControlCall.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/ReliveHandlers.h"
#include "testserver/game/handlers/VillageFixture.h"

namespace ostrel::testserver {
namespace {

class ReliveHandlersTest : public VillageFixture {
 protected:
  ReliveHandlersTest() {
    AddReliveHandlers(game, control, scenes);
    AddAnn();
    game.world.HoldClock();  // The ring's rest is told to the second.
  }
  // A bandit next to ann strikes her once, with the blow of its attack.
  void BanditStrikes(int attack) {
    const SceneObject bandit{.name = "山贼", .tile = {VILLAGE_START.x + 1, VILLAGE_START.y}, .attack = attack};
    scenes->Fight().MonsterStrikes(bandit, *role);
  }
};

TEST_F(ReliveHandlersTest, AWornReviveRingRevivesInPlaceThenRests) {
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::CREATURE_MAX_HP, 80}, {OBJ_ATTR::CREATURE_HP, 20}}));
  ASSERT_TRUE(Store(game).Add(role->id, {.item_id = 1177, .num = 1, .page = ItemStore::WORN, .cell = 15}));
  line->Take();
  BanditStrikes(30);
  line->Take();
  EXPECT_FALSE(line->Received<SCFuhuoAck>());
  EXPECT_EQ(line->Last<SCEquipReliveRingCd>().cd_time, 300);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::CREATURE_HP), 80);

  game.world.SetNow(game.world.Now() + 100);
  line->Enter();  // Told again on entering, with what is left.
  EXPECT_EQ(line->Last<SCEquipReliveRingCd>().cd_time, 200);
  BanditStrikes(100);  // The ring rests: the role falls.
  line->Take();
  EXPECT_TRUE(line->Received<SCFuhuoAck>());
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::CREATURE_HP), 0);
}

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

// The table's autoSeconds: a dead role revives by itself this long after its death, on the server's clock.
constexpr int64_t AUTO_SECONDS = 30;

TEST(ReliveRestartTest, ARoleDeadAtAKillRevivesOnItsTimeAfterTheRestart) {
  test::TempDir folder;
  const std::string db_file = folder.path() + "world.db";
  const auto add = [](Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes) {
    AddReliveHandlers(game, control, std::move(scenes));
  };
  int64_t died_at = 0;
  {
    VillageRun run(db_file, add);
    died_at = run.game.world.Now();
    test::RunControl(run.control, "game/relive/kill", Json::Object({{"role", "ann"}, {"killer", "山贼"}}));
    ASSERT_EQ(run.role->attr.GetInt(OBJ_ATTR::CREATURE_HP), 0);
  }
  VillageRun run(db_file, add);
  run.game.world.HoldClock();  // Two seconds before the revive stay two.
  ASSERT_TRUE(run.game.world.SetNow(died_at + AUTO_SECONDS - 2));
  run.game.ticked.Emit(SteadyMs());
  EXPECT_EQ(run.role->attr.GetInt(OBJ_ATTR::CREATURE_HP), 0) << "not before its time";
  ASSERT_TRUE(run.game.world.SetNow(died_at + AUTO_SECONDS + 1));
  run.game.ticked.Emit(SteadyMs());
  EXPECT_GT(run.role->attr.GetInt(OBJ_ATTR::CREATURE_HP), 0);

  // Revived, it has no time left to revive on.
  ASSERT_TRUE(run.game.world.SetNow(died_at + 10 * AUTO_SECONDS));
  ASSERT_TRUE(run.game.SetAttrs(*run.role, {{OBJ_ATTR::CREATURE_HP, 0}}));
  run.game.ticked.Emit(SteadyMs());
  EXPECT_EQ(run.role->attr.GetInt(OBJ_ATTR::CREATURE_HP), 0);
}

}  // namespace
}  // namespace ostrel::testserver
