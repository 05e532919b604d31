// The routes of the game's requests: one handler a message, a second one refused at start-up while the
// first keeps serving, one answer a hook and one command a name, and the features that share a message chained in the open, the last added asked
// first and the others reached through it.

#include <gmock/gmock.h>

#include <stdexcept>

#include <string>
#include <vector>

#include "protocolcommon/protocol/NpcMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {
namespace {

class GameRoutesTest : public testing::Test {
 protected:
  void Talk(const std::string& func_name) {
    std::string body;
    const CSNpcTalkReq request{.obj_id = 7, .func_name = func_name};
    ASSERT_TRUE(MESSAGE_INFO<CSNpcTalkReq>.Encode(&request, body));
    game.Dispatch(session, CSNpcTalkReq::MSG_TYPE, body);
  }
  // A handler that notes who served which call.
  auto Note(std::string who) {
    return [this, who](Game&, Session&, const CSNpcTalkReq& request) {
      served.push_back(who + ":" + request.func_name);
    };
  }
  // A link of a chain that serves only `mine` and hands the rest on.
  auto Link(std::string who, std::string mine) {
    return [this, who, mine](Game&, Session& session, const CSNpcTalkReq& request,
                             const Game::Earlier<CSNpcTalkReq>& earlier) {
      if (request.func_name == mine) return served.push_back(who + ":" + request.func_name);
      if (earlier) return earlier(session, request);
      served.push_back(who + ": none earlier");
    };
  }

  Game game;
  Session session{.id = 1, .socket = MessageSocket(Descriptor(-1))};  // Nothing is sent.
  std::vector<std::string> served;
};

TEST_F(GameRoutesTest, ASecondHandlerOfAMessageIsRefusedAtStartUpAndTheFirstServes) {
  game.On<CSNpcTalkReq>(Stage::CONNECTED, Note("first"));
  EXPECT_THROW(game.On<CSNpcTalkReq>(Stage::CONNECTED, Note("second")), std::logic_error);
  Talk("a");
  EXPECT_THAT(served, testing::ElementsAre("first:a"));
}

TEST_F(GameRoutesTest, ASecondAnswerOfAHookOrASecondControlCommandIsRefusedAtStartUp) {
  game.guild_level_of = [](int32_t) { return 1; };
  EXPECT_THROW(game.guild_level_of = [](int32_t) { return 2; }, std::logic_error);
  EXPECT_EQ(game.guild_level_of(7), 1);
  game.event_running["new_year"] = [] { return true; };
  EXPECT_THROW(game.event_running["new_year"] = [] { return false; }, std::logic_error);
  ControlRegistry control;
  control.Add("game/x", [](const Json&) { return Json::Object(); });
  EXPECT_THROW(control.Add("game/x", [](const Json&) { return Json::Object(); }), std::logic_error);
}

TEST_F(GameRoutesTest, AChainAsksTheLastLinkFirstAndReachesEveryEarlierHandler) {
  game.On<CSNpcTalkReq>(Stage::CONNECTED, Note("base"));
  game.Chain<CSNpcTalkReq>(Stage::CONNECTED, Link("quests", "q"));
  game.Chain<CSNpcTalkReq>(Stage::CONNECTED, Link("quiz", "z"));
  for (const char* call : {"z", "q", "other"}) Talk(call);
  EXPECT_THAT(served, testing::ElementsAre("quiz:z", "quests:q", "base:other"));
}

TEST_F(GameRoutesTest, AChainOntoNothingHasNoEarlierAndAnOnAfterItIsRefused) {
  game.Chain<CSNpcTalkReq>(Stage::CONNECTED, Link("quiz", "z"));
  EXPECT_THROW(game.On<CSNpcTalkReq>(Stage::CONNECTED, Note("late")), std::logic_error);
  Talk("z");
  Talk("other");
  EXPECT_THAT(served, testing::ElementsAre("quiz:z", "quiz: none earlier"));
}

TEST_F(GameRoutesTest, AChainServesFromItsOwnStage) {
  game.On<CSNpcTalkReq>(Stage::CONNECTED, Note("base"));
  game.Chain<CSNpcTalkReq>(Stage::IN_WORLD, Link("quiz", "z"));
  Talk("other");  // The session has no role in the world yet.
  EXPECT_TRUE(served.empty());
  session.role_id = 5;
  Talk("other");
  EXPECT_THAT(served, testing::ElementsAre("base:other"));
}

}  // namespace
}  // namespace ostrel::testserver
