// The boss lists, served in the process with the packaged table: the kinds asked for, the seconds each boss
// waits, the travel to a boss and the personal-boss reminders on entering; the personal bosses' challenges
// of the day with their cost, through their dungeon or by travel, renewed at the server's midnight; the
// bosses' fight rows and their drops by the table.

#include <gmock/gmock.h>

#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/AchieveMessages.h"
#include "protocolcommon/protocol/BossRuneMessages.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/FallItemMessages.h"
#include "protocolcommon/protocol/FubenMessages.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "protocolcommon/protocol/SceneActionMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "support/ControlCall.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/AchieveHandlers.h"
#include "testserver/game/handlers/BossHandlers.h"
#include "testserver/game/handlers/FightHandlers.h"
#include "testserver/game/handlers/FubenHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/VillageFixture.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Field;

constexpr size_t PERSONAL_BOSS_TASK = 86;  // 挑战个人BOSS: two personal bosses a day.

class BossHandlersTest : public VillageFixture {
 protected:
  BossHandlersTest() {
    AddBossHandlers(game, control, scenes);
    AddFubenHandlers(game, control, scenes);
    AddAnn(/*enters=*/false);
  }

  int64_t Held(int item_id) {
    int64_t count = 0;
    for (const StoredItem& item : Store(game).Items(role->id, ItemStore::BAG))
      if (item.item_id == item_id) count += item.num;
    return count;
  }
  void Give(int item_id, int64_t num) {
    ASSERT_TRUE(Store(game).Add(
        role->id,
        {.item_id = static_cast<uint16_t>(item_id), .num = num, .page = ItemStore::BAG, .cell = 0}));
  }
  int RemainOf(int boss_id) {
    const std::vector<BossKind> kinds = Kinds(2);
    for (const BossRecord& boss : kinds.at(0).bosses)
      if (boss.bossId == boss_id) return boss.remain_count;
    return -1;
  }
  const SceneObject* Standing(int monster_id) {
    for (const SceneObject& object : scenes->FindScene(role->scene_id)->Objects())
      if (object.entity_type == EntityType::Monster && object.monster_id == monster_id) return &object;
    return nullptr;
  }
  // Bob, beside ann in the village, in the world with his line.
  Role& AddBob() {
    Role* bob = game.world.AddRole(*game.world.AccountId("bob"), {.name = "bob", .prof = 2});
    EXPECT_TRUE(game.world.SetPlace(*bob, VILLAGE, VILLAGE_START.x, VILLAGE_START.y + 1));
    bob_line.emplace(game, *bob, 2);
    bob_line->Enter();
    return *bob;
  }
  // The personal boss 209 objects of the rooms' scene.
  std::vector<int64_t> PersonalBosses() {
    std::vector<int64_t> ids;
    for (const SceneObject& object : scenes->FindScene(ROOMS)->Objects())
      if (object.entity_type == EntityType::Monster && object.monster_id == 209) ids.push_back(object.obj_id);
    return ids;
  }
  std::vector<int> DropsHere() {
    std::vector<int> items;
    for (const SceneObject& object : scenes->FindScene(role->scene_id)->Objects())
      if (object.entity_type == EntityType::FallItem) items.push_back(object.drop_item_id);
    std::ranges::sort(items);
    return items;
  }

  Json Control(const std::string& name, Json args) {
    return test::RunControl(control, name, args.Set("role", "ann"));
  }
  std::vector<BossKind> Kinds(int kind) {
    line->Send(CSBossInfoReq{.boss_type = static_cast<uint8_t>(kind)});
    line->Take();
    return line->Last<SCBossInfoNew>().kinds;
  }

  static constexpr int ROOMS = 132;  // The personal bosses' rooms, one scene for every payer.
  std::optional<test::RoleLine> bob_line;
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
  // Personal bosses carry their challenges: their dungeon's entries of the day, three outside a dungeon.
  EXPECT_THAT(kinds[1].bosses,
              ElementsAre(Field(&BossRecord::remain_count, 1), Field(&BossRecord::remain_count, 1),
                          Field(&BossRecord::remain_count, 3)));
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
  EXPECT_THAT(line->Last<SCBossInfoNew>().kinds, ElementsAre(Field(&BossKind::boss_type, 3)));  // Its panel.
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
  EXPECT_THAT(line->Last<SCBossInfoNew>().kinds, ElementsAre(Field(&BossKind::boss_type, 3)));  // Its panel.
  // A boss of no field-boss place travels as CSFlyBossScene does.
  line->Send(CSGetInBossSceneReq{.boss_type = 3, .boss_id = 85});
  EXPECT_THAT(line->Take(), Contains(SCChangeScene::MSG_TYPE));
  EXPECT_EQ(role->scene_id, 25);
  line->Send(CSGetInBossSceneReq{.boss_type = 3, .boss_id = 999});
  EXPECT_THAT(line->Take(), testing::Not(Contains(SCChangeScene::MSG_TYPE)));
  EXPECT_TRUE(log.Contains("no boss 999 of kind 3"));
}

// Each challenge of a personal boss: the role's bag and the boss's challenges before and after, as the
// boss's row and its dungeon's entries say.
TEST_F(BossHandlersTest, APersonalBossChallengeTakesItsCostAndOneOfTheDaysChallenges) {
  struct Case {
    const char* what;
    int boss_id;
    int fuben_id;  // Entered through its dungeon; 0: by travel.
    int level;
    int tickets;  // Of item 678 in the bag before.
    bool enters;
    int tickets_after;
    int remain_after;
  };
  const Case cases[] = {
      {"without its item", 203, 10, 62, 0, false, 0, 1},
      {"below its level", 203, 10, 61, 2, false, 2, 1},
      {"its dungeon with its item", 203, 10, 62, 2, true, 1, 0},
      {"none left today", 203, 10, 62, 1, false, 1, 0},
      {"no month card", 204, 11, 70, 1, false, 1, 1},
      {"by travel, no cost", 209, 0, 30, 1, true, 1, 2},
  };
  line->Enter();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, static_cast<double>(c.level)}}));
    if (const int64_t held = Held(678); held < c.tickets) Give(678, c.tickets - held);
    ASSERT_EQ(Held(678), c.tickets);
    ASSERT_TRUE(scenes->Teleport(*role, VILLAGE, VILLAGE_START));
    line->Take();
    if (c.fuben_id > 0) {
      line->Send(CSGEnterFubenReq{.fuben_id = c.fuben_id});
    } else {
      line->Send(CSFlyBossScene{.boss_type = 2, .boss_id = static_cast<uint16_t>(c.boss_id)});
    }
    const std::vector<uint16_t> told = line->Take();
    EXPECT_EQ(role->scene_id == 132, c.enters);
    if (!c.enters) EXPECT_THAT(told, Contains(SCSystemTipsMsg::MSG_TYPE));
    EXPECT_EQ(Held(678), c.tickets_after);
    EXPECT_EQ(RemainOf(c.boss_id), c.remain_after);
    if (c.enters) EXPECT_NE(Standing(c.boss_id), nullptr);  // The boss stands in the room.
    if (c.fuben_id > 0 && c.enters) line->Send(CSOutFubenReq{.fuben_id = static_cast<uint8_t>(c.fuben_id)});
  }
}

TEST_F(BossHandlersTest, PersonalBossChallengesComeBackAtTheServersMidnight) {
  const int64_t day = ReadServerClock(game.world.Now()).midnight;
  ASSERT_TRUE(game.world.SetNow(day + 23 * 3600 + 30 * 60));  // 23:30 of the server's zone.
  line->Enter();
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, 30}}));
  const auto reminds_209 = [](int flag) {
    return testing::Contains(
        testing::AllOf(Field(&PersonalBossRemind::bossId, 209), Field(&PersonalBossRemind::flag, flag)));
  };
  for (int k = 0; k < 3; ++k) {  // Each challenge calls up a boss, which falls.
    line->Send(CSFlyBossScene{.boss_type = 2, .boss_id = 209});
    line->Take();
    const SceneObject* boss = Standing(209);
    ASSERT_NE(boss, nullptr) << k;
    ASSERT_TRUE(scenes->Fight().Strike(*role, boss->obj_id, DEADLY_BLOW, FAR_REACH));
  }
  EXPECT_THAT(line->Last<SCPsBossRemind>().remind_list, reminds_209(0));  // Told once the last is used.
  line->Send(CSFlyBossScene{.boss_type = 2, .boss_id = 209});
  EXPECT_THAT(line->Take(), Contains(SCSystemTipsMsg::MSG_TYPE));  // The fourth: none left.
  EXPECT_EQ(Standing(209), nullptr);
  EXPECT_EQ(RemainOf(209), 0);
  game.ticked.Emit(0);
  line->Take();
  ASSERT_TRUE(game.world.SetNow(day + 86400 + 30 * 60));  // 00:30 of the next day.
  game.ticked.Emit(0);
  line->Take();
  EXPECT_THAT(line->Last<SCPsBossRemind>().remind_list, reminds_209(1));  // Told at the new day.
  EXPECT_EQ(RemainOf(209), 3);
  line->Send(CSFlyBossScene{.boss_type = 2, .boss_id = 209});
  line->Take();
  EXPECT_EQ(RemainOf(209), 2);
}

// The personal bosses' rooms are one scene: each challenge calls up a boss of the payer's own there, which
// only its payer strikes and whose award is laid for its payer; going back to a boss that stands costs
// nothing, and the boss goes when its payer leaves the scene.
TEST_F(BossHandlersTest, EachPersonalBossChallengeCallsUpABossOfThePayersOwn) {
  line->Enter();
  Role* bob = game.world.AddRole(game.world.AccountId("bob").value(), {.name = "bob", .prof = 2});
  ASSERT_TRUE(game.world.SetPlace(*bob, VILLAGE, VILLAGE_START.x, VILLAGE_START.y + 1));
  test::RoleLine bob_line(game, *bob, 2);
  bob_line.Enter();
  for (Role* payer : {role, bob}) ASSERT_TRUE(game.SetAttrs(*payer, {{OBJ_ATTR::CREATURE_LEVEL, 30}}));
  const auto bosses_209 = [this] {
    std::vector<int64_t> ids;
    for (const SceneObject& object : scenes->FindScene(132)->Objects())
      if (object.entity_type == EntityType::Monster && object.monster_id == 209) ids.push_back(object.obj_id);
    return ids;
  };
  const auto remain_of = [](test::RoleLine& of) {
    of.Send(CSBossInfoReq{.boss_type = 2});
    of.Take();
    return of.Last<SCBossInfoNew>().kinds.at(0).bosses.at(2).remain_count;
  };
  const auto fly = [](test::RoleLine& of) {
    of.Send(CSFlyBossScene{.boss_type = 2, .boss_id = 209});
    return of.Take();
  };

  fly(*line);
  ASSERT_EQ(role->scene_id, 132);
  const std::vector<int64_t> anns = bosses_209();
  ASSERT_EQ(anns.size(), 1u);
  EXPECT_EQ(remain_of(*line), 2);
  fly(*line);  // A second travel to her boss that stands pays nothing.
  EXPECT_EQ(bosses_209(), anns);
  EXPECT_EQ(remain_of(*line), 2);

  fly(bob_line);  // Bob pays for a boss of his own.
  ASSERT_EQ(bob->scene_id, 132);
  std::vector<int64_t> bobs = bosses_209();
  ASSERT_EQ(bobs.size(), 2u);
  std::erase(bobs, anns.front());
  EXPECT_EQ(remain_of(bob_line), 2);
  EXPECT_EQ(remain_of(*line), 2);
  bob_line.Take();
  EXPECT_FALSE(scenes->Fight().Strike(*bob, anns.front(), DEADLY_BLOW, FAR_REACH)) << "not his to strike";
  EXPECT_THAT(bob_line.Take(), Contains(SCSystemTipsMsg::MSG_TYPE));
  EXPECT_FALSE(scenes->Fight().Strike(*role, bobs.front(), DEADLY_BLOW, FAR_REACH)) << "nor hers his";

  ASSERT_TRUE(scenes->Fight().Strike(*role, anns.front(), DEADLY_BLOW, FAR_REACH));
  EXPECT_THAT(DropsHere(), ElementsAre(11, 13));  // Her award, for her profession 1.
  EXPECT_EQ(bosses_209(), bobs);
  fly(*line);  // Her boss is down: the next travel calls up another, for another challenge.
  EXPECT_EQ(bosses_209().size(), 2u);
  EXPECT_EQ(remain_of(*line), 1);

  ASSERT_TRUE(scenes->Teleport(*role, VILLAGE, VILLAGE_START));  // She leaves, and her boss goes with her.
  EXPECT_EQ(bosses_209(), bobs);
  fly(*line);  // Coming back calls up a new one, paid for.
  EXPECT_EQ(bosses_209().size(), 2u);
  EXPECT_EQ(remain_of(*line), 0);
}

// A personal boss's challenge is taken with the travel or the dungeon's entry it goes with: when the store
// does not take the role's new place, the role stays, and its item and its challenges stay with it.
TEST_F(BossHandlersTest, AChallengeWhoseTravelOrEntryFailsTakesNothing) {
  line->Enter();
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, 62}}));
  Give(678, 1);
  game.world.Store().Sql().exec(
      "CREATE TEMP TRIGGER full BEFORE INSERT ON role_attrs BEGIN SELECT RAISE(ABORT, 'the disk is full'); "
      "END");
  line->Send(CSGEnterFubenReq{.fuben_id = 10});
  EXPECT_THAT(line->Take(), Contains(SCSystemTipsMsg::MSG_TYPE));
  line->Send(CSFlyBossScene{.boss_type = 2, .boss_id = 209});
  EXPECT_THAT(line->Take(), Contains(SCSystemTipsMsg::MSG_TYPE));
  EXPECT_EQ(role->scene_id, VILLAGE);
  EXPECT_EQ(Held(678), 1);
  EXPECT_EQ(RemainOf(203), 1);
  EXPECT_EQ(RemainOf(209), 3);

  game.world.Store().Sql().exec("DROP TRIGGER full");
  line->Send(CSGEnterFubenReq{.fuben_id = 10});
  line->Take();
  EXPECT_EQ(role->scene_id, 132);
  EXPECT_EQ(Held(678), 0);
  EXPECT_EQ(RemainOf(203), 0);
}

// A boss strikes back by its row and lays its table's award for the killer's profession where it fell.
TEST_F(BossHandlersTest, ABossStrikesByItsRowAndDropsItsAwardForTheKillersProfession) {
  line->Enter();
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::CREATURE_HP, 5000}, {OBJ_ATTR::CREATURE_MAX_HP, 5000}}));
  line->Send(CSFlyBossScene{.boss_type = 3, .boss_id = 85});
  line->Take();
  const SceneObject* boss = Standing(85);
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->hp, 70 * 50);  // 魔龙教主's row: level 70.
  EXPECT_GT(boss->attack, 0);
  const int64_t boss_id = boss->obj_id;
  ASSERT_TRUE(scenes->Teleport(*role, 25, {boss->tile.x + 1, boss->tile.y}));  // Within its reach.
  ASSERT_TRUE(scenes->Fight().Strike(*role, boss_id, 1, FAR_REACH));           // A blow it outlasts,
  EXPECT_LT(role->attr.Get(OBJ_ATTR::CREATURE_HP), 5000);                      // and it strikes back.
  EXPECT_TRUE(DropsHere().empty());
  line->Take();
  ASSERT_TRUE(scenes->Fight().Strike(*role, boss_id, DEADLY_BLOW, FAR_REACH));
  line->Take();
  EXPECT_THAT(line->Last<SCBossInfoNew>().kinds, ElementsAre(Field(&BossKind::boss_type, 3)));  // Its wait.
  // Its award: 11 for all, 12 for profession 2, 13 for profession 1, which ann has.
  EXPECT_THAT(DropsHere(), ElementsAre(11, 13));
}

// A field boss's tombstone stands where it fell, told with the time the boss returns; nobody strikes it, and
// at that time those who see it see its end, after which it goes.
TEST_F(BossHandlersTest, AKilledBossLeavesATombstoneThatEndsWhenTheBossReturns) {
  line->Enter();
  line->Send(CSFlyBossScene{.boss_type = 3, .boss_id = 85});
  line->Take();
  const SceneObject* boss = Standing(85);
  ASSERT_NE(boss, nullptr);
  const Tile fell = boss->tile;
  const int64_t killed_at = game.world.Now();
  ASSERT_TRUE(scenes->Fight().Strike(*role, boss->obj_id, DEADLY_BLOW, FAR_REACH));
  line->Take();
  const SceneObject* tombstone = Standing(TOMBSTONE_MONSTER_ID);
  ASSERT_NE(tombstone, nullptr);
  EXPECT_EQ(tombstone->tile, fell);
  const int64_t tombstone_id = tombstone->obj_id;
  std::optional<SCVisibleObjEnter> told;
  for (const SCVisibleObjEnter& enter : line->All<SCVisibleObjEnter>())
    if (enter.obj_id == tombstone_id) told = enter;
  ASSERT_TRUE(told.has_value());
  EXPECT_EQ(told->monster_id, TOMBSTONE_MONSTER_ID);
  EXPECT_EQ(game.world.Table("server/config/GlobalConfig.json")["TombstoneMonsterID"].AsInt(),
            TOMBSTONE_MONSTER_ID)
      << "the client reads the time of the tombstone the tables name";
  EXPECT_EQ(told->LiveUnixTime(), killed_at + 300);  // When the boss returns.
  EXPECT_EQ(told->all_name, "魔龙教主");
  EXPECT_FALSE(scenes->Fight().Strike(*role, tombstone_id, DEADLY_BLOW, FAR_REACH));

  ASSERT_TRUE(game.world.SetNow(killed_at + 299));
  game.ticked.Emit(1'000);
  EXPECT_THAT(line->Take(), testing::Not(Contains(SCTombstoneDieEffDieEff::MSG_TYPE)));
  ASSERT_TRUE(game.world.SetNow(killed_at + 300));
  game.ticked.Emit(2'000);
  ASSERT_THAT(line->Take(), Contains(SCTombstoneDieEffDieEff::MSG_TYPE));
  EXPECT_EQ(line->Last<SCTombstoneDieEffDieEff>().obj_id, tombstone_id);
  EXPECT_NE(Standing(TOMBSTONE_MONSTER_ID), nullptr) << "it stands while its end plays";
  game.ticked.Emit(2'000 + SceneRules::TOMBSTONE_END_MS);
  ASSERT_THAT(line->Take(), Contains(SCVisibleObjLeave::MSG_TYPE));
  EXPECT_EQ(line->Last<SCVisibleObjLeave>().obj_id, tombstone_id);
  EXPECT_EQ(Standing(TOMBSTONE_MONSTER_ID), nullptr);
}

// The personal bosses' task of the day's liveness counts the personal bosses that fall in play: two of them.
TEST_F(BossHandlersTest, PersonalBossesKilledInPlayCountForTheirTask) {
  AddAchieveHandlers(game, control);
  line->Enter();
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, 30}}));
  const auto finished = [this] {
    line->Send(CSAchieveInfoReq{});
    line->Take();
    return line->Last<SCAchieveInfo>().IsFinished(PERSONAL_BOSS_TASK);
  };
  for (int k = 0; k < 2; ++k) {
    EXPECT_FALSE(finished()) << k;
    line->Send(CSFlyBossScene{.boss_type = 2, .boss_id = 209});
    line->Take();
    const SceneObject* boss = Standing(209);
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(scenes->Fight().Strike(*role, boss->obj_id, DEADLY_BLOW, FAR_REACH));
  }
  EXPECT_TRUE(finished());
}

// A boss's award lies for the role it is for, a personal boss's payer or a field boss's killer: another role
// sees it as a drop not to pick up automatically, and its pick-up is refused with a tip; its owner takes it.
TEST_F(BossHandlersTest, ABossAwardIsPickedUpOnlyByTheRoleItIsFor) {
  AddFightHandlers(game, control, scenes);
  line->Enter();
  Role& bob = AddBob();
  for (Role* each : {role, &bob})
    ASSERT_TRUE(game.SetAttrs(*each, {{OBJ_ATTR::CREATURE_LEVEL, 30}, {OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 40}}));
  struct Case {
    const char* what;
    uint8_t kind;
    uint16_t boss_id;
  };
  for (const Case& c : {Case{"a personal boss's payer", 2, 209}, Case{"a field boss's killer", 3, 85}}) {
    SCOPED_TRACE(c.what);
    line->Send(CSFlyBossScene{.boss_type = c.kind, .boss_id = c.boss_id});
    line->Take();
    const SceneObject* boss = Standing(c.boss_id);
    ASSERT_NE(boss, nullptr);
    const Tile fell = boss->tile;
    ASSERT_TRUE(scenes->Teleport(bob, role->scene_id, fell));
    bob_line->Take();
    ASSERT_TRUE(scenes->Fight().Strike(*role, boss->obj_id, DEADLY_BLOW, FAR_REACH));
    line->Take();
    bob_line->Take();
    const std::vector<SCVisibleObjEnterFallItem> anns = line->All<SCVisibleObjEnterFallItem>();
    const std::vector<SCVisibleObjEnterFallItem> bobs = bob_line->All<SCVisibleObjEnterFallItem>();
    ASSERT_THAT(anns, ElementsAre(Field(&SCVisibleObjEnterFallItem::item_id, 11),
                                  Field(&SCVisibleObjEnterFallItem::item_id, 13)));  // For her profession.
    ASSERT_EQ(bobs.size(), anns.size()) << "he sees her award";
    for (size_t k = 0; k < anns.size(); ++k) {
      EXPECT_EQ(bobs[k].obj_id, anns[k].obj_id);
      EXPECT_EQ(anns[k].is_remind, 1);
      EXPECT_EQ(bobs[k].is_remind, 0) << "not his to pick up automatically";
      const Tile at = scenes->FindScene(role->scene_id)->Find(anns[k].obj_id)->tile;
      ASSERT_TRUE(scenes->Teleport(bob, role->scene_id, at));
      ASSERT_TRUE(scenes->Teleport(*role, role->scene_id, at));
      bob_line->Take();
      line->Take();
      bob_line->Send(CSPickUpItemReq{.obj_id = anns[k].obj_id});
      bob_line->Take();
      EXPECT_EQ(bob_line->Last<SCSystemTipsMsg>().content, FightRules::TIP_NOT_YOUR_DROP);
      EXPECT_NE(scenes->FindScene(role->scene_id)->Find(anns[k].obj_id), nullptr) << "it still lies there";
      const int64_t held = Held(anns[k].item_id);
      line->Send(CSPickUpItemReq{.obj_id = anns[k].obj_id});
      line->Take();
      EXPECT_EQ(Held(anns[k].item_id), held + 1);
      EXPECT_EQ(scenes->FindScene(role->scene_id)->Find(anns[k].obj_id), nullptr);
    }
  }
}

// A turn whose commit fails takes back the challenge it paid, and with it the boss the challenge called up,
// whether the turn struck it down or not: the next travel pays for the boss it calls up.
TEST_F(BossHandlersTest, ATurnThatTheStoreDoesNotKeepLeavesNoBossItsChallengeDidNotPayFor) {
  line->Enter();
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, 30}}));
  Database& store = game.world.Store();
  // A reference checked at the commit, which the turn breaks.
  store.Sql().exec(
      "CREATE TEMP TABLE parents (id INTEGER PRIMARY KEY); CREATE TEMP TABLE children (parent INTEGER "
      "REFERENCES parents (id) DEFERRABLE INITIALLY DEFERRED)");
  for (const bool strikes : {false, true}) {
    SCOPED_TRACE(strikes ? "the boss struck down in the turn" : "the boss standing");
    store.BeginBatch();
    line->Send(CSFlyBossScene{.boss_type = 2, .boss_id = 209});
    ASSERT_EQ(PersonalBosses().size(), 1u);
    if (strikes) {
      const std::vector<int64_t> bosses = PersonalBosses();
      ASSERT_TRUE(game.ServeEvent("a blow", [&] {
        ASSERT_TRUE(scenes->Fight().Strike(*role, bosses.front(), DEADLY_BLOW, FAR_REACH));
      }));
    }
    ASSERT_TRUE(
        store.Transact("orphan", [](SQLite::Database& sql) { sql.exec("INSERT INTO children VALUES (9)"); }));
    ASSERT_FALSE(store.EndBatch());
    line->Take();
    EXPECT_EQ(role->scene_id, VILLAGE);
    EXPECT_EQ(RemainOf(209), 3);
    EXPECT_TRUE(PersonalBosses().empty());
    for (const SceneObject& object : scenes->FindScene(ROOMS)->Objects())
      EXPECT_FALSE(object.entity_type == EntityType::FallItem) << "an award of the kill lies there";
  }

  line->Send(CSFlyBossScene{.boss_type = 2, .boss_id = 209});
  line->Take();
  EXPECT_EQ(role->scene_id, ROOMS);
  EXPECT_EQ(PersonalBosses().size(), 1u);
  EXPECT_EQ(RemainOf(209), 2);
}

// A request that the store does not keep changes nothing of the bosses: a kill takes back the award it laid
// and gives the payer its boss again, for nothing, and a travel out of the rooms leaves the payer's boss
// standing there for it. Each write of the request is refused in turn, until it is kept.
TEST_F(BossHandlersTest, ARequestThatTheStoreDoesNotKeepLeavesThePayersBossAsItWas) {
  line->Enter();
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, 30}}));
  line->Send(CSFlyBossScene{.boss_type = 2, .boss_id = 209});
  line->Take();
  ASSERT_EQ(PersonalBosses().size(), 1u);
  int remain = 2;
  ASSERT_EQ(RemainOf(209), remain);
  Database& store = game.world.Store();
  // The writes the request made before one was refused, the last time.
  const auto refused_in_turn = [&](const std::function<void()>& request) {
    for (int nth = 1;; ++nth) {
      store.FailWrite(nth);
      const bool kept = game.ServeEvent("a test's request", request);
      store.FailWrite(0);
      line->Take();
      if (kept) return nth - 1;
      SCOPED_TRACE(nth);
      EXPECT_EQ(role->scene_id, ROOMS);
      EXPECT_EQ(PersonalBosses().size(), 1u) << "her boss stands";
      EXPECT_TRUE(DropsHere().empty()) << "no award lies";
      EXPECT_EQ(RemainOf(209), remain);
    }
  };
  EXPECT_GT(refused_in_turn([&] {
              const std::vector<int64_t> bosses = PersonalBosses();
              ASSERT_EQ(bosses.size(), 1u);
              ASSERT_TRUE(scenes->Fight().Strike(*role, bosses.front(), DEADLY_BLOW, FAR_REACH));
            }),
            0);
  EXPECT_THAT(DropsHere(), ElementsAre(11, 13));
  EXPECT_TRUE(PersonalBosses().empty());

  line->Send(CSFlyBossScene{.boss_type = 2, .boss_id = 209});  // Another challenge, another boss.
  line->Take();
  ASSERT_EQ(RemainOf(209), --remain);
  std::vector<int64_t> drops;
  for (const SceneObject& object : scenes->FindScene(ROOMS)->Objects())
    if (object.entity_type == EntityType::FallItem) drops.push_back(object.obj_id);
  for (const int64_t drop : drops) scenes->Despawn(drop, false);
  EXPECT_GT(refused_in_turn([&] { line->Send(CSFlyBossScene{.boss_type = 3, .boss_id = 85}); }), 2)
      << "the travel, the place and the field boss's return";
  EXPECT_EQ(role->scene_id, 25);
  EXPECT_TRUE(PersonalBosses().empty()) << "her boss goes with her";
}

// The personal bosses answer the dungeons' toll; a second feature that answers it is a fault of the server's
// make-up, refused at start-up.
TEST_F(BossHandlersTest, TheDungeonTollHasOneAnswer) {
  EXPECT_THROW(game.dungeon_toll.may_pay = [](Session&, const Role&, int) { return true; }, std::logic_error);
  EXPECT_THROW(game.dungeon_toll.pay = [](Role&, int) {}, std::logic_error);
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
