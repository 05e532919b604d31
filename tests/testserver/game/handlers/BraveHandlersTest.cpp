// The brave checkpoint challenge, served in the process with the packaged table: the information notice on
// entering and after each change, chests taken once their checkpoint is cleared, and five sweeps.

#include <gmock/gmock.h>
#include <sys/socket.h>

#include <memory>

#include "client/protocolcommon/protocol/ChallengeMessages.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/Handlers.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class BraveHandlersTest : public testing::Test {
 protected:
  BraveHandlersTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    AddBraveHandlers(game, control);
    role = game.world.AddRole(*game.world.AccountId("ann"), {.name = "ann", .prof = 1});
    int ends[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends), 0);
    session = &game.sessions.emplace_back(Session{.id = 1, .socket = MessageSocket(Descriptor(ends[0]))});
    session->account_id = role->account_id;
    session->role_id = role->id;
    peer = std::make_unique<MessageSocket>(Descriptor(ends[1]));
    game.role_entering.Emit(session, role);
    game.role_entered.Emit(session, role);
    Take();
  }

  template <class M>
  void Send(const M& request) {
    std::string body;
    ASSERT_TRUE(request.Encode(body));
    game.Dispatch(*session, M::MSG_TYPE, body);
  }
  std::vector<uint16_t> Take() {
    received.clear();
    peer->Pump();
    std::vector<uint16_t> types;
    while (const auto message = peer->Next()) {
      types.push_back(message->msg_type);
      received.emplace_back(message->msg_type, message->body);
    }
    return types;
  }
  template <class M>
  M Last() const {
    M message;
    for (const auto& [msg_type, body] : received)
      if (msg_type == M::MSG_TYPE) EXPECT_TRUE(message.Decode(body));
    return message;
  }
  Json Control(const std::string& name, Json args) {
    HttpRequest request;
    request.method = "POST";
    request.path = std::string(ControlRegistry::PATH_PREFIX) + name;
    request.body = args.Set("role", "ann").Dump();
    const HttpResponse response = control.Handle(request);
    EXPECT_EQ(response.status, 200) << name << ": " << response.body;
    return Json::Parse(response.body).value_or(Json());
  }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  Role* role = nullptr;
  Session* session = nullptr;
  std::unique_ptr<MessageSocket> peer;
  std::vector<std::pair<uint16_t, std::string>> received;
};

TEST_F(BraveHandlersTest, AChestIsTakenOnceItsCheckpointIsCleared) {
  Send(CSBraveMakingBreakthroughReq{.information_id = 4, .treasure_box_id = 1});  // Nothing cleared.
  EXPECT_THAT(Take(), IsEmpty());
  Control("game/brave/set", Json::Object({{"cleared", 7}}));
  Take();
  Send(CSBraveMakingBreakthroughReq{.information_id = 4, .treasure_box_id = 2});  // Needs 10.
  Send(CSBraveMakingBreakthroughReq{.information_id = 4, .treasure_box_id = 1});
  Send(CSBraveMakingBreakthroughReq{.information_id = 4, .treasure_box_id = 1});  // Taken already.
  Send(CSBraveMakingBreakthroughReq{.information_id = 4, .treasure_box_id = 99});
  EXPECT_THAT(Take(), ElementsAre(SCBraveCheckpoints::MSG_TYPE));
  EXPECT_EQ(Last<SCBraveCheckpoints>().main_checkpoint_rewards, 1);
  EXPECT_EQ(log.Count("the chest is locked"), 2);
  EXPECT_EQ(log.Count("the chest is taken"), 1);
  EXPECT_EQ(log.Count("no chest 99"), 1);
}

TEST_F(BraveHandlersTest, FiveSweepsAreMadeThenRefused) {
  Control("game/brave/set", Json::Object({{"cleared", 3}}));
  Take();
  for (int i = 0; i < 6; ++i) Send(CSBraveMakingBreakthroughReq{.information_id = 5});
  EXPECT_EQ(Take().size(), 5u);
  EXPECT_EQ(Last<SCBraveCheckpoints>().remain_times_sweep, 5);
  EXPECT_EQ(log.Count("no sweeps left"), 1);
  Send(CSBraveMakingBreakthroughReq{.information_id = 2});
  EXPECT_THAT(Take(), IsEmpty());
  Control("game/brave/result", Json::Object({{"result", 3}}));
  Take();
  EXPECT_EQ(Last<SCBraveCheckpoints>().result, STRENFTH_FB_STATE::ALL_SUCCESS);
}

}  // namespace
}  // namespace ostrel::testserver
