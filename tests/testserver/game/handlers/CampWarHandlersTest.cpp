// The camp battle, served in the process with the packaged tables: its NPC (82, in scene 3) takes a role of
// level 70 in while it runs (from 19:00 for 30 minutes of the server's day), blue camp at (43, 57) and red at
// (64, 74); a role in its scene earns 3 points and 18000 experience and 11 a level every 10 seconds, is told
// the points with the time left on the common left panel's camp battle row, and the ranking lists the day's
// points, kept in the store; the end pays the first ten the table's topTenAward of their rank and every other
// part its partakeAward, and sends those inside to scene 2 (78, 105). The battle is the activity calendar's
// 阵营战: its join button enters by the NPC's rules, and a role in the scene while it runs takes part in that
// activity, fed by the battle's points, until it leaves or the battle ends.

#include "testserver/game/handlers/CampWarHandlers.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "support/ControlCall.h"
#include "support/TempDir.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/ActivityHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/ReliveHandlers.h"
#include "testserver/game/handlers/VillageFixture.h"

namespace ostrel::testserver {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Field;
using testing::Not;

constexpr int CAMP_SCENE = 114;
constexpr int64_t OPENS = 19 * 3600;
constexpr int64_t ENDS = OPENS + 1800;
constexpr int CAMP_NPC = 82, NPC_SCENE = 3, EXIT_SCENE = 2;
constexpr int CAMP_MONSTER = 449;  // Worth 50 points.
constexpr uint32_t ACTIVITY = DAILY_ACTIVITY_TYPE::ZHEN_YING;

// The activity calendar's join button of the camp battle (its Delivery "activityMove,8,1").
CSCommonTelePort CalendarJoin() {
  return {.transmit_type = TelePort::enActivityTransmit, .param_value_1 = ACTIVITY, .param_value_2 = 1};
}

int64_t Held(Game& game, const Role& role, int item_id) {
  int64_t count = 0;
  for (const StoredItem& item : Store(game).Items(role.id, ItemStore::BAG))
    if (item.item_id == item_id) count += item.num;
  return count;
}

class CampWarHandlersTest : public VillageFixture {
 protected:
  CampWarHandlersTest() {
    // As the server wires them: the calendar's join of the battle is the battle's entry.
    AddActivityHandlers(game, control, scenes, {{ACTIVITY, AddCampWarHandlers(game, scenes)}});
    AddAnn();
  }
  void At(int64_t seconds_of_day) {
    ASSERT_TRUE(game.world.SetNow(ReadServerClock(game.world.Now()).midnight + seconds_of_day));
  }
  void Turn() { game.ticked.Emit(0); }
  // Ann before the battle's NPC; answers its object id.
  int64_t BeforeTheNpc() {
    EXPECT_TRUE(scenes->Teleport(*role, NPC_SCENE, {80, 88}));
    for (const SceneObject& object : scenes->FindScene(NPC_SCENE)->Objects())
      if (object.entity_type == EntityType::Npc && object.npc_id == CAMP_NPC) return object.obj_id;
    ADD_FAILURE() << "no NPC " << CAMP_NPC;
    return 0;
  }
  // Ann's press of the NPC page's entry; answers the tip she is told, "" for none.
  std::string PressEnter(int64_t npc) {
    line->Take();
    line->Send(CSNpcTalkReq{.obj_id = npc, .func_name = "campwar_enter"});
    line->Take();
    return line->Last<SCSystemTipsMsg>().content;
  }
  // Ann's press of the calendar's join; answers the tip she is told, "" for none.
  std::string JoinFromTheCalendar() {
    line->Take();
    line->Send(CalendarJoin());
    line->Take();
    return line->Last<SCSystemTipsMsg>().content;
  }
  // The last camp battle record told: points, then the seconds left.
  std::pair<uint32_t, uint32_t> Told() {
    const CommonLeftViewInfo info = line->Last<SCCommonLeftViewInfo>().info;
    EXPECT_EQ(info.viewType, CAMP_WAR_VIEW);
    EXPECT_EQ(info.params.size(), 2u);
    EXPECT_EQ(info.otherParam.size(), 1u);
    if (info.params.empty() || info.otherParam.empty()) return {};
    return {info.params[0].number, info.otherParam[0].number};
  }
};

TEST_F(CampWarHandlersTest, ThePanelsLeaveTakesTheRoleOutOfTheBattlesScene) {
  line->Take();
  line->Send(CSComLeftViewOnClkBtn{.viewType = CAMP_WAR_VIEW, .btnIndex = 1});
  EXPECT_THAT(line->Take(), testing::ElementsAre(SCSystemTipsMsg::MSG_TYPE));  // Not in the battle.
  ASSERT_TRUE(scenes->Teleport(*role, CAMP_SCENE, {43, 57}));
  line->Take();
  line->Send(CSComLeftViewOnClkBtn{.viewType = CAMP_WAR_VIEW, .btnIndex = 1});
  EXPECT_THAT(line->Take(), testing::Contains(SCChangeScene::MSG_TYPE));
  EXPECT_NE(role->scene_id, CAMP_SCENE);
}

TEST_F(CampWarHandlersTest, ARoleInTheBattleEarnsPointsByTimeIsToldThemAndRanks) {
  At(OPENS + 5);
  ASSERT_TRUE(scenes->Teleport(*role, CAMP_SCENE, {43, 57}));
  ASSERT_THAT(line->Take(), Contains(SCCommonLeftViewInfo::MSG_TYPE));
  EXPECT_EQ(Told(), std::make_pair(0u, 1795u));

  At(OPENS + 15);
  Turn();
  ASSERT_THAT(line->Take(), Contains(SCCommonLeftViewInfo::MSG_TYPE));
  EXPECT_EQ(Told(), std::make_pair(3u, 1785u));
  At(OPENS + 36);  // Two more awards, told at once.
  Turn();
  line->Take();
  EXPECT_EQ(Told(), std::make_pair(9u, 1764u));
  Turn();
  EXPECT_THAT(line->Take(), Not(Contains(SCCommonLeftViewInfo::MSG_TYPE)));  // Nothing new.

  line->Send(CSFactionBattleList{});
  line->Take();
  const SCFactionBattleList ranking = line->Last<SCFactionBattleList>();
  EXPECT_EQ(ranking.my_rank, 1);
  EXPECT_EQ(ranking.my_point, 9);
  EXPECT_THAT(ranking.faction_battle_list,
              ElementsAre(AllOf(Field(&FactionBattleRow::name, "ann"), Field(&FactionBattleRow::point, 9))));
}

TEST_F(CampWarHandlersTest, OutsideTheBattleTheRowSaysNoTimeLeftAndNoPointsAccrue) {
  At(OPENS - 60);
  ASSERT_TRUE(scenes->Teleport(*role, CAMP_SCENE, {43, 57}));
  line->Take();
  EXPECT_EQ(Told(), std::make_pair(0u, 0u));
  At(OPENS - 20);
  Turn();
  EXPECT_THAT(line->Take(), Not(Contains(SCCommonLeftViewInfo::MSG_TYPE)));
  line->Send(CSFactionBattleList{});
  line->Take();
  EXPECT_EQ(line->Last<SCFactionBattleList>().my_rank, 0);
  EXPECT_TRUE(line->Last<SCFactionBattleList>().faction_battle_list.empty());
}

TEST_F(CampWarHandlersTest, TheNpcTakesARoleInWhileTheBattleRunsAndTellsEachRefusal) {
  role->attr.Set(OBJ_ATTR::CREATURE_LEVEL, 70);
  const int64_t npc = BeforeTheNpc();
  At(OPENS - 60);
  line->Take();
  line->Send(CSNpcTalkReq{.obj_id = npc});
  line->Take();
  EXPECT_FALSE(line->Received<SCNpcTalkAck>()) << "outside the battle the NPC's page is not the battle's";
  EXPECT_EQ(PressEnter(npc), "阵营战尚未开启");

  At(OPENS + 5);
  line->Take();
  line->Send(CSNpcTalkReq{.obj_id = npc});
  line->Take();
  EXPECT_THAT(line->Last<SCNpcTalkAck>().talk_str, testing::HasSubstr("<#BN进入阵营战/b@campwar_enter>"));
  role->attr.Set(OBJ_ATTR::CREATURE_LEVEL, 69);
  EXPECT_EQ(PressEnter(npc), "等级达到70级才能参加阵营战");
  EXPECT_EQ(role->scene_id, NPC_SCENE);

  role->attr.Set(OBJ_ATTR::CREATURE_LEVEL, 70);
  EXPECT_EQ(PressEnter(npc), "");
  EXPECT_EQ(role->scene_id, CAMP_SCENE);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_CAMP), 1);  // The blue camp, near its place.
  EXPECT_LE(std::abs(role->attr.GetInt(OBJ_ATTR::ENTITY_X) - 43), 8);
  EXPECT_LE(std::abs(role->attr.GetInt(OBJ_ATTR::ENTITY_Y) - 57), 8);

  line->Send(CSComLeftViewOnClkBtn{.viewType = CAMP_WAR_VIEW, .btnIndex = 1});
  EXPECT_EQ(role->scene_id, EXIT_SCENE);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ENTITY_X), 78);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_CAMP), 0);
  BeforeTheNpc();
  At(OPENS + 25);
  EXPECT_EQ(PressEnter(npc), "离开战场10秒后才能再次进入");
  At(OPENS + 35);
  EXPECT_EQ(PressEnter(npc), "");
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_CAMP), 1) << "the day's camp is kept";
}

TEST_F(CampWarHandlersTest, TheCalendarsJoinEntersTheBattleByItsOwnRulesAndTellsEachRefusal) {
  int took_part = 0;  // The deeds of taking part in a calendar activity, which the liveness tasks count.
  game.deed_done
      .Connect([&](uint32_t, Deed deed, int64_t times) {
        if (deed == Deed::TOOK_PART_IN_ACTIVITY) took_part += static_cast<int>(times);
      })
      .Detach();
  role->attr.Set(OBJ_ATTR::CREATURE_LEVEL, 70);
  struct Refused {
    int64_t at;
    int level;
    const char* tip;
  };
  for (const Refused& c : {Refused{OPENS - 60, 70, "阵营战尚未开启"}, Refused{ENDS, 70, "阵营战尚未开启"},
                           Refused{OPENS + 5, 69, "等级达到70级才能参加阵营战"}}) {
    SCOPED_TRACE(c.at);
    At(c.at);
    role->attr.Set(OBJ_ATTR::CREATURE_LEVEL, c.level);
    EXPECT_EQ(JoinFromTheCalendar(), c.tip);
    EXPECT_EQ(role->scene_id, VILLAGE);
    EXPECT_FALSE(line->Received<SCParticipateActivity>());
  }
  EXPECT_EQ(took_part, 0);

  role->attr.Set(OBJ_ATTR::CREATURE_LEVEL, 70);
  EXPECT_EQ(JoinFromTheCalendar(), "");
  EXPECT_EQ(role->scene_id, CAMP_SCENE);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_CAMP), 1);  // The blue camp, near its place.
  EXPECT_LE(std::abs(role->attr.GetInt(OBJ_ATTR::ENTITY_X) - 43), 8);
  EXPECT_LE(std::abs(role->attr.GetInt(OBJ_ATTR::ENTITY_Y) - 57), 8);
  EXPECT_EQ(line->Last<SCParticipateActivity>().act_id, ACTIVITY);
  EXPECT_THAT(line->Last<SCRefreActivityData>().act_data_t.params, ElementsAre(0, 0, 0, 0, 1795));
  EXPECT_EQ(took_part, 1);
  EXPECT_EQ(JoinFromTheCalendar(), "你已经在阵营战场中");

  // Out, and back too soon: the battle's own wait, the same as at its NPC.
  line->Send(CSComLeftViewOnClkBtn{.viewType = CAMP_WAR_VIEW, .btnIndex = 1});
  ASSERT_EQ(role->scene_id, EXIT_SCENE);
  At(OPENS + 25);
  EXPECT_EQ(JoinFromTheCalendar(), "离开战场10秒后才能再次进入");
  At(OPENS + 35);
  EXPECT_EQ(JoinFromTheCalendar(), "");
  EXPECT_EQ(role->scene_id, CAMP_SCENE);
  EXPECT_EQ(took_part, 1) << "one taking part a day";
  // The old early start of the activity where the role stands is not the battle's.
  EXPECT_NE(test::PostControl(control, "game/activity/start",
                              Json::Object({{"role", "ann"}, {"act_id", static_cast<int>(ACTIVITY)}}))
                .status,
            HTTP_OK);
}

TEST_F(CampWarHandlersTest, InTheBattleTheRoleTakesPartInTheCalendarsActivityFedByTheBattlesPoints) {
  Role* bob = game.world.AddRole(game.world.AccountId("bob").value(), {.name = "bob", .prof = 2});
  ASSERT_TRUE(game.world.SetPlace(*bob, VILLAGE, VILLAGE_START.x, VILLAGE_START.y));
  test::RoleLine bob_line(game, *bob, 2);
  bob_line.Enter();
  // Ann is there before the battle opens: she takes part from its opening.
  At(OPENS - 60);
  ASSERT_TRUE(scenes->Teleport(*role, CAMP_SCENE, {43, 57}));
  line->Take();
  EXPECT_FALSE(line->Received<SCParticipateActivity>());
  At(OPENS);
  Turn();
  line->Take();
  EXPECT_EQ(line->Last<SCParticipateActivity>().act_id, ACTIVITY);
  EXPECT_THAT(line->Last<SCRefreActivityData>().act_data_t.params, ElementsAre(0, 0, 0, 0, 1800));

  At(OPENS + 5);
  ASSERT_TRUE(scenes->Teleport(*bob, CAMP_SCENE, {64, 74}));
  bob_line.Take();
  EXPECT_EQ(bob_line.Last<SCParticipateActivity>().act_id, ACTIVITY);
  game.monster_killed.Emit(role->id, CAMP_MONSTER, 1);
  line->Take();
  bob_line.Take();
  EXPECT_THAT(line->Last<SCRefreActivityData>().act_data_t.params, ElementsAre(50, 0, 0, 50, 1795));
  EXPECT_THAT(bob_line.Last<SCRefreActivityData>().act_data_t.params, ElementsAre(50, 0, 0, 0, 1795));
  At(OPENS + 15);  // A time award each: the same points as the panel's.
  Turn();
  line->Take();
  bob_line.Take();
  EXPECT_EQ(Told().first, 53u);
  EXPECT_THAT(line->Last<SCRefreActivityData>().act_data_t.params, ElementsAre(53, 3, 0, 53, 1785));
  EXPECT_THAT(bob_line.Last<SCRefreActivityData>().act_data_t.params, ElementsAre(53, 3, 0, 3, 1785));

  // The activity's leave takes Ann out as 退出 does, and ends her taking part.
  line->Send(CSExitActivity{.act_id = ACTIVITY});
  line->Take();
  EXPECT_EQ(role->scene_id, EXIT_SCENE);
  EXPECT_EQ(line->Last<SCExitActivity>().act_id, ACTIVITY);
  line->Send(CSExitActivity{.act_id = ACTIVITY});  // Not in the battle now: refused, and told.
  line->Take();
  EXPECT_FALSE(line->Received<SCExitActivity>());
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "你未参加该活动");
  // The battle's end ends Bob's.
  At(ENDS);
  Turn();
  bob_line.Take();
  EXPECT_EQ(bob_line.Last<SCExitActivity>().act_id, ACTIVITY);
  EXPECT_EQ(bob->scene_id, EXIT_SCENE);
}

TEST_F(CampWarHandlersTest, ADeathInTheBattleRevivesAtTheCampsPlaceWhileItRunsAndAtHomeOutsideIt) {
  AddReliveHandlers(game, control, scenes);
  const auto die_and_revive_at_the_revive_point = [&] {
    test::RunControl(control, "game/relive/kill", Json::Object({{"role", "ann"}, {"killer", "bob"}}));
    ASSERT_LE(role->attr.Get(OBJ_ATTR::CREATURE_HP), 0);
    line->Send(CSFuhuoReq{.fuhuo_type = REALIVE_TYPE::REALIVE_TYPE_BACK_HOME});
    EXPECT_GT(role->attr.Get(OBJ_ATTR::CREATURE_HP), 0);
  };
  At(OPENS + 5);
  ASSERT_TRUE(scenes->Teleport(*role, CAMP_SCENE, {64, 74}));  // Blue, at the red camp's place.
  die_and_revive_at_the_revive_point();
  EXPECT_EQ(role->scene_id, CAMP_SCENE);
  EXPECT_LE(std::abs(role->attr.GetInt(OBJ_ATTR::ENTITY_X) - 43), 8);
  EXPECT_LE(std::abs(role->attr.GetInt(OBJ_ATTR::ENTITY_Y) - 57), 8);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_CAMP), 1);

  At(OPENS - 60);  // The day's battle not yet open: the world's revive point.
  die_and_revive_at_the_revive_point();
  EXPECT_NE(role->scene_id, CAMP_SCENE);
}

TEST_F(CampWarHandlersTest, TheEndPaysTheTopTenByRankAndEveryOtherPartOnce) {
  Role* bob = game.world.AddRole(game.world.AccountId("bob").value(), {.name = "bob", .prof = 2});
  ASSERT_TRUE(game.world.SetPlace(*bob, VILLAGE, VILLAGE_START.x, VILLAGE_START.y));
  test::RoleLine bob_line(game, *bob, 2);
  bob_line.Enter();
  for (Role* each : {role, bob}) {
    each->attr.Set(OBJ_ATTR::CREATURE_LEVEL, 70);
    each->attr.Set(OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 40);
  }
  At(OPENS + 5);
  ASSERT_TRUE(scenes->Teleport(*role, CAMP_SCENE, {43, 57}));
  const int64_t experience = RoleProgress::ExperienceOf(*role);
  At(OPENS + 15);
  Turn();
  line->Take();
  EXPECT_EQ(Told().first, 3u);
  EXPECT_EQ(RoleProgress::ExperienceOf(*role), experience + 18000 + 11 * 70);
  ASSERT_TRUE(scenes->Teleport(*bob, CAMP_SCENE, {64, 74}));  // In, and out before earning a point.
  EXPECT_EQ(bob->attr.GetInt(OBJ_ATTR::ACTOR_CAMP), 2) << "the camp with fewer roles";
  ASSERT_TRUE(scenes->Teleport(*bob, VILLAGE, VILLAGE_START));

  At(ENDS);
  Turn();
  // Rank 1: topTenAward's first row; bob took part: partakeAward.
  EXPECT_EQ(Held(game, *role, 976), 30);
  EXPECT_EQ(Held(game, *role, 964), 10);
  EXPECT_EQ(Held(game, *role, 970), 10);
  EXPECT_EQ(Held(game, *role, 1002), 5);
  EXPECT_EQ(Held(game, *bob, 976), 5);
  EXPECT_EQ(Held(game, *bob, 1002), 1);
  EXPECT_EQ(role->scene_id, EXIT_SCENE);
  Turn();
  At(ENDS + 60);
  Turn();
  EXPECT_EQ(Held(game, *role, 976), 30) << "paid once";
}

TEST_F(CampWarHandlersTest, APlayerOfTheOtherCampKilledScoresItsPointsAndOneOfTheSameNone) {
  std::vector<Role*> others;
  std::vector<std::unique_ptr<test::RoleLine>> lines;
  for (const char* name : {"bob", "cid"}) {
    Role* other = game.world.AddRole(game.world.AccountId(name).value(), {.name = name, .prof = 2});
    ASSERT_TRUE(game.world.SetPlace(*other, VILLAGE, VILLAGE_START.x, VILLAGE_START.y));
    lines.push_back(std::make_unique<test::RoleLine>(game, *other, static_cast<int>(lines.size()) + 2));
    lines.back()->Enter();
    others.push_back(other);
  }
  At(OPENS + 5);
  for (Role* each : {role, others[0], others[1]}) ASSERT_TRUE(scenes->Teleport(*each, CAMP_SCENE, {64, 74}));
  ASSERT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_CAMP), 1);  // Ann blue, bob red, cid blue.
  ASSERT_EQ(others[0]->attr.GetInt(OBJ_ATTR::ACTOR_CAMP), 2);
  ASSERT_EQ(others[1]->attr.GetInt(OBJ_ATTR::ACTOR_CAMP), 1);
  line->Take();
  game.role_killed_by_role.Emit(others[1]->id, role->id);  // Her own camp: nothing.
  EXPECT_THAT(line->Take(), Not(Contains(SCCommonLeftViewInfo::MSG_TYPE)));
  game.role_killed_by_role.Emit(others[0]->id, role->id);
  line->Take();
  EXPECT_EQ(Told().first, 50u);  // killedPlayerPoint.
  EXPECT_EQ(line->Last<SCCommonLeftViewInfo>().info.params.at(1).number, 1u);
}

TEST(CampWarRestartTest, TheDaysPointsAndPaymentOutliveARestart) {
  test::LogCapture log;
  test::TempDir folder;
  const std::string db_file = folder.path() + "world.db";
  const auto add = [](Game& game, ControlRegistry&, std::shared_ptr<SceneRules> scenes) {
    AddCampWarHandlers(game, scenes);
  };
  const auto at = [](VillageRun& run, int64_t seconds_of_day) {
    ASSERT_TRUE(run.game.world.SetNow(ReadServerClock(run.game.world.Now()).midnight + seconds_of_day));
    run.game.ticked.Emit(0);
  };
  {
    VillageRun run(db_file, add);
    run.role->attr.Set(OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 40);
    at(run, OPENS + 5);
    ASSERT_TRUE(run.scenes->Teleport(*run.role, CAMP_SCENE, {43, 57}));
    at(run, OPENS + 15);
  }
  {
    VillageRun run(db_file, add);
    run.line->Take();
    run.line->Send(CSFactionBattleList{});
    run.line->Take();
    EXPECT_EQ(run.line->Last<SCFactionBattleList>().my_point, 3) << "the points are kept";
    run.role->attr.Set(OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 40);
    at(run, ENDS);
    EXPECT_EQ(Held(run.game, *run.role, 976), 30);
  }
  VillageRun run(db_file, add);
  run.game.ticked.Emit(0);
  EXPECT_EQ(Held(run.game, *run.role, 976), 30) << "the award is paid once, across a restart";
}

// The server is down from before the battle's end until the next day: its first turn after the restart settles
// the battle that ended meanwhile, once, and a later restart settles nothing again.
TEST(CampWarRestartTest, ABattleThatEndedWhileTheServerWasDownIsSettledAfterTheRestart) {
  test::LogCapture log;
  test::TempDir folder;
  const std::string db_file = folder.path() + "world.db";
  const auto add = [](Game& game, ControlRegistry&, std::shared_ptr<SceneRules> scenes) {
    AddCampWarHandlers(game, scenes);
  };
  int64_t midnight = 0;
  {
    VillageRun run(db_file, add);
    run.role->attr.Set(OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 40);
    midnight = ReadServerClock(run.game.world.Now()).midnight;
    ASSERT_TRUE(run.game.world.SetNow(midnight + OPENS + 5));
    run.game.ticked.Emit(0);
    ASSERT_TRUE(run.scenes->Teleport(*run.role, CAMP_SCENE, {43, 57}));
    ASSERT_TRUE(run.game.world.SetNow(midnight + OPENS + 15));
    run.game.ticked.Emit(0);  // 3 points; the server stops with the battle running.
  }
  {
    VillageRun run(db_file, add);
    run.role->attr.Set(OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 40);
    ASSERT_TRUE(run.game.world.SetNow(midnight + 86400 + 12 * 3600));  // Back at the next day's noon.
    run.game.ticked.Emit(0);
    EXPECT_EQ(Held(run.game, *run.role, 976), 30) << "yesterday's first place is paid";
    EXPECT_EQ(run.role->scene_id, EXIT_SCENE) << "no battle runs: the role is sent out of its scene";
  }
  VillageRun run(db_file, add);
  run.game.ticked.Emit(0);
  EXPECT_EQ(Held(run.game, *run.role, 976), 30) << "paid once";
  EXPECT_EQ(log.Count("the camp battle of day"), 1) << "settled once";
}

}  // namespace
}  // namespace ostrel::testserver
