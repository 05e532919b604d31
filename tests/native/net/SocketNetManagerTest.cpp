/*
 * Exercises SocketNetManager over a real loopback connection whose far end the test works by hand.
 * The fixture's handlers turn connects, messages and disconnects into short strings in one shared
 * list, so a test can check their order as well as their content. Nothing is delivered until Poll
 * runs, which Await does until enough strings have gathered. Connect has to come before Write,
 * because it sets the peer socket that Write uses.
 */
#include "native/net/SocketNetManager.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <unistd.h>
#include <cerrno>

#include "engine/base/MessageSocket.h"
#include "support/Bytes.h"
#include "support/LogCapture.h"
#include "support/PollUntil.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;

// One minute, long enough that a "failed" under this timeout points to a refusal and not to the
// clock.
constexpr int LONG_TIMEOUT_MS = 60'000;

// A real loopback socket at the far end, worked byte by byte.
class SocketNetManagerTest : public testing::Test {
 protected:
  SocketNetManagerTest() {
    // The port is left at zero, so the system picks a free one and getsockname reads it back for
    // the connects.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(listener.Get(), reinterpret_cast<sockaddr*>(&address), size), 0);
    getsockname(listener.Get(), reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);

    manager.setConnectHandler([this](bool is_suc, int, NetId id) {
      net_id = id;
      events.push_back(is_suc ? "up" : "failed");
      if (is_suc && drop_at_once) manager.disconnect(id);
    });
    manager.setRecvHandler([this](uint16_t msg_type, std::string_view body, NetId id) {
      events.push_back(fmt::format("{}:{}", msg_type, body));
      // Disconnecting from inside the receive handler tests the case where more frames of the same
      // read are still waiting.
      if (body == "bye" || body == "again") manager.disconnect(id);
      if (body == "again") manager.connectAsyn("127.0.0.1", port, LONG_TIMEOUT_MS);
    });
    manager.setDisconnectHandler([this](NetId id) { events.push_back(fmt::format("down {}", id)); });
  }

  // The events so far, once there are `count` of them.
  std::vector<std::string> Await(size_t count) {
    // Waits for at least `count` events. Surplus ones are returned too, so an exact ElementsAre
    // also catches an event too many. Taking the list leaves it empty for the next call.
    PollUntil([&] { return manager.Poll(), events.size() >= count; });
    return std::exchange(events, {});
  }

  void Connect(const std::string& host = "127.0.0.1") {
    // Listening comes first, and the backlog lets the handshake finish before accept is called.
    // "up" can therefore arrive first, and accept then finds a connection waiting.
    listen(listener.Get(), 1);
    manager.connectAsyn(host, port, LONG_TIMEOUT_MS);
    ASSERT_THAT(Await(1), ElementsAre("up"));
    peer = Descriptor(accept(listener.Get(), nullptr, nullptr));
  }

  void Write(std::string_view bytes) {
    ASSERT_EQ(write(peer.Get(), bytes.data(), bytes.size()), std::ssize(bytes));
  }

  LogCapture log;
  Descriptor listener{socket(AF_INET, SOCK_STREAM, 0)};
  Descriptor peer;
  int port = 0;
  SocketNetManager manager;
  NetId net_id = NO_NET_ID;
  bool drop_at_once = false;  // As for the late success of an attempt that was given up.
  std::vector<std::string> events;
};

// True once the peer has seen the end of the connection: a close, or a reset when it left bytes unread.
bool PeerSeesTheEnd(const Descriptor& peer) {
  return PollUntil([&] {
    char byte = 0;
    const ssize_t size = recv(peer.Get(), &byte, 1, MSG_DONTWAIT);
    // EAGAIN means the connection is open with nothing to read, so polling goes on. Bytes that do
    // arrive are dropped.
    return size == 0 || (size < 0 && errno != EAGAIN);
  });
}

TEST_F(SocketNetManagerTest, ReadsFramesHoweverTheStreamIsCut) {
  Connect("localhost");
  // A frame is a four-byte little-endian length, a two-byte little-endian type and the body, and
  // the length counts type and body. Here 4 covers type 0x0201, which is 513, plus "hi"; 2 covers
  // type 7 with an empty body.
  const std::string frames = Bytes("04000000 0102 6869  02000000 0700");
  for (const char& byte : frames) {
    Write({&byte, 1});
    manager.Poll();
  }
  // Two copies in one write test the opposite cut, several frames in a read. With the two frames
  // sent byte by byte that makes six events.
  Write(frames + frames);
  EXPECT_THAT(Await(6), ElementsAre("513:hi", "7:", "513:hi", "7:", "513:hi", "7:"));
}

TEST_F(SocketNetManagerTest, SendsMoreThanTheSocketTakesAtOnceInOrder) {
  Connect();
  // The type takes two bytes of the frame limit, so this is the longest body that can be sent.
  const std::string largest(MsgHandler::MAX_FRAME_SIZE - 2, 'x');
  std::string expected;
  for (uint16_t msg_type = 1; msg_type <= 8; ++msg_type) {
    EXPECT_TRUE(manager.send(net_id, msg_type, largest));
    expected += Bytes(fmt::format("00001000 {:02x}00", msg_type)) + largest;
  }
  EXPECT_FALSE(manager.send(net_id, 9, largest + "x"));

  std::string received;
  std::string chunk(largest.size(), 0);
  // Sending and receiving share this thread, so each round polls the manager and then drains the
  // peer without blocking. A blocking recv could wait for bytes that only the next Poll would
  // send.
  PollUntil([&] {
    manager.Poll();
    received.append(chunk, 0,
                    std::max<ssize_t>(recv(peer.Get(), chunk.data(), chunk.size(), MSG_DONTWAIT), 0));
    return received.size() >= expected.size();
  });
  EXPECT_TRUE(received == expected);
}

TEST_F(SocketNetManagerTest, DeliversWhatCameWholeBeforeAServerClosedMidMessage) {
  Connect();
  // The second frame announces nine bytes but only three follow, so just the first is delivered.
  Write(Bytes("02000000 0700  09000000 0800 01"));
  peer = {};
  EXPECT_THAT(Await(2), ElementsAre("7:", "down 1"));
  EXPECT_TRUE(log.Contains("a game connection ended in the middle of a message"));
  EXPECT_FALSE(manager.send(net_id, 1, ""));
}

TEST_F(SocketNetManagerTest, DeliversNothingAfterItsOwnDisconnect) {
  Connect();
  Write(Bytes("05000000 0700 627965  02000000 0800"));
  EXPECT_THAT(Await(2), ElementsAre("7:bye", "down 1"));
}

TEST_F(SocketNetManagerTest, EndsOnceWhenItsOwnDisconnectAndThePeersCloseComeInOneRead) {
  Connect();
  Write(Bytes("05000000 0700 627965  02000000 0800"));
  peer = {};
  EXPECT_THAT(Await(2), ElementsAre("7:bye", "down 1"));
  // Further polls would bring out a second "down" for the same connection.
  for (int frame = 0; frame < 3; ++frame) manager.Poll();
  EXPECT_THAT(events, testing::IsEmpty());
}

TEST_F(SocketNetManagerTest, AHandlerThatReconnectsHearsTheOldEndBeforeTheNewConnection) {
  Connect();
  listen(listener.Get(), 2);
  Write(Bytes("07000000 0700 616761696e  02000000 0800"));
  EXPECT_THAT(Await(3), ElementsAre("7:again", "down 1", "up"));
  // `peer` is still the old connection here, so this check must come before accept replaces it.
  EXPECT_TRUE(PeerSeesTheEnd(peer));
  peer = Descriptor(accept(listener.Get(), nullptr, nullptr));
  Write(Bytes("02000000 0900"));
  EXPECT_THAT(Await(1), ElementsAre("9:"));
  // The new connection has its own id, and the old id 1 no longer sends.
  EXPECT_TRUE(manager.send(net_id, 1, "") && !manager.send(1, 1, ""));
}

TEST_F(SocketNetManagerTest, AConnectionClosedInItsConnectHandlerDeliversNothingAndEndsOnce) {
  drop_at_once = true;
  Connect();
  Write(Bytes("02000000 0700"));
  // Connect has already seen "up" alone, so the end is reported by a later Poll than the success.
  EXPECT_THAT(Await(1), ElementsAre("down 1"));
  EXPECT_TRUE(PeerSeesTheEnd(peer));
  for (int frame = 0; frame < 3; ++frame) manager.Poll();
  EXPECT_THAT(events, testing::IsEmpty());
}

TEST_F(SocketNetManagerTest, ClosesOnAnImpossibleFrameLength) {
  // The lengths are 1, too short for the type, and 0x00100001, one above the largest frame.
  for (const char* length : {"01000000", "01001000"}) {
    log.Clear();
    Connect();
    Write(Bytes(length));
    EXPECT_THAT(Await(1), ElementsAre(testing::StartsWith("down")));
    EXPECT_EQ(log.Errors().size(), 1u);
  }
}

TEST_F(SocketNetManagerTest, ReportsARefusalLaterAndABadAddressAtOnce) {
  EXPECT_EQ(manager.connectAsyn("", port, LONG_TIMEOUT_MS), GameNetManager::NO_HANDLE);
  // 65536 is one more than a port number can hold.
  EXPECT_EQ(manager.connectAsyn("127.0.0.1", 65536, LONG_TIMEOUT_MS), GameNetManager::NO_HANDLE);
  // The listener is bound but not listening in this test, so the system refuses the connection.
  // The refusal reaches the handler through Poll, not from within connectAsyn.
  EXPECT_NE(manager.connectAsyn("127.0.0.1", port, LONG_TIMEOUT_MS), GameNetManager::NO_HANDLE);
  EXPECT_TRUE(events.empty());
  EXPECT_THAT(Await(1), ElementsAre("failed"));
}

TEST_F(SocketNetManagerTest, TimesOutWhenNobodyAnswers) {
  // A listener that never accepts stops answering once its queue is full.
  listen(listener.Get(), 0);
  bool timed_out = false;
  // Early attempts may still find room in the queue and succeed, which fills it for the later
  // ones.
  for (int attempt = 0; attempt < 8 && !timed_out; ++attempt) {
    manager.connectAsyn("127.0.0.1", port, 50);
    timed_out = Await(1).at(0) == "failed";
  }
  EXPECT_TRUE(timed_out);
}

}  // namespace
}  // namespace ostrel::test
