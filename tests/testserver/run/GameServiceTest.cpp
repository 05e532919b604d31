// The game server's own thread and port, with clients on real loopback connections.

#include "testserver/run/GameService.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/MessageSocket.h"
#include "engine/base/PackageRoots.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/LoginMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/MoveMessages.h"
#include "protocolcommon/protocol/SceneMoveMessages.h"
#include "support/LogCapture.h"

namespace ostrel::testserver {
namespace {

// Only a guard against a test that would wait for ever: every wait ends on the message it waits for.
constexpr auto GIVE_UP_AFTER = std::chrono::seconds(60);
constexpr int DIRECTIONS = 8;

// A client of the game port that speaks the messages by hand.
class Client {
 public:
  explicit Client(int port) {
    Descriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{.sin_family = AF_INET,
                        .sin_port = htons(static_cast<uint16_t>(port)),
                        .sin_addr = {htonl(INADDR_LOOPBACK)}};
    EXPECT_EQ(connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    fcntl(socket.Get(), F_SETFL, fcntl(socket.Get(), F_GETFL) | O_NONBLOCK);
    socket_ = std::make_unique<MessageSocket>(std::move(socket));
  }

  template <class M>
  void Send(const M& request) {
    std::string body;
    ASSERT_TRUE(request.Encode(body));
    ASSERT_TRUE(socket_->Send(M::MSG_TYPE, body));
  }

  // The first message of type M that `wanted` accepts, skipping what comes before it; none once the guard
  // has run out or the connection has closed.
  template <class M>
  std::optional<M> Await(const std::function<bool(const M&)>& wanted = [](const M&) { return true; }) {
    const auto give_up = std::chrono::steady_clock::now() + GIVE_UP_AFTER;
    while (socket_->IsOpen()) {
      while (const auto message = socket_->Next()) {
        M decoded;
        if (message->msg_type == M::MSG_TYPE && decoded.Decode(message->body) && wanted(decoded))
          return decoded;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(give_up - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd watch{socket_->Fd(), POLLIN, 0};
      poll(&watch, 1, static_cast<int>(left.count()));
      socket_->Pump();
    }
    return std::nullopt;
  }

  // Logs in with a new account, creates a role and enters the world with it; its main role's record.
  std::optional<SCCreateMainRole> EnterAsNewRole(const std::string& name) {
    Send(CSLoginReq{.account = name});
    if (!Await<SCRoleListAck>()) return std::nullopt;
    Send(CSCreateRoleReq{.name = name, .sex = 0, .prof = 1});
    const auto created = Await<SCCreateRoleAck>();
    if (!created || created->result != TAG_NAME_SERVER_OP_ERROR::SUCCESS) return std::nullopt;
    Send(CSLoginRoleReq{.role_id = created->role_id});
    return Await<SCCreateMainRole>();
  }

 private:
  std::unique_ptr<MessageSocket> socket_;
};

class GameServiceTest : public testing::Test {
 protected:
  GameServiceTest() {
    context.options.world_file = PackagedPath("fixtures/world.json", "src/testserver/fixtures/world.json");
    context.options.operator_file =
        PackagedPath("fixtures/operator.json", "src/testserver/fixtures/operator.json");
    context.options.db_file = std::string(Database::IN_MEMORY);
    context.options.game_port = 0;
    context.options.test_control = true;
    service = std::make_unique<GameService>(context);
  }

  // Runs a control command as the HTTP side does, with the game's lock held.
  void Control(const std::string& name, const Json& args) {
    const HttpResponse response = context.control.Handle(
        {.method = "POST", .path = std::string(ControlRegistry::PATH_PREFIX) + name, .body = args.Dump()},
        context.mutex);
    ASSERT_EQ(response.status, 200) << name << ": " << response.body;
  }

  test::LogCapture log;
  ServerContext context;
  std::unique_ptr<GameService> service;
};

// What a player is told of another's step does not wait for the game's clock, which a test may hold, nor for
// the player to send something: it goes out with the next write of what is held for the clients.
TEST_F(GameServiceTest, AnotherPlayersStepReachesAClientThatSendsNothingWhileTheClockIsHeld) {
  ASSERT_TRUE(service->Start());
  Client walker(context.game_port);
  Client watcher(context.game_port);
  const std::optional<SCCreateMainRole> walking = walker.EnterAsNewRole("ann");
  ASSERT_TRUE(walking);
  ASSERT_TRUE(watcher.EnterAsNewRole("bob"));
  Json clock = Json::Object();
  clock.Set("unix_time", static_cast<int64_t>(std::time(nullptr))).Set("hold", true);
  Control("game/clock", clock);

  // A step each way from where the new role stands: the first open one is taken, the others start from a
  // tile the role has left and are put back.
  const auto x = static_cast<uint16_t>(walking->attr.GetInt(OBJ_ATTR::ENTITY_X));
  const auto y = static_cast<uint16_t>(walking->attr.GetInt(OBJ_ATTR::ENTITY_Y));
  for (uint16_t dir = 0; dir < DIRECTIONS; ++dir) {
    CSMoveReq step;
    step.pos_x = x;
    step.pos_y = y;
    step.dir = dir;
    walker.Send(step);
  }
  const auto seen =
      watcher.Await<SCObjRun>([&](const SCObjRun& run) { return run.obj_id == walking->obj_id; });
  ASSERT_TRUE(seen) << "the watcher never saw the step";
  EXPECT_NE(std::pair(seen->pos_x, seen->pos_y), std::pair(x, y));
}

}  // namespace
}  // namespace ostrel::testserver
