// The world boss served in the process with the packaged scenes: its calendar, its envoy's way in and the
// panel's way out, the ranking of the damage, the end and its awards by place, and a restart in the fight.

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/ActivitySchedule.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/handlers/WorldBossHandlers.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr int BOSS_SCENE = 35, TOWN = 3, ENVOY = 82, BOSS_HP = 100;
constexpr std::string_view WORLD = R"({"world_boss": {
  "npc_id": 82, "place": {"x": 20, "y": 34},
  "leave_to": {"scene_id": 3, "x": 81, "y": 88},
  "boss": {"monster_id": 301, "name": "世界BOSS", "hp": 100, "x": 20, "y": 30},
  "awards": [[{"type": 0, "id": 602, "count": 3}], [{"type": 0, "id": 561, "count": 2}]]}})";

// One run of the server on a store: the world boss's handlers after a stand-in for the quests' NPC talk, and
// ann and bob in the town beside the envoy.
struct BossRun {
  explicit BossRun(const std::string& db_file) {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", std::string(WORLD))));
    EXPECT_TRUE(game.world.Open(db_file));
    game.world.HoldClock();  // The time left is told to the second.
    scenes = AddSceneHandlers(game, control);
    scenes->is_wandering = false;
    game.On<CSNpcTalkReq>(Stage::IN_WORLD, [this](Game&, Session&, const CSNpcTalkReq&) { ++other_talks; });
    AddWorldBossHandlers(game, control, scenes);
    for (const char* name : {"ann", "bob"}) {
      Role* role = game.world.FindRole(name);
      if (role == nullptr) {
        role = game.world.AddRole(game.world.AccountId(name).value(), {.name = name, .prof = 1});
        EXPECT_TRUE(game.world.SetPlace(*role, TOWN, 81, 88 + (role->name == "bob" ? 1 : 0)));
        EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 10}}));
      }
      (role->name == "ann" ? ann : bob) = role;
    }
    ann_line.emplace(game, *ann, 1);
    bob_line.emplace(game, *bob, 2);
    ann_line->Enter();
    bob_line->Enter();
  }

  void Tick() { game.ticked.Emit(SteadyMs()); }
  // The seconds after midnight of the fight's first window in the calendar the client shows (14:45 to
  // 15:15): its start, or its end.
  int64_t Window(size_t end) {
    const Json times =
        game.world.Table(ACTIVITY_TABLE)[std::to_string(DAILY_ACTIVITY_TYPE::JU_MO)]["tOpenTime"]["times"].At(
            0);
    return std::stoll(times.At(2 * end).AsString()) * 3600 +
           std::stoll(times.At(2 * end + 1).AsString()) * 60;
  }
  // Today's fight time, on the server's clock.
  void ToTheFight(int64_t seconds_in = 0) {
    ASSERT_TRUE(game.world.SetNow(ReadServerClock(game.world.Now()).midnight + Window(0) + seconds_in));
    Tick();
  }
  Json State() { return test::RunControl(control, "game/world_boss/state", Json::Object()); }
  int64_t NpcObject(int npc_id) {
    for (const SceneObject& object : scenes->FindScene(TOWN)->Objects())
      if (object.entity_type == EntityType::Npc && object.npc_id == npc_id) return object.obj_id;
    ADD_FAILURE() << "no NPC " << npc_id;
    return 0;
  }
  std::string Talk(test::RoleLine& line, const std::string& func_name = "") {
    line.Take();
    line.Send(CSNpcTalkReq{.obj_id = NpcObject(ENVOY), .func_name = func_name});
    line.Take();
    return line.Last<SCNpcTalkAck>().talk_str;
  }
  int64_t Held(const Role& role, int item_id) {
    int64_t count = 0;
    for (const StoredItem& item : Store(game).Items(role.id, ItemStore::BAG))
      if (item.item_id == item_id) count += item.num;
    return count;
  }

  test::TempDir folder;
  Game game;
  ControlRegistry control;
  std::shared_ptr<SceneRules> scenes;
  int other_talks = 0;
  Role* ann = nullptr;
  Role* bob = nullptr;
  std::optional<test::RoleLine> ann_line;
  std::optional<test::RoleLine> bob_line;
};

class WorldBossHandlersTest : public testing::Test {
 protected:
  test::LogCapture log;
  test::TempDir folder;
  BossRun run{std::string(Database::IN_MEMORY)};
};

// The boss stands in the window that the client's calendar shows for it, and only then.
TEST_F(WorldBossHandlersTest, TheFightRunsInTheCalendarsWindow) {
  EXPECT_EQ(run.Window(0), 14 * 3600 + 45 * 60);
  run.ToTheFight(-1);
  EXPECT_EQ(run.State()["boss_obj_id"].AsInt64(), 0);
  run.ToTheFight();
  EXPECT_NE(run.State()["boss_obj_id"].AsInt64(), 0);
  EXPECT_EQ(run.State()["ends_at"].AsInt64(), ReadServerClock(run.game.world.Now()).midnight + run.Window(1));
}

TEST_F(WorldBossHandlersTest, TheEnvoyTakesARoleInWhileTheBossStandsAndThePanelTakesItOut) {
  run.ToTheFight(-60);
  EXPECT_EQ(run.State()["boss_obj_id"].AsInt64(), 0);
  EXPECT_THAT(run.Talk(*run.ann_line), Not(HasSubstr("进入地图")));
  run.Talk(*run.ann_line, "worldboss_enter");
  EXPECT_EQ(run.ann->scene_id, TOWN);

  run.ToTheFight();
  EXPECT_NE(run.State()["boss_obj_id"].AsInt64(), 0);
  EXPECT_THAT(run.Talk(*run.ann_line), HasSubstr("<#BN进入地图/b@worldboss_enter>"));
  run.Talk(*run.ann_line, "worldboss_enter");
  EXPECT_EQ(run.ann->scene_id, BOSS_SCENE);
  EXPECT_EQ(run.ann->attr.GetInt(OBJ_ATTR::ENTITY_Y), 34);

  run.ann_line->Send(CSComLeftViewOnClkBtn{.viewType = 2, .btnIndex = 1});
  EXPECT_EQ(run.ann->scene_id, TOWN);
  EXPECT_EQ(run.ann->attr.GetInt(OBJ_ATTR::ENTITY_X), 81);
  EXPECT_EQ(run.other_talks, 0);
  run.ann_line->Send(CSNpcTalkReq{.obj_id = run.NpcObject(34)});  // The town's lord: not the envoy's.
  EXPECT_EQ(run.other_talks, 1);
}

// A role in the boss's scene while the boss stands has the fight's activity panel with the time left, told
// once; its leave button takes the role out, which closes the panel, as does the fight's end.
TEST_F(WorldBossHandlersTest, TheActivityPanelIsOpenInTheBossesSceneWhileTheFightRuns) {
  using Refresh = SCRefreActivityData;
  const auto JU_MO = static_cast<uint32_t>(DAILY_ACTIVITY_TYPE::JU_MO);
  run.ToTheFight(60);
  run.Talk(*run.ann_line, "worldboss_enter");
  run.Tick();
  run.ann_line->Take();
  ASSERT_TRUE(run.ann_line->Received<Refresh>());
  EXPECT_EQ(run.ann_line->Last<Refresh>().act_data_t.act_id, JU_MO);
  EXPECT_EQ(run.ann_line->Last<Refresh>().act_data_t.act_left_time, 1800 - 60);
  run.bob_line->Take();
  EXPECT_FALSE(run.bob_line->Received<Refresh>()) << "bob stays in the town";
  run.Tick();
  run.ann_line->Take();
  EXPECT_FALSE(run.ann_line->Received<Refresh>()) << "told once";

  run.ann_line->Send(CSExitActivity{.act_id = JU_MO});
  EXPECT_EQ(run.ann->scene_id, TOWN);
  run.Tick();
  run.ann_line->Take();
  EXPECT_EQ(run.ann_line->Last<SCExitActivity>().act_id, JU_MO);
  run.bob_line->Send(CSExitActivity{.act_id = JU_MO});  // Not in the scene: told why.
  run.bob_line->Take();
  EXPECT_EQ(run.bob_line->Last<SCSystemTipsMsg>().content, "你未参加该活动");

  run.Talk(*run.bob_line, "worldboss_enter");
  run.Tick();
  run.bob_line->Take();
  EXPECT_TRUE(run.bob_line->Received<Refresh>());
  ASSERT_TRUE(run.game.world.SetNow(run.game.world.Now() + 1800));
  run.Tick();
  run.bob_line->Take();
  EXPECT_EQ(run.bob_line->Last<SCExitActivity>().act_id, JU_MO) << "the fight is over";
}

TEST_F(WorldBossHandlersTest, TheBlowsRankTheRolesAndTheEndAwardsThemByPlace) {
  run.ToTheFight();
  const int64_t boss = run.State()["boss_obj_id"].AsInt64();
  for (test::RoleLine* line : {&*run.ann_line, &*run.bob_line}) run.Talk(*line, "worldboss_enter");
  ASSERT_TRUE(run.scenes->Teleport(*run.ann, BOSS_SCENE, {20, 31}));
  ASSERT_TRUE(run.scenes->Teleport(*run.bob, BOSS_SCENE, {21, 31}));
  ASSERT_TRUE(run.scenes->Fight().Strike(*run.ann, boss, 20, 1));
  ASSERT_TRUE(run.scenes->Fight().Strike(*run.bob, boss, 15, 1));
  ASSERT_TRUE(run.scenes->Fight().Strike(*run.bob, boss, 15, 1));
  run.ann_line->Take();
  const auto ranking = run.ann_line->Last<SCWorldBossHurtInfo>();
  EXPECT_EQ(ranking.remainTime, 1800u);
  EXPECT_EQ(ranking.myIndex, 2);
  EXPECT_EQ(ranking.myHurt, 20u);
  ASSERT_EQ(ranking.hurt_info.size(), 2u);
  EXPECT_EQ(ranking.hurt_info[0].name, "bob");
  EXPECT_EQ(ranking.hurt_info[0].hurt, 30u);
  // Another monster of the scene counts for nothing.
  const int64_t other =
      run.scenes->Spawn(BOSS_SCENE, {.name = "小怪", .tile = {21, 30}, .monster_id = 5}).value();
  ASSERT_TRUE(run.scenes->Fight().Strike(*run.ann, other, 50, 1));
  EXPECT_EQ(run.State()["hurts"]["ann"].AsInt(), 20);

  ASSERT_TRUE(run.game.world.SetAttrs(*run.ann, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 0}}));  // No room.
  run.ToTheFight(1800);
  EXPECT_EQ(run.State()["ends_at"].AsInt64(), 0);
  EXPECT_EQ(run.scenes->FindScene(BOSS_SCENE)->Find(boss), nullptr) << "the boss leaves";
  EXPECT_EQ(run.Held(*run.bob, 602), 3);
  EXPECT_EQ(run.Held(*run.ann, 561), 0);
  ASSERT_TRUE(run.game.world.SetAttrs(*run.ann, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 10}}));
  run.ann_line->Enter();
  EXPECT_EQ(run.Held(*run.ann, 561), 2);
  run.ToTheFight(1900);
  EXPECT_EQ(run.State()["boss_obj_id"].AsInt64(), 0) << "one fight a day";
}

TEST(WorldBossRestartTest, TheFightGoesOnAfterARestartAndTheBossFallingEndsIt) {
  test::LogCapture log;
  test::TempDir folder;
  const std::string db_file = folder.path() + "world.db";
  {
    BossRun run(db_file);
    run.ToTheFight();
    run.Talk(*run.ann_line, "worldboss_enter");
    ASSERT_TRUE(run.scenes->Teleport(*run.ann, BOSS_SCENE, {20, 31}));
    ASSERT_TRUE(run.scenes->Fight().Strike(*run.ann, run.State()["boss_obj_id"].AsInt64(), 40, 1));
  }
  BossRun run(db_file);
  run.Tick();
  const Json state = run.State();
  EXPECT_EQ(state["hurts"]["ann"].AsInt(), 40);
  EXPECT_EQ(state["boss_hp"].AsInt(), BOSS_HP - 40);
  const int64_t boss = state["boss_obj_id"].AsInt64();
  ASSERT_NE(boss, 0);
  EXPECT_EQ(run.scenes->FindScene(BOSS_SCENE)->Find(boss)->hp, BOSS_HP - 40);
  ASSERT_TRUE(run.scenes->Fight().Strike(*run.ann, boss, BOSS_HP, 1));
  EXPECT_EQ(run.State()["ends_at"].AsInt64(), 0);
  EXPECT_EQ(run.Held(*run.ann, 602), 3);
}

// When the boss falls every role that hurt it has fought it, the killer no more than the others; a role that
// only stood by has not, and a fight that runs out of time is no fall.
TEST(WorldBossFoughtTest, EveryRoleThatHurtTheFallenBossHasFoughtIt) {
  test::LogCapture log;
  struct Case {
    std::string what;
    bool bob_strikes;
    bool falls;
    std::vector<std::string> fought;
  };
  const std::vector<Case> cases{
      {"bob hurts it, ann deals the last blow", true, true, {"ann", "bob"}},
      {"bob only stands by", false, true, {"ann"}},
      {"the time runs out", true, false, {}},
  };
  for (const Case& c : cases) {
    BossRun run{std::string(Database::IN_MEMORY)};
    std::vector<std::string> fought;
    run.game.deed_done
        .Connect([&](uint32_t role_id, Deed deed, int64_t times) {
          if (deed == Deed::FOUGHT_WORLD_BOSS && times == 1)
            fought.push_back(run.game.world.FindRole(role_id)->name);
        })
        .Detach();
    run.ToTheFight();
    const int64_t boss = run.State()["boss_obj_id"].AsInt64();
    ASSERT_TRUE(run.scenes->Teleport(*run.ann, BOSS_SCENE, {20, 31}));
    ASSERT_TRUE(run.scenes->Teleport(*run.bob, BOSS_SCENE, {21, 31}));
    if (c.bob_strikes) ASSERT_TRUE(run.scenes->Fight().Strike(*run.bob, boss, 30, 1));
    ASSERT_TRUE(run.scenes->Fight().Strike(*run.ann, boss, c.falls ? BOSS_HP : 10, 1));
    if (!c.falls) run.ToTheFight(1800);
    EXPECT_EQ(run.State()["ends_at"].AsInt64(), 0) << c.what;
    std::ranges::sort(fought);
    EXPECT_EQ(fought, c.fought) << c.what;
  }
}

}  // namespace
}  // namespace ostrel::testserver
