/*
 * Drives the client's connection layer and its login, role, movement and heartbeat messages
 * against a running server process. The fixture registers handlers that park the latest answer of
 * a type in an optional slot; a test sends a request, steps the host until the slot fills, and
 * empties it by taking the value. Control calls reach the server beside the game connection and
 * prepare roles, attributes, its clock or a scripted refusal. In the tests a connection comes
 * first, then the login, then requests about the account's roles.
 */
#include <gmock/gmock.h>

#include <optional>

#include "client/events/LoginEventType.h"
#include "client/game/other/OtherCtrl.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gamenet/GameNet.h"
#include "client/systool/GameMath.h"
#include "native/net/SocketNetManager.h"
#include "protocolcommon/protocol/LoginMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/MoveMessages.h"
#include "protocolcommon/protocol/SceneMoveMessages.h"
#include "support/AttrChanges.h"
#include "support/GameControl.h"
#include "support/LogCapture.h"
#include "support/ServerLogin.h"
#include "support/TestHost.h"

namespace ostrel::test {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

// The connection and the login messages against the real server, with the test in the login's place.
class GameServerTest : public testing::Test {
 protected:
  GameServerTest() {
    // Host updates pass their time step to the kernel, so what the kernel runs advances while a
    // test waits on the host.
    HostAdapter::Instance->setUpdateHandler([this](double dt) { kernel.Step(dt); });
    ctrl.Bind(LoginEventType::GAME_SERVER_CONNECTED, [this](bool is_suc) { connected = is_suc; });
    Keep(failure);
    Keep(role_list);
    Keep(created);
    Keep(deleted);
    Keep(entry_refused);
    Keep(main_role);
    // Merged and not kept through Keep: when changes arrive in several messages, the last one
    // alone would lose attributes sent earlier.
    ctrl.RegisterProtocol<SCMainRoleAttrChange>(
        [this](const SCMainRoleAttrChange& message) { test::MergeAttrChanges(changes, message); });
    Keep(notice);
    Keep(reset);
    net.SetGameServerInfo("127.0.0.1", server.GamePort());
  }

  // A newer message overwrites one not yet taken: the slot holds the latest answer and is no
  // queue. The handler refers to the slot itself, which therefore has to be a fixture member and
  // not a local.
  template <class M>
  void Keep(std::optional<M>& last) {
    ctrl.RegisterProtocol<M>([&last](const M& message) { last = message; });
  }

  // Taking the value leaves the slot empty, so the next wait needs a new message. If none comes,
  // the expectation fails and value() throws, which ends the test body.
  template <class T>
  T Await(std::optional<T>& slot) {
    EXPECT_TRUE(host.RunUntil([&] { return slot.has_value(); }));
    return std::exchange(slot, std::nullopt).value();
  }

  // The slot is not cleared before sending: an answer of the same type left in it would be taken
  // for this request's, so it must be empty on entry.
  template <class Request, class Answer>
  Answer Ask(const Request& request, std::optional<Answer>& answer) {
    request.EncodeAndSend();
    return Await(answer);
  }

  // Waits for a result of either kind; a failed attempt fills the slot with false and is returned
  // as such, not as a timeout.
  bool Connect() {
    net.AsyncConnectGameServer(60);
    return Await(connected);
  }

  bool AwaitDisconnect() {
    return host.RunUntil([&] { return !net.IsGameServerConnected(); });
  }

  uint32_t AddRole(const char* account, const char* name) {
    return server.Control("game/add_role", Json::Object({{"account", account}, {"name", name}}))["role_id"]
        .AsInt();
  }

  void SetAttr(const char* role, int slot, int value) { test::SetAttrs(server, role, {{slot, value}}); }

  // Declared first, so it is built before the server, host and network and destroyed after them.
  LogCapture log;
  ServerProcess server;
  TestHost host;
  Kernel kernel;
  GameNet net;
  BaseController ctrl;
  // Empty while an attempt is pending, then true or false for its outcome.
  std::optional<bool> connected;
  std::optional<SCLoginFailAck> failure;
  std::optional<SCRoleListAck> role_list;
  std::optional<SCCreateRoleAck> created;
  std::optional<SCDelRoleAck> deleted;
  std::optional<SCLoginRoleAck> entry_refused;
  std::optional<SCCreateMainRole> main_role;
  std::optional<SCMainRoleAttrChange> changes;
  std::optional<SCDisconnectServerNotice> notice;
  std::optional<SCRestPos> reset;
};

TEST_F(GameServerTest, LogsInCreatesARoleEntersAndKeepsTheHeartbeat) {
  constexpr int64_t MORNING = 1'700'000'000;
  constexpr int64_t NEXT_WEEK = MORNING + 7 * 86400;
  // Both controllers exist before the connection, so they are in place when the server's time and
  // opening-day messages arrive.
  TimeCtrl time;
  OtherCtrl other;
  server.Control("game/clock", Json::Object({{"unix_time", MORNING}}));

  ASSERT_TRUE(Connect());
  EXPECT_THAT(Ask(Login("ann"), role_list).role_list, IsEmpty());
  const uint32_t role_id = Ask(CSCreateRoleReq{.name = "剑客", .sex = 1, .prof = 2}, created).role_id;
  const RoleListEntry listed = Ask(CSRoleListReq{}, role_list).role_list.at(0);
  EXPECT_EQ(listed.role_id, role_id);
  EXPECT_EQ(listed.prof, 2);

  const SCCreateMainRole record = Ask(CSLoginRoleReq{.role_id = role_id}, main_role);
  EXPECT_EQ(record.all_name, "剑客");
  EXPECT_EQ(record.attr.GetInt(OBJ_ATTR::ENTITY_ID), role_id);
  // Asks to enter a second time with the same role. Ask has just emptied main_role, so an answer
  // to this request would show there; the wait for the heartbeat below gives it time to arrive.
  CSLoginRoleReq{.role_id = role_id}.EncodeAndSend();
  // No login controller runs here, so the test announces the entry itself before it waits for the
  // heartbeat.
  ctrl.Fire(LoginEventType::ENTER_GAME_SERVER_SUCC);
  ASSERT_TRUE(host.RunUntil([&] { return time.HeartBeatAckHasSend(); }));
  EXPECT_FALSE(main_role) << "the repeated entry was answered";
  // The 600 seconds of tolerance cover the time that passes between setting the clock and this
  // reading.
  EXPECT_NEAR(time.GetServerTime(), MORNING, 600);
  EXPECT_EQ(OtherData::Instance->GetOpenServerDays(), 1);

  server.Control("game/clock", Json::Object({{"unix_time", NEXT_WEEK}}));
  server.Control("game/open_day", Json::Object({{"open_server_day", 8}}));
  // One step as long as the heartbeat interval makes the next heartbeat due without a real wait.
  // Its answer carries the new clock, hence two requests in total below.
  host.Step(TimeCtrl::HeartBeatTime);
  ASSERT_TRUE(host.RunUntil([&] { return time.GetServerTime() >= NEXT_WEEK; }));
  EXPECT_THAT(RequestsSeen<CSHeartBeatReq>(server), SizeIs(2));
  EXPECT_EQ(OtherData::Instance->GetOpenServerDays(), 8);

  changes.reset();  // The entry's own changes (the login's liveness) are not the one asked for.
  SetAttr("剑客", OBJ_ATTR::ACTOR_GOLD, 500);
  EXPECT_TRUE(host.RunUntil([&] { return test::AttrIn(changes, OBJ_ATTR::ACTOR_GOLD) == 500; }));
  EXPECT_THAT(log.Errors(), IsEmpty());
}

// An accepted step gets no answer, while a refused one is answered with the tile where the server
// has the role. The test therefore follows an accepted step with a bad one and reads the position
// from the reset.
TEST_F(GameServerTest, ReadsAStepAsTheTileItLeavesAndItsDirection) {
  using namespace GameMath;
  const auto step = [](int x, int y, int dir) {
    CSMoveReq request;
    request.pos_x = static_cast<uint16_t>(x);
    request.pos_y = static_cast<uint16_t>(y);
    request.dir = static_cast<uint16_t>(dir);
    return request;
  };
  const auto tile = [](const SCRestPos& at) { return std::pair<int, int>(at.pos_x, at.pos_y); };
  const uint32_t role_id = AddRole("ann", "walker");
  ASSERT_TRUE(Connect());
  Ask(Login("ann"), role_list);
  const AttrTable start = Ask(CSLoginRoleReq{.role_id = role_id}, main_role).attr;
  const int x = static_cast<int>(start.GetInt(OBJ_ATTR::ENTITY_X));
  const int y = static_cast<int>(start.GetInt(OBJ_ATTR::ENTITY_Y));

  step(x, y, DirUpRight).EncodeAndSend();
  const int right = x + DirOffset[DirUpRight].x;
  const int up = y + DirOffset[DirUpRight].y;
  // The same step again leaves a tile on which the role no longer stands.
  EXPECT_EQ(tile(Ask(step(x, y, DirUpRight), reset)), std::pair(right, up));
  // DIR_COUNT is no direction to walk in, so the role stays where the previous reset put it.
  EXPECT_EQ(tile(Ask(step(right, up, DIR_COUNT), reset)), std::pair(right, up));
  step(right, up, DirDown).EncodeAndSend();
  // Stale on purpose: the start tile was left long ago, and the reset shows that the DirDown step
  // just before was accepted.
  EXPECT_EQ(tile(Ask(step(x, y, DirDown), reset)), std::pair(right, up + DirOffset[DirDown].y));
}

TEST_F(GameServerTest, RefusesWhatTheRulesOrATestForbid) {
  const uint32_t own_role = AddRole("ann", "mine");
  const uint32_t foreign_role = AddRole("bob", "his");
  ASSERT_TRUE(Connect());
  // Sent before the login and expected to go unanswered. The login that follows on the same
  // connection is answered later, so by then an answer to this one would have filled the slot.
  CSCreateRoleReq{.name = "before the login"}.EncodeAndSend();
  CSLoginReq wrong = Login("ann");
  wrong.password = "guess";
  EXPECT_EQ(Ask(wrong, failure).error_code, TAG_LOGIN_OP_ERROR::PASSWD_ERROR);
  EXPECT_FALSE(created);
  // The scripted result serves one login: the next is told the server is busy, and the one after
  // it gets the role list.
  ScriptResult<CSLoginReq>(server, TAG_LOGIN_OP_ERROR::SERVER_BUSY);
  EXPECT_EQ(Ask(Login("ann"), failure).error_code, TAG_LOGIN_OP_ERROR::SERVER_BUSY);
  EXPECT_THAT(Ask(Login("ann"), role_list).role_list, SizeIs(1));

  // Names are unique across accounts: "his" belongs to bob's role, yet ann cannot take it.
  EXPECT_EQ(Ask(CSCreateRoleReq{.name = "his"}, created).result, TAG_NAME_SERVER_OP_ERROR::NAMEINUSE);
  EXPECT_EQ(Ask(CSCreateRoleReq{.name = "管理员"}, created).result, TAG_NAME_SERVER_OP_ERROR::INVALID_NAME);
  EXPECT_NE(Ask(CSLoginRoleReq{.role_id = foreign_role}, entry_refused).result, 0);
  EXPECT_EQ(Ask(CSDelRoleReq{.role_id = foreign_role}, deleted).result, ERROR_DEFINITION::NOUSER);
  // Guild membership blocks deletion. Setting the id to 1 brings the GUILD error, and setting it
  // back to 0 lets the same request through.
  SetAttr("mine", OBJ_ATTR::ACTOR_GUILD_ID, 1);
  EXPECT_EQ(Ask(CSDelRoleReq{.role_id = own_role}, deleted).result, ERROR_DEFINITION::GUILD);
  SetAttr("mine", OBJ_ATTR::ACTOR_GUILD_ID, 0);
  EXPECT_EQ(Ask(CSDelRoleReq{.role_id = own_role}, deleted).result, ERROR_DEFINITION::NOERR);
  EXPECT_THAT(Ask(CSRoleListReq{}, role_list).role_list, IsEmpty());
  EXPECT_THAT(server.Output(), testing::Not(testing::HasSubstr(Login("ann").password)));
}

TEST_F(GameServerTest, ALoginElsewhereClosesTheEarlierConnection) {
  ASSERT_TRUE(Connect());
  Ask(Login("ann"), role_list);

  SocketNetManager other_device;
  // The second device is a bare socket manager without the client's message layer, so it encodes
  // the login body and sends it under its type by hand.
  other_device.setConnectHandler([&](bool, int, NetId net_id) {
    std::string body;
    Login("ann").Encode(body);
    other_device.send(net_id, CSLoginReq::MSG_TYPE, body);
  });
  other_device.connectAsyn("127.0.0.1", server.GamePort(), 60'000);
  // The host does not drive the second device, so the condition polls it on each check; otherwise
  // its login would never go out.
  ASSERT_TRUE(host.RunUntil([&] { return other_device.Poll(), !net.IsGameServerConnected(); }));
  EXPECT_EQ(Await(notice).reason, CloseType::CT_OTHERLOGIN);
}

TEST_F(GameServerTest, ATestCanPushMessagesAndBreakTheConnection) {
  server.Control("game/listen", Json::Object({{"enabled", false}}));
  EXPECT_FALSE(Connect());
  server.Control("game/listen", Json::Object({{"enabled", true}}));
  server.Control("game/refuse", Json::Object({{"times", 1}}));
  // The result is left unchecked, since a refused connection may count as connected before the
  // server closes it. What matters is the disconnect that follows.
  Connect();
  ASSERT_TRUE(AwaitDisconnect());

  ASSERT_TRUE(Connect());
  Ask(Login("ann"), role_list);
  // A one-byte body is too short for this message. It must cost one logged error and leave the
  // connection usable, which the well-formed push after it proves by arriving with role id 7.
  server.Control("game/push", Json::Object({{"name", "SCDelRoleAck"}, {"body", Base64Encode("x")}}));
  PushFromServer(server, SCDelRoleAck{.role_id = 7}, "ann");
  EXPECT_EQ(Await(deleted).role_id, 7u);
  EXPECT_THAT(log.Errors(), SizeIs(1));
  server.Control("game/drop");
  EXPECT_TRUE(AwaitDisconnect());
}

}  // namespace
}  // namespace ostrel::test
