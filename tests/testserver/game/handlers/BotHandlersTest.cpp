// The bots of a small world played by the game's turns on a pinned clock: a player within sight sees one
// walk and hears it, and it answers private lines, team and trade invitations after its answer time.

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/ExchangeMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/SceneMoveMessages.h"
#include "protocolcommon/protocol/SocietyMessages.h"
#include "protocolcommon/protocol/TeamMessages.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/bots/Bots.h"
#include "testserver/game/handlers/BotHandlers.h"
#include "testserver/game/handlers/ChatHandlers.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/handlers/SocietyHandlers.h"
#include "testserver/game/handlers/TeamHandlers.h"
#include "testserver/game/handlers/TradeHandlers.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::string_view WORLD = R"({"bots": [
  {"name": "林诗音", "scene_id": 1, "x": 70, "y": 173,
   "script": {"route": [[70, 173], [70, 176]], "step_ms": 1000, "answer_ms": 400, "reply": "好呀，{}",
              "lines": [{"channel": 1, "content": "有人组队吗", "first_ms": 500, "every_ms": 5000}]}},
  {"name": "苏小妹", "scene_id": 1, "x": 72, "y": 173,
   "script": {"answer_ms": 400, "friend": "refuse", "team": "refuse", "trade": "refuse"}}]})";

constexpr int64_t START_MS = 50'000;

class BotHandlersTest : public testing::Test {
 protected:
  BotHandlersTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", WORLD)));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    bots = AddBotHandlers(game, control);
    PlayBotsInScenes(game, *bots, AddSceneHandlers(game, control));
    AddChatHandlers(game, control, bots, AddTeamHandlers(game, control, bots));
    AddTradeHandlers(game, control, bots);
    AddSocietyHandlers(game, control, bots);
    bots->All();
    ann.emplace(game, Player("ann", 70, 171), 1);
    bob.emplace(game, Player("bob", 20, 171), 2);
    ann->Enter();
    bob->Enter();
  }

  Role& Player(const std::string& name, int x, int y) {
    Role* role = game.world.AddRole(game.world.AccountId(name).value(), {.name = name, .prof = 1});
    EXPECT_TRUE(game.world.SetPlace(*role, 1, x, y));
    role->attr.Set(OBJ_ATTR::CREATURE_LEVEL, 60);  // Old enough for private lines.
    return *role;
  }

  Json Control(const std::string& name, const Json& args) { return test::RunControl(control, name, args); }

  // The game's turn at `ms` after the first.
  void Turn(int64_t ms) { game.ticked.Emit(START_MS + ms); }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  std::shared_ptr<Bots> bots;
  std::optional<test::RoleLine> ann;
  std::optional<test::RoleLine> bob;
};

TEST_F(BotHandlersTest, APlayerWithinSightSeesTheBotComeWalkAndHearsItsNearLines) {
  const uint32_t bot_id = bots->Find("林诗音")->id;
  Turn(0);
  ann->Take();
  std::vector<std::string> seen;
  for (const auto& enter : ann->All<SCVisibleObjEnterRole>()) seen.push_back(enter.all_name);
  EXPECT_THAT(seen, ElementsAre("林诗音", "苏小妹"));
  bob->Take();
  EXPECT_THAT(bob->All<SCVisibleObjEnterRole>(), IsEmpty()) << "fifty tiles away";

  Turn(500);
  Turn(1000);
  ann->Take();
  ASSERT_EQ(ann->All<SCChannelChatAck>().size(), 1U);
  EXPECT_EQ(ann->Last<SCChannelChatAck>().name, "林诗音");
  EXPECT_EQ(ann->Last<SCChannelChatAck>().content, "有人组队吗");
  EXPECT_EQ(ann->Last<SCChannelChatAck>().channel_type, CHANNEL_TYPE::NEAR);
  ASSERT_EQ(ann->All<SCObjRun>().size(), 1U);
  EXPECT_EQ(ann->Last<SCObjRun>().obj_id, bot_id);
  EXPECT_EQ(ann->Last<SCObjRun>().pos_y, 174);
  bob->Take();
  EXPECT_FALSE(bob->Received<SCChannelChatAck>()) << "a near line reaches those who see the bot";

  // Three steps out and three back, the next line five seconds after the first.
  for (int64_t ms = 2000; ms <= 6000; ms += 1000) Turn(ms);
  ann->Take();
  std::vector<int> ys;
  for (const SCObjRun& run : ann->All<SCObjRun>()) ys.push_back(run.pos_y);
  EXPECT_THAT(ys, ElementsAre(175, 176, 175, 174, 173));
  EXPECT_EQ(ann->All<SCChannelChatAck>().size(), 1U);
  EXPECT_EQ(game.world.FindRole(bot_id)->attr.GetInt(OBJ_ATTR::ENTITY_Y), 173);

  // Offline, it goes out of sight and falls silent.
  Control("game/bots/online", Json::Object({{"name", "林诗音"}, {"online", false}}));
  ann->Take();
  EXPECT_EQ(ann->Last<SCVisibleObjLeave>().obj_id, bot_id);
  for (int64_t ms = 7000; ms <= 12000; ms += 1000) Turn(ms);
  ann->Take();
  EXPECT_FALSE(ann->Received<SCChannelChatAck>());
  EXPECT_FALSE(ann->Received<SCObjRun>());
}

TEST_F(BotHandlersTest, TheBotsAnswerAfterTheirAnswerTimeAsTheirScriptsSay) {
  Turn(0);
  ann->Take();
  ann->Send(CSPrivateChatReq{.target_name = "林诗音", .content = "一起走"});
  ann->Send(CSInviteJoinTeam{.role_name = "苏小妹"});
  ann->Send(CSInviteJoinTeam{.role_name = "林诗音"});
  for (const char* name : {"林诗音", "苏小妹"})
    ann->Send(CSAddOrDelSomeOne{.relate_column = SOCIETY_RELATION_TYPE::FRIEND, .role_name = name});
  Turn(399);
  ann->Take();
  EXPECT_FALSE(ann->Received<SCPrivateChat>());
  EXPECT_FALSE(ann->Received<SCAddTeammate>());
  EXPECT_FALSE(ann->Received<SCAddOrDelNeedInfo>());
  Turn(400);
  ann->Take();
  EXPECT_EQ(ann->Last<SCPrivateChat>().name, "林诗音");
  EXPECT_EQ(ann->Last<SCPrivateChat>().content, "好呀，一起走");
  ASSERT_EQ(ann->All<SCAddTeammate>().size(), 1U) << "the refusing bot stays out";
  EXPECT_EQ(ann->Last<SCAddTeammate>().member_info.name, "林诗音");
  EXPECT_TRUE(log.Contains("refuses the invitation"));
  const Json team = Control("game/team/of", Json::Object({{"role", "ann"}}));
  EXPECT_EQ(team["members"].Size(), 2U);
  // The friendship it accepts is kept; the refusing bot's request lapses.
  ASSERT_EQ(ann->All<SCAddOrDelNeedInfo>().size(), 1U);
  EXPECT_EQ(ann->Last<SCAddOrDelNeedInfo>().opposite_info.name, "林诗音");
  const Json relations = Control("game/society/relations", Json::Object({{"role", "ann"}}));
  ASSERT_EQ(relations.Size(), 1U);
  EXPECT_EQ(relations.At(0)["name"].AsString(), "林诗音");

  // A test may still script the next answer: the refusing bot is told to accept.
  Control("game/team/bot_answer", Json::Object({{"bot", "苏小妹"}, {"answer", "accept"}}));
  ann->Send(CSInviteJoinTeam{.role_name = "苏小妹"});
  Turn(800);
  ann->Take();
  EXPECT_EQ(ann->Last<SCAddTeammate>().member_info.name, "苏小妹");

  // A trade it refuses is told as a refusal; one it accepts begins after its answer time.
  bob->Take();
  bob->Send(CSExchangeReq{.role_name = "苏小妹"});
  Turn(1200);
  bob->Take();
  EXPECT_EQ(bob->Last<SCExchangeRefuse>().opposite_side_name, "苏小妹");

  // A test may change how a bot answers from now on, and what it leaves unnamed stays.
  const Json answers = Control("game/bots/answers",
                               Json::Object({{"name", "林诗音"}, {"trade", "refuse"}, {"reply", "忙着呢"}}));
  EXPECT_EQ(answers["answer_ms"].AsInt(), 400);
  EXPECT_TRUE(answers["team"].AsBool());
  bob->Send(CSExchangeReq{.role_name = "林诗音"});
  bob->Send(CSPrivateChatReq{.target_name = "林诗音", .content = "在吗"});
  Turn(1600);
  bob->Take();
  EXPECT_EQ(bob->Last<SCExchangeRefuse>().opposite_side_name, "林诗音");
  EXPECT_EQ(bob->Last<SCPrivateChat>().content, "忙着呢");
}

}  // namespace
}  // namespace ostrel::testserver
