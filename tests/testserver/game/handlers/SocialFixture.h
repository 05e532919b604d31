#pragma once

// Players with connections of their own and the bots of a small world, for the handlers of the social
// features, served in the process.

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "protocolcommon/MessageInfo.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/bots/Bots.h"
#include "testserver/game/handlers/BotHandlers.h"

namespace ostrel::testserver {

class SocialFixture : public testing::Test {
 protected:
  struct Player {
    Role* role = nullptr;
    Session* session = nullptr;
    std::unique_ptr<MessageSocket> peer;

    // The messages of type M received since the last look at that type.
    template <class M>
    std::vector<M> Received() {
      peer->Pump();
      while (const auto message = peer->Next()) waiting[message->msg_type].emplace_back(message->body);
      std::vector<M> result;
      for (const std::string& body : waiting[M::MSG_TYPE]) EXPECT_TRUE(result.emplace_back().Decode(body));
      waiting.erase(M::MSG_TYPE);
      return result;
    }

    std::map<uint16_t, std::vector<std::string>> waiting;  // Bodies by message type.
  };

  explicit SocialFixture(std::string_view world_json) {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", world_json)));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    // Held at today's noon: times are told to the second, the clock moves only when set, and the minutes
    // a test moves it on stay inside the day.
    EXPECT_TRUE(game.world.SetNow(ReadServerClock(game.world.Now()).midnight + 12 * 3600));
    game.world.HoldClock();
    bots = AddBotHandlers(game, control);
    bots->All();  // Made before the players, so that their ids come first.
  }

  Player& AddPlayer(const std::string& name, int prof = 1) {
    Player& player = *players_.emplace_back(std::make_unique<Player>());
    player.role =
        game.world.AddRole(game.world.AccountId(name).value(), {.name = name, .sex = 0, .prof = prof});
    int ends[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends), 0);
    player.session = &game.sessions.emplace_back(
        Session{.id = static_cast<int>(players_.size()), .socket = MessageSocket(Descriptor(ends[0]))});
    player.session->account_id = player.role->account_id;
    player.session->role_id = player.role->id;
    player.peer = std::make_unique<MessageSocket>(Descriptor(ends[1]));
    return player;
  }

  void Enter(Player& player) { game.role_entered.Emit(player.session, player.role); }

  template <class M>
  void Request(Player& player, const M& request) {
    std::string body;
    ASSERT_TRUE(MESSAGE_INFO<M>.Encode(&request, body));
    game.Dispatch(*player.session, M::MSG_TYPE, body);
  }

  Json Control(const std::string& name, const Json& args) {
    return test::RunControl(control, name, args);
  }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  std::shared_ptr<Bots> bots;

 private:
  std::vector<std::unique_ptr<Player>> players_;
};

}  // namespace ostrel::testserver
