/*
 * Follows a game server connection from the attempt to its end, and messages from raw bytes
 * through the pooled object to a handler. Most tests use a fake server whose accept, refusal, drop
 * and data are called by hand, so the order of late and early notices can be chosen exactly. A
 * controller in the fixture records the login events and role ids that come out. The last tests
 * replace the fake with a real loopback socket and with a whole client that restarts.
 */
#include "client/gamenet/GameNet.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <optional>

#include "client/Globals.h"
#include "client/events/LoginEventType.h"
#include "client/game/common/BaseController.h"
#include "protocolcommon/ProtocolPool.h"
#include "protocolcommon/protocol/LoginMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "engine/base/MessageSocket.h"
#include "native/net/SocketNetManager.h"
#include "support/Bytes.h"
#include "support/FakeGameServer.h"
#include "support/Kernel.h"
#include "support/LogCapture.h"
#include "support/PollUntil.h"
#include "support/TestClient.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class GameNetTest : public testing::Test {
 protected:
  // Connection results and disconnect reasons go into one list, so a test can check their order
  // against each other.
  GameNetTest() {
    ctrl.Bind(LoginEventType::GAME_SERVER_CONNECTED,
              [this](bool ok) { events.push_back(ok ? "up" : "failed"); });
    ctrl.Bind(LoginEventType::GAME_SERVER_DISCONNECTED,
              [this](const std::string& why) { events.push_back(why); });
    ctrl.Bind(LoginEventType::GAME_SERVER_SILENT, [this] { ++warnings; });
    // Registering through the controller also makes the type known to the pool, which
    // RegisterMsgOperate alone does not do.
    ctrl.RegisterProtocol<SCDelRoleAck>([this](const SCDelRoleAck& ack) { role_ids.push_back(ack.role_id); });
  }
  // The flag is global, so a test that sets it would otherwise turn the following tests into phone
  // tests.
  ~GameNetTest() override { IS_IOS_OR_ANDROID = false; }

  void Start() {
    net.SetGameServerInfo("game", 7001);
    // The result is an optional bool with three outcomes: no value, false and true. A failed
    // ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(net.AsyncConnectGameServer(5), true);
  }
  void Connect() {
    Start();
    server.Accept();
  }

  // The network and the controller are built after the kernel and the fake server, and are
  // destroyed before them.
  LogCapture log;
  Kernel kernel;
  FakeGameServer server;
  GameNet net;
  BaseController ctrl;
  std::vector<std::string> events;
  std::vector<uint32_t> role_ids;
  int warnings = 0;
};

TEST_F(GameNetTest, StartsOneAttemptAtATimeAndOnlyWithAnAddress) {
  // No value comes back as long as no server info has been set at all.
  EXPECT_EQ(net.AsyncConnectGameServer(5), std::nullopt);
  net.SetGameServerInfo("", 0);
  EXPECT_EQ(net.AsyncConnectGameServer(5), false);
  EXPECT_THAT(events, IsEmpty());

  Start();
  // The timeout is given in seconds and reaches the network in milliseconds: 5 becomes 5000.
  EXPECT_EQ(server.Attempts().at(0).timeout_ms, 5000);
  EXPECT_EQ(net.AsyncConnectGameServer(5), false);
  // A refusal ends the attempt, so the next Start is allowed.
  server.Refuse();
  EXPECT_FALSE(net.IsGameServerInAsyncConnect() || net.IsGameServerConnected());
  Connect();
  EXPECT_EQ(net.AsyncConnectGameServer(5), false);
  // One entry comes from the call during the attempt and one from the call on the standing
  // connection. The false returned at the top of the test is not logged as a repeat.
  EXPECT_EQ(log.Count("重复连接游戏服"), 2);
  EXPECT_THAT(events, ElementsAre("failed", "up"));
}

TEST_F(GameNetTest, ADisconnectCarriesItsReasonOnce) {
  Connect();
  net.DisconnectGameServer(GameNet::DISCONNECT_REASON_BE_DEL);
  EXPECT_FALSE(server.IsOpen() || net.IsGameServerConnected());
  // The event waits for the network to report the end, so the reason given above has to be kept
  // until this drop.
  server.Drop();
  EXPECT_EQ(net.GetGameServerNetId(), NO_NET_ID);
  Connect();
  server.Drop();
  // The second drop reads "normal", which shows that the first reason was used up and not carried
  // over.
  EXPECT_THAT(events, ElementsAre("up", "be_delete", "up", "normal"));
}

TEST_F(GameNetTest, ClosesTheLateSuccessOfAnAbandonedAttempt) {
  Start();
  net.DisconnectGameServer();
  // The network can still report success for an attempt already given up. That connection has to
  // be closed at once, and neither its start nor its end may reach the listeners.
  server.Accept();
  EXPECT_FALSE(server.IsOpen() || net.IsGameServerConnected());
  server.Drop();
  EXPECT_THAT(events, IsEmpty());
}

// The late success of an attempt given up before the one that connected, and the end of it.
class TwoAttemptsServer : public FakeGameServer {
 public:
  // The attempt's handle doubles as the connection's id, so DropAbandoned with the same number
  // ends the connection opened here.
  void AcceptAbandoned(int handle) { NotifyConnect(true, handle, static_cast<NetId>(handle)); }
  void DropAbandoned(int handle) { NotifyDisconnect(static_cast<NetId>(handle)); }
};

TEST(GameNetAbandonTest, TheEndOfAnAbandonedConnectionLeavesTheReasonOfTheGameConnection) {
  Kernel kernel;
  TwoAttemptsServer server;
  GameNet net;
  std::vector<std::string> reasons;
  BaseController ctrl;
  ctrl.Bind(LoginEventType::GAME_SERVER_DISCONNECTED,
            [&](const std::string& why) { reasons.push_back(why); });

  net.SetGameServerInfo("game", 7001);
  net.AsyncConnectGameServer(5);
  net.DisconnectGameServer();
  net.AsyncConnectGameServer(3);
  // Answers the second attempt, which becomes the game connection; the first one, with handle 1,
  // succeeds only after it.
  server.Accept();
  server.AcceptAbandoned(1);
  net.DisconnectGameServer(GameNet::DISCONNECT_REASON_SILENT_LOGIN);
  // This end arrives while the game connection is still waiting for its own. If the ids were not
  // told apart, it would use up "silent_login" and report the wrong connection as ended.
  server.DropAbandoned(1);
  EXPECT_THAT(reasons, IsEmpty());
  server.Drop();
  EXPECT_THAT(reasons, ElementsAre("silent_login"));
}

TEST_F(GameNetTest, AReasonStaysWithTheConnectionItWasGivenFor) {
  Connect();
  net.DisconnectGameServer(GameNet::DISCONNECT_REASON_MULTI_LOGIN);
  Connect();  // Before the end of the first was told, which then never is.
  // This drop ends the second connection, for which no reason was given, so "multi_login" must not
  // appear.
  server.Drop();
  EXPECT_THAT(events, ElementsAre("up", "up", "normal"));
}

TEST_F(GameNetTest, DropsUnknownAndShortMessagesAndReadsTheNext) {
  Connect();
  server.PushBytes(278, "x");
  // An SCDelRoleAck body takes five bytes: a role id of four, lowest byte first, and one more. The
  // last byte is missing here, so the message is dropped and role 1 is not reported.
  server.PushBytes(SCDelRoleAck::MSG_TYPE, Bytes("01000000"));
  // The two bytes beyond the five are ignored, and the message counts.
  server.PushBytes(SCDelRoleAck::MSG_TYPE, Bytes("02000000 00 ffff"));
  // The log splits the type into its low and high byte: 278 is 22 + 1 * 256.
  EXPECT_TRUE(log.Contains("====Unknow protocol:[22  1].278"));
  EXPECT_THAT(log.Errors(), ElementsAre(testing::HasSubstr("SCDelRoleAck")));
  EXPECT_THAT(role_ids, ElementsAre(2));
}

TEST_F(GameNetTest, ADroppedMessageLeavesThePooledOneAsItWas) {
  Connect();
  server.PushBytes(SCDelRoleAck::MSG_TYPE, Bytes("02000000 00"));
  // The four bytes present would read as role 5. Decoding straight into the pooled object would
  // leave that 5 behind even though the message fails.
  server.PushBytes(SCDelRoleAck::MSG_TYPE, Bytes("05000000"));
  // The pool hands out an untyped pointer; the cast is right because the entry was looked up by
  // the MSG_TYPE of the same class.
  const auto& pooled = *static_cast<const SCDelRoleAck*>(
      ProtocolPool::Instance->GetProtocolByType(SCDelRoleAck::MSG_TYPE)->message.get());
  EXPECT_EQ(pooled.role_id, 2u);
  EXPECT_THAT(role_ids, ElementsAre(2));
}

TEST_F(GameNetTest, AHandlerSetBeforeItsTypeIsInThePoolGetsItsMessagesOnceItIs) {
  Connect();
  std::vector<const void*> handled;
  net.RegisterMsgOperate(SCCreateRoleAck::MSG_TYPE,
                         [&handled](const void* message) { handled.push_back(message); });
  // The handler is in place but the pool has no object to decode into, so this message is lost and
  // not kept for later.
  server.PushBytes(SCCreateRoleAck::MSG_TYPE, Bytes("07000000 00"));
  EXPECT_TRUE(log.Contains("====Unknow protocol:[255  3]!"));
  ProtocolPool::Instance->Register<SCCreateRoleAck>();
  server.PushBytes(SCCreateRoleAck::MSG_TYPE, Bytes("07000000 00"));
  const auto& pooled = ProtocolPool::Instance->GetProtocol<SCCreateRoleAck>();
  // A single entry, the address of the pooled object itself: handlers are given that object and
  // not a copy.
  EXPECT_THAT(handled, ElementsAre(&pooled));
  EXPECT_EQ(pooled.role_id, 7u);
}

TEST_F(GameNetTest, AControllerThatComesBackGetsItsMessagesInThePoolsFreshObject) {
  Connect();
  std::vector<const SCCreateRoleAck*> handled;
  // The optional lets the test destroy the controller and build another in the same place.
  std::optional<BaseController> feature(std::in_place);
  feature->RegisterProtocol<SCCreateRoleAck>(
      [&handled](const SCCreateRoleAck& ack) { handled.push_back(&ack); });
  server.PushBytes(SCCreateRoleAck::MSG_TYPE, Bytes("07000000 00"));
  const SCCreateRoleAck* const first = &ProtocolPool::Instance->GetProtocol<SCCreateRoleAck>();
  // The old controller is destroyed before the new one is built, so its registration is gone when
  // the next one is made.
  feature.emplace();
  feature->RegisterProtocol<SCCreateRoleAck>(
      [&handled](const SCCreateRoleAck& ack) { handled.push_back(&ack); });
  server.PushBytes(SCCreateRoleAck::MSG_TYPE, Bytes("08000000 00"));
  const SCCreateRoleAck& pooled = ProtocolPool::Instance->GetProtocol<SCCreateRoleAck>();
  EXPECT_NE(&pooled, first);
  // The old address is compared but not read, as the pool has replaced its object by now.
  EXPECT_THAT(handled, ElementsAre(first, &pooled));
  EXPECT_EQ(pooled.role_id, 8u);
}

TEST_F(GameNetTest, ASecondGameNetTakesAHandlerThoughItHasNoPoolAndLeavesTheFirstItsMessages) {
  Connect();
  {
    GameNet second;
    // The handler goes into the second object, which does not become the instance, so it must not
    // run. The block also destroys that object before the message arrives, and its end must not
    // take the first one's handlers along.
    second.RegisterMsgOperate(SCDelRoleAck::MSG_TYPE, [](const void*) { FAIL() << "not the instance"; });
  }
  EXPECT_TRUE(log.Contains("[GameNet] attempt to create singleton twice!"));
  server.PushBytes(SCDelRoleAck::MSG_TYPE, Bytes("02000000 00"));
  EXPECT_THAT(role_ids, ElementsAre(2));
}

TEST_F(GameNetTest, AHandlerThatReplacesItselfRunsToItsEndAndTheNextMessageGoesToItsSuccessor) {
  Connect();
  std::vector<std::string> handled;
  std::string name = "first";  // Copied into the handler, so that a freed handler shows under the sanitizer.
  GameNet& game_net = *GameNet::Instance;
  game_net.RegisterMsgOperate(SCDelRoleAck::MSG_TYPE, [&game_net, &handled, name](const void*) {
    // Replaces the handler that is running at this moment. The line after it still reads a
    // captured value, so the running handler has to be kept alive until it returns.
    game_net.RegisterMsgOperate(SCDelRoleAck::MSG_TYPE,
                                [&handled](const void*) { handled.push_back("second"); });
    handled.push_back(name);
  });
  server.PushBytes(SCDelRoleAck::MSG_TYPE, Bytes("02000000 00"));
  server.PushBytes(SCDelRoleAck::MSG_TYPE, Bytes("03000000 00"));
  EXPECT_THAT(handled, ElementsAre("first", "second"));
}

TEST_F(GameNetTest, APooledRequestKeepsItsFieldsAndAnOverlongOneIsNotSent) {
  Connect();
  auto& request = ProtocolPool::Instance->GetProtocol<CSLoginReq>();
  request.sign = "kept";
  // A second lookup gives the same object, so the sign set through the first reference goes out
  // with it.
  ProtocolPool::Instance->GetProtocol<CSLoginReq>().EncodeAndSend();
  request.EncodeAndSend(NO_NET_ID);
  // 65536 is one more than the largest 16-bit number.
  request.account.assign(65536, 'a');
  request.EncodeAndSend();
  // Of the three sends one arrives: the one without a connection and the overlong one are left
  // out, and one error is logged between them.
  EXPECT_THAT(server.Take<CSLoginReq>(), ElementsAre(testing::Field(&CSLoginReq::sign, "kept")));
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(GameNetTest, WarnsPhonesOfSilenceOnlyWhileAHeartbeatIsOwedAndNotOfTimeInTheBackground) {
  Connect();
  net.HeartbeatSent();
  kernel.RunFor(60, 1);
  EXPECT_EQ(warnings, 0);  // Not on a desktop.

  IS_IOS_OR_ANDROID = true;
  net.HeartbeatAnswered();
  kernel.RunFor(600, 1);
  EXPECT_EQ(warnings, 0);  // A quiet connection that owes nothing.

  net.HeartbeatSent();
  kernel.RunFor(20, 1);
  // The silence starts again at this message, so the 20 s before it no longer count, though the
  // heartbeat is still owed.
  server.PushBytes(278, "");  // Not the answer, but the silence counts from it.
  kernel.RunFor(40, 1);
  net.EnterBackground();
  // One frame of 600 s stands for the time in the background and must not be counted.
  kernel.Step(600);
  // 40 s before the background and 10 s after it make 50 s, which is not yet enough; the next
  // second brings the warning.
  kernel.RunFor(10, 1);
  EXPECT_EQ(warnings, 0);
  kernel.Step(1);
  EXPECT_EQ(warnings, 1);
  // A warning starts the count again: another 51 s without an answer bring exactly one more.
  kernel.RunFor(51, 1);
  EXPECT_EQ(warnings, 2);

  net.HeartbeatAnswered();
  kernel.RunFor(120, 1);
  EXPECT_EQ(warnings, 2);
}

// Over a real loopback connection: the server's last two messages and its close come in one read.
TEST(GameNetOnSocketsTest, AHandlerThatDisconnectsGivesTheReasonAndHandlesNothingAfter) {
  Kernel kernel;
  SocketNetManager manager;
  GameNet net;
  BaseController ctrl;
  std::vector<uint32_t> role_ids;
  std::vector<std::string> reasons;
  ctrl.RegisterProtocol<SCDelRoleAck>([&](const SCDelRoleAck& ack) {
    role_ids.push_back(ack.role_id);
    // Disconnecting from inside the handler has to stop the second message, although its bytes
    // have already been read.
    net.DisconnectGameServer(GameNet::DISCONNECT_REASON_BE_DEL);
  });
  ctrl.Bind(LoginEventType::GAME_SERVER_DISCONNECTED,
            [&](const std::string& why) { reasons.push_back(why); });

  const Descriptor listener(socket(AF_INET, SOCK_STREAM, 0));
  // The port stays 0, so the system picks a free one; getsockname below reads it back, in network
  // byte order.
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t size = sizeof address;
  ASSERT_EQ(bind(listener.Get(), reinterpret_cast<sockaddr*>(&address), size), 0);
  listen(listener.Get(), 1);
  getsockname(listener.Get(), reinterpret_cast<sockaddr*>(&address), &size);
  net.SetGameServerInfo("127.0.0.1", ntohs(address.sin_port));
  ASSERT_EQ(net.AsyncConnectGameServer(5), true);
  // The comma expression polls first and then tests, so each round lets the sockets make progress.
  ASSERT_TRUE(PollUntil([&] { return manager.Poll(), net.IsGameServerConnected(); }));

  // The system completes the connection while it waits in the listen queue, so the client can be
  // connected before this accept.
  Descriptor peer(accept(listener.Get(), nullptr, nullptr));
  // A frame is a four-byte length, a two-byte type and the body, each number lowest byte first.
  // The length 7 counts the type and the five-byte body but not itself, so a frame takes 11 bytes
  // and the two take 22.
  const std::string frames = Bytes("07000000 ff04 01000000 00  07000000 ff04 02000000 00");
  ASSERT_EQ(write(peer.Get(), frames.data(), frames.size()), std::ssize(frames));
  // Assigning an empty descriptor closes the socket. The client has not polled since the write, so
  // data and close wait for it together.
  peer = {};
  ASSERT_TRUE(PollUntil([&] { return manager.Poll(), !reasons.empty(); }));
  // Further polls give a wrongly kept second message, or a second disconnect event, the chance to
  // show up.
  for (int frame = 0; frame < 3; ++frame) manager.Poll();
  EXPECT_THAT(role_ids, ElementsAre(1));
  EXPECT_THAT(reasons, ElementsAre("be_delete"));
  EXPECT_EQ(net.GetGameServerNetId(), NO_NET_ID);
}

TEST(GameNetInClientTest, ARestartClosesTheConnectionAndTheNextRunStartsUnconnected) {
  FakeGameServer server;
  TestClient client;
  ASSERT_TRUE(client.StartGame());
  GameNet::Instance->SetGameServerInfo("game", 7001);
  GameNet::Instance->AsyncConnectGameServer(5);
  server.Accept();
  GlobalEventSystem->Fire(LoginEventType::ENTER_GAME_SERVER_SUCC);
  // Entering the game sends a first heartbeat at once, before a frame has run.
  EXPECT_EQ(server.Take<CSHeartBeatReq>().size(), 1u);

  HostAdapter::Instance->restart();
  client.Step();
  EXPECT_FALSE(server.IsOpen());
  // The end of the old connection is reported after the restart and must not disturb the next run.
  server.Drop();
  ASSERT_TRUE(client.StartGame());
  EXPECT_FALSE(GameNet::Instance->IsGameServerConnected());
  EXPECT_THAT(client.log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel::test
