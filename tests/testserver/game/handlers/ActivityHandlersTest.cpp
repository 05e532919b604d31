// The daily activities and the pack reward, served in the process with the packaged tables: a role joins
// from the activity window only while the calendar runs the activity and its level is met, the camp
// battle's panel follows the kills in it, a role leaves by its request or at the window's end, and takes the
// pack reward once, across a restart of the server.

#include <gmock/gmock.h>

#include <optional>

#include "client/protocolcommon/CommonReader.h"
#include "client/protocolcommon/ObjAttr.h"
#include "client/protocolcommon/protocol/ChatMessages.h"
#include "client/protocolcommon/protocol/DailyActivityMessages.h"
#include "client/protocolcommon/protocol/NpcMessages.h"
#include "client/protocolcommon/protocol/TimedRewardMessages.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/game/Game.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/handlers/Handlers.h"
#include "testserver/game/handlers/Items.h"

namespace ostrel::testserver {
namespace {

constexpr int64_t DAY = 86400;
constexpr int64_t MIDNIGHT = MINI_TIME_BASE + 400 * DAY;  // Of the server's zone.
constexpr int64_t BOSS_OPENS = MIDNIGHT + 14 * 3600 + 45 * 60, BOSS_ENDS = MIDNIGHT + 15 * 3600 + 15 * 60;
constexpr int WORLD_BOSS = 3;
constexpr int64_t SECLUSION_OPENS = MIDNIGHT + 10 * 3600, SECLUSION_ENDS = MIDNIGHT + 10 * 3600 + 30 * 60;
constexpr int SECLUSION_LEVEL = 60;
// The camp battle runs on Tuesdays, Fridays and Sundays; MIDNIGHT is a Saturday's.
constexpr int64_t CAMP_OPENS = MIDNIGHT + DAY + 20 * 3600 + 30 * 60, CAMP_ENDS = CAMP_OPENS + 30 * 60;

// The activity window's join button of an activity taken part in where the role stands.
CSCommonTelePort JoinButton(int act_id) {
  return {.transmit_type = TelePort::enActivityTransmit,
          .param_value_1 = static_cast<uint32_t>(act_id),
          .param_value_2 = 1};
}

// One run of the server over a store file.
struct ServerRun {
  explicit ServerRun(const std::string& db_file) {
    AddActivityHandlers(game, control);
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game.world.Open(db_file));
    game.world.HoldClock();  // The time left is told to the second.
    game.world.SetNow(BOSS_OPENS + 60);
    role = game.world.FindRole("ann");
    if (role == nullptr) {
      role = game.world.AddRole(*game.world.AccountId("ann"), {.name = "ann", .prof = 1});
      EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 20}}));
    }
    line.emplace(game, *role);
    line->Enter();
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

TEST_F(ActivityHandlersTest, KillsInTheCampBattleScoreAndEveryoneInItSeesTheBestThree) {
  ServerRun run(db_file);
  Role* other = run.game.world.AddRole(*run.game.world.AccountId("bob"), {.name = "bob", .prof = 2});
  ASSERT_NE(other, nullptr);
  test::RoleLine bob(run.game, *other, 2);
  bob.Enter();
  for (Role* role : {run.role, other})
    ASSERT_TRUE(run.game.world.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, 70}}));
  run.game.world.SetNow(CAMP_OPENS + 60);
  run.line->Send(JoinButton(DAILY_ACTIVITY_TYPE::ZHEN_YING));
  bob.Send(JoinButton(DAILY_ACTIVITY_TYPE::ZHEN_YING));
  run.line->Take();
  bob.Take();
  for (const uint32_t killer : {run.role->id, other->id, run.role->id})
    run.game.monster_killed.Emit(killer, 104, 1);
  run.game.monster_killed.Emit(run.role->id + 100, 104, 1);  // Nobody in the battle.
  run.line->Take();
  bob.Take();
  const int32_t left = static_cast<int32_t>(CAMP_ENDS - (CAMP_OPENS + 60));
  EXPECT_THAT(run.line->Last<SCRefreActivityData>().act_data_t.params,
              testing::ElementsAre(20, 10, 0, 20, left));
  EXPECT_THAT(bob.Last<SCRefreActivityData>().act_data_t.params, testing::ElementsAre(20, 10, 0, 10, left));
}

TEST_F(ActivityHandlersTest, TheTestControlOpensAnActivityEarlyAndARoleLeavesByItsRequest) {
  ServerRun run(db_file);
  EXPECT_EQ(run.Start(WORLD_BOSS).status, HTTP_OK);
  run.line->Take();
  const SCRefreActivityData refresh = run.line->Last<SCRefreActivityData>();
  EXPECT_EQ(refresh.act_data_t.act_id, static_cast<uint32_t>(WORLD_BOSS));
  EXPECT_EQ(refresh.act_data_t.act_left_time, BOSS_ENDS - (BOSS_OPENS + 60));
  EXPECT_EQ(run.InActivity(), WORLD_BOSS);

  run.line->Send(CSExitActivity{.act_id = 1});  // Not the one it is in.
  EXPECT_EQ(run.InActivity(), WORLD_BOSS);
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

}  // namespace
}  // namespace ostrel::testserver
