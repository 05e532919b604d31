// The daily activities and the pack reward, served in the process with the packaged tables: a role joins
// from the activity window only while the calendar runs the activity and its level is met, a role leaves by
// its request or at the window's end, and takes the pack reward once, across a restart of the server.

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <optional>

#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BuffMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/handlers/ActivityHandlers.h"
#include "testserver/game/handlers/ActivityPlay.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

constexpr int64_t DAY = 86400;
constexpr int64_t MIDNIGHT = MINI_TIME_BASE + 400 * DAY;  // Of the server's zone.
constexpr int64_t BOSS_OPENS = MIDNIGHT + 14 * 3600 + 45 * 60, BOSS_ENDS = MIDNIGHT + 15 * 3600 + 15 * 60;
constexpr int WORLD_BOSS = 3;
constexpr int64_t SECLUSION_OPENS = MIDNIGHT + 10 * 3600, SECLUSION_ENDS = MIDNIGHT + 10 * 3600 + 30 * 60;
constexpr int SECLUSION_LEVEL = 60;
// The martial contest runs on Wednesdays and Saturdays, the ingot carnival every day.
constexpr int64_t CONTEST_OPENS = MIDNIGHT + 20 * 3600, CONTEST_ENDS = CONTEST_OPENS + 30 * 60;
constexpr int64_t CARNIVAL_OPENS = MIDNIGHT + 21 * 3600, CARNIVAL_ENDS = CARNIVAL_OPENS + 15 * 60;
constexpr int FIELD = 2;  // A scene with room round the roles for what the activities call up.

// The activity window's join button of an activity taken part in where the role stands.
CSCommonTelePort JoinButton(int act_id) {
  return {.transmit_type = TelePort::enActivityTransmit,
          .param_value_1 = static_cast<uint32_t>(act_id),
          .param_value_2 = 1};
}

// One run of the server over a store file.
struct ServerRun {
  explicit ServerRun(const std::string& db_file, int64_t now = BOSS_OPENS + 60) {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game.world.Open(db_file));
    game.world.HoldClock();  // The time left is told to the second.
    game.world.SetNow(now);
    scenes = AddSceneHandlers(game, control);
    scenes->is_wandering = false;
    AddActivityHandlers(game, control, scenes);
    role = AddRole("ann");
    line.emplace(game, *role);
    line->Enter();
  }
  Role* AddRole(const std::string& name) {
    Role* found = game.world.FindRole(name);
    if (found != nullptr) return found;
    found = game.world.AddRole(game.world.AccountId(name).value(), {.name = name, .prof = 1});
    EXPECT_TRUE(
        game.world.SetAttrs(*found, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 20}, {OBJ_ATTR::CREATURE_LEVEL, 80}}));
    EXPECT_TRUE(game.world.SetPlace(*found, FIELD, 40 + static_cast<int>(found->id % 4) * 6, 50));
    return found;
  }
  // The objects of the field of that name.
  std::vector<int64_t> Called(std::string_view name) {
    std::vector<int64_t> ids;
    for (const SceneObject& object : scenes->FindScene(FIELD)->Objects())
      if (object.name == name) ids.push_back(object.obj_id);
    return ids;
  }
  // The role kills a monster of the field, as a blow does.
  void Kill(uint32_t role_id, int64_t obj_id) {
    scenes->Despawn(obj_id, true);
    game.monster_killed.Emit(role_id, 104, obj_id);
  }
  int64_t Held(const Role& holder, int item_id) {
    int64_t count = 0;
    for (const StoredItem& item : Store(game).Items(holder.id, ItemStore::BAG))
      if (item.item_id == item_id) count += item.num;
    return count;
  }
  HttpResponse Start(int act_id) {
    return test::PostControl(control, "game/activity/start",
                             Json::Object({{"role", "ann"}, {"act_id", act_id}}));
  }
  int InActivity() {
    return test::RunControl(control, "game/activity/state", Json::Object({{"role", "ann"}}))["act_id"]
        .AsInt();
  }

  test::TempDir folder;
  Game game;
  ControlRegistry control;
  std::shared_ptr<SceneRules> scenes;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

class ActivityHandlersTest : public testing::Test {
 protected:
  test::LogCapture log;
  test::TempDir folder;
  const std::string db_file = folder.path() + "world.db";
};

TEST_F(ActivityHandlersTest, TheJoinButtonTakesARoleInOnlyWhileAWindowRunsAndItsLevelIsMet) {
  struct Case {
    int64_t now;
    int level;
    const char* refusal;  // None: the role is in.
  };
  for (const Case& c : {Case{SECLUSION_OPENS - 1, SECLUSION_LEVEL, "活动尚未开启"},
                        Case{SECLUSION_OPENS, SECLUSION_LEVEL - 1, "等级达到60级才能参加该活动"},
                        Case{SECLUSION_ENDS, SECLUSION_LEVEL, "活动尚未开启"},
                        Case{SECLUSION_OPENS, SECLUSION_LEVEL, nullptr}}) {
    SCOPED_TRACE(c.now - MIDNIGHT);
    test::TempDir store;
    ServerRun run(store.path() + "world.db");
    int took_part = 0;  // The role's deeds of taking part, which the liveness tasks count.
    run.game.deed_done
        .Connect([&](uint32_t, Deed deed, int64_t times) {
          if (deed == Deed::TOOK_PART_IN_ACTIVITY) took_part += static_cast<int>(times);
        })
        .Detach();
    ASSERT_TRUE(run.game.world.SetAttrs(*run.role, {{OBJ_ATTR::CREATURE_LEVEL, double(c.level)}}));
    run.game.world.SetNow(c.now);
    run.line->Send(JoinButton(DAILY_ACTIVITY_TYPE::BI_GUAN));
    run.line->Take();
    if (c.refusal != nullptr) {
      EXPECT_EQ(run.line->Last<SCSystemTipsMsg>().content, c.refusal);
      EXPECT_EQ(run.InActivity(), 0);
      EXPECT_EQ(took_part, 0);
    } else {
      EXPECT_EQ(run.line->Last<SCParticipateActivity>().left_sec, 30u * 60);
      EXPECT_EQ(run.InActivity(), DAILY_ACTIVITY_TYPE::BI_GUAN);
      run.line->Send(JoinButton(DAILY_ACTIVITY_TYPE::BI_GUAN));  // Joined again: the same taking part.
      EXPECT_EQ(took_part, 1);
    }
  }
}

TEST_F(ActivityHandlersTest, TheTestControlOpensAnActivityEarlyAndARoleLeavesByItsRequest) {
  ServerRun run(db_file);
  EXPECT_EQ(run.Start(WORLD_BOSS).status, HTTP_OK);
  run.line->Take();
  const SCRefreActivityData refresh = run.line->Last<SCRefreActivityData>();
  EXPECT_EQ(refresh.act_data_t.act_id, static_cast<uint32_t>(WORLD_BOSS));
  EXPECT_EQ(refresh.act_data_t.act_left_time, BOSS_ENDS - (BOSS_OPENS + 60));
  EXPECT_EQ(run.InActivity(), WORLD_BOSS);

  run.line->Take();
  run.line->Send(CSExitActivity{.act_id = 1});  // Not the one it is in: refused, and told why.
  EXPECT_EQ(run.InActivity(), WORLD_BOSS);
  run.line->Take();
  EXPECT_FALSE(run.line->Received<SCExitActivity>());
  EXPECT_EQ(run.line->Last<SCSystemTipsMsg>().content, "你未参加该活动");
  run.line->Send(CSExitActivity{.act_id = WORLD_BOSS});
  run.line->Take();
  EXPECT_EQ(run.line->Last<SCExitActivity>().act_id, static_cast<uint32_t>(WORLD_BOSS));
  EXPECT_EQ(run.InActivity(), 0);

  // The worship runs at 12:30 and 18:00; the control opens it now for a test, for the time it names.
  EXPECT_EQ(test::PostControl(run.control, "game/activity/start",
                              Json::Object({{"role", "ann"}, {"act_id", 1}, {"seconds", 90}}))
                .status,
            HTTP_OK);
  run.line->Take();
  EXPECT_EQ(run.line->Last<SCRefreActivityData>().act_data_t.act_id, 1u);
  run.game.world.SetNow(BOSS_OPENS + 60 + 90);
  run.game.ticked.Emit(0);
  run.line->Take();
  EXPECT_EQ(run.line->Last<SCExitActivity>().act_id, 1u);
}

TEST_F(ActivityHandlersTest, TheWindowsEndTakesTheRoleOutEvenAfterARestart) {
  {
    ServerRun run(db_file);
    EXPECT_EQ(run.Start(WORLD_BOSS).status, HTTP_OK);
  }
  ServerRun run(db_file);
  EXPECT_EQ(run.InActivity(), WORLD_BOSS);
  run.game.world.SetNow(BOSS_ENDS);
  run.line->Take();
  run.game.ticked.Emit(0);
  run.line->Take();
  EXPECT_TRUE(run.line->Received<SCExitActivity>());
  EXPECT_EQ(run.InActivity(), 0);
}

TEST_F(ActivityHandlersTest, EachPeriodInSeclusionGivesItsGainsOnceEvenAcrossARestart) {
  constexpr int LEVEL = 60, MATERIAL = 561;  // The table's second award; its periods are of 10 s.
  const auto held = [](ServerRun& run) {
    int64_t count = 0;
    for (const StoredItem& item : Store(run.game).Items(run.role->id, ItemStore::BAG))
      if (item.item_id == MATERIAL) count += item.num;
    return count;
  };
  {
    ServerRun run(db_file);
    ASSERT_TRUE(run.game.world.SetAttrs(*run.role, {{OBJ_ATTR::CREATURE_LEVEL, LEVEL}}));
    run.game.world.SetNow(SECLUSION_OPENS + 5);
    EXPECT_EQ(run.Start(DAILY_ACTIVITY_TYPE::BI_GUAN).status, HTTP_OK);
    run.game.world.SetNow(SECLUSION_OPENS + 29);  // Two whole periods.
    run.line->Take();
    run.game.ticked.Emit(0);
    run.line->Take();
    const ActivityPanelState told = run.line->Last<SCRefreActivityData>().act_data_t;
    EXPECT_EQ(told.act_id, static_cast<uint32_t>(DAILY_ACTIVITY_TYPE::BI_GUAN));
    EXPECT_EQ(told.total_exp, 2u * 100 * LEVEL);
    EXPECT_EQ(told.material, 2u);
    EXPECT_EQ(told.act_left_time, SECLUSION_ENDS - (SECLUSION_OPENS + 29));
    EXPECT_EQ(run.role->attr.Get(OBJ_ATTR::ACTOR_EXP_L), 2 * 100 * LEVEL);
    EXPECT_EQ(held(run), 2);
    run.game.ticked.Emit(0);
    run.line->Take();
    EXPECT_FALSE(run.line->Received<SCRefreActivityData>()) << "no period more";
  }
  ServerRun run(db_file);
  run.game.world.SetNow(SECLUSION_ENDS + 600);  // Paid to the window's end only, then out.
  run.line->Take();
  run.game.ticked.Emit(0);
  run.line->Take();
  EXPECT_EQ(run.line->Last<SCRefreActivityData>().act_data_t.material, 177u);  // From 25 s to 1795 s.
  EXPECT_EQ(held(run), 179);
  EXPECT_TRUE(run.line->Received<SCExitActivity>());
}

TEST_F(ActivityHandlersTest, ASeclusionKeptWithoutItsPaymentsCountsThemFromItsNextTurn) {
  {
    ServerRun run(db_file);
    ASSERT_TRUE(KeptRecords(run.game.world, "role_activities")
                    .Write(run.role->id, Json::Object({{"act_id", DAILY_ACTIVITY_TYPE::BI_GUAN},
                                                       {"ends_at", SECLUSION_ENDS}})));
  }
  ServerRun run(db_file);
  run.game.world.SetNow(SECLUSION_OPENS + 600);
  run.line->Take();
  run.game.ticked.Emit(0);
  run.line->Take();
  EXPECT_FALSE(run.line->Received<SCRefreActivityData>()) << "nothing for the time before";
  run.game.world.SetNow(SECLUSION_OPENS + 610);
  run.game.ticked.Emit(0);
  run.line->Take();
  EXPECT_EQ(run.line->Last<SCRefreActivityData>().act_data_t.material, 1u);
}

TEST_F(ActivityHandlersTest, ThePackRewardIsGivenOnceAcrossARestart) {
  {
    ServerRun run(db_file);
    run.line->Send(CSCompPackGetAward{});
    run.line->Take();
    EXPECT_EQ(run.line->Last<SCCompPackGetAwardRet>().RetStat, 1);
  }
  ServerRun run(db_file);
  run.line->Send(CSCompPackGetAward{});
  run.line->Take();
  EXPECT_TRUE(run.line->Received<SCCompPackGetAwardRet>());
  EXPECT_EQ(run.line->Last<SCCompPackGetAwardRet>().RetStat, 0);
}

TEST(ContestWinnerTest, TheMostChallengersBeatenOfThoseStillStandingWin) {
  struct Case {
    const char* what;
    std::vector<ContestEntrant> entrants;
    std::optional<uint32_t> winner;
  };
  const std::vector<Case> cases{
      {"nobody", {}, std::nullopt},
      {"alone, without a defeat", {{.role_id = 7}}, 7},
      {"the most defeats",
       {{.role_id = 1, .defeats = 2, .defeated_at = 50}, {.role_id = 2, .defeats = 3, .defeated_at = 90}},
       2},
      {"beaten, whatever its defeats",
       {{.role_id = 1, .defeats = 1, .defeated_at = 50},
        {.role_id = 2, .defeats = 9, .defeated_at = 20, .out = true}},
       1},
      {"all beaten", {{.role_id = 1, .out = true}, {.role_id = 2, .out = true}}, std::nullopt},
      {"equals: the first to reach it",
       {{.role_id = 1, .defeats = 2, .defeated_at = 80}, {.role_id = 2, .defeats = 2, .defeated_at = 60}},
       2},
      {"equals at the same second: the lower id",
       {{.role_id = 5, .defeats = 2, .defeated_at = 60}, {.role_id = 3, .defeats = 2, .defeated_at = 60}},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ContestWinner(c.entrants), c.winner);
  }
}

TEST(ContestAwardsTest, EveryEntrantHasTheSignUpAwardAndTheWinnerTheMastersToo) {
  const Json row = *Json::Parse(R"({"awardsMasterTitle": [{"type": 0, "id": 601, "count": 1}],
      "awardsMaster": [{"type": 5, "id": 0, "count": 500}], "awardsSignUp": [{"type": 3, "id": 0, "count": 20000}]})");
  const auto counts = [](const Json& awards) {
    std::vector<int64_t> list;
    for (const Json& award : awards.Items()) list.push_back(award["count"].AsInt64());
    return list;
  };
  EXPECT_THAT(counts(ContestAwards(row, false)), testing::ElementsAre(20000));
  EXPECT_THAT(counts(ContestAwards(row, true)), testing::ElementsAre(20000, 1, 500));
  EXPECT_EQ(ContestAwards(Json::Object(), true).Size(), 0u);
}

TEST(CarnivalWaveTest, AWaveComesAtTheOpeningAndEachPeriodAfter) {
  struct Case {
    int64_t since_opening;
    int64_t wave;
    int64_t next_in;
  };
  for (const Case& c :
       {Case{-5, 1, 60}, Case{0, 1, 60}, Case{1, 1, 59}, Case{59, 1, 1}, Case{60, 2, 60}, Case{899, 15, 1}}) {
    SCOPED_TRACE(c.since_opening);
    const CarnivalWave wave = CarnivalWaveAt(1000, 1000 + c.since_opening, 60);
    EXPECT_EQ(wave.number, c.wave);
    EXPECT_EQ(wave.next_in, c.next_in);
  }
}

TEST_F(ActivityHandlersTest, TheContestIsWonByTheBestStillStandingAndItsEndPaysEveryEntrantAcrossARestart) {
  constexpr int MASTER_ITEM = 601;
  uint32_t ann = 0, bob = 0;
  {
    ServerRun run(db_file, CONTEST_OPENS + 60);
    Role* other = run.AddRole("bob");
    test::RoleLine bob_line(run.game, *other, 2);
    bob_line.Enter();
    ann = run.role->id;
    bob = other->id;
    run.line->Send(JoinButton(DAILY_ACTIVITY_TYPE::WULIN_ZHENG_BA));
    run.line->Take();
    EXPECT_THAT(run.line->Last<SCRefreActivityData>().act_data_t.params,
                testing::ElementsAre(CONTEST_ENDS - (CONTEST_OPENS + 60)));
    ASSERT_EQ(run.Called("擂台挑战者").size(), 1u) << "a challenger for the entrant";

    // Ann beats one challenger and the next that it calls up; bob beats three, then is beaten himself.
    const auto beat = [&](uint32_t role_id) {
      for (const int64_t obj_id : run.Called("擂台挑战者")) run.Kill(role_id, obj_id);
    };
    beat(ann);
    beat(ann);
    bob_line.Send(JoinButton(DAILY_ACTIVITY_TYPE::WULIN_ZHENG_BA));
    for (int k = 0; k < 3; ++k) beat(bob);
    run.game.role_killed.Emit(bob, "擂台挑战者");
    bob_line.Take();
    EXPECT_EQ(bob_line.Last<SCSystemTipsMsg>().content, "你已被击败，离开擂台，活动结束后可领取参与奖励");
    EXPECT_TRUE(bob_line.Received<SCExitActivity>());
    bob_line.Send(JoinButton(DAILY_ACTIVITY_TYPE::WULIN_ZHENG_BA));
    bob_line.Take();
    EXPECT_EQ(bob_line.Last<SCSystemTipsMsg>().content, "你已被击败，本场无法再次参加");
    const Json state = test::RunControl(run.control, "game/activity/state", Json::Object({{"role", "ann"}}));
    EXPECT_EQ(state["score"].AsInt(), 2);
    EXPECT_FALSE(state["out"].AsBool());
  }
  ServerRun run(db_file, CONTEST_ENDS);
  run.game.ticked.Emit(0);
  run.line->Take();
  EXPECT_TRUE(run.line->Received<SCExitActivity>());
  EXPECT_EQ(run.InActivity(), 0);
  const Role& winner = *run.game.world.FindRole(ann);
  EXPECT_EQ(run.Held(winner, MASTER_ITEM), 1);
  EXPECT_EQ(winner.attr.GetInt(OBJ_ATTR::ACTOR_BIND_GOLD), 500);
  EXPECT_EQ(winner.attr.GetInt(OBJ_ATTR::ACTOR_BIND_COIN), 20000);
  EXPECT_EQ(winner.attr.GetInt(OBJ_ATTR::ACTOR_HEAD_TITLE), 1 << 25) << "head title 26";
  const SCAddBuff buff = run.line->Last<SCAddBuff>();
  EXPECT_EQ(buff.buff_id, ActivityPlay::CONTEST_BUFF_ID);
  EXPECT_EQ(buff.obj_id, int64_t{ann});

  // Bob, away at the end, is given the sign-up award when he comes back; the master's are not his.
  Role* loser = run.game.world.FindRole(bob);
  test::RoleLine bob_line(run.game, *loser, 2);
  bob_line.Enter();
  EXPECT_EQ(loser->attr.GetInt(OBJ_ATTR::ACTOR_BIND_COIN), 20000);
  EXPECT_EQ(loser->attr.GetInt(OBJ_ATTR::ACTOR_BIND_GOLD), 0);
  EXPECT_EQ(run.Held(*loser, MASTER_ITEM), 0);
  EXPECT_EQ(loser->attr.GetInt(OBJ_ATTR::ACTOR_HEAD_TITLE), 0);
  run.game.ticked.Emit(0);
  EXPECT_EQ(loser->attr.GetInt(OBJ_ATTR::ACTOR_BIND_COIN), 20000) << "paid once";

  // The next contest's winner takes the head title over.
  run.game.world.SetNow(CONTEST_OPENS + 4 * DAY + 60);  // A Wednesday.
  bob_line.Send(JoinButton(DAILY_ACTIVITY_TYPE::WULIN_ZHENG_BA));
  run.game.world.SetNow(CONTEST_ENDS + 4 * DAY);
  run.game.ticked.Emit(0);
  run.line->Take();
  EXPECT_EQ(winner.attr.GetInt(OBJ_ATTR::ACTOR_HEAD_TITLE), 0);
  EXPECT_TRUE(run.line->Received<SCDelBuff>());
  EXPECT_EQ(loser->attr.GetInt(OBJ_ATTR::ACTOR_HEAD_TITLE), 1 << 25);
}

// The contest's end pays its entrant and takes it out of the contest together: a store that refuses any write of
// it keeps none of it, and a later turn settles it whole, so that the entrant is paid once however the writes go.
TEST_F(ActivityHandlersTest, TheContestsEndPaysOnceWhicheverOfItsWritesTheStoreRefuses) {
  constexpr int MASTER_ITEM = 601;
  for (int nth = 1;; ++nth) {
    SCOPED_TRACE(nth);
    ServerRun run(folder.path() + fmt::format("contest{}.db", nth), CONTEST_OPENS + 60);
    run.line->Send(JoinButton(DAILY_ACTIVITY_TYPE::WULIN_ZHENG_BA));
    for (const int64_t obj_id : run.Called("擂台挑战者")) run.Kill(run.role->id, obj_id);
    run.game.world.SetNow(CONTEST_ENDS);
    Database& store = run.game.world.Store();
    store.FailWrite(nth);
    run.game.ticked.Emit(0);
    const bool was_refused = store.WritesBegun() >= nth;
    store.FailWrite(0);
    for (int later = 1; later <= 2; ++later) {
      run.game.world.SetNow(CONTEST_ENDS + later);
      run.game.ticked.Emit(0);
    }
    run.line->Enter();  // What stayed owed comes with the role's next entry.
    EXPECT_EQ(run.InActivity(), 0);
    EXPECT_EQ(run.role->attr.GetInt(OBJ_ATTR::ACTOR_BIND_COIN), 20000) << "the sign-up award once";
    EXPECT_EQ(run.role->attr.GetInt(OBJ_ATTR::ACTOR_BIND_GOLD), 500) << "the master's award once";
    EXPECT_EQ(run.Held(*run.role, MASTER_ITEM), 1);
    if (!was_refused) break;
  }
}

TEST_F(ActivityHandlersTest, TheCarnivalsWavesComeOnTheClockAndEachIngotMonsterPays) {
  // The waves count from the role's coming in, and a second press of the join button calls up no more.
  ServerRun run(db_file, CARNIVAL_OPENS + 30);
  run.line->Send(JoinButton(DAILY_ACTIVITY_TYPE::YUAN_BAO));
  run.line->Take();
  EXPECT_THAT(run.line->Last<SCRefreActivityData>().act_data_t.params,
              testing::ElementsAre(1, 60, CARNIVAL_ENDS - (CARNIVAL_OPENS + 30)));
  run.line->Send(JoinButton(DAILY_ACTIVITY_TYPE::YUAN_BAO));
  const std::vector<int64_t> first = run.Called("元宝怪");
  ASSERT_EQ(first.size(), size_t{ActivityPlay::INGOT_MONSTERS_A_WAVE});

  run.Kill(run.role->id, first[0]);
  run.game.monster_killed.Emit(run.role->id, 102, first[0]);  // Killed once only.
  run.game.monster_killed.Emit(run.role->id, 102, 999999);    // Not one of the carnival's.
  EXPECT_EQ(run.role->attr.GetInt(OBJ_ATTR::ACTOR_BIND_GOLD), 100);
  run.line->Take();
  EXPECT_TRUE(run.line->Received<SCRefreActivityData>());

  run.game.world.SetNow(CARNIVAL_OPENS + 89);
  run.game.ticked.Emit(0);
  EXPECT_EQ(run.Called("元宝怪").size(), size_t{ActivityPlay::INGOT_MONSTERS_A_WAVE - 1}) << "not yet";
  run.game.world.SetNow(CARNIVAL_OPENS + 90);  // A period after the role came in.
  run.game.ticked.Emit(0);
  run.line->Take();
  EXPECT_THAT(run.line->Last<SCRefreActivityData>().act_data_t.params,
              testing::ElementsAre(2, 60, CARNIVAL_ENDS - (CARNIVAL_OPENS + 90)));
  EXPECT_EQ(run.Called("元宝怪").size(), size_t{2 * ActivityPlay::INGOT_MONSTERS_A_WAVE - 1});
  run.game.ticked.Emit(0);
  EXPECT_EQ(run.Called("元宝怪").size(), size_t{2 * ActivityPlay::INGOT_MONSTERS_A_WAVE - 1})
      << "one wave a period";

  // At the window's end the role leaves, and what is left of the waves goes with it.
  run.game.world.SetNow(CARNIVAL_ENDS);
  run.game.ticked.Emit(0);
  run.line->Take();
  EXPECT_TRUE(run.line->Received<SCExitActivity>());
  EXPECT_TRUE(run.Called("元宝怪").empty());
  EXPECT_EQ(
      test::RunControl(run.control, "game/activity/state", Json::Object({{"role", "ann"}}))["score"].AsInt(),
      0);
}

// A wave's ingot monsters come once: a role that leaves the world and comes back, or finds the server
// restarted, meets again those of its waves it had not killed, and no fresh wave before its time.
TEST_F(ActivityHandlersTest, TheCarnivalsMonstersKilledDoNotComeBackWithTheRolesReturnOrARestart) {
  constexpr size_t WAVE = ActivityPlay::INGOT_MONSTERS_A_WAVE;
  std::optional<ServerRun> run(std::in_place, db_file, CARNIVAL_OPENS + 30);
  run->line->Send(JoinButton(DAILY_ACTIVITY_TYPE::YUAN_BAO));
  const auto come_back = [&](bool restarts) {
    run->game.leaving.Emit(&run->line->Session());
    if (restarts) {
      run.reset();
      run.emplace(db_file, CARNIVAL_OPENS + 40);
    } else {
      run->line->Enter();
    }
  };
  ASSERT_EQ(run->Called("元宝怪").size(), WAVE);
  run->Kill(run->role->id, run->Called("元宝怪").front());
  come_back(false);
  EXPECT_EQ(run->Called("元宝怪").size(), WAVE - 1) << "those not killed";
  for (const int64_t obj_id : run->Called("元宝怪")) run->Kill(run->role->id, obj_id);
  EXPECT_EQ(run->role->attr.GetInt(OBJ_ATTR::ACTOR_BIND_GOLD), 100 * static_cast<int64_t>(WAVE));
  come_back(false);
  EXPECT_TRUE(run->Called("元宝怪").empty()) << "the wave is killed";
  come_back(true);
  EXPECT_TRUE(run->Called("元宝怪").empty()) << "nor after a restart";
  EXPECT_EQ(run->role->attr.GetInt(OBJ_ATTR::ACTOR_BIND_GOLD), 100 * static_cast<int64_t>(WAVE));
  run->game.world.SetNow(CARNIVAL_OPENS + 90);
  run->game.ticked.Emit(0);
  EXPECT_EQ(run->Called("元宝怪").size(), WAVE) << "the next wave at its time";
}

}  // namespace
}  // namespace ostrel::testserver
