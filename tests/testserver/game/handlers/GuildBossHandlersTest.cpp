// The guild boss played with the packaged table (three fights a guild's day, teams of six, the boss in scene
// 142 from its entry at (46, 17), the exit at scene 3 (72, 95), members of level 70): a captain's team opens a
// fight and stands before the boss, members join it there, the boss's kill ends the fight and sends the team
// out, and the day's fights renew at the server's midnight.

#include <gmock/gmock.h>

#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/GuildAffairsMessages.h"
#include "protocolcommon/protocol/GuildMessages.h"
#include "testserver/game/ItemStore.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/handlers/GuildHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/handlers/SocialFixture.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

constexpr int BOSS_SCENE = 142;
constexpr int EXIT_SCENE = 3;
constexpr int64_t DAY = 86400;
constexpr int BOSS_LEVEL = 70;  // The table's noticeLevel: circle 0, level 70.
constexpr int64_t TEAM_OF_THREE = 12000000;  // The experience of the table's award for a team of three.
constexpr int POTION = 561;

class GuildBossHandlersTest : public SocialFixture {
 protected:
  GuildBossHandlersTest()
      : SocialFixture(R"({"dungeon_monsters": {"28": {"monster_id": 272, "name": "禁地教主", "hp": 50}}})") {
    scenes = AddSceneHandlers(game, control);
    AddGuildHandlers(game, control, bots, scenes);
    for (Player* player : {&ann, &bob, &cid}) {
      player->role->attr.Set(OBJ_ATTR::ACTOR_VIP_GRADE, 2);
      player->role->attr.Set(OBJ_ATTR::ACTOR_GOLD, 10000);
      player->role->attr.Set(OBJ_ATTR::CREATURE_LEVEL, BOSS_LEVEL);
      Enter(*player);
    }
    Request(ann, CSCreateGuildReq{.guild_name = "龙门"});
    const int32_t guild_id = ann.Received<SCCreateGuildResult>().at(0).guild_id;
    for (Player* member : {&bob, &cid}) {
      Request(*member, CSSubmitJoinGuildReq{.guild_id = guild_id});
      Request(ann, CSGuildAuditingResult{.result = 1, .role_id = static_cast<int32_t>(member->role->id)});
    }
  }

  int FightsLeft(Player& player) {
    Request(player, CSGuildBossOperate{.type = GuildBossAskType::TimeCountAsk});
    return player.Received<SCGuildBossCount>().back().boss_count;
  }
  // The boss standing in its scene, if any.
  std::optional<SceneObject> Boss() {
    Scene* scene = scenes->FindScene(BOSS_SCENE);
    if (scene == nullptr) return std::nullopt;
    for (const SceneObject& object : scene->Objects())
      if (object.monster_id == 272) return object;
    return std::nullopt;
  }

  // Ann's team of all three, standing before the boss.
  void OpenATeamOfThree() {
    Request(ann, CSGuildBossOperate{.type = GuildBossAskType::CreateTeamAsk});
    for (Player* member : {&bob, &cid})
      Request(*member, CSGuildBossOperate{.type = GuildBossAskType::IntoTeamAsk, .captain_name = "ann"});
    for (Player* member : {&ann, &bob, &cid})
      ASSERT_EQ(member->role->scene_id, BOSS_SCENE) << member->role->name;
  }
  int64_t Held(Player& player, int item_id) {
    int64_t count = 0;
    for (const StoredItem& item : Store(game).Items(player.role->id, ItemStore::BAG))
      if (item.item_id == item_id) count += item.num;
    return count;
  }

  std::shared_ptr<SceneRules> scenes;
  Player& ann = AddPlayer("ann");
  Player& bob = AddPlayer("bob", 2);
  Player& cid = AddPlayer("cid", 3);
};

TEST_F(GuildBossHandlersTest, ACaptainsTeamFightsTheBossAndItsKillSendsTheTeamOut) {
  EXPECT_EQ(FightsLeft(bob), 3);
  Request(ann, CSGuildBossOperate{.type = GuildBossAskType::CreateTeamAsk});
  EXPECT_THAT(ann.Received<SCGuildBossTeamInfo>(),
              ElementsAre(AllOf(Field(&SCGuildBossTeamInfo::is_succ, 1),
                                Field(&SCGuildBossTeamInfo::boss_fuben_count, 2),
                                Field(&SCGuildBossTeamInfo::team_info_list,
                                      ElementsAre(Field(&GuildBossTeam::captain_name, "ann"))))));
  EXPECT_EQ(ann.role->scene_id, BOSS_SCENE);
  const std::optional<SceneObject> boss = Boss();
  ASSERT_TRUE(boss.has_value()) << "the boss stands before the team";
  EXPECT_EQ(FightsLeft(bob), 2);

  Request(bob, CSGuildBossOperate{.type = GuildBossAskType::IntoTeamAsk, .captain_name = "nobody"});
  EXPECT_THAT(bob.Received<SCGuildBossTeamInfo>(), ElementsAre(Field(&SCGuildBossTeamInfo::is_succ, 0)));
  EXPECT_NE(bob.role->scene_id, BOSS_SCENE);
  Request(bob, CSGuildBossOperate{.type = GuildBossAskType::IntoTeamAsk, .captain_name = "ann"});
  EXPECT_THAT(bob.Received<SCGuildBossTeamInfo>(),
              ElementsAre(AllOf(Field(&SCGuildBossTeamInfo::is_succ, 1),
                                Field(&SCGuildBossTeamInfo::team_info_list,
                                      ElementsAre(Field(&GuildBossTeam::team_role_count, 2))))));
  EXPECT_EQ(bob.role->scene_id, BOSS_SCENE);
  Request(bob, CSGuildBossOperate{.type = GuildBossAskType::CreateTeamAsk});  // One team at a time.
  EXPECT_THAT(bob.Received<SCGuildBossTeamInfo>(), ElementsAre(Field(&SCGuildBossTeamInfo::is_succ, 0)));
  EXPECT_EQ(FightsLeft(bob), 2);

  const int64_t ann_before = RoleProgress::ExperienceOf(*ann.role);
  const int64_t bob_before = RoleProgress::ExperienceOf(*bob.role);
  const int64_t cid_before = RoleProgress::ExperienceOf(*cid.role);
  game.monster_killed.Emit(bob.role->id, boss->monster_id, boss->obj_id);
  EXPECT_EQ(ann.role->scene_id, EXIT_SCENE);
  EXPECT_EQ(bob.role->scene_id, EXIT_SCENE);
  // The table's award of a team of two: 11,000,000 experience each, and nothing to one not in the team.
  EXPECT_EQ(RoleProgress::ExperienceOf(*ann.role), ann_before + 11000000);
  EXPECT_EQ(RoleProgress::ExperienceOf(*bob.role), bob_before + 11000000);
  EXPECT_EQ(RoleProgress::ExperienceOf(*cid.role), cid_before);
  Request(cid, CSGuildBossOperate{.type = GuildBossAskType::DataAsk});
  EXPECT_THAT(cid.Received<SCGuildBossTeamInfo>(),
              ElementsAre(AllOf(Field(&SCGuildBossTeamInfo::is_succ, 0),
                                Field(&SCGuildBossTeamInfo::team_info_list, IsEmpty()))));
  EXPECT_EQ(FightsLeft(cid), 2) << "the won fight stays counted";
}

// Below the table's level a member neither opens a team nor joins one, and one who has fallen below it by the
// kill takes no award.
TEST_F(GuildBossHandlersTest, OnlyMembersOfTheBossesLevelFightItAndTakeItsAward) {
  ASSERT_TRUE(game.SetAttrs(*cid.role, {{OBJ_ATTR::CREATURE_LEVEL, BOSS_LEVEL - 1}}));
  const auto refused = [this](GuildBossAskType type, std::string captain = "") {
    Request(cid, CSGuildBossOperate{.type = type, .captain_name = std::move(captain)});
    EXPECT_THAT(cid.Received<SCGuildBossTeamInfo>(), ElementsAre(Field(&SCGuildBossTeamInfo::is_succ, 0)));
    EXPECT_THAT(cid.Received<SCSystemTipsMsg>(),
                ElementsAre(Field(&SCSystemTipsMsg::content, "等级不足70级无法进入")));
    EXPECT_NE(cid.role->scene_id, BOSS_SCENE);
  };
  refused(GuildBossAskType::CreateTeamAsk);
  EXPECT_EQ(FightsLeft(cid), 3);
  Request(ann, CSGuildBossOperate{.type = GuildBossAskType::CreateTeamAsk});
  refused(GuildBossAskType::IntoTeamAsk, "ann");
  refused(GuildBossAskType::FastMatchAsk);
  Request(bob, CSGuildBossOperate{.type = GuildBossAskType::IntoTeamAsk, .captain_name = "ann"});
  ASSERT_EQ(bob.role->scene_id, BOSS_SCENE);

  ASSERT_TRUE(game.SetAttrs(*bob.role, {{OBJ_ATTR::CREATURE_LEVEL, BOSS_LEVEL - 1}}));  // A soul exchange.
  const int64_t ann_before = RoleProgress::ExperienceOf(*ann.role);
  const int64_t bob_before = RoleProgress::ExperienceOf(*bob.role);
  const std::optional<SceneObject> boss = Boss();
  ASSERT_TRUE(boss.has_value());
  game.monster_killed.Emit(ann.role->id, boss->monster_id, boss->obj_id);
  EXPECT_EQ(RoleProgress::ExperienceOf(*ann.role), ann_before + 11000000);  // A team of two's.
  EXPECT_EQ(RoleProgress::ExperienceOf(*bob.role), bob_before);
  EXPECT_EQ(bob.role->scene_id, EXIT_SCENE);
}

// A member whose bag has no room for the award is owed it, told so, and given it when it next enters the
// world. The packaged award is experience alone; this world's gives a potion too.
TEST_F(GuildBossHandlersTest, AMemberWithAFullBagIsOwedTheAwardUntilItNextEnters) {
  const std::string table_path = "server/config/GuildBoss/GuildBossCfg.json";
  Json table = *Json::Parse(game.world.Table(table_path).Dump());
  Json globals = table["$globals"];
  Json config = globals["GuildBossCfg"];
  Json awards = Json::Array();
  for (const Json& row : config["Award"].Items())
    awards.Push(Json::Array({row.At(0), Json::Object({{"type", 0}, {"id", POTION}, {"count", 1}})}));
  config.Set("Award", awards);
  globals.Set("GuildBossCfg", config);
  table.Set("$globals", globals);
  const_cast<Json&>(game.world.Table(table_path)) = table;
  for (Player* member : {&ann, &bob, &cid})
    ASSERT_TRUE(game.SetAttrs(*member->role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 1}}));
  ASSERT_TRUE(Store(game).Add(bob.role->id, {.item_id = 228, .num = 1, .page = ItemStore::BAG, .cell = 0}));
  OpenATeamOfThree();
  bob.Received<SCSystemTipsMsg>();
  const int64_t bob_before = RoleProgress::ExperienceOf(*bob.role);

  const std::optional<SceneObject> boss = Boss();
  ASSERT_TRUE(boss.has_value());
  game.monster_killed.Emit(ann.role->id, boss->monster_id, boss->obj_id);
  EXPECT_EQ(Held(ann, POTION), 1);
  EXPECT_EQ(Held(bob, POTION), 0);
  EXPECT_EQ(RoleProgress::ExperienceOf(*bob.role), bob_before) << "the award is given whole or owed whole";
  EXPECT_THAT(bob.Received<SCSystemTipsMsg>(),
              ElementsAre(Field(&SCSystemTipsMsg::content, "背包空间不足，首领奖励将在下次进入游戏时发放")));
  EXPECT_EQ(bob.role->scene_id, EXIT_SCENE);

  ASSERT_TRUE(game.SetAttrs(*bob.role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 10}}));
  Enter(bob);
  EXPECT_EQ(Held(bob, POTION), 1);
  EXPECT_EQ(RoleProgress::ExperienceOf(*bob.role), bob_before + TEAM_OF_THREE);
  Enter(bob);
  EXPECT_EQ(Held(bob, POTION), 1) << "given once";
}

// A team whose opening the store does not keep (each of its writes refused in turn, the guild's save the
// last) does not stand: the guild's fight of the day is not used and no boss waits for it.
TEST_F(GuildBossHandlersTest, ATeamWhoseOpeningTheStoreDoesNotKeepDoesNotStand) {
  Database& store = game.world.Store();
  for (int nth = 1;; ++nth) {
    SCOPED_TRACE(nth);
    store.FailWrite(nth);
    Request(ann, CSGuildBossOperate{.type = GuildBossAskType::CreateTeamAsk});
    const bool refused = store.WritesBegun() >= nth;
    store.FailWrite(0);
    if (!refused) break;
    EXPECT_NE(ann.role->scene_id, BOSS_SCENE);
    EXPECT_FALSE(Boss().has_value());
    EXPECT_EQ(FightsLeft(bob), 3);
    Request(bob, CSGuildBossOperate{.type = GuildBossAskType::DataAsk});
    EXPECT_THAT(bob.Received<SCGuildBossTeamInfo>().back().team_info_list, IsEmpty());
    ASSERT_LT(nth, 20);
  }
  EXPECT_EQ(ann.role->scene_id, BOSS_SCENE);
  EXPECT_TRUE(Boss().has_value());
  EXPECT_EQ(FightsLeft(bob), 2);
}

// The kill's settlement is kept whole or not at all: with any of its writes refused, nobody is given
// anything and the fight stays won, to be settled whole at the next turn. Each write is refused in turn, a
// fight of a new day each time.
TEST_F(GuildBossHandlersTest, AKillWhoseSettlementTheStoreDoesNotKeepIsSettledWholeAtTheNextTurn) {
  Database& store = game.world.Store();
  for (int nth = 1;; ++nth) {
    SCOPED_TRACE(nth);
    ASSERT_TRUE(game.world.SetNow(game.world.Now() + DAY));
    OpenATeamOfThree();
    const std::optional<SceneObject> boss = Boss();
    ASSERT_TRUE(boss.has_value());
    std::vector<int64_t> before;
    for (Player* member : {&ann, &bob, &cid}) before.push_back(RoleProgress::ExperienceOf(*member->role));
    store.FailWrite(nth);
    const bool kept = game.ServeEvent(
        "a kill", [&] { game.monster_killed.Emit(bob.role->id, boss->monster_id, boss->obj_id); });
    store.FailWrite(0);
    if (!kept) {
      for (size_t k = 0; k < before.size(); ++k)
        EXPECT_EQ(RoleProgress::ExperienceOf(*std::vector{&ann, &bob, &cid}[k]->role), before[k]);
      game.ticked.Emit(0);
    }
    for (size_t k = 0; k < before.size(); ++k) {
      Player& member = *std::vector{&ann, &bob, &cid}[k];
      EXPECT_EQ(RoleProgress::ExperienceOf(*member.role), before[k] + TEAM_OF_THREE) << member.role->name;
      EXPECT_EQ(member.role->scene_id, EXIT_SCENE) << member.role->name;
    }
    EXPECT_FALSE(Boss().has_value());
    EXPECT_EQ(FightsLeft(ann), 2);
    game.ticked.Emit(0);
    EXPECT_EQ(RoleProgress::ExperienceOf(*ann.role), before[0] + TEAM_OF_THREE) << "settled once";
    if (kept) break;
    ASSERT_LT(nth, 40);
  }
}

// A turn in which a member joins and the boss falls, and whose commit fails, takes back the join, but not the
// fall: the fight stays won and is settled at the next turn for the team as the store has it.
TEST_F(GuildBossHandlersTest, AFallInATurnThatTheStoreDoesNotKeepIsSettledAtTheNextTurn) {
  Request(ann, CSGuildBossOperate{.type = GuildBossAskType::CreateTeamAsk});
  Request(bob, CSGuildBossOperate{.type = GuildBossAskType::IntoTeamAsk, .captain_name = "ann"});
  const std::optional<SceneObject> boss = Boss();
  ASSERT_TRUE(boss.has_value());
  const int64_t ann_before = RoleProgress::ExperienceOf(*ann.role);
  const int64_t cid_before = RoleProgress::ExperienceOf(*cid.role);
  Database& store = game.world.Store();
  // A reference checked at the commit, which the turn breaks.
  store.Sql().exec(
      "CREATE TEMP TABLE parents (id INTEGER PRIMARY KEY); CREATE TEMP TABLE children (parent INTEGER "
      "REFERENCES parents (id) DEFERRABLE INITIALLY DEFERRED)");
  store.BeginBatch();
  Request(cid, CSGuildBossOperate{.type = GuildBossAskType::IntoTeamAsk, .captain_name = "ann"});
  ASSERT_EQ(cid.role->scene_id, BOSS_SCENE);
  ASSERT_TRUE(game.ServeEvent(
      "a kill", [&] { game.monster_killed.Emit(ann.role->id, boss->monster_id, boss->obj_id); }));
  ASSERT_TRUE(
      store.Transact("orphan", [](SQLite::Database& sql) { sql.exec("INSERT INTO children VALUES (9)"); }));
  ASSERT_FALSE(store.EndBatch());
  EXPECT_EQ(RoleProgress::ExperienceOf(*ann.role), ann_before);
  EXPECT_NE(cid.role->scene_id, BOSS_SCENE);

  game.ticked.Emit(0);
  EXPECT_EQ(RoleProgress::ExperienceOf(*ann.role), ann_before + 11000000);  // A team of two's.
  EXPECT_EQ(RoleProgress::ExperienceOf(*cid.role), cid_before);
  EXPECT_EQ(ann.role->scene_id, EXIT_SCENE);
  EXPECT_EQ(bob.role->scene_id, EXIT_SCENE);
  EXPECT_EQ(FightsLeft(ann), 2);
}

TEST_F(GuildBossHandlersTest, TheGuildsFightsOfTheDayRunOutAndRenewAtTheServersMidnight) {
  ASSERT_TRUE(game.world.SetNow(ReadServerClock(game.world.Now()).midnight + DAY - 30 * 60));  // 23:30.
  for (Player* captain : {&ann, &bob, &cid}) {
    Request(*captain, CSGuildBossOperate{.type = GuildBossAskType::CreateTeamAsk});
    EXPECT_EQ(captain->Received<SCGuildBossTeamInfo>().back().is_succ, 1) << captain->role->name;
  }
  EXPECT_EQ(FightsLeft(ann), 0);
  ASSERT_TRUE(game.world.SetNow(game.world.Now() + 3600));  // 00:30, the fights' hour over.
  game.ticked.Emit(0);
  EXPECT_EQ(ann.role->scene_id, EXIT_SCENE) << "an unwon fight ends at its time";
  EXPECT_FALSE(Boss().has_value());
  EXPECT_EQ(FightsLeft(ann), 3);
  Request(ann, CSGuildBossOperate{.type = GuildBossAskType::CreateTeamAsk});
  EXPECT_EQ(ann.Received<SCGuildBossTeamInfo>().back().is_succ, 1);
  EXPECT_EQ(FightsLeft(ann), 2);
}

}  // namespace
}  // namespace ostrel::testserver
