// The experience dungeon served in the process with the packaged scenes: its envoy's entry and its refusals,
// the entries of the day kept across a restart, the waves and their panel, the experience of the kills, the
// waves cleared counted by the achievements' task of the dungeon, the summoned mage paid by a token or by
// ingots, and the ways out.

#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/PackageRoots.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/AchieveMessages.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/AchieveHandlers.h"
#include "testserver/game/handlers/ExpFubenHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

using testing::HasSubstr;

constexpr int CITY = 2, DUNGEON = 130, ENVOY = 248, TOKEN = 1076;
constexpr int DUNGEON_TASK = 98;  // The achievements' day task of the dungeon: ten waves.
constexpr std::string_view WORLD = R"({"exp_fuben": {
  "npc_id": 248, "scene_id": 130, "place": {"x": 14, "y": 12}, "monster_centre": {"x": 18, "y": 16},
  "leave_to": {"scene_id": 2, "x": 108, "y": 104}, "level": 20, "entries": 2, "seconds": 900,
  "waves": 2, "wave_monsters": 3, "exp_per_kill": 10000,
  "monster": {"monster_id": 105, "name": "经验傀儡", "level": 20, "hp": 40},
  "mage": {"item_id": 1076, "ingots": 20, "per_visit": 2, "seconds": 10, "strike_seconds": 3}}})";

// One run of the server on a store: the dungeon's handlers after stand-ins for the other NPCs' talk and the
// other panels' buttons, the achievements, and ann of level 20 beside the envoy.
struct ExpRun {
  explicit ExpRun(const std::string& db_file, int level = 20) {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", std::string(WORLD))));
    EXPECT_TRUE(game.world.Open(db_file));
    game.world.HoldClock();
    scenes = AddSceneHandlers(game, control);
    scenes->is_wandering = false;
    game.On<CSNpcTalkReq>(Stage::IN_WORLD, [this](Game&, Session&, const CSNpcTalkReq&) { ++other_talks; });
    game.On<CSComLeftViewOnClkBtn>(
        Stage::IN_WORLD, [this](Game&, Session&, const CSComLeftViewOnClkBtn&) { ++other_presses; });
    AddExpFubenHandlers(game, control, scenes);
    AddAchieveHandlers(game, control);
    ann = game.world.FindRole("ann");
    if (ann == nullptr) {
      ann = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
      EXPECT_TRUE(game.world.SetPlace(*ann, CITY, 108, 104));
      EXPECT_TRUE(game.world.SetAttrs(*ann, {{OBJ_ATTR::CREATURE_LEVEL, static_cast<double>(level)},
                                             {OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 10}}));
    }
    line.emplace(game, *ann, 1);
    line->Enter();
  }

  void Tick() { game.ticked.Emit(SteadyMs()); }
  void Later(int64_t seconds) {
    ASSERT_TRUE(game.world.SetNow(game.world.Now() + seconds));
    Tick();
  }
  Json State() { return test::RunControl(control, "game/exp_fuben/state", Json::Object({{"role", "ann"}})); }
  int64_t EnvoyObject() {
    for (const SceneObject& object : scenes->FindScene(CITY)->Objects())
      if (object.entity_type == EntityType::Npc && object.npc_id == ENVOY) return object.obj_id;
    ADD_FAILURE() << "no envoy in the city";
    return 0;
  }
  std::string Talk(const std::string& func_name = "") {
    line->Take();
    line->Send(CSNpcTalkReq{.obj_id = EnvoyObject(), .func_name = func_name});
    line->Take();
    return line->Last<SCNpcTalkAck>().talk_str;
  }
  // Enters and answers what the client is told after it.
  void Enter() {
    line->Take();
    line->Send(CSNpcTalkReq{.obj_id = EnvoyObject(), .func_name = "expfb_enter"});
    line->Take();
  }
  void Request(EXP_FB_QEQ_TYPE type) {
    line->Take();
    line->Send(CSExpFbReq{.request_type = type});
    line->Take();
  }
  std::string LastTip() const { return line->Last<SCSystemTipsMsg>().content; }
  std::vector<int64_t> Monsters() {
    std::vector<int64_t> ids;
    for (const SceneObject& object : scenes->FindScene(DUNGEON)->Objects())
      if (object.entity_type == EntityType::Monster) ids.push_back(object.obj_id);
    return ids;
  }
  void KillOne() {
    const std::vector<int64_t> monsters = Monsters();
    ASSERT_FALSE(monsters.empty());
    const SceneObject* monster = scenes->FindScene(DUNGEON)->Find(monsters.front());
    ASSERT_TRUE(scenes->Teleport(*ann, DUNGEON, {monster->tile.x, monster->tile.y + 1}) ||
                scenes->Teleport(*ann, DUNGEON, {monster->tile.x + 1, monster->tile.y}));
    scenes->Fight().Script({Blow::Hit});
    ASSERT_TRUE(scenes->Fight().Strike(*ann, monsters.front(), 100, 2));
  }
  // Kills a monster in a request whose first write the store refuses, as the store undoes it.
  void KillOneRefused() {
    game.world.Store().FailWrite(1);
    EXPECT_FALSE(game.Serve(line->Session(), "a strike", [this] { KillOne(); }));
    game.world.Store().FailWrite(0);
  }
  int64_t Held(int item_id) {
    int64_t count = 0;
    for (const StoredItem& item : Store(game).Items(ann->id, ItemStore::BAG))
      if (item.item_id == item_id) count += item.num;
    return count;
  }
  // The level and the experience within it.
  std::pair<int64_t, int64_t> Experience() const {
    return {ann->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL), RoleProgress::ExperienceOf(*ann)};
  }
  CommonLeftViewInfo Panel() const { return line->Last<SCCommonLeftViewInfo>().info; }
  // The count of the dungeon's task and whether it is finished, as the achievements tell them.
  std::pair<int64_t, bool> Task() {
    line->Send(CSAchieveInfoReq{});
    line->Take();
    const SCAchieveInfo info = line->Last<SCAchieveInfo>();
    int64_t count = 0;
    for (const auto& kept : info.type_flag_t)
      if (kept.eventid == DUNGEON_TASK) count = kept.counts;
    return {count, info.IsFinished(DUNGEON_TASK)};
  }

  test::TempDir folder;
  Game game;
  ControlRegistry control;
  std::shared_ptr<SceneRules> scenes;
  int other_talks = 0;
  int other_presses = 0;
  Role* ann = nullptr;
  std::optional<test::RoleLine> line;
};

class ExpFubenHandlersTest : public testing::Test {
 protected:
  test::LogCapture log;
  test::TempDir folder;
};

TEST_F(ExpFubenHandlersTest, TheEnvoyLetsARoleOfItsLevelInTwiceADayAndTellsWhyNot) {
  struct Case {
    const char* what;
    int level;
    int entries_before;  // Made and left the same day.
    const char* tip;     // Empty when the entry is made.
  };
  const Case cases[] = {
      {"a role of the level", 20, 0, ""},
      {"the second entry of the day", 25, 1, ""},
      {"a role below the level", 19, 0, "20级才能进入经验副本"},
      {"the third entry of the day", 20, 2, "今日经验副本次数已用完"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpRun run{std::string(Database::IN_MEMORY), c.level};
    EXPECT_THAT(run.Talk(), HasSubstr("<#BN进入副本/b@expfb_enter>"));
    for (int i = 0; i < c.entries_before; ++i) {
      ASSERT_TRUE(run.game.world.SetAttrs(*run.ann, {{OBJ_ATTR::CREATURE_LEVEL, 20}}));
      run.Enter();
      run.line->Send(CSComLeftViewOnClkBtn{.viewType = 1, .btnIndex = 1});
      ASSERT_TRUE(
          run.game.world.SetAttrs(*run.ann, {{OBJ_ATTR::CREATURE_LEVEL, static_cast<double>(c.level)}}));
    }
    run.Enter();
    if (std::string(c.tip).empty()) {
      EXPECT_EQ(run.ann->scene_id, DUNGEON);
      EXPECT_EQ(run.ann->attr.GetInt(OBJ_ATTR::ENTITY_X), 14);
      const CommonLeftViewInfo panel = run.Panel();
      EXPECT_EQ(panel.viewType, 1);
      EXPECT_EQ(panel.remainTime, 900u);
      ASSERT_EQ(panel.params.size(), 3u);
      EXPECT_EQ(panel.params[1].number, 0u);  // No wave yet: the start button is enabled.
      EXPECT_EQ(run.line->Last<SCExpFbSummonCount>().remain_count, 2);
      EXPECT_EQ(run.State()["used"].AsInt(), c.entries_before + 1);
    } else {
      EXPECT_EQ(run.ann->scene_id, CITY);
      EXPECT_EQ(run.LastTip(), c.tip);
      EXPECT_EQ(run.State()["used"].AsInt(), c.entries_before);
    }
  }
}

TEST_F(ExpFubenHandlersTest, AFunctionTheEnvoyDoesNotOfferIsRefusedAndSaysSo) {
  ExpRun run{std::string(Database::IN_MEMORY)};
  run.Talk("expfb_nothing");
  EXPECT_EQ(run.ann->scene_id, CITY);
  EXPECT_EQ(run.LastTip(), "无法进行该操作");
  EXPECT_EQ(run.State()["used"].AsInt(), 0);
}

TEST_F(ExpFubenHandlersTest, TheDaysEntriesAreKeptAcrossARestartAndComeBackOnTheNextDay) {
  const std::string db = folder.path() + "world.db";
  {
    ExpRun run{db};
    run.Enter();
    EXPECT_EQ(run.ann->scene_id, DUNGEON);
    EXPECT_EQ(run.State()["used"].AsInt(), 1);
  }  // Stopped during the visit, as a kill would.
  {
    ExpRun run{db};
    // Sent back beside the envoy: the visit was lost, and its entry given back.
    EXPECT_EQ(run.ann->scene_id, CITY);
    EXPECT_EQ(run.State()["used"].AsInt(), 0);
    EXPECT_EQ(run.LastTip(), "经验副本已中断，今日进入次数已返还");
    run.Enter();
    run.line->Send(CSComLeftViewOnClkBtn{.viewType = 1, .btnIndex = 1});  // A visit ended by its 退出.
  }
  {
    ExpRun run{db};
    EXPECT_EQ(run.State()["used"].AsInt(), 1);
    EXPECT_FALSE(run.line->Received<SCSystemTipsMsg>());
    EXPECT_THAT(run.Talk(), HasSubstr("今日已进入1/2次"));
    ASSERT_TRUE(run.game.world.SetNow(ReadServerClock(run.game.world.Now()).midnight + 86400 + 60));
    EXPECT_EQ(run.State()["used"].AsInt(), 0);
  }
}

// A visit that only the server lost (a restart, whether the server stopped or was killed) gives back, as the
// role enters again, what it had not given: the day's entry while none of its monsters had been killed, the
// mage's token or ingots while the mage had struck none; the player is told. A visit its player left (a
// logout, a closed client) was settled: its kills paid their experience, and nothing comes back.
TEST_F(ExpFubenHandlersTest, AVisitTheServerLostGivesBackWhatItHadNotGivenAndOneTheRoleLeftIsSettled) {
  enum class Loss { SERVER_KILLED, SERVER_STOPS, ROLE_LEAVES };
  struct Case {
    const char* what;
    EXP_FB_QEQ_TYPE type;
    int kills;      // By the role, before the mage is summoned.
    bool struck;    // The mage strikes once before the visit is lost.
    Loss loss;      // Then the role comes again.
    bool finished;  // All waves done before it is lost.
    int tokens_after, ingots_after, used_after;
    const char* tip;  // Empty: none.
  };
  const Case cases[] = {
      {"nothing given, the server is killed", EXP_FB_QEQ_TYPE::BUY_MAGE, 0, false, Loss::SERVER_KILLED, false,
       1, 20, 0, "经验副本已中断，今日进入次数已返还，召唤守卫法师的花费已退还"},
      {"a kill paid, the server is killed", EXP_FB_QEQ_TYPE::SUMMON_MAGE, 1, false, Loss::SERVER_KILLED,
       false, 1, 20, 1, "经验副本已中断，召唤守卫法师的花费已退还"},
      {"the mage struck, the server is killed", EXP_FB_QEQ_TYPE::BUY_MAGE, 0, true, Loss::SERVER_KILLED,
       false, 1, 0, 1, "经验副本已中断"},
      {"all waves done, the server is killed", EXP_FB_QEQ_TYPE::BUY_MAGE, 0, true, Loss::SERVER_KILLED, true,
       1, 0, 1, ""},
      {"kills paid, the server stops", EXP_FB_QEQ_TYPE::SUMMON_MAGE, 2, false, Loss::SERVER_STOPS, false, 1,
       20, 1, "经验副本已中断，召唤守卫法师的花费已退还"},
      {"kills paid, the role leaves", EXP_FB_QEQ_TYPE::SUMMON_MAGE, 2, false, Loss::ROLE_LEAVES, false, 0, 20,
       1, ""},
      {"nothing given, the role leaves", EXP_FB_QEQ_TYPE::BUY_MAGE, 0, false, Loss::ROLE_LEAVES, false, 1, 0,
       1, ""},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir store;
    const std::string db = store.path() + "world.db";
    std::optional<ExpRun> run(std::in_place, db);
    ASSERT_TRUE(Store(run->game).Add(run->ann->id, {.item_id = TOKEN, .num = 1, .page = ItemStore::BAG}));
    ASSERT_TRUE(run->game.world.SetAttrs(*run->ann, {{OBJ_ATTR::ACTOR_GOLD, 20}}));
    run->Enter();
    run->Request(EXP_FB_QEQ_TYPE::FLUSH_MONSTER);
    for (int kill = 0; kill < c.kills; ++kill) run->KillOne();
    ASSERT_EQ(run->State()["experience"].AsInt(), c.kills * 10000);
    run->Request(c.type);
    ASSERT_EQ(run->line->Last<SCExpFbSummonCount>().remain_count, 1);
    // The token paid, or the ingots.
    ASSERT_EQ(run->Held(TOKEN) + run->ann->attr.GetInt(OBJ_ATTR::ACTOR_GOLD),
              c.type == EXP_FB_QEQ_TYPE::SUMMON_MAGE ? 20 : 1);
    if (c.struck) run->Later(3);
    if (c.finished) {
      run->Later(6);  // The mage's next two strikes clear the first wave.
      for (int kill = 0; kill < 3 && !run->Monsters().empty(); ++kill) run->KillOne();
      ASSERT_TRUE(run->State()["finished"].AsBool());
    }
    const auto experience = run->Experience();
    if (c.loss == Loss::ROLE_LEAVES) {
      run->game.leaving.Emit(&run->line->Session());
      run->line->Enter();
    } else {
      if (c.loss == Loss::SERVER_STOPS) {
        run->game.is_stopping = true;
        run->game.Leave(run->line->Session());
      }
      run.reset();
      run.emplace(db);
    }
    EXPECT_EQ(run->ann->scene_id, CITY);
    EXPECT_EQ(run->Experience(), experience);  // What the kills paid stays.
    EXPECT_EQ(run->Held(TOKEN), c.tokens_after);
    EXPECT_EQ(run->ann->attr.GetInt(OBJ_ATTR::ACTOR_GOLD), c.ingots_after);
    EXPECT_EQ(run->State()["used"].AsInt(), c.used_after);
    EXPECT_EQ(run->line->Received<SCSystemTipsMsg>(), *c.tip != '\0');
    if (*c.tip != '\0') EXPECT_EQ(run->LastTip(), c.tip);
    if (c.loss == Loss::ROLE_LEAVES) {
      // The settled visit is not paid back by a restart either.
      run.reset();
      run.emplace(db);
      EXPECT_EQ(run->State()["used"].AsInt(), c.used_after);
      EXPECT_FALSE(run->line->Received<SCSystemTipsMsg>());
    }
  }
}

// A visit its player leaves is settled even when the store refuses the settlement at the leaving: it is settled
// at the role's next entry or a later turn, and its unused entry and mage never come back, after a restart
// either.
TEST_F(ExpFubenHandlersTest, AVisitLeftWhileTheStoreRefusesItsSettlementIsSettledLaterAndNotPaidBack) {
  enum class Then { COMES_BACK_AT_ONCE, A_TURN_PASSES, THE_SERVER_RESTARTS };
  for (const auto& [name, then] : {std::pair{"the role comes back at once", Then::COMES_BACK_AT_ONCE},
                                   std::pair{"a turn passes before a restart", Then::A_TURN_PASSES},
                                   std::pair{"the server restarts at once", Then::THE_SERVER_RESTARTS}}) {
    SCOPED_TRACE(name);
    test::TempDir store;
    const std::string db = store.path() + "world.db";
    std::optional<ExpRun> run(std::in_place, db);
    ASSERT_TRUE(run->game.world.SetAttrs(*run->ann, {{OBJ_ATTR::ACTOR_GOLD, 20}}));
    run->Enter();
    run->Request(EXP_FB_QEQ_TYPE::FLUSH_MONSTER);
    run->Request(EXP_FB_QEQ_TYPE::BUY_MAGE);
    ASSERT_EQ(run->ann->attr.GetInt(OBJ_ATTR::ACTOR_GOLD), 0);
    run->game.world.Store().FailWrite(1);
    run->game.leaving.Emit(&run->line->Session());
    run->game.world.Store().FailWrite(0);
    if (then == Then::COMES_BACK_AT_ONCE) {
      run->line->Enter();
    } else {
      if (then == Then::A_TURN_PASSES) run->Tick();
      run->line->Take();
    }
    for (int restart = 0; restart < 2; ++restart) {
      EXPECT_EQ(run->ann->scene_id, CITY);
      EXPECT_EQ(run->ann->attr.GetInt(OBJ_ATTR::ACTOR_GOLD), 0) << "the mage stays paid";
      EXPECT_EQ(run->State()["used"].AsInt(), 1) << "the entry stays spent";
      EXPECT_FALSE(run->State()["inside"].AsBool());
      EXPECT_FALSE(run->line->Received<SCSystemTipsMsg>()) << run->LastTip();
      run.reset();
      run.emplace(db);
    }
  }
}

TEST_F(ExpFubenHandlersTest, EachWaveKilledCallsUpTheNextAndEveryKillPaysItsExperience) {
  ExpRun run{std::string(Database::IN_MEMORY)};
  run.Request(EXP_FB_QEQ_TYPE::FLUSH_MONSTER);  // Outside.
  EXPECT_EQ(run.LastTip(), "你不在经验副本中");
  run.Enter();
  run.Request(EXP_FB_QEQ_TYPE::FLUSH_MONSTER);
  EXPECT_EQ(run.Monsters().size(), 3u);
  EXPECT_EQ(run.Panel().params[1].number, 1u);  // Wave 1: the start button is disabled.
  run.Request(EXP_FB_QEQ_TYPE::FLUSH_MONSTER);
  EXPECT_THAT(run.LastTip(), HasSubstr("怪物已经刷新"));
  EXPECT_EQ(run.Monsters().size(), 3u);

  struct Step {
    uint32_t kills, wave, experience;  // The panel after the kill; experience in 万.
    size_t standing;
  };
  const Step steps[] = {{1, 1, 1, 2}, {2, 1, 2, 1}, {0, 2, 3, 3}, {1, 2, 4, 2}, {2, 2, 5, 1}, {3, 2, 6, 0}};
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "kills " << step.kills << " of wave " << step.wave);
    run.line->Take();
    run.KillOne();
    run.line->Take();
    const CommonLeftViewInfo panel = run.Panel();
    EXPECT_EQ(panel.params[0].number, step.kills);
    EXPECT_EQ(panel.params[1].number, step.wave);
    EXPECT_EQ(panel.params[2].number, step.experience);
    EXPECT_EQ(run.Monsters().size(), step.standing);
  }
  EXPECT_THAT(run.LastTip(), HasSubstr("经验副本已完成，共获得经验60000"));
  EXPECT_EQ(run.State()["experience"].AsInt(), 60000);
  EXPECT_TRUE(run.State()["finished"].AsBool());
  run.Request(EXP_FB_QEQ_TYPE::FLUSH_MONSTER);
  EXPECT_EQ(run.LastTip(), "所有波次已完成");
}

// A kill that the store refuses pays nothing and counts nothing: the visit and its monster stand as the store
// has them, the monster with the scene's own undo, to be killed again.
TEST_F(ExpFubenHandlersTest, ARefusedKillPaysNothingAndLeavesItsMonsterStanding) {
  ExpRun run{std::string(Database::IN_MEMORY)};
  run.Enter();
  run.Request(EXP_FB_QEQ_TYPE::FLUSH_MONSTER);
  run.KillOne();
  const auto paid = run.Experience();
  const std::vector<int64_t> standing = run.Monsters();
  run.KillOneRefused();
  EXPECT_EQ(run.Experience(), paid);
  EXPECT_EQ(run.State()["experience"].AsInt(), 10000);
  EXPECT_EQ(run.State()["kills"].AsInt(), 1);
  EXPECT_EQ(run.Monsters(), standing);
  run.KillOne();
  run.KillOne();  // The wave's last standing.
  EXPECT_EQ(run.State()["wave"].AsInt(), 2);
  run.KillOne();
  run.KillOne();
  run.KillOneRefused();  // The last of the last wave: the visit is not finished.
  EXPECT_FALSE(run.State()["finished"].AsBool());
  EXPECT_EQ(run.State()["experience"].AsInt(), 50000);
  EXPECT_EQ(run.State()["monsters"].AsInt(), 1);
  run.Later(1);
  EXPECT_EQ(run.State()["wave"].AsInt(), 2);
  EXPECT_EQ(run.Monsters().size(), 1u);
  run.KillOne();
  EXPECT_TRUE(run.State()["finished"].AsBool());
  EXPECT_EQ(run.State()["experience"].AsInt(), 60000);
}

// A 退出 whose settlement the store refuses keeps the visit under way, the player told to try again; the kept
// visit, lost by a restart after it, gives back no entry, as its kill has spent it.
TEST_F(ExpFubenHandlersTest, ARefusedLeaveKeepsTheVisitAndARestartGivesBackNoEntryAKillSpent) {
  const std::string db = folder.path() + "world.db";
  {
    ExpRun run{db};
    run.Enter();
    run.Request(EXP_FB_QEQ_TYPE::FLUSH_MONSTER);
    run.KillOne();
    run.line->Take();
    run.game.world.Store().FailWrite(1);
    run.line->Send(CSComLeftViewOnClkBtn{.viewType = 1, .btnIndex = 1});
    run.game.world.Store().FailWrite(0);
    run.line->Take();
    EXPECT_EQ(run.LastTip(), TIP_TRY_AGAIN);
    EXPECT_TRUE(run.State()["inside"].AsBool());
    EXPECT_EQ(run.ann->scene_id, DUNGEON);
    EXPECT_EQ(run.State()["monsters"].AsInt(), 2);
  }
  ExpRun run{db};
  EXPECT_EQ(run.ann->scene_id, CITY);
  EXPECT_EQ(run.State()["used"].AsInt(), 1);
  EXPECT_EQ(run.LastTip(), "经验副本已中断");
}

// The dungeon's task counts the waves cleared, not the entry nor each kill, the mage's kills with the
// role's; its count is kept across a restart.
TEST_F(ExpFubenHandlersTest, EachWaveClearedCountsInTheDungeonsTaskAcrossARestart) {
  const std::string db = folder.path() + "world.db";
  {
    ExpRun run{db};
    run.Enter();
    run.Request(EXP_FB_QEQ_TYPE::FLUSH_MONSTER);
    EXPECT_EQ(run.Task(), std::make_pair(int64_t{0}, false)) << "entered";
    run.KillOne();
    run.KillOne();
    EXPECT_EQ(run.Task().first, 0) << "two kills of the wave's three";
    run.KillOne();
    EXPECT_EQ(run.Task().first, 1);
    ASSERT_TRUE(run.game.world.SetAttrs(*run.ann, {{OBJ_ATTR::ACTOR_GOLD, 20}}));
    run.Request(EXP_FB_QEQ_TYPE::BUY_MAGE);
    run.Later(9);  // Its three strikes.
    EXPECT_EQ(run.Task(), std::make_pair(int64_t{2}, false));
    EXPECT_TRUE(run.State()["finished"].AsBool());
  }
  ExpRun run{db};
  EXPECT_EQ(run.Task(), std::make_pair(int64_t{2}, false));
  run.Enter();
  run.Request(EXP_FB_QEQ_TYPE::FLUSH_MONSTER);
  for (int k = 0; k < 3; ++k) run.KillOne();
  EXPECT_EQ(run.Task().first, 3);
}

TEST_F(ExpFubenHandlersTest, AMageIsPaidByATokenOrByIngotsAndKillsForTheRole) {
  struct Case {
    const char* what;
    EXP_FB_QEQ_TYPE type;
    int tokens;
    int ingots;
    int tokens_after, ingots_after;
    bool summoned;  // Else SCSendNotEnough.
  };
  const Case cases[] = {
      {"a token of the bag", EXP_FB_QEQ_TYPE::SUMMON_MAGE, 2, 0, 1, 0, true},
      {"ingots without a token", EXP_FB_QEQ_TYPE::SUMMON_MAGE, 0, 25, 0, 5, true},
      {"too few ingots without a token", EXP_FB_QEQ_TYPE::SUMMON_MAGE, 0, 19, 0, 19, false},
      {"a purchase takes ingots even with a token", EXP_FB_QEQ_TYPE::BUY_MAGE, 1, 20, 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpRun run{std::string(Database::IN_MEMORY)};
    if (c.tokens > 0)
      ASSERT_TRUE(
          Store(run.game).Add(run.ann->id, {.item_id = TOKEN, .num = c.tokens, .page = ItemStore::BAG}));
    ASSERT_TRUE(run.game.world.SetAttrs(*run.ann, {{OBJ_ATTR::ACTOR_GOLD, static_cast<double>(c.ingots)}}));
    run.Enter();
    run.Request(EXP_FB_QEQ_TYPE::FLUSH_MONSTER);
    run.Request(c.type);
    EXPECT_EQ(run.Held(TOKEN), c.tokens_after);
    EXPECT_EQ(run.ann->attr.GetInt(OBJ_ATTR::ACTOR_GOLD), c.ingots_after);
    if (!c.summoned) {
      const auto short_by = run.line->Last<SCSendNotEnough>();
      EXPECT_EQ(short_by.currencyType, 3);
      EXPECT_EQ(short_by.currencyCount, 1);
      run.Later(3);
      EXPECT_EQ(run.Monsters().size(), 3u);
      continue;
    }
    EXPECT_EQ(run.line->Last<SCExpFbSummonCount>().remain_count, 1);
    run.Later(2);
    EXPECT_EQ(run.Monsters().size(), 3u);
    run.Later(1);  // Its first strike.
    EXPECT_EQ(run.Monsters().size(), 2u);
    EXPECT_EQ(run.State()["experience"].AsInt(), 10000);
    run.Request(c.type);
    EXPECT_EQ(run.LastTip(), "守卫法师正在作战");
    run.Later(20);  // Two more strikes within its ten seconds, and the next wave stands.
    EXPECT_EQ(run.State()["wave"].AsInt(), 2);
    EXPECT_EQ(run.Monsters().size(), 3u);
  }
}

// A mage summoned before the waves start has nothing to strike; the wave called up later stands whole, and
// the mage's first strike comes a strike's time after it.
TEST_F(ExpFubenHandlersTest, AMageSummonedBeforeTheWavesSavesNoStrikesForTheFirstWave) {
  ExpRun run{std::string(Database::IN_MEMORY)};
  ASSERT_TRUE(run.game.world.SetAttrs(*run.ann, {{OBJ_ATTR::ACTOR_GOLD, 20}}));
  run.Enter();
  run.Request(EXP_FB_QEQ_TYPE::SUMMON_MAGE);
  ASSERT_EQ(run.line->Last<SCExpFbSummonCount>().remain_count, 1);
  run.Later(4);  // Past the mage's first strike, with no monster standing.
  run.Request(EXP_FB_QEQ_TYPE::FLUSH_MONSTER);
  run.Later(2);
  EXPECT_EQ(run.Monsters().size(), 3u);
  EXPECT_EQ(run.State()["kills"].AsInt(), 0);
  run.Later(1);  // A strike's time after the wave stood.
  EXPECT_EQ(run.Monsters().size(), 2u);
}

TEST_F(ExpFubenHandlersTest, ThePanelsLeaveAndTheTimeTakeTheRoleBackBesideTheEnvoy) {
  ExpRun run{std::string(Database::IN_MEMORY)};
  run.line->Send(CSComLeftViewOnClkBtn{.viewType = 2, .btnIndex = 1});  // Another panel's.
  EXPECT_EQ(run.other_presses, 1);
  run.line->Send(CSNpcTalkReq{.obj_id = 0});  // No NPC: another feature's.
  EXPECT_EQ(run.other_talks, 1);

  run.Enter();
  run.Request(EXP_FB_QEQ_TYPE::FLUSH_MONSTER);
  run.line->Send(CSComLeftViewOnClkBtn{.viewType = 1, .btnIndex = 1});
  EXPECT_EQ(run.ann->scene_id, CITY);
  EXPECT_EQ(run.ann->attr.GetInt(OBJ_ATTR::ENTITY_Y), 104);
  EXPECT_TRUE(run.Monsters().empty());
  EXPECT_FALSE(run.State()["inside"].AsBool());

  run.Enter();
  run.Later(899);
  EXPECT_EQ(run.ann->scene_id, DUNGEON);
  run.line->Take();
  run.Later(1);
  run.line->Take();
  EXPECT_EQ(run.ann->scene_id, CITY);
  EXPECT_EQ(run.LastTip(), "经验副本时间已到");
}

// The client asks the player the price of a mage before the summon; the packaged server takes that price.
TEST(ExpFubenPriceTest, TheMagesPriceTheClientAsksIsTheOneTheServerTakes) {
  World world;
  ASSERT_TRUE(world.Load(PackagedPath("fixtures/world.json", "src/testserver/fixtures/world.json")));
  const std::optional<Json> client =
      Json::Parse(ReadFile(FindPackageRoot() + "data/config/config_other.json").value_or(""));
  ASSERT_TRUE(client);
  EXPECT_GT((*client)["ExpFbSummonMage"]["ingots"].AsInt(), 0);
  EXPECT_EQ((*client)["ExpFbSummonMage"]["ingots"].AsInt(),
            world.Config()["exp_fuben"]["mage"]["ingots"].AsInt());
}

}  // namespace
}  // namespace ostrel::testserver
