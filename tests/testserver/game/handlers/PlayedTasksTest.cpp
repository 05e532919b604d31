// The achievements and the daily vitality counted from play, served in the process with the packaged tables:
// a strengthening, a sign-in, a store purchase, a paid order and the first login do their tasks and events,
// the kept progress outlives a restart, and the test commands take only what play does not count.

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/AchieveMessages.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "protocolcommon/protocol/RechargeMessages.h"
#include "protocolcommon/protocol/StoreMessages.h"
#include "protocolcommon/protocol/WelfareMessages.h"
#include "support/ControlCall.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/AchieveHandlers.h"
#include "testserver/game/handlers/EquipmentHandlers.h"
#include "testserver/game/handlers/ShopHandlers.h"
#include "testserver/game/handlers/VillageFixture.h"
#include "testserver/game/handlers/VitalityHandlers.h"
#include "testserver/game/handlers/WelfareHandlers.h"
#include "testserver/game/scene/SceneRules.h"
#include "testserver/http/HttpMessage.h"

namespace ostrel::testserver {
namespace {

constexpr int STONE = 1073;          // One strengthens position 0 to its first level.
constexpr int STORE_ROW = 104;       // Sold for coins.
constexpr int STRONG_EVENT = 3;      // Counts strengthenings; finishes achievement 3.
constexpr int LOGIN_TASK = 84;       // The day's login: 5 liveness.
constexpr int STORE_TASK = 89;       // A store purchase: 5 liveness.
constexpr int STRENGTHEN_TASK = 92;  // A strengthening: 5 liveness.
constexpr size_t SIGN_IN = 0, RECHARGE = 1, STRENGTHEN = 10;  // Vitality task positions.
constexpr size_t TASKS = 16;                                  // The vitality table's tasks.

void AddPlayed(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules>) {
  AddAchieveHandlers(game, control);
  AddVitalityHandlers(game, control);
  AddEquipmentHandlers(game, control);
  AddShopHandlers(game, control);
  AddWelfareHandlers(game);
}

SCAchieveInfo Achievements(test::RoleLine& line) {
  line.Send(CSAchieveInfoReq{});
  line.Take();
  return line.Last<SCAchieveInfo>();
}

// The count of an event, 0 when it has none.
int64_t CountOf(const SCAchieveInfo& info, size_t event) {
  for (const auto& kept : info.type_flag_t)
    if (kept.eventid == event) return kept.counts;
  return 0;
}

SCVitalityAcitivityInfromation Vitality(test::RoleLine& line) {
  line.Send(CSActivenessActivityReq{.activeness_type = 1});
  line.Take();
  return line.Last<SCVitalityAcitivityInfromation>();
}

TEST(PlayedTasksTest, PlayDoesTheTasksAndTheProgressOutlivesARestart) {
  test::TempDir folder;
  const std::string db_file = folder.path() + "world.db";
  {
    VillageRun run(db_file, AddPlayed);
    ASSERT_TRUE(run.game.world.SetAttrs(*run.role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 20},
                                                    {OBJ_ATTR::ACTOR_BIND_COIN, 100'000},
                                                    {OBJ_ATTR::ACTOR_COIN, 100'000},
                                                    {OBJ_ATTR::ACTOR_GOLD, 100'000}}));
    // The first login did its task as the role entered.
    EXPECT_TRUE(Achievements(*run.line).IsFinished(LOGIN_TASK));

    test::RunControl(run.control, "game/equip/give", Json::Object({{"role", "ann"}, {"item_id", STONE}}));
    run.line->Send(CSEquipStrengthen{.type = EQUIP_POS_STRENG_OPTYPE::STRENG, .slot = 0});
    run.line->Send(CSBuyItemFromStore{.buy_id = STORE_ROW, .buy_count = 1});
    run.line->Send(CSOnSign{.sign_day = 1});
    run.line->Take();
    ASSERT_EQ(run.line->Last<SCReplyBuyItemResult>().is_succeed, 1);
    ASSERT_EQ(run.line->Last<SCGetEveryDaySignResult>().get_reward_result, 1);
    run.game.payment_credited.Emit(run.role->id, 600);
    run.game.payment_credited.Emit(run.role->id, 600);  // The daily recharge counts once.
  }
  VillageRun run(db_file, AddPlayed);
  const SCAchieveInfo info = Achievements(*run.line);
  for (int id : {STRONG_EVENT, LOGIN_TASK, STORE_TASK, STRENGTHEN_TASK})
    EXPECT_TRUE(info.IsFinished(id)) << id;
  EXPECT_FALSE(info.IsFinished(0));
  EXPECT_EQ(run.role->attr.GetInt(OBJ_ATTR::ACTOR_ACTIVITY_EXP), 15) << "the login counted once";

  const SCVitalityAcitivityInfromation day = Vitality(*run.line);
  EXPECT_EQ(day.vitality, 5U + 30U + 20U);  // The sign-in, the daily recharge and a strengthening.
  ASSERT_GT(day.finish_target_time.size(), STRENGTHEN);
  EXPECT_EQ(day.finish_target_time[SIGN_IN], 1);
  EXPECT_EQ(day.finish_target_time[RECHARGE], 2);
  EXPECT_EQ(day.finish_target_time[STRENGTHEN], 1);
}

class PlayedDeedsTest : public VillageFixture {
 protected:
  PlayedDeedsTest() {
    AddPlayed(game, control, scenes);
    AddAnn();
  }
};

// Each deed counts the events of its kind or its liveness task, which it finishes at its count.
TEST_F(PlayedDeedsTest, EachDeedFinishesItsAchievement) {
  struct Case {
    Deed deed;
    int achieve_id;
    int times;  // The count of the achievement's condition.
  };
  const std::vector<Case> cases{{Deed::JOINED_TEAM, 0, 1},
                                {Deed::ADDED_FRIEND, 1, 1},
                                {Deed::STRENGTHENED, STRONG_EVENT, 1},
                                {Deed::DONATED_TO_GUILD, 88, 2},
                                {Deed::STARTED_ESCORT, 90, 1},
                                {Deed::INLAID_GEM, 105, 1},
                                {Deed::FED_WINGS, 106, 1},
                                {Deed::TOOK_PART_IN_ACTIVITY, 93, 1},
                                {Deed::FOUGHT_WORLD_BOSS, 100, 3},
                                {Deed::WORSHIPPED_CASTELLAN, 96, 2},
                                {Deed::HUNTED_TREASURE, 95, 2},
                                {Deed::DID_DAILY_QUEST, 91, 2},
                                {Deed::CLEARED_EXP_WAVE, 98, 10},
                                {Deed::CLIMBED_TOWER_FLOOR, 99, 1},
                                {Deed::PASSED_GUILD_STAGE, 102, 1},
                                {Deed::CLEARED_CHECKPOINT, 107, 1}};
  for (const Case& c : cases) {
    const auto id = static_cast<size_t>(c.achieve_id);
    for (int k = 0; k < c.times; ++k) {
      EXPECT_FALSE(Achievements(*line).IsFinished(id)) << c.achieve_id << " before " << k + 1;
      game.deed_done.Emit(role->id, c.deed, 1);
    }
    EXPECT_TRUE(Achievements(*line).IsFinished(id)) << c.achieve_id;
  }
  // The personal bosses' task counts their kills, two of them: 203 is one, 75 a wild boss.
  game.monster_killed.Emit(role->id, 203, 1);
  game.monster_killed.Emit(role->id, 75, 2);
  EXPECT_FALSE(Achievements(*line).IsFinished(86));
  game.monster_killed.Emit(role->id, 203, 3);
  EXPECT_TRUE(Achievements(*line).IsFinished(86));
  // The elite bosses' task counts the kill of one of them (82), not of a wild boss (75).
  EXPECT_FALSE(Achievements(*line).IsFinished(101));
  game.monster_killed.Emit(role->id, 82, 4);
  EXPECT_TRUE(Achievements(*line).IsFinished(101));
  EXPECT_FALSE(Achievements(*line).IsFinished(STORE_TASK));
}

// The daily vitality is a day's: the server's next midnight starts it again, and the new day counts afresh.
TEST_F(PlayedDeedsTest, TheDailyVitalityStartsAgainOnTheServersNextDay) {
  const int64_t noon = ReadServerClock(game.world.Now()).midnight + 12 * 3600;
  ASSERT_TRUE(game.world.SetNow(noon));
  game.world.HoldClock();
  game.ticked.Emit(0);  // The server's first turn of the day.
  game.deed_done.Emit(role->id, Deed::STRENGTHENED, 1);
  EXPECT_EQ(Vitality(*line).vitality, 20U);
  ASSERT_TRUE(game.world.SetNow(noon + 11 * 3600 + 59 * 60));  // 23:59 of the same day.
  EXPECT_EQ(Vitality(*line).vitality, 20U);

  ASSERT_TRUE(game.world.SetNow(noon + 12 * 3600 + 60));  // 00:01 of the next.
  // The server's turn at the new day tells the role of it unasked, every task's count a zero, so that the
  // client's record of yesterday's counts is overwritten.
  game.ticked.Emit(0);
  line->Take();
  const std::vector<SCVitalityAcitivityInfromation> new_day = line->All<SCVitalityAcitivityInfromation>();
  ASSERT_FALSE(new_day.empty());
  const SCVitalityAcitivityInfromation told = new_day.front();
  EXPECT_EQ(told.information_id, 1);
  EXPECT_EQ(told.vitality, 0U);
  EXPECT_THAT(told.finish_target_time, testing::AllOf(testing::SizeIs(TASKS), testing::Each(0)));
  const SCVitalityAcitivityInfromation next = Vitality(*line);
  EXPECT_EQ(next.vitality, 0U);
  EXPECT_EQ(next.state_get, 0U);
  EXPECT_THAT(next.finish_target_time, testing::AllOf(testing::SizeIs(TASKS), testing::Each(0)));
  game.deed_done.Emit(role->id, Deed::STRENGTHENED, 1);
  EXPECT_EQ(Vitality(*line).vitality, 20U);
}

// The liveness tasks and chests are a day's: at the server's next midnight a role in the world hears them
// unfinished and unclaimed, their counts and the day's liveness zero but for the new day's login; the
// listed achievements stay. The new day is kept across a restart.
TEST(PlayedLivenessDayTest, TheLivenessTasksAndChestsStartAgainOnTheServersNextDay) {
  constexpr size_t CHEST = 79, GEM_TASK = 105, STRONG_TASK = 92;  // The chest opens at 20.
  test::TempDir folder;
  const std::string db_file = folder.path() + "world.db";
  const int64_t noon = ReadServerClock(1'800'000'000).midnight + 12 * 3600;
  const auto held_at = [](int64_t clock) {
    return [clock](Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes) {
      game.world.HoldClock();
      EXPECT_TRUE(game.world.SetNow(clock));
      AddPlayed(game, control, scenes);
    };
  };
  {
    VillageRun run(db_file, held_at(noon));
    ASSERT_TRUE(run.game.world.SetAttrs(*run.role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 20}}));
    run.game.ticked.Emit(0);
    for (Deed deed : {Deed::STRENGTHENED, Deed::INLAID_GEM, Deed::BOUGHT_FROM_STORE})
      run.game.deed_done.Emit(run.role->id, deed, 1);
    EXPECT_EQ(run.role->attr.GetInt(OBJ_ATTR::ACTOR_ACTIVITY_EXP), 20);
    run.line->Send(CSAchieveRewardReq{.achieve_id = CHEST});
    run.line->Take();
    ASSERT_EQ(run.line->Last<SCAchieveRewardResult>().result, 1);

    ASSERT_TRUE(run.game.world.SetNow(noon + 12 * 3600 + 60));  // 00:01 of the next day.
    run.game.ticked.Emit(0);
    run.line->Take();
    const SCAchieveInfo told = run.line->Last<SCAchieveInfo>();
    for (size_t id : {CHEST, GEM_TASK, STRONG_TASK}) {
      EXPECT_FALSE(told.IsFinished(id)) << id;
      EXPECT_FALSE(told.IsRewarded(id)) << id;
    }
    EXPECT_EQ(CountOf(told, GEM_TASK), 0);
    EXPECT_TRUE(told.IsFinished(STRONG_EVENT)) << "a listed achievement stays";
    EXPECT_TRUE(Achievements(*run.line).IsFinished(LOGIN_TASK)) << "the new day's login, in the world";
    EXPECT_EQ(run.role->attr.GetInt(OBJ_ATTR::ACTOR_ACTIVITY_EXP), 5);
    run.game.deed_done.Emit(run.role->id, Deed::INLAID_GEM, 1);
  }
  VillageRun run(db_file, held_at(noon + 12 * 3600 + 120));
  const SCAchieveInfo info = Achievements(*run.line);
  EXPECT_TRUE(info.IsFinished(GEM_TASK));
  EXPECT_FALSE(info.IsFinished(STRONG_TASK));
  EXPECT_FALSE(info.IsRewarded(CHEST));
  EXPECT_EQ(run.role->attr.GetInt(OBJ_ATTR::ACTOR_ACTIVITY_EXP), 10);
}

// The guild donations of the day that the vitality told last, unasked; -1 when it told none.
int GuildDonationsTold(test::RoleLine& line) {
  line.Take();
  int told = -1;
  for (const SCVitalityAcitivityInfromation& info : line.All<SCVitalityAcitivityInfromation>())
    if (info.information_id == 4) told = info.guild_donate_times;
  return told;
}

// The day's guild donations reach the client as the role enters, so a relog shows them, and at the server's
// midnight (of its own zone: 23:30 to 00:30 there is within one UTC day) they start again at 0.
TEST(PlayedLivenessDayTest, TheGuildDonationsOfTheDayAreToldAtEntryAndStartAgainAtTheServersMidnight) {
  test::TempDir folder;
  const std::string db_file = folder.path() + "world.db";
  const int64_t late = ReadServerClock(1'800'000'000).midnight + 23 * 3600 + 30 * 60;
  const auto held_at = [](int64_t clock) {
    return [clock](Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes) {
      game.world.HoldClock();
      EXPECT_TRUE(game.world.SetNow(clock));
      AddPlayed(game, control, scenes);
    };
  };
  {
    VillageRun run(db_file, held_at(late));
    run.game.ticked.Emit(0);
    run.game.deed_done.Emit(run.role->id, Deed::DONATED_TO_GUILD, 1);
    run.game.deed_done.Emit(run.role->id, Deed::DONATED_TO_GUILD, 1);
    EXPECT_EQ(GuildDonationsTold(*run.line), 2);
  }
  VillageRun run(db_file, held_at(late + 10 * 60));  // The relog.
  run.game.ticked.Emit(0);
  run.game.role_entered.Emit(&run.line->Session(), run.role);  // What the entry tells, as the line's was.
  EXPECT_EQ(GuildDonationsTold(*run.line), 2);
  ASSERT_TRUE(run.game.world.SetNow(late + 60 * 60));  // 00:30 of the next day.
  run.game.ticked.Emit(0);
  EXPECT_EQ(GuildDonationsTold(*run.line), 0);
  run.game.deed_done.Emit(run.role->id, Deed::DONATED_TO_GUILD, 1);
  EXPECT_EQ(GuildDonationsTold(*run.line), 1);
}

// The bosses, the dungeons, the daily quests, the escort and the login days count from play: each does its
// vitality task or its achievement event.
TEST_F(PlayedDeedsTest, BossesDungeonsDailyQuestsAndLoginDaysCountFromPlay) {
  game.world.HoldClock();
  static constexpr int WILD_BOSS = 75, JADE_DUNGEON = 19, PEARL_DUNGEON = 23;
  struct Case {
    std::string what;
    std::function<void()> play;  // Done twice.
    size_t task;                 // The vitality task's position.
    int achieve_id;              // The liveness task finished after the second time.
  };
  const std::vector<Case> cases{
      {"a wild boss", [this] { game.monster_killed.Emit(role->id, WILD_BOSS, 1); }, 7, 87},
      {"a material dungeon", [this] { game.dungeon_passed.Emit(role->id, JADE_DUNGEON); }, 11, 97},
      {"a daily quest", [this] { game.deed_done.Emit(role->id, Deed::DID_DAILY_QUEST, 1); }, 3, 104},
  };
  for (const Case& c : cases) {
    c.play();
    c.play();
    EXPECT_EQ(Vitality(*line).finish_target_time.at(c.task), 2) << c.what;
    EXPECT_TRUE(Achievements(*line).IsFinished(static_cast<size_t>(c.achieve_id))) << c.what;
  }
  game.dungeon_passed.Emit(role->id, PEARL_DUNGEON);
  game.deed_done.Emit(role->id, Deed::STARTED_ESCORT, 1);
  const SCVitalityAcitivityInfromation day = Vitality(*line);
  EXPECT_EQ(day.finish_target_time.at(15), 1);  // The fifth material dungeon's task.
  EXPECT_EQ(day.finish_target_time.at(4), 1);   // The escort's.

  // The three passes (of any dungeon) reach the passes' first step of two, not its second of five.
  constexpr size_t FIRST_PASS = 5, TWO_PASSES = 51, FIVE_PASSES = 52;
  const SCAchieveInfo passes = Achievements(*line);
  EXPECT_TRUE(passes.IsFinished(FIRST_PASS));
  EXPECT_TRUE(passes.IsFinished(TWO_PASSES));
  EXPECT_EQ(CountOf(passes, TWO_PASSES), 1) << "a step counts once";
  EXPECT_FALSE(passes.IsFinished(FIVE_PASSES));

  // The second day the role comes into the world finishes the login achievement of two days, the third the
  // one of three; each counts once.
  constexpr size_t TWO_LOGIN_DAYS = 6, THREE_LOGIN_DAYS = 7;
  EXPECT_FALSE(Achievements(*line).IsFinished(TWO_LOGIN_DAYS));
  line->Enter();  // The same day again counts nothing.
  EXPECT_FALSE(Achievements(*line).IsFinished(TWO_LOGIN_DAYS));
  ASSERT_TRUE(game.world.SetNow(game.world.Now() + 86400));
  line->Enter();
  SCAchieveInfo info = Achievements(*line);
  EXPECT_TRUE(info.IsFinished(TWO_LOGIN_DAYS));
  EXPECT_FALSE(info.IsFinished(THREE_LOGIN_DAYS));
  ASSERT_TRUE(game.world.SetNow(game.world.Now() + 86400));
  line->Enter();
  info = Achievements(*line);
  EXPECT_TRUE(info.IsFinished(THREE_LOGIN_DAYS));
  EXPECT_EQ(CountOf(info, TWO_LOGIN_DAYS), 1);
}

// The level rows count the levels reached by experience, each once, however many levels a gain raises; a
// level set counts none.
TEST_F(PlayedDeedsTest, LevelsReachedByExperienceFinishTheLevelRows) {
  constexpr size_t LEVEL_5 = 21, LEVEL_10 = 22, LEVEL_15 = 23;
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, 5}}));
  EXPECT_FALSE(Achievements(*line).IsFinished(LEVEL_5));
  ASSERT_TRUE(GainExperience(game, *role, RoleProgress(game.world).Need(5)));
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL), 6);
  EXPECT_TRUE(Achievements(*line).IsFinished(LEVEL_5));
  game.levelled_up.Emit(role->id, 6, 9);
  EXPECT_FALSE(Achievements(*line).IsFinished(LEVEL_10));
  game.levelled_up.Emit(role->id, 9, 16);  // A quest's experience raises seven levels at once.
  const SCAchieveInfo info = Achievements(*line);
  EXPECT_TRUE(info.IsFinished(LEVEL_10));
  EXPECT_TRUE(info.IsFinished(LEVEL_15));
  EXPECT_EQ(CountOf(info, LEVEL_5), 1);
  EXPECT_FALSE(info.IsFinished(LEVEL_15 + 1));
}

// The listed achievements that each kind of play finishes: a first level none, and each group's rows what
// its name says (成长之路 levels, 降妖除魔 kills, 副本挑战 passes, 强化之路 strengthenings), the first group
// the first of each kind.
TEST_F(PlayedDeedsTest, EachKindOfPlayFinishesOnlyTheRowsOfItsKind) {
  constexpr int WILD_BOSS = 75, JADE_DUNGEON = 19;
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, 1}}));
  const auto listed = [this] {
    std::set<int> finished;
    const SCAchieveInfo info = Achievements(*line);
    for (int id = 0; id <= 69; ++id)
      if (info.IsFinished(static_cast<size_t>(id))) finished.insert(id);
    if (info.IsFinished(94)) finished.insert(94);
    return finished;
  };
  const auto level_to = [this](int level) {
    while (role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL) < level) {
      const int now = static_cast<int>(role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL));
      ASSERT_TRUE(GainExperience(game, *role, RoleProgress(game.world).Need(now)));
    }
  };
  struct Case {
    std::string what;
    std::function<void()> play;
    std::set<int> finished;  // The listed achievements finished afterwards.
  };
  const std::vector<Case> cases{
      {"the first login", [] {}, {}},
      {"a first level", [&] { level_to(2); }, {}},
      {"level 5", [&] { level_to(5); }, {21}},
      {"a kill", [&] { game.monster_killed.Emit(role->id, WILD_BOSS, 1); }, {2, 21}},
      {"100 kills",
       [&] {
         for (int k = 1; k < 100; ++k) {
           game.monster_killed.Emit(role->id, WILD_BOSS, k + 1);
           line->Take();  // Each kill's counts, so that the line does not fill.
         }
       },
       {2, 21, 36}},
      {"a dungeon passed", [&] { game.dungeon_passed.Emit(role->id, JADE_DUNGEON); }, {2, 5, 21, 36}},
      {"a second", [&] { game.dungeon_passed.Emit(role->id, JADE_DUNGEON); }, {2, 5, 21, 36, 51}},
      {"a strengthening",
       [&] { game.deed_done.Emit(role->id, Deed::STRENGTHENED, 1); },
       {2, 3, 5, 21, 36, 51}},
      {"two more", [&] { game.deed_done.Emit(role->id, Deed::STRENGTHENED, 2); }, {2, 3, 5, 21, 36, 51, 61}},
      {"a store purchase",
       [&] { game.deed_done.Emit(role->id, Deed::BOUGHT_FROM_STORE, 1); },
       {2, 3, 4, 5, 21, 36, 51, 61}},
      {"an escort",
       [&] { game.deed_done.Emit(role->id, Deed::STARTED_ESCORT, 1); },
       {2, 3, 4, 5, 21, 36, 51, 61, 94}},
  };
  for (const Case& c : cases) {
    c.play();
    EXPECT_EQ(listed(), c.finished) << c.what;
  }
}

// The online-time task is done by an hour in the world on one server day, over as many visits as it takes:
// the time away does not count, a killed server loses at most the last minute, and yesterday's time is not
// today's, nor is yesterday's task done today.
TEST(PlayedOnlineTimeTest, TheVisitsOfADayAddUpToTheHourAcrossARestart) {
  constexpr size_t ONLINE_TIME = 103;
  test::TempDir folder;
  const std::string db_file = folder.path() + "world.db";
  const int64_t ten = ReadServerClock(1'800'000'000).midnight + 10 * 3600;  // 10:00 of a server day.
  int64_t clock = ten;
  std::optional<VillageRun> run;
  const auto start = [&] {
    run.reset();
    run.emplace(db_file, [&](Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes) {
      game.world.HoldClock();
      EXPECT_TRUE(game.world.SetNow(clock));
      AddPlayed(game, control, scenes);
    });
  };
  enum Act { START, ENTER, LEAVE, TURN };
  struct Step {
    int minute;  // After 10:00.
    Act act;
    int done;  // 1 when the hour of the step's server day has done the task, after the step.
  };
  const std::vector<Step> steps{
      {0, START, 0},    // In the world from 10:00.
      {30, TURN, 0},    // 30 minutes, kept.
      {30, LEAVE, 0},   //
      {90, TURN, 0},    // An hour away counts nothing.
      {90, ENTER, 0},   //
      {110, TURN, 0},   // 50 minutes, kept.
      {111, START, 0},  // Killed at 11:51 and started again: 11:50 to 11:51 is lost.
      {120, TURN, 0},   // 59 minutes.
      {121, TURN, 1},   // The hour.
      {122, TURN, 1},   // Once a day.
      {122, LEAVE, 1},  //
      // The 50 minutes before midnight are that day's, not the next one's.
      {60 * 13 + 10, ENTER, 1},  // 23:10.
      {60 * 14 + 59, TURN, 0},   // 00:59 of the next day: 59 minutes of it.
      {60 * 15, TURN, 1},        // 01:00.
  };
  for (const Step& step : steps) {
    clock = ten + step.minute * 60;
    if (run) ASSERT_TRUE(run->game.world.SetNow(clock));
    switch (step.act) {
      case START:
        start();
        break;
      case ENTER:
        run->line->Enter();
        break;
      case LEAVE:
        run->game.leaving.Emit(&run->game.sessions.front());
        break;
      case TURN:
        run->game.ticked.Emit(0);
        break;
    }
    const SCAchieveInfo info = Achievements(*run->line);
    EXPECT_EQ(info.IsFinished(ONLINE_TIME), step.done == 1) << "minute " << step.minute;
    EXPECT_EQ(CountOf(info, ONLINE_TIME), step.done) << "minute " << step.minute;
  }
}

// What play counts is refused to the commands; what it does not is theirs.
TEST_F(PlayedDeedsTest, TheCommandsTakeOnlyWhatPlayDoesNotCount) {
  struct Case {
    std::string name;
    Json args;
    bool taken;
  };
  const std::vector<Case> cases{
      {"game/achieve/event", Json::Object({{"event_id", 0}}), false},
      {"game/achieve/event", Json::Object({{"event_id", LOGIN_TASK}}), false},
      {"game/achieve/event", Json::Object({{"event_id", 79}}), false},
      {"game/achieve/event", Json::Object({{"event_id", 85}}), false},
      {"game/achieve/event", Json::Object({{"event_id", 90}}), false},
      {"game/achieve/event", Json::Object({{"event_id", 86}}), false},
      {"game/achieve/event", Json::Object({{"event_id", 2}}), false},
      {"game/achieve/event", Json::Object({{"event_id", 93}}), false},
      {"game/achieve/event", Json::Object({{"event_id", 95}}), false},
      {"game/achieve/event", Json::Object({{"event_id", 98}}), false},
      {"game/achieve/event", Json::Object({{"event_id", 4}}), false},
      {"game/achieve/event", Json::Object({{"event_id", 21}}), false},
      {"game/achieve/event", Json::Object({{"event_id", 51}}), false},
      {"game/achieve/event", Json::Object({{"event_id", 94}}), false},
      {"game/achieve/event", Json::Object({{"event_id", 99}}), false},
      {"game/achieve/event", Json::Object({{"event_id", 107}}), false},
      {"game/achieve/event", Json::Object({{"event_id", 108}}), true},
      {"game/vitality/task", Json::Object({{"tag", "mrqd"}}), false},
      {"game/vitality/task", Json::Object({{"tag", "mrsc"}}), false},
      {"game/vitality/task", Json::Object({{"tag", "grboss"}}), false},
      {"game/vitality/task", Json::Object({{"tag", "zbqh"}}), false},
      {"game/vitality/task", Json::Object({{"tag", "guildjx"}}), false},
      {"game/vitality/task", Json::Object({{"tag", "nosuch"}}), false},
      {"game/vitality/task", Json::Object({{"tag", "xmboss"}}), false},
      {"game/vitality/task", Json::Object({{"tag", "ypfb"}}), false},
      {"game/vitality/task", Json::Object({{"tag", "cyhd"}}), false},
      {"game/vitality/task", Json::Object({{"tag", "mayasd"}}), false},
      {"game/vitality/task", Json::Object({{"tag", "fmg"}}), false},
  };
  for (const Case& c : cases) {
    Json args = c.args;
    args.Set("role", "ann");
    EXPECT_EQ(test::PostControl(control, c.name, args).status == HTTP_OK, c.taken) << c.name << args.Dump();
  }
  EXPECT_TRUE(Achievements(*line).IsFinished(108));
  EXPECT_EQ(Vitality(*line).vitality, 0U) << "every vitality task comes from play";
}

// The tower's floors and the brave checkpoints do the vitality's two tasks that stand for them, so that the
// day's points can reach the last grade.
TEST_F(PlayedDeedsTest, TheTowerAndTheCheckpointsDoTheirVitalityTasks) {
  constexpr size_t TOWER = 5, CHECKPOINTS = 8;  // The tasks fmg and mayasd.
  game.deed_done.Emit(role->id, Deed::CLIMBED_TOWER_FLOOR, 1);
  game.deed_done.Emit(role->id, Deed::CLEARED_CHECKPOINT, 2);  // Counts once: its limit is one.
  const SCVitalityAcitivityInfromation day = Vitality(*line);
  EXPECT_EQ(day.vitality, 30U + 25U);
  ASSERT_GT(day.finish_target_time.size(), CHECKPOINTS);
  EXPECT_EQ(day.finish_target_time[TOWER], 1);
  EXPECT_EQ(day.finish_target_time[CHECKPOINTS], 2);
}

}  // namespace
}  // namespace ostrel::testserver
