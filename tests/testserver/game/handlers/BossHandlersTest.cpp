// The boss lists, served in the process with the packaged table: the kinds asked for, the seconds each boss
// waits, the travel to a boss and the personal-boss reminders on entering.

#include <gmock/gmock.h>

#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BossRuneMessages.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "support/ControlCall.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/BossHandlers.h"
#include "testserver/game/handlers/VillageFixture.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Field;

class BossHandlersTest : public VillageFixture {
 protected:
  BossHandlersTest() {
    AddBossHandlers(game, control, scenes);
    AddAnn(/*enters=*/false);
  }

  Json Control(const std::string& name, Json args) {
    return test::RunControl(control, name, args.Set("role", "ann"));
  }
  std::vector<BossKind> Kinds(int kind) {
    line->Send(CSBossInfoReq{.boss_type = static_cast<uint8_t>(kind)});
    line->Take();
    return line->Last<SCBossInfoNew>().kinds;
  }
};

TEST_F(BossHandlersTest, EnteringRemindsOfEveryPersonalBoss) {
  game.role_entering.Emit(&game.sessions.back(), role);
  game.role_entered.Emit(&game.sessions.back(), role);
  line->Take();
  EXPECT_THAT(line->Last<SCPsBossRemind>().remind_list,
              ElementsAre(Field(&PersonalBossRemind::bossId, 203), Field(&PersonalBossRemind::bossId, 204),
                          Field(&PersonalBossRemind::bossId, 209)));
}

TEST_F(BossHandlersTest, KindZeroBringsEveryKindAndEachLaterBossWaitsLonger) {
  line->Enter();
  const std::vector<BossKind> kinds = Kinds(0);
  ASSERT_EQ(kinds.size(), 7u);
  EXPECT_EQ(kinds[0].boss_type, 1);
  EXPECT_THAT(kinds[0].bosses,
              ElementsAre(Field(&BossRecord::refresh_time, 0), Field(&BossRecord::refresh_time, 300),
                          Field(&BossRecord::refresh_time, 600)));
  EXPECT_EQ(kinds[1].bosses[0].remain_count, 3);  // Personal bosses carry their challenges.
  EXPECT_EQ(kinds[4].scene_id, 1);                // The new-home list names the role's scene.
  EXPECT_EQ(Kinds(7).size(), 1u);
  EXPECT_TRUE(Kinds(8).empty());
}

TEST_F(BossHandlersTest, ATestSetsABossWaitAndItsKindIsToldAnew) {
  line->Enter();
  Control("game/boss/wait", Json::Object({{"boss_type", 3}, {"boss_id", 85}, {"seconds", 90}}));
  line->Take();
  const std::vector<BossKind> kinds = line->Last<SCBossInfoNew>().kinds;
  ASSERT_EQ(kinds.size(), 1u);
  EXPECT_EQ(kinds[0].bosses[0].bossId, 85);
  EXPECT_EQ(kinds[0].bosses[0].refresh_time, 90);
}

TEST_F(BossHandlersTest, FlyingTakesTheRoleToTheBossesPlace) {
  line->Enter();
  line->Send(CSFlyBossScene{.boss_type = 3, .boss_id = 85});
  EXPECT_THAT(line->Take(), Contains(SCChangeScene::MSG_TYPE));
  EXPECT_EQ(role->scene_id, 25);
  line->Send(CSFlyBossScene{.boss_type = 3, .boss_id = 999});
  EXPECT_THAT(line->Take(), testing::Not(Contains(SCChangeScene::MSG_TYPE)));
  EXPECT_TRUE(log.Contains("no boss 999 of kind 3"));
}

// The boss hall's travel to a boss shown as back leads to where it stands; its kill makes it wait again, and
// a boss still waiting stands nowhere.
TEST_F(BossHandlersTest, ABossShownAsBackStandsWhereTheTravelLeads) {
  line->Enter();
  const auto standing = [this](int monster_id) {
    int count = 0;
    for (const SceneObject& object : scenes->FindScene(role->scene_id)->Objects())
      count += object.entity_type == EntityType::Monster && object.monster_id == monster_id ? 1 : 0;
    return count;
  };
  ASSERT_EQ(Kinds(3)[0].bosses[0].refresh_time, 0u);    // 85 is back,
  ASSERT_EQ(Kinds(3)[0].bosses[1].refresh_time, 300u);  // 384, of the same scene, waits.
  line->Send(CSFlyBossScene{.boss_type = 3, .boss_id = 85});
  line->Take();
  ASSERT_EQ(role->scene_id, 25);
  EXPECT_EQ(standing(85), 1);
  EXPECT_EQ(standing(384), 0);
  line->Send(CSFlyBossScene{.boss_type = 3, .boss_id = 85});  // A second travel finds the same boss.
  line->Take();
  EXPECT_EQ(standing(85), 1);

  EXPECT_EQ(Slay(1), 1);
  EXPECT_EQ(Kinds(3)[0].bosses[0].refresh_time, 300u);
  line->Send(CSFlyBossScene{.boss_type = 3, .boss_id = 85});
  line->Take();
  EXPECT_EQ(standing(85), 0);
}

TEST_F(BossHandlersTest, EnteringABossSceneTakesTheRoleToItsFieldBossPlace) {
  line->Enter();
  // Field-boss kind 3 has boss 79 in scene 18, where the special kind's position row stands it.
  line->Send(CSGetInBossSceneReq{.boss_type = 3, .boss_id = 79});
  EXPECT_THAT(line->Take(), Contains(SCChangeScene::MSG_TYPE));
  EXPECT_EQ(role->scene_id, 18);
  // A boss of no field-boss place travels as CSFlyBossScene does.
  line->Send(CSGetInBossSceneReq{.boss_type = 3, .boss_id = 85});
  EXPECT_THAT(line->Take(), Contains(SCChangeScene::MSG_TYPE));
  EXPECT_EQ(role->scene_id, 25);
  line->Send(CSGetInBossSceneReq{.boss_type = 3, .boss_id = 999});
  EXPECT_THAT(line->Take(), testing::Not(Contains(SCChangeScene::MSG_TYPE)));
  EXPECT_TRUE(log.Contains("no boss 999 of kind 3"));
}

TEST_F(BossHandlersTest, ASoulPointCostsItsEnergyAndAnExchangeGivesSome) {
  line->Enter();
  line->Send(CSActSoulReq{});
  line->Take();
  EXPECT_EQ(line->Last<SCActSoulResult>().result, 1);  // No energy yet.
  EXPECT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, 90}, {OBJ_ATTR::ACTOR_ENERGY, 10500}}));
  line->Send(CSActSoulReq{});
  line->Take();
  EXPECT_EQ(line->Last<SCActSoulResult>().result, 0);
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_SOUL1), 1);
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_ENERGY), 500);

  line->Send(CSExchangeSoulEnergy{});
  line->Take();
  EXPECT_EQ(line->Last<SCSoulInfo>().exchange_times, 1);
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::CREATURE_LEVEL), 89);
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_ENERGY), 563000);
  line->Send(CSExchangeSoulEnergy{});  // Level 89 has no exchange.
  line->Take();
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::CREATURE_LEVEL), 89);
}

// A boss's death and each boss's return are kept: a restart keeps a dead boss dead until its time, and the
// waits go on by the server's clock.
TEST(BossRestartTest, ABossKilledStaysDeadAcrossARestartUntilItsTime) {
  test::TempDir folder;
  const std::string db_file = folder.path() + "world.db";
  const auto add = [](Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes) {
    AddBossHandlers(game, control, std::move(scenes));
  };
  const auto waits = [](VillageRun& run) {
    run.line->Send(CSBossInfoReq{.boss_type = 3});
    run.line->Take();
    std::vector<uint32_t> seconds;
    const SCBossInfoNew told = run.line->Last<SCBossInfoNew>();
    for (const BossRecord& boss : told.kinds.at(0).bosses)
      seconds.push_back(boss.refresh_time);
    seconds.resize(2);
    return seconds;
  };
  const auto standing = [](VillageRun& run, int monster_id) -> int64_t {
    run.line->Send(CSFlyBossScene{.boss_type = 3, .boss_id = 85});
    run.line->Take();
    for (const SceneObject& object : run.scenes->FindScene(run.role->scene_id)->Objects())
      if (object.entity_type == EntityType::Monster && object.monster_id == monster_id) return object.obj_id;
    return 0;
  };
  const int64_t noon = MINI_TIME_BASE + 40 * 86400 + 12 * 3600;
  {
    VillageRun run(db_file, add);
    ASSERT_TRUE(run.game.world.SetNow(noon));
    EXPECT_THAT(waits(run), ElementsAre(0, 300));  // 85 back, 384 after it.
    const int64_t boss = standing(run, 85);
    ASSERT_NE(boss, 0);
    ASSERT_TRUE(run.scenes->Fight().Strike(*run.role, boss, 1'000'000, 50));
    ASSERT_TRUE(run.game.world.SetNow(noon + 100));
    EXPECT_THAT(waits(run), ElementsAre(300 - 100, 300 - 100));
  }
  {
    VillageRun run(db_file, add);
    ASSERT_TRUE(run.game.world.SetNow(noon + 250));
    EXPECT_THAT(waits(run), ElementsAre(50, 50));
    EXPECT_EQ(standing(run, 85), 0);  // Still dead.
  }
  VillageRun run(db_file, add);
  ASSERT_TRUE(run.game.world.SetNow(noon + 300));
  EXPECT_THAT(waits(run), ElementsAre(0, 0));
  EXPECT_NE(standing(run, 85), 0);  // Back at its time.
}

TEST(SoulRestartTest, TheDaysSoulExchangesOutliveARestartAndANewDayGivesThemBack) {
  test::TempDir folder;
  const std::string db_file = folder.path() + "world.db";
  const auto add = [](Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes) {
    AddBossHandlers(game, control, std::move(scenes));
  };
  const auto exchange = [](VillageRun& run) {
    run.line->Send(CSExchangeSoulEnergy{});
    run.line->Take();
    return run.role->attr.Get(OBJ_ATTR::CREATURE_LEVEL);
  };
  const int64_t noon = MINI_TIME_BASE + 40 * 86400 + 12 * 3600;
  {
    VillageRun run(db_file, add);
    ASSERT_TRUE(run.game.world.SetNow(noon));
    ASSERT_TRUE(run.game.SetAttrs(*run.role, {{OBJ_ATTR::CREATURE_LEVEL, 100}}));
    for (const int level : {99, 98, 97}) EXPECT_EQ(exchange(run), level);
    EXPECT_EQ(run.line->Last<SCSoulInfo>().exchange_times, 3);
  }
  VillageRun run(db_file, add);
  run.line->Send(CSSoulInfoReq{});
  run.line->Take();
  EXPECT_EQ(run.line->Last<SCSoulInfo>().exchange_times, 3);
  EXPECT_EQ(exchange(run), 97);  // The three of the day are used.
  ASSERT_TRUE(run.game.world.SetNow(noon + 86400));
  EXPECT_EQ(exchange(run), 96);
  EXPECT_EQ(run.line->Last<SCSoulInfo>().exchange_times, 1);
}

}  // namespace
}  // namespace ostrel::testserver
