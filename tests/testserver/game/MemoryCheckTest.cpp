/*
 * Checks that FirstMemoryDifference, which compares what a running game holds in memory with what
 * its store keeps, is silent when the two agree and names a mismatch when they do not. The fixture
 * runs the whole game in check mode over an in-memory store. Some tests undo a request by making a
 * chosen write fail, others start a run through client messages and then change its row with SQL.
 * The tests at the end call the separate comparison functions with held values written out by
 * hand, against a second World or a plain map of guilds.
 */
#include "testserver/game/MemoryCheck.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/PackageRoots.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BossRuneMessages.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/FubenMessages.h"
#include "protocolcommon/protocol/GuildAffairsMessages.h"
#include "protocolcommon/protocol/GuildMessages.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/DailyCounts.h"
#include "testserver/game/Game.h"
#include "testserver/game/GuildCheck.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/TowerClimbs.h"
#include "testserver/game/handlers/Handlers.h"
#include "testserver/game/handlers/HeldRunsCheck.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

using testing::HasSubstr;

struct Counter {
  int value = 0;

  Json ToJson() const { return Json::Object({{"value", value}}); }
  static Counter FromJson(const Json& record) { return {record["value"].AsInt()}; }
};

// The whole game in check mode, its store in memory, and ann in the world; `wings`, a cache of the store's rows
// made in check mode as a feature's is, for the routes below.
class MemoryCheckTest : public testing::Test {
 protected:
  // The order matters: check mode is switched on before the cache and the handlers are made, so
  // that they are made in that mode. The role is added only once the store is open, and the line
  // needs the role.
  MemoryCheckTest() {
    game.world.CheckMemory();
    wings.emplace(game.world, "role_wings");
    scenes = AddHandlers(game, control);
    EXPECT_TRUE(game.world.Load(PackagedPath("fixtures/world.json", "src/testserver/fixtures/world.json")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    role = game.world.AddRole(*game.world.AccountId("ann"), {.name = "ann", .prof = 1});
    line.emplace(game, *role);
    line->Enter();
  }

 public:
  // Serves `work` as a request of ann's whose store refuses its `nth` write.
  void ServeRefusing(int nth, const std::function<void()>& work) {
    // Arms the refusal for this request only; 0 disarms it again, so that later writes of the test
    // go through. If `work` made fewer than `nth` writes, Serve would succeed and the expectation
    // fail.
    game.world.Store().FailWrite(nth);
    EXPECT_FALSE(game.Serve(line->Session(), "a test's route", work));
    game.world.Store().FailWrite(0);
  }

  // Public because the routes and runs below are lambdas and free functions that take the fixture.
  // The members that work on the game stand after it, so they are destroyed before it.
  test::LogCapture log;
  Game game;
  ControlRegistry control;
  std::optional<KeptStates<Counter>> wings;
  std::shared_ptr<SceneRules> scenes;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(MemoryCheckTest, WhatTheGameHoldsAfterItsRoadsIsWhatItsStoreKeeps) {
  EXPECT_EQ(FirstMemoryDifference(game.world), std::nullopt);
  EXPECT_TRUE(wings->Keep(role->id, {3}));
  EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_COIN, 500}}));
  EXPECT_EQ(FirstMemoryDifference(game.world), std::nullopt);
  // A request undone by a refused write takes back its cached changes with it.
  ServeRefusing(3, [&] {
    EXPECT_TRUE(wings->Keep(role->id, {4}));
    EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_COIN, 400}}));
    // The third write, which is refused, so its result is left unchecked. The two before it
    // succeeded and are rolled back, with the cached 4 returning to 3.
    game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_EXP_L, 10}});
  });
  EXPECT_EQ(wings->Of(role->id).value, 3);
  EXPECT_EQ(FirstMemoryDifference(game.world), std::nullopt);
}

// Routes that change memory without an undo, their request then undone by a refused write: the check names
// what memory holds that the store does not.
struct UnsoundRoute {
  std::string name;
  std::function<void(MemoryCheckTest&, Role&, KeptStates<Counter>&)> change;
  std::string named;  // A part of the difference the check names, `{0}` ann's role id.
};

// gtest finds this by its name and arguments and prints the route's name where it would otherwise
// print the raw bytes of the struct.
void PrintTo(const UnsoundRoute& route, std::ostream* out) {
  *out << route.name;
}

class UnsoundRouteTest : public MemoryCheckTest, public testing::WithParamInterface<UnsoundRoute> {};

TEST_P(UnsoundRouteTest, TheCheckNamesWhatMemoryHoldsAndTheStoreDoesNot) {
  EXPECT_TRUE(wings->Keep(role->id, {3}));
  ServeRefusing(1, [&] {
    // The change goes first and writes nothing to the store, so the attribute set after it is
    // write 1, the refused one. The store stays at the 3 kept above while memory has the change.
    GetParam().change(*this, *role, *wings);
    game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_EXP_L, 10}});
  });
  const std::optional<std::string> difference = FirstMemoryDifference(game.world);
  ASSERT_TRUE(difference);
  // The expected text is only known at run time, so fmt::runtime is needed to take it as a format.
  // That is why literal braces in the tables are doubled.
  EXPECT_THAT(*difference, HasSubstr(fmt::format(fmt::runtime(GetParam().named), role->id)));
}

INSTANTIATE_TEST_SUITE_P(
    Routes, UnsoundRouteTest,
    testing::Values(UnsoundRoute{"AnAttributeSetBesideTheStore",
                                 [](MemoryCheckTest&, Role& role, KeptStates<Counter>&) {
                                   // Sets the attribute on the role object and not through
                                   // World::SetAttrs. No coins were stored for ann in this test,
                                   // so the check reports none as kept.
                                   role.attr.Set(OBJ_ATTR::ACTOR_COIN, 999);
                                 },
                                 fmt::format("role {{0}} (ann) attribute slot {}: held 999, kept none",
                                             static_cast<int>(OBJ_ATTR::ACTOR_COIN))},
                    UnsoundRoute{"ACachedStateWithItsUndoTakenOut",
                                 [](MemoryCheckTest&, Role& role, KeptStates<Counter>& wings) {
                                   // What Keep does without the undo it registers.
                                   const_cast<Counter&>(wings.Of(role.id)).value = 4;
                                 },
                                 "role_wings role_id {0}: held {{\"value\":4}}, kept {{\"value\":3}}"},
                    UnsoundRoute{
                        "APlaceChangedBesideTheStore",
                        [](MemoryCheckTest&, Role& role, KeptStates<Counter>&) { role.scene_id = 77; },
                        "role {0} (ann) scene: held 77, kept 1"}),
    [](const auto& info) { return info.param.name; });

// A run under way that a feature holds beside the store, begun by ann's requests, and then a change of its
// kept rows behind the feature's back: the check finds nothing after the run's own requests and names the
// row the store changed.
struct HeldRun {
  std::string name;
  // Empty where no run is wanted: the SQL then adds a row that no feature holds.
  std::function<void(MemoryCheckTest&)> begin;
  std::string changed;  // The store's change, SQL; `{0}` ann's role id.
  std::string named;    // A part of the difference the check names, `{0}` ann's role id.
};

void PrintTo(const HeldRun& run, std::ostream* out) {
  *out << run.name;
}

class HeldRunTest : public MemoryCheckTest, public testing::WithParamInterface<HeldRun> {};

// Ann of `level`, with money of every kind and a VIP grade.
void Ready(MemoryCheckTest& t, int level) {
  // The cast is required because an int variable does not convert to double implicitly inside
  // braces.
  EXPECT_TRUE(t.game.world.SetAttrs(*t.role, {{OBJ_ATTR::CREATURE_LEVEL, static_cast<double>(level)},
                                              {OBJ_ATTR::ACTOR_GOLD, 100'000},
                                              {OBJ_ATTR::ACTOR_COIN, 1'000'000},
                                              {OBJ_ATTR::ACTOR_BIND_COIN, 1'000'000},
                                              {OBJ_ATTR::ACTOR_BIND_GOLD, 100'000},
                                              {OBJ_ATTR::ACTOR_VIP_GRADE, 2}}));
}

// Ann in the experience dungeon, at its envoy in the city.
void EnterTheExpDungeon(MemoryCheckTest& t) {
  constexpr int CITY = 2, ENVOY = 248;
  Ready(t, 20);
  ASSERT_TRUE(t.scenes->Teleport(*t.role, CITY, {108, 104}));
  // The request names the envoy by object id, which is looked up in the running scene by NPC id.
  // If none matches, 0 is sent and the check of the state below is what fails.
  int64_t envoy = 0;
  for (const SceneObject& object : t.scenes->FindScene(CITY)->Objects())
    if (object.entity_type == EntityType::Npc && object.npc_id == ENVOY) envoy = object.obj_id;
  t.line->Send(CSNpcTalkReq{.obj_id = envoy, .func_name = "expfb_enter"});
  // An ASSERT in a helper ends only the helper. The test that called it looks at HasFailure before
  // going on.
  ASSERT_TRUE(test::RunControl(t.control, "game/exp_fuben/state", Json::Object({{"role", "ann"}}))["inside"]
                  .AsBool());
}

// Ann's escort of the first grade, from beside the escort's NPC in the village.
void StartAnEscort(MemoryCheckTest& t) {
  Ready(t, 40);
  ASSERT_TRUE(t.scenes->Teleport(*t.role, 1, {60, 50}));
  t.line->Send(CSStartEscort{.index = 1});
  ASSERT_NE(
      test::RunControl(t.control, "game/escort/state", Json::Object({{"role", "ann"}}))["cart"].AsInt64(), 0);
}

// Ann at the first brave checkpoint, entered from the village.
void EnterTheBraveCheckpoints(MemoryCheckTest& t) {
  Ready(t, 40);
  ASSERT_TRUE(t.scenes->Teleport(*t.role, 1, {60, 50}));
  t.line->Send(CSBraveMakingBreakthroughReq{.information_id = 2});
  ASSERT_TRUE(
      test::RunControl(t.control, "game/brave/state", Json::Object({{"role", "ann"}}))["fighting"].AsBool());
}

TEST_P(HeldRunTest, TheCheckNamesAKeptRowChangedBehindTheCache) {
  GetParam().begin(*this);
  line->Take();
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(FirstMemoryDifference(game.world), std::nullopt);
  // Plain SQL goes past the features, so their memory keeps the old value. The check just before
  // found nothing, which ties the difference to this change alone. A statement that does not name
  // the role ignores the argument.
  game.world.Store().Sql().exec(fmt::format(fmt::runtime(GetParam().changed), role->id));
  const std::optional<std::string> difference = FirstMemoryDifference(game.world);
  ASSERT_TRUE(difference);
  EXPECT_THAT(*difference, HasSubstr(fmt::format(fmt::runtime(GetParam().named), role->id)));
}

// The changes come in three kinds. A deleted row is reported as held but not kept, an inserted one
// as kept but not held, and an altered one with what is held: an escort begun with grade 1 whose
// row is set to 3 gives held 1, kept 3. In the INSERT texts the doubled braces become the single
// ones of the JSON when the role id is filled in.
INSTANTIATE_TEST_SUITE_P(
    Runs, HeldRunTest,
    testing::Values(
        HeldRun{"AnExpDungeonVisitWhoseRecordIsGone", EnterTheExpDungeon, "DELETE FROM role_exp_fuben_visits",
                "role_exp_fuben_visits role_id {0} is held but not kept"},
        HeldRun{"AnExpDungeonVisitWhoseMageCostDiffers", EnterTheExpDungeon,
                "UPDATE role_exp_fuben_visits SET record = json_set(record, '$.ingots', 50)",
                "role_exp_fuben_visits role_id {0}: held"},
        HeldRun{
            "AnExpDungeonRecordOfNoVisitWhileItsRoleIsInTheWorld", [](MemoryCheckTest&) {},
            R"(INSERT INTO role_exp_fuben_visits VALUES ({0}, '{{"day":1,"given":false,"ingots":0,"tokens":0}}'))",
            "role_exp_fuben_visits role_id {0} is kept but not held"},
        HeldRun{"AnEscortWhoseRunIsGone", StartAnEscort, "DELETE FROM role_escort_runs",
                "role_escort_runs role_id {0} is held but not kept"},
        HeldRun{"AnEscortRunOfAnotherGrade", StartAnEscort,
                "UPDATE role_escort_runs SET record = json_set(record, '$.grade', 3)",
                "role_escort_runs role_id {0}: held {{\"forfeited\":false,\"grade\":1}}, kept "
                "{{\"forfeited\":false,\"grade\":3}}"},
        HeldRun{"AnEscortRunOfNoEscortWhileItsRoleIsInTheWorld", [](MemoryCheckTest&) {},
                R"(INSERT INTO role_escort_runs VALUES ({0}, '{{"grade":1,"day":1,"deposit":[]}}'))",
                "role_escort_runs role_id {0} is kept but not held"},
        HeldRun{"ABraveRunWhoseWayBackIsGone", EnterTheBraveCheckpoints, "DELETE FROM role_brave_ways_back",
                "role_brave_ways_back role_id {0} is held but not kept"},
        HeldRun{"ABraveRunWhoseWayBackLeadsElsewhere", EnterTheBraveCheckpoints,
                "UPDATE role_brave_ways_back SET record = json_set(record, '$.scene_id', 2)",
                "role_brave_ways_back role_id {0}: held {{\"scene_id\":1,"},
        HeldRun{"ABraveWayBackOfNoRunWhileItsRoleIsInTheWorld", [](MemoryCheckTest&) {},
                R"(INSERT INTO role_brave_ways_back VALUES ({0}, '{{"scene_id":1,"x":60,"y":50}}'))",
                "role_brave_ways_back role_id {0} is kept but not held"},
        HeldRun{"ABossReturnKeptOtherwise",
                [](MemoryCheckTest& t) { t.line->Send(CSBossInfoReq{.boss_type = 3}); },
                R"(UPDATE boss_returns SET record = '{{"returns_at":1}}')", "boss_returns boss_key"},
        HeldRun{"AWorshipBallotKeptOtherwise",
                [](MemoryCheckTest& t) {
                  // The vote is cast for star 3 and the row then set to 1, so the check has to
                  // name star 3 as the held one.
                  test::RunControl(t.control, "game/worship/star",
                                   Json::Object({{"role", "ann"}, {"star", 3}}));
                },
                "UPDATE worship_ballots SET star_num = 1", "worship ballot of role {0}: held star 3"}),
    [](const auto& info) { return info.param.name; });

// The runs whose kept rows are cached as well, so that a row changed behind them is named by the cache's own
// comparison first: the check finds nothing after their requests, and their comparisons are shown below.
TEST_F(MemoryCheckTest, RunsUnderWayAgreeWithTheirKeptRows) {
  Ready(*this, 70);
  constexpr int JADE = 19, TICKET = 1071;  // A material dungeon, which takes a ticket.
  ASSERT_TRUE(Store(game).Add(role->id, {.item_id = TICKET, .num = 1, .page = ItemStore::BAG, .cell = 19}));
  line->Send(CSGEnterFubenReq{.fuben_id = JADE});
  EXPECT_EQ(
      test::RunControl(control, "game/fuben/state", Json::Object({{"role", "ann"}}))["fuben_id"].AsInt(),
      JADE);
  EXPECT_EQ(FirstMemoryDifference(game.world), std::nullopt);
  line->Send(CSOutFubenReq{.fuben_id = JADE});
  // Off the village's safe tiles, where a floor is fought.
  ASSERT_TRUE(scenes->Teleport(*role, 1, {60, 51}));
  line->Send(CSGetTowerOption{.opType = TowerOption::EnterTower});
  EXPECT_TRUE(
      test::RunControl(control, "game/tower/state", Json::Object({{"role", "ann"}}))["fighting"].AsBool());
  line->Send(CSFlyBossScene{.boss_type = 2, .boss_id = 209});
  EXPECT_EQ(role->scene_id, 132);  // The personal bosses' rooms, where its boss stands.
  EXPECT_EQ(FirstMemoryDifference(game.world), std::nullopt);
  // The guild comes first, since the boss team and the forbidden area after it both belong to a
  // guild.
  line->Send(CSCreateGuildReq{.guild_name = "龙门"});
  line->Send(CSGuildBossOperate{.type = GuildBossAskType::CreateTeamAsk});
  line->Take();
  EXPECT_EQ(line->Last<SCGuildBossTeamInfo>().is_succ, 1) << line->Last<SCSystemTipsMsg>().content;
  EXPECT_EQ(FirstMemoryDifference(game.world), std::nullopt);
  line->Send(CSGEnterFubenReq{.fuben_id = 32});  // The guild's forbidden area.
  EXPECT_EQ(role->scene_id, 151);                // Its first floor.
  EXPECT_EQ(FirstMemoryDifference(game.world), std::nullopt);
}

TEST_F(MemoryCheckTest, RunsUnderWayAreNamedWhenTheStoreKeepsLessThanTheyTook) {
  // A second world over a copy of the store, so rows can be written to it without the running game
  // taking part. The held side is written out in each call.
  World kept;
  kept.Configure(game.world.Config());
  ASSERT_TRUE(kept.Open(game.world.Store().CopyInMemory()));  // With ann, whom its rows name.
  const uint32_t ann = role->id;
  // With floor 2 as the current one, the fight under way should be for floor 3. A fight held for
  // floor 1 is therefore named with 3 as the kept floor.
  ASSERT_TRUE(TowerClimbs(kept).Keep(ann, {.current = 2, .best = 2}));
  EXPECT_EQ(TowerFightsDifference({{ann, 3}}, kept), std::nullopt);
  EXPECT_EQ(TowerFightsDifference({{ann, 1}}, kept),
            fmt::format("role_tower role_id {} floor fought: held 1, kept 3", ann));

  const int64_t today = ServerToday(kept);
  // The record has one entry of dungeon 19 today. A held visit needs its own entry on its day:
  // dungeon 20 and a role without a record both count 0.
  ASSERT_TRUE(
      KeptRecords(kept, "role_fuben_entries")
          .Write(ann,
                 Json::Parse(fmt::format(R"({{"day":{},"used":{{"19":1}},"sweep":0}})", today)).value()));
  EXPECT_EQ(DungeonEntriesDifference({{ann, {.fuben_id = 19, .day = today}}}, kept), std::nullopt);
  // The record covers a single day, so a visit begun on an earlier one cannot be compared and
  // passes. A day later than the record's is still reported, with 0 kept.
  EXPECT_EQ(DungeonEntriesDifference({{ann, {.fuben_id = 19, .day = today - 1}}}, kept), std::nullopt);
  EXPECT_EQ(DungeonEntriesDifference({{ann, {.fuben_id = 20, .day = today}}}, kept),
            fmt::format("role_fuben_entries role_id {} entries of dungeon 20 on day {}: held 1 visit, kept 0",
                        ann, today));
  EXPECT_EQ(DungeonEntriesDifference({{ann, {.fuben_id = 19, .day = today + 1}}}, kept),
            fmt::format("role_fuben_entries role_id {} entries of dungeon 19 on day {}: held 1 visit, kept 0",
                        ann, today + 1));
  EXPECT_EQ(DungeonEntriesDifference({{ann + 1, {.fuben_id = 19, .day = today}}}, kept),
            fmt::format("role_fuben_entries role_id {} entries of dungeon 19 on day {}: held 1 visit, kept 0",
                        ann + 1, today));

  // Keeps one fight for guild 7 today. The held list has one day for each fight, so two entries of
  // today need a count of 2.
  ASSERT_TRUE(DailyCounts(kept, "guild_boss_days", 0, "guild_id").Keep(7, 1));
  EXPECT_EQ(GuildBossFightsDifference({{7, {today}}}, kept), std::nullopt);
  EXPECT_EQ(GuildBossFightsDifference({{7, {today - 1}}}, kept), std::nullopt);  // Its count has moved on.
  EXPECT_EQ(GuildBossFightsDifference({{7, {today, today}}}, kept),
            fmt::format("guild_boss_days guild_id 7 fights of day {}: held 2, kept 1", today));
  EXPECT_EQ(GuildBossFightsDifference({{8, {today}}}, kept),
            fmt::format("guild_boss_days guild_id 8 fights of day {}: held 1, kept 0", today));

  // Two floors are kept as cleared. A role on a floor has cleared the ones below it, and that
  // floor too once `passed` is set: floor 3, or floor 2 passed, makes 2, while floor 4 makes 3.
  ASSERT_TRUE(DailyCounts(kept, "role_guild_forbidden_floors", 0).Keep(ann, 2));
  EXPECT_EQ(GuildAreaFloorsDifference({{ann, {.floor = 3, .day = today}}}, kept), std::nullopt);
  EXPECT_EQ(GuildAreaFloorsDifference({{ann, {.floor = 2, .passed = true, .day = today}}}, kept),
            std::nullopt);
  EXPECT_EQ(GuildAreaFloorsDifference({{ann, {.floor = 9, .day = today - 1}}}, kept), std::nullopt);
  EXPECT_EQ(GuildAreaFloorsDifference({{ann, {.floor = 4, .day = today}}}, kept),
            fmt::format("role_guild_forbidden_floors role_id {} floors cleared on day {}: held 3, kept 2",
                        ann, today));
  EXPECT_EQ(GuildAreaFloorsDifference({{ann + 1, {.floor = 2, .day = today}}}, kept),
            fmt::format("role_guild_forbidden_floors role_id {} floors cleared on day {}: held 1, kept 0",
                        ann + 1, today));

  // A count of 1 stands for a beaten demon and no count for one still fought. Both directions are
  // checked: held fought but kept beaten for guild 7, held beaten but kept fought for guild 8.
  ASSERT_TRUE(DailyCounts(kept, "guild_demon_days", 0, "guild_id").Keep(7, 1));
  EXPECT_EQ(GuildDemonsDifference({{7, {.beaten = true, .day = today}}, {8, {.day = today}}}, kept),
            std::nullopt);
  EXPECT_EQ(GuildDemonsDifference({{7, {.day = today - 1}}}, kept), std::nullopt);
  EXPECT_EQ(GuildDemonsDifference({{7, {.day = today}}}, kept),
            fmt::format("guild_demon_days guild_id 7 demon of day {}: held fought, kept beaten", today));
  EXPECT_EQ(GuildDemonsDifference({{8, {.beaten = true, .day = today}}}, kept),
            fmt::format("guild_demon_days guild_id 8 demon of day {}: held beaten, kept fought", today));

  // The held side has no day, and the row's day of 1 does not keep boss 209 from agreeing. Each
  // boss still standing needs a challenge in the row: 209 has one, 204 has none.
  ASSERT_TRUE(KeptRecords(kept, "role_personal_bosses")
                  .Write(ann, Json::Parse(R"({"day":1,"used":{"209":1}})").value()));
  EXPECT_EQ(PersonalBossesDifference({{ann, {209}}}, kept), std::nullopt);
  EXPECT_EQ(
      PersonalBossesDifference({{ann, {209, 204}}}, kept),
      fmt::format("role_personal_bosses role_id {} challenges of boss 204: held 1 standing, kept 0", ann));
}

TEST(GuildsDifferenceTest, NamesTheFirstGuildAndFieldThatDiffer) {
  const std::map<int32_t, Guild> kept = {
      {7, Guild{.id = 7, .name = "龙门", .funds = 100, .members = {{.role_id = 1001, .contribution = 5}}}}};
  EXPECT_EQ(GuildsDifference(kept, kept), std::nullopt);
  const std::vector<std::pair<std::function<void(Guild&)>, std::string>> changes = {
      {[](Guild& guild) { guild.funds = 90; }, "guild 7 funds: held 90, kept 100"},
      {[](Guild& guild) { guild.members[0].contribution = 6; }, "guild 7 members: held 1001:"},
      {[](Guild& guild) { guild.depot.push_back({.item_id = 228}); }, "guild 7 depot"}};
  for (const auto& [change, named] : changes) {
    // Each change is made to a fresh copy, so held and kept differ in one field and the text can
    // name only that one.
    std::map<int32_t, Guild> held = kept;
    change(held.at(7));
    // No difference becomes an empty text, which fails the match with a readable message where
    // value() would throw.
    EXPECT_THAT(GuildsDifference(held, kept).value_or(""), HasSubstr(named));
  }
  // An absent guild is told apart by side: missing in memory here, missing in the store below.
  EXPECT_THAT(GuildsDifference({}, kept).value_or(""), HasSubstr("guild 7 (龙门) is kept but not held"));
  EXPECT_THAT(GuildsDifference(kept, {}).value_or(""), HasSubstr("guild 7 (龙门) is held but not kept"));
}

}  // namespace
}  // namespace ostrel::testserver
