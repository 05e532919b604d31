// The guild's stages at the main city's 行会管理员, served in the process: the window on the server's
// clock, who may enter, the kills of the members inside passing the stages with their awards, the panel's
// figures, leaving, and the guild's stage across a restart of the store.

#include <gmock/gmock.h>

#include <deque>
#include <optional>
#include <string>

#include "protocolcommon/ObjAttr.h"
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
#include "testserver/game/handlers/BotHandlers.h"
#include "testserver/game/handlers/GuildHandlers.h"
#include "testserver/game/handlers/GuildRules.h"
#include "testserver/game/handlers/GuildStageHandlers.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Runs the guild stage handlers in the test's own process, driven by messages from role lines, by
// kill events and by a clock the tests set. A StageRun is one server with its handlers and lines;
// the fixture builds it over a temporary folder, and dropping and rebuilding it over the same
// folder acts as a restart. The tests keep one order: set the hour, enter the roles, found the
// guild, then talk to the NPC. Results are read from the messages a line received, from the
// control state and from the roles' coins.
constexpr int CITY = 2, GUILD_MANAGER = 22, STAGES = 10, LEVEL = 70;
// The table's awards of the three stages, in bound coins.
constexpr double STAGE_COINS[] = {10000, 20000, 30000};

struct StageRun {
  explicit StageRun(const test::TempDir& folder) {
    EXPECT_TRUE(game.world.Load(folder.path() + "world.json"));
    EXPECT_TRUE(game.world.Open(folder.path() + "world.db"));
    game.world.HoldClock();  // The times told are whole minutes of the test's clock, however long a step takes.
    scenes = AddSceneHandlers(game, control);
    scenes->is_wandering = false;
    bots = AddBotHandlers(game, control);
    // This counter and the one for leaving are registered before the guild stages' handlers, and
    // the tests expect requests that are not for the stages to end up in them.
    game.On<CSNpcTalkReq>(Stage::IN_WORLD, [this](Game&, Session&, const CSNpcTalkReq&) { ++other_talks; });
    game.On<CSExitActivity>(Stage::IN_WORLD,
                            [this](Game&, Session&, const CSExitActivity&) { ++other_exits; });
    guilds = AddGuildHandlers(game, control, bots, scenes);
    AddGuildStageHandlers(game, control, scenes, guilds);
  }

  // The role is made, placed and given its level only when the world has none of that name. After
  // a restart the stored role is found instead, so the level argument then has no effect.
  test::RoleLine& Enter(const std::string& name, int level = LEVEL) {
    Role* role = game.world.FindRole(name);
    if (role == nullptr) {
      role = game.world.AddRole(game.world.AccountId(name).value(), {.name = name, .prof = 1});
      EXPECT_TRUE(game.world.SetPlace(*role, CITY, 60, 131));
      EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, static_cast<double>(level)}}));
    }
    test::RoleLine& line = lines.emplace_back(game, *role, static_cast<int>(lines.size()) + 1);
    line.Enter();
    return line;
  }
  // ann founds the guild that lets anyone in; the others named join it.
  void Guild(std::initializer_list<std::string> members) {
    // ann and the members named must have entered before this, because the results of FindRole are
    // used straight away.
    guilds->Begin();  // A change of the guilds, written at its end.
    guilds->Create(game.world.FindRole("ann")->id, "剑盟");
    testserver::Guild* guild = guilds->GuildOf(game.world.FindRole("ann")->id);
    ASSERT_NE(guild, nullptr);
    guild->recruit_result = 1;
    for (const std::string& member : members) guilds->Apply(game.world.FindRole(member)->id, guild->id);
    guilds->End();
  }
  // The NPC's object id is looked up by its npc_id among the city's objects, so no test depends on
  // the number the scene gave it. If it is not there the test is marked failed and 0 is returned.
  int64_t Npc() {
    for (const SceneObject& object : scenes->FindScene(CITY)->Objects())
      if (object.entity_type == EntityType::Npc && object.npc_id == GUILD_MANAGER) return object.obj_id;
    ADD_FAILURE() << "no guild manager";
    return 0;
  }
  // The Take before the request sets aside earlier messages, so the page read belongs to this
  // talk. The result is empty both when no page came and when the answer does not open one, so
  // callers check refusals and entries by other messages.
  std::string Talk(test::RoleLine& line, const std::string& func = "") {
    line.Take();
    line.Send(CSNpcTalkReq{.obj_id = Npc(), .func_name = func});
    line.Take();
    if (!line.Received<SCNpcTalkAck>()) return "";
    const SCNpcTalkAck& ack = line.Last<SCNpcTalkAck>();
    return ack.is_open == 1 ? ack.talk_str : "";
  }
  // Hours count from midnight of the clock's present day and may pass 23: 43:40 is 19:40 on the
  // next day. The tick is emitted by hand, so what hangs on the time, such as the window's end,
  // happens before this returns.
  void At(int hour, int minute) {
    ASSERT_TRUE(game.world.SetNow(ReadServerClock(game.world.Now()).midnight + hour * 3600 + minute * 60));
    game.ticked.Emit(SteadyMs());
  }
  // Announces the kills without any fight. The last number starts at 9000 again in each call, yet
  // the counts of separate calls are expected to add up.
  void Kills(const std::string& name, int count) {
    for (int i = 0; i < count; ++i) game.monster_killed.Emit(game.world.FindRole(name)->id, 101, 9000 + i);
  }
  Json State(const std::string& name) {
    return test::RunControl(control, "game/guild_stages/state", Json::Object({{"role", name}}));
  }
  double Coins(const std::string& name) {
    return game.world.FindRole(name)->attr.Get(OBJ_ATTR::ACTOR_BIND_COIN);
  }

  Game game;
  ControlRegistry control;
  std::shared_ptr<SceneRules> scenes;
  std::shared_ptr<Bots> bots;
  std::shared_ptr<GuildRules> guilds;
  int other_talks = 0;
  int other_exits = 0;
  // A deque keeps the references Enter hands out valid while more lines are added. Being the last
  // member it is also destroyed first, while the game its lines were made with still exists.
  std::deque<test::RoleLine> lines;
};

class GuildStageHandlersTest : public testing::Test {
 protected:
  GuildStageHandlersTest() {
    // The world file must exist before the StageRun is built, as its constructor loads it.
    folder.Write("world.json", "{}");
    run.emplace(folder);
  }

  test::LogCapture log;
  test::TempDir folder;
  std::optional<StageRun> run;
};

TEST_F(GuildStageHandlersTest, WhoMayEnterAndWhenEachRefusalTold) {
  run->At(19, 40);
  test::RoleLine& ann = run->Enter("ann");
  test::RoleLine& low = run->Enter("low", LEVEL - 1);
  test::RoleLine& loner = run->Enter("loner");
  run->Guild({"low"});
  struct Case {
    test::RoleLine* line;
    int hour, minute;
    std::string tip;  // "" for an entry.
  };
  // The refusals come before ann's entry, so she is still outside for each of them. 19:29 and
  // 20:00 are both refused: the window's last minute is 19:59.
  for (const Case& c : {
           Case{&ann, 19, 29, "活动尚未开启"},
           Case{&ann, 20, 0, "活动尚未开启"},
           Case{&low, 19, 40, "等级达到70级才能参加该活动"},
           Case{&loner, 19, 40, "加入行会后才能参加行会闯关"},
           Case{&ann, 19, 40, ""},
       }) {
    run->At(c.hour, c.minute);
    EXPECT_EQ(run->Talk(*c.line, "GuildStageEnter"), "");
    if (c.tip.empty()) {
      EXPECT_EQ(c.line->Last<SCParticipateActivity>().act_id, STAGES);
      // The figures are the stage and the seconds left: from 19:40 to 20:00 is 20 * 60 = 1200.
      EXPECT_THAT(c.line->Last<SCRefreActivityData>().act_data_t.params, ElementsAre(1, 20 * 60));
      EXPECT_TRUE(run->State("ann")["inside"].AsBool());
    } else {
      EXPECT_EQ(c.line->Last<SCSystemTipsMsg>().content, c.tip) << c.hour << ":" << c.minute;
      EXPECT_FALSE(c.line->Received<SCParticipateActivity>());
    }
  }
  EXPECT_FALSE(run->State("low")["inside"].AsBool());
  EXPECT_FALSE(run->State("loner")["inside"].AsBool());
  // Outside the window the NPC's own page; inside it the stages' page.
  run->At(19, 0);
  EXPECT_EQ(run->Talk(loner), "");
  // A count of exactly one also shows that the refused entries above were answered by the stages
  // and not passed on.
  EXPECT_EQ(run->other_talks, 1);
  run->At(19, 45);
  EXPECT_THAT(run->Talk(ann), HasSubstr("第1关，行会成员已击杀0/10只怪物"));
}

TEST_F(GuildStageHandlersTest, TheMembersKillsInsidePassTheStagesAndEachInsideTakesItsAwards) {
  run->At(19, 30);
  test::RoleLine& ann = run->Enter("ann");
  run->Enter("bob");
  test::RoleLine& cid = run->Enter("cid");  // A member who stays out.
  run->Guild({"bob", "cid"});
  run->Talk(ann, "GuildStageEnter");
  run->Talk(run->lines[1], "GuildStageEnter");
  EXPECT_THAT(ann.Last<SCRefreActivityData>().act_data_t.params, ElementsAre(1, 30 * 60));

  struct Case {
    std::string killer;
    int kills;
    int stage;
    int64_t stage_kills;
    double coins;  // Of ann and bob, inside.
  };
  // The guild has one count for its members inside. ann's 6 and bob's 4 make the 10 of the first
  // stage, which sets the count back to 0 and pays both 10000; 19 + 1 pass the second for 30000 in
  // total, and 30 the third for 60000.
  for (const Case& c : {
           Case{"cid", 10, 1, 0, 0},  // Outside: no count.
           Case{"ann", 6, 1, 6, 0}, Case{"bob", 4, 2, 0, STAGE_COINS[0]},
           Case{"ann", 19, 2, 19, STAGE_COINS[0]}, Case{"ann", 1, 3, 0, STAGE_COINS[0] + STAGE_COINS[1]},
           Case{"bob", 30, 4, 0, STAGE_COINS[0] + STAGE_COINS[1] + STAGE_COINS[2]},
           Case{"bob", 30, 4, 0, STAGE_COINS[0] + STAGE_COINS[1] + STAGE_COINS[2]},  // All passed.
       }) {
    ann.Take();
    run->Kills(c.killer, c.kills);
    ann.Take();
    EXPECT_EQ(run->State("ann")["stage"].AsInt(), c.stage) << c.killer << " " << c.kills;
    EXPECT_EQ(run->State("ann")["kills"].AsInt64(), c.stage_kills) << c.killer << " " << c.kills;
    EXPECT_EQ(run->Coins("ann"), c.coins);
    EXPECT_EQ(run->Coins("bob"), c.coins);
    EXPECT_EQ(run->Coins("cid"), 0);
  }
  // The panel stays at the last stage once all are passed.
  run->Talk(ann, "GuildStageEnter");
  // The state command tells stage 4 here while the panel tells 3. The time left is still the full
  // half hour because the clock has stood at 19:30 throughout.
  EXPECT_THAT(ann.Last<SCRefreActivityData>().act_data_t.params, ElementsAre(3, 30 * 60));
  EXPECT_THAT(run->Talk(cid), HasSubstr("今日行会闯关已全部闯过"));
}

TEST_F(GuildStageHandlersTest, LeavingTheWindowsEndAndARestartKeepWhatTheyShould) {
  run->At(19, 30);
  test::RoleLine& ann = run->Enter("ann");
  run->Guild({});
  run->Talk(ann, "GuildStageEnter");
  run->Kills("ann", 7);

  // Another activity's leave goes on to its handlers; this one's takes the role out.
  ann.Send(CSExitActivity{.act_id = 2});
  EXPECT_EQ(run->other_exits, 1);
  ann.Take();
  ann.Send(CSExitActivity{.act_id = STAGES});
  ann.Take();
  EXPECT_EQ(ann.Last<SCExitActivity>().act_id, STAGES);
  EXPECT_FALSE(run->State("ann")["inside"].AsBool());
  run->Kills("ann", 5);  // Outside: no count.
  run->Talk(ann, "GuildStageEnter");

  // The old server must be gone before the next one opens the same store. The reference ann dies
  // with it, hence the new line below.
  run.reset();
  run.emplace(folder);
  run->At(19, 50);
  test::RoleLine& again = run->Enter("ann");
  // No talk was sent since the restart: entering the world is enough to bring the panel back to a
  // role that was inside, with 10 minutes left at 19:50.
  EXPECT_THAT(again.Last<SCRefreActivityData>().act_data_t.params, ElementsAre(1, 10 * 60));
  EXPECT_EQ(run->State("ann")["kills"].AsInt64(), 7);
  EXPECT_TRUE(run->State("ann")["inside"].AsBool());
  again.Take();
  run->At(20, 0);
  again.Take();
  EXPECT_EQ(again.Last<SCExitActivity>().act_id, STAGES);
  EXPECT_FALSE(run->State("ann")["inside"].AsBool());
  // The next day starts again from the first stage.
  run->At(43, 40);
  EXPECT_EQ(run->State("ann")["stage"].AsInt(), 1);
  EXPECT_EQ(run->State("ann")["kills"].AsInt64(), 0);
}

}  // namespace
}  // namespace ostrel::testserver
